// Threat scores of every species and human activity, with their totals band.
#include "scoring/threat_scores.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/numbers.h"
#include "scoring/scoring_colors.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// Reads one factor into `factor`: blank is 0; a text that is no number leaves the value of the
// previous pair in place, as the calculation never stops on one cell.
void readFactor(const plat::Grid& source, int r, int c, double& factor) {
    // The assignment happens only once the text has converted, so a failed read or conversion
    // leaves `factor` untouched.
    plat::resumeNext([&] {
        const std::string& text = source.text(r, c);
        factor = plat::isBlank(text) ? 0.0 : plat::toDouble(text);
    });
}

}  // namespace

// One pass over species and activities fills the score cells and the species totals, while the
// activity totals build up in two vectors and are written after it. Nearly every grid call has its
// own resumeNext, so a failing cell loses only its own text or colour.
void CalculateVunerabilityScores(MainWindowForm& f) {
    const int nS = f.g.gNumSpecies;
    const int nT = f.g.gNumLandUses;
    // Without species or activities the table keeps its present contents and size.
    if (nS < 1 || nT < 1) return;
    plat::Grid& target = f.VulnerabilitySummary;
    const plat::Grid& source = f.VulnerabilityBySpeciesSummary;
    using plat::resumeNext;

    // One element more than there are activities, so that t, which starts at 1, is the index;
    // element 0 stays unused.
    std::vector<double> threatSum(static_cast<std::size_t>(nT) + 1, 0.0);
    std::vector<std::int32_t> threatCount(static_cast<std::size_t>(nT) + 1, 0);

    // The band is added only to a table of plain width, so a repeated run does not widen it again.
    // The row test below works the same way.
    resumeNext([&] {
        if (target.cols() == vulnerabilitySummaryPlainCols(nT))
            target.setCols(target.cols() + kTotalsBandSize);
    });
    resumeNext([&] {
        if (target.rows() == nS + 1) target.setRows(target.rows() + kTotalsBandSize);
    });
    // Taken after the resizing, so R and C are the last row and column with the band included.
    const int R = target.rows() - 1;
    const int C = target.cols() - 1;

    resumeNext([&] { target.setText(0, C - 1, "Total by species"); });
    resumeNext([&] { target.setText(0, C, "No. threats"); });
    resumeNext([&] { target.setText(R - 1, kLabelCol, "Total by threat"); });
    resumeNext([&] { target.setText(R, kLabelCol, "No. species affected"); });

    target.fillStyle = 1;
    resumeNext([&] {
        target.select(0, kLabelCol, R, C);
        target.setCellFontBold(false);
    });
    for (const std::pair<int, int>& cell :
         {std::pair{0, C - 1}, {0, C}, {R - 1, kLabelCol}, {R, kLabelCol}}) {
        resumeNext([&] {
            target.select(cell.first, cell.second);
            target.setCellFontBold(true);
        });
    }
    // Clears the colours of the last run; otherwise a score that has dropped to 0 would stay
    // yellow.
    resumeNext([&] {
        target.select(1, VulnerabilitySummaryCol::CCS, R, C);
        target.setCellBackColor(kWhiteCell);
    });

    // The factors outlive one pair: an unreadable cell keeps the value read for the pair before.
    double urgency = 0, recovery = 0, severity = 0, proportion = 0, probability = 0;
    for (int s = 1; s <= nS; ++s) {
        double speciesSum = 0;
        std::int32_t speciesCount = 0;
        for (int t = 1; t <= nT; ++t) {
            // The source holds nT consecutive rows per species below its heading row: with nT = 3,
            // species 2 and activity 1 give row 4.
            const int r = (s - 1) * nT + t;
            if (r < source.rows()) {
                readFactor(source, r, VulnerabilityBySpeciesSummaryCol::Urgency, urgency);
                readFactor(source, r, VulnerabilityBySpeciesSummaryCol::Recovery, recovery);
                readFactor(source, r, VulnerabilityBySpeciesSummaryCol::Severity, severity);
                readFactor(source, r, VulnerabilityBySpeciesSummaryCol::ProportionAffected, proportion);
                readFactor(source, r, VulnerabilityBySpeciesSummaryCol::ProbabilityOfOccurence, probability);
            } else {
                // A pair without a source row scores 0 instead of repeating the factors of the
                // pair before.
                urgency = recovery = severity = proportion = probability = 0;
            }
            // Factors 1, 2, 2, 0.5 and 0.5 give (1 + 2) * 2 * 0.5 * 0.5 = 1.5. A zero severity,
            // proportion or probability makes the score 0, whereas urgency and recovery can stand
            // in for each other.
            const double score = ((urgency + recovery) * severity) * proportion * probability;
            // The sums take the unrounded score, so a total can differ slightly from the sum of
            // the rounded cells shown.
            speciesSum += score;
            threatSum[static_cast<std::size_t>(t)] += score;
            // Tested before rounding, so a tiny score still counts as a threat even if its cell
            // shows 0.
            if (score != 0) {
                ++threatCount[static_cast<std::size_t>(t)];
                resumeNext([&] {
                    target.select(s, VulnerabilitySummaryCol::Separator + t);
                    target.setCellBackColor(kThreatScoreCell);
                });
                ++speciesCount;
            }
            resumeNext([&] {
                target.setText(s, VulnerabilitySummaryCol::Separator + t,
                               plat::formatNumber(plat::roundHalfEven(score, kThreatScoreDecimals)));
            });
        }
        resumeNext([&] { target.setText(s, C, plat::formatLong(speciesCount)); });
        // GetVulnerabilityScore reads this total as the second column from the right, so the
        // band's column order must not change.
        resumeNext([&] {
            target.setText(s, C - 1,
                           plat::formatNumber(plat::roundHalfEven(speciesSum, kThreatScoreDecimals)));
        });
    }
    for (int t = 1; t <= nT; ++t) {
        const auto k = static_cast<std::size_t>(t);
        resumeNext([&] {
            target.setText(R - 1, VulnerabilitySummaryCol::Separator + t,
                           plat::formatNumber(plat::roundHalfEven(threatSum[k], kThreatScoreDecimals)));
        });
        resumeNext([&] {
            target.setText(R, VulnerabilitySummaryCol::Separator + t, plat::formatLong(threatCount[k]));
        });
    }

    // The band is coloured after the white reset, which covers these cells too.
    resumeNext([&] {
        target.select(1, C - 1, R, C);
        target.setCellBackColor(kTotalsBandCell);
    });
    resumeNext([&] {
        target.select(R - 1, VulnerabilitySummaryCol::CCS, R, C);
        target.setCellBackColor(kTotalsBandCell);
    });
    resumeNext([&] { ResizeGrid(target, true, 3); });
}

}  // namespace quarnel
