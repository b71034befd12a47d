// Totals bands of the two use matrices, and the proportion-of-landscape hint.
#include "scoring/use_totals.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/numbers.h"
#include "scoring/scoring_colors.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

struct BandLabels {
    const char* totalRow;  // "Total by habitat"
    const char* countCol;  // "No. habitats"
};

// A level of use as a whole number, halves to even. Blank is 0; so is a text that is no number, or
// one beyond a whole number's range, which only a file made elsewhere can bring: counting it as
// unused keeps the summary pages from failing on it, and scoring refuses it in its completeness
// check.
std::int32_t wholeLevel(const std::string& text) {
    if (plat::isBlank(text)) return 0;
    double value = 0;
    try {
        value = plat::toDouble(text);
    } catch (const plat::AppError&) {
        return 0;
    }
    const double whole = plat::roundHalfEven(value, 0);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return 0;
    return static_cast<std::int32_t>(whole);
}

void calculateUseTotals(plat::Grid& grid, int nS, int n, const BandLabels& labels) {
    if (nS < 1 || n < 1) return;

    // Only a table of its plain size lacks the band; any other size already carries it.
    if (grid.cols() == summaryPlainCols(n)) grid.setCols(grid.cols() + kTotalsBandSize);
    if (grid.rows() == nS + 1) grid.setRows(grid.rows() + kTotalsBandSize);
    const int R = grid.rows() - 1;
    const int C = grid.cols() - 1;

    grid.setText(0, C - 1, "Total by species");
    grid.setText(R - 1, kLabelCol, labels.totalRow);
    grid.setText(0, C, labels.countCol);
    grid.setText(R, kLabelCol, "No. species");

    grid.fillStyle = 1;
    grid.select(0, kLabelCol, R - 1, C - 1);
    grid.setCellFontBold(false);
    for (auto [r, c] : {std::pair{0, C - 1}, {R - 1, kLabelCol}, {0, C}, {R, kLabelCol}}) {
        grid.select(r, c);
        grid.setCellFontBold(true);
    }
    grid.select(1, SummaryCol::FirstUnit, R, C);
    grid.setCellBackColor(kWhiteCell);

    // Sums of many large levels would not fit a whole number of 32 bits.
    std::vector<long long> unitSum(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::int32_t> unitCount(static_cast<std::size_t>(n) + 1, 0);
    for (int s = 1; s <= nS; ++s) {
        long long sum = 0;
        std::int32_t count = 0;
        for (int u = 1; u <= n; ++u) {
            const std::int32_t level = wholeLevel(grid.text(s, u));
            sum += level;
            unitSum[static_cast<std::size_t>(u)] += level;
            if (level > 0) {
                ++count;
                ++unitCount[static_cast<std::size_t>(u)];
            }
        }
        grid.setText(s, C - 1, plat::formatLong(sum));
        grid.setText(s, C, plat::formatLong(count));
    }
    for (int u = 1; u <= n; ++u) {
        grid.setText(R - 1, u, plat::formatLong(unitSum[static_cast<std::size_t>(u)]));
        grid.setText(R, u, plat::formatLong(unitCount[static_cast<std::size_t>(u)]));
    }

    grid.select(1, C - 1, R, C);
    grid.setCellBackColor(kTotalsBandCell);
    grid.select(R - 1, SummaryCol::FirstUnit, R, C);
    grid.setCellBackColor(kTotalsBandCell);
}

// One sentence of the hint. `leadIn` is "With " or " With ", `unitsWithAreas` the plural used in
// the areas case and `unitsPlain` the one used without, `according` the end of the sentence.
struct HintWords {
    const char* leadIn;
    const char* unitsWithAreas;
    const char* unitsPlain;
    const char* according;
};

void appendHintSentence(std::string& hint, const plat::Grid& matrix, int s, int n, double areaTotal,
                        const std::vector<double>& areas, bool areasGiven, const HintWords& words) {
    if (n <= 0) return;
    long long used = 0;
    double usedArea = 0;
    for (int u = 1; u <= n; ++u) {
        // A step that fails is skipped: a missing cell counts as unused.
        plat::resumeNext([&] {
            const std::string& text = matrix.text(s, u);
            if (plat::isBlank(text)) return;
            if (plat::isNumeric(text) && plat::toDouble(text) == 0) return;
            ++used;
            if (static_cast<std::size_t>(u - 1) < areas.size())
                usedArea += areas[static_cast<std::size_t>(u - 1)];
        });
    }
    const std::string lineBreak = "\r\n";
    if (areaTotal > 0 && areasGiven) {
        const double p = plat::roundHalfEven(usedArea / areaTotal, 3);
        hint += lineBreak + words.leadIn + plat::formatLong(used) + " " + words.unitsWithAreas +
                " (Area = " + plat::formatNumber(usedArea) + ") out of " + plat::formatLong(n) +
                " (Area = " + plat::formatNumber(areaTotal) +
                ") used or required the proportion of the landscape occupied according to " +
                words.according + " is " + plat::formatNumber(p) + " or less.";
    } else if (!areasGiven) {
        const double p = plat::roundHalfEven(static_cast<double>(used) / n, 3);
        hint += lineBreak + words.leadIn + plat::formatLong(used) + " " + words.unitsPlain + " out of " +
                plat::formatLong(n) +
                " used or required the proportion of the landscape occupied according to " + words.according +
                " is " + plat::formatNumber(p) + " or less.";
    }
}

}  // namespace

void CalculateHabitatUse(MainWindowForm& f) {
    reportErrors("Quarnel.CalculateHabitatUse", [&] {
        calculateUseTotals(f.HabitatHeterogeneitySummary, f.g.gNumSpecies, f.g.gNumHabitatTypes,
                           {"Total by habitat", "No. habitats"});
    });
}

void CalculateJurisUnitUse(MainWindowForm& f) {
    reportErrors("Quarnel.CalculateJurisUnitUse", [&] {
        calculateUseTotals(f.ManagZonesHeterogeneitySummary, f.g.gNumSpecies, f.g.gNumJurisUnits,
                           {"Total by MZ", "No. Manag. zones"});
    });
}

std::string CalculatePropOccup(const MainWindowForm& f, int species) {
    std::string hint = "Hint: ";
    const ProjectState& g = f.g;
    plat::resumeNext([&] {
        appendHintSentence(hint, f.HabitatHeterogeneitySummary, species, g.gNumHabitatTypes,
                           g.gHabitatAreaTotal, g.gHabitatAreas, g.gHabitatAreasGiven,
                           {"With ", "habitat types", "habitats", "habitats"});
    });
    plat::resumeNext([&] {
        appendHintSentence(hint, f.ManagZonesHeterogeneitySummary, species, g.gNumJurisUnits,
                           g.gJurisUnitAreaTotal, g.gJurisUnitAreas, g.gJurisUnitAreasGiven,
                           {" With ", "management zones", "management zones", "management zone"});
    });
    return hint;
}

}  // namespace quarnel
