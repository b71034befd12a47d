/*
 * Records what a new suite member covers in two places at once: the caller's flags, which are only
 * ever set to 1 here, and a numbered, coloured cell in the coverage grid. The unit and threat
 * routines differ in how they find and judge a value, then share one helper for the grid. As the
 * first number written to a cell stays, members must be passed in the order they were chosen.
 */
#include "scoring/complementarity_coverage.h"

#include <array>

#include "common/error_report.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "scoring/selection_thresholds.h"

namespace quarnel {

namespace {

constexpr plat::Bgr rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    // Red goes in the lowest byte: rgb(200, 50, 0) gives 0x0032C8. Parts above 255 would spill
    // into the next colour.
    return red | (green << 8) | (blue << 16);
}

constexpr std::array<plat::Bgr, 9> kMemberColors = {rgb(200, 50, 0),    rgb(255, 150, 0),   rgb(200, 100, 0),
                                                    rgb(255, 255, 100), rgb(200, 255, 50),  rgb(50, 150, 50),
                                                    rgb(100, 200, 175), rgb(150, 150, 255), rgb(150, 0, 200)};
constexpr plat::Bgr kLaterMemberColor = rgb(255, 255, 200);

// Writes the member's number on its colour into an empty coverage cell; an earlier member keeps
// the cell.
void markFirstCover(plat::Grid& coverageTable, int unit, std::int32_t member) {
    if (!coverageTable.text(unit, CoverageCol::FirstCoveredBy).empty()) return;
    coverageTable.setText(unit, CoverageCol::FirstCoveredBy, plat::formatLong(member));
    // The colour call takes no row or column, so the cell has to be selected first.
    coverageTable.select(unit, CoverageCol::FirstCoveredBy);
    coverageTable.setCellBackColor(GetCellColor(member));
}

}  // namespace

plat::Bgr GetCellColor(std::int32_t member) {
    return reportErrors("QuarnelUtilities.GetCellColor", [&] {
        // Member 1 takes entry 0 and member 9 the last; 10 and up, but also 0 or less, fall
        // through to the later colour.
        if (member >= 1 && member <= static_cast<std::int32_t>(kMemberColors.size())) {
            return kMemberColors[static_cast<std::size_t>(member - 1)];
        }
        return kLaterMemberColor;
    });
}

void HighlightCoverUnitsUsed(CellNumbers& detailedSummary, plat::Grid& coverageTable, int numUnits,
                             int species, const std::vector<int>& requiredLevels, std::vector<int>& covered,
                             int levelCol, std::int32_t member) {
    reportErrors("QuarnelUtilities.HighlightCoverUnitsUsed", [&] {
        for (int u = 1; u <= numUnits; ++u) {
            // Each species has a block of numUnits rows: with 5 units, unit 2 of species 3 is in
            // row 12. A blank level counts as 0, so it still covers a unit whose required level is
            // 0.
            const double level = detailedSummary.numberOr((species - 1) * numUnits + u, levelCol, 0.0);
            const auto i = static_cast<std::size_t>(u - 1);
            if (level < requiredLevels.at(i)) continue;
            covered.at(i) = 1;
            markFirstCover(coverageTable, u, member);
        }
    });
}

void HighlightThreatsEncountered(CellNumbers& VulnerabilitySummary, plat::Grid& ThreatsCovered,
                                 double threatRep, const std::vector<double>& largestThreatScores,
                                 int species, std::vector<int>& covered, std::int32_t member) {
    reportErrors("QuarnelUtilities.HighlightThreatsEncountered", [&] {
        for (int t = 1; t <= static_cast<int>(covered.size()); ++t) {
            const auto i = static_cast<std::size_t>(t - 1);
            // Here a species has one row, with threat 1 in column 3, and no substitute is given
            // for a blank score.
            if (!meetsThreatThreshold(VulnerabilitySummary.number(species, t + 2), threatRep,
                                      largestThreatScores.at(i))) {
                continue;
            }
            covered[i] = 1;
            markFirstCover(ThreatsCovered, t, member);
        }
    });
}

}  // namespace quarnel
