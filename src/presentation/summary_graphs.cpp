/*
 * Fills the bar charts by copying text straight from the totals bands of the summary tables;
 * nothing is summed here, so those bands must be up to date first. chartOf maps a chart number to
 * a description of where its bars are named, counted and read. summaryChartData turns that
 * description into pairs of label and value, and UpdateSummaryGraphs hands the pairs to the chart
 * controls and colours them.
 */
#include "presentation/summary_graphs.h"

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

constexpr std::size_t kLabelLength = 25;
constexpr plat::Rgb kEdge{50, 50, 50};
constexpr plat::Rgb kHabitatFill{75, 200, 200};
constexpr plat::Rgb kZoneFill{80, 20, 120};
constexpr plat::Rgb kThreatCountFill{135, 50, 120};
constexpr plat::Rgb kThreatScoreFill{255, 150, 50};

// Bar i reads either column i (+ offset) of a band row or row i of a band column; bands are
// counted from the end of the table: 1 the count, 2 the total.
struct SummaryChart {
    // The grids are held by reference, so a SummaryChart must not outlive the window it was made
    // from.
    const plat::Grid& categories;  // column 1 names the bars
    int count;                     // number of bars
    const plat::Grid& values;
    bool barsAreColumns;
    int fromEnd;
    int columnOffset;
    plat::Rgb fill;

    // With 12 rows, fromEnd 2 and columnOffset 2, bar 3 of a column chart reads row 10, column 5.
    // In a row chart over 9 columns with fromEnd 2 it reads row 3, column 7.
    const std::string& value(int i) const {
        if (barsAreColumns) return values.text(values.rows() - fromEnd, i + columnOffset);
        return values.text(i, values.cols() - fromEnd);
    }
};

// Bar i of a use matrix reads unit i's column, of VulnerabilitySummary threat i's.
constexpr int kUnitOffset = SummaryCol::FirstUnit - 1;
constexpr int kThreatOffset = VulnerabilitySummaryCol::Separator;

SummaryChart chartOf(const MainWindowForm& f, int k) {
    const ProjectState& g = f.g;
    const plat::Grid& species = f.flxCandidateSpecies;
    switch (k) {
        case 0:
            return {f.flxHabitatTypes, g.gNumHabitatTypes, f.HabitatHeterogeneitySummary, true, 1,
                    kUnitOffset,       kHabitatFill};
        case 1:
            return {species, g.gNumSpecies, f.HabitatHeterogeneitySummary, false, 1, 0, kHabitatFill};
        case 2:
            return {f.flxJurisUnits, g.gNumJurisUnits, f.ManagZonesHeterogeneitySummary, true, 1,
                    kUnitOffset,     kZoneFill};
        case 3:
            return {species, g.gNumSpecies, f.ManagZonesHeterogeneitySummary, false, 1, 0, kZoneFill};
        case 4:
            return {species, g.gNumSpecies, f.VulnerabilitySummary, false, 1, 0, kThreatCountFill};
        case 5:
            return {species, g.gNumSpecies, f.VulnerabilitySummary, false, 2, 0, kThreatScoreFill};
        case 6:
            return {f.flxLandUses, g.gNumLandUses,  f.VulnerabilitySummary, true, 1,
                    kThreatOffset, kThreatCountFill};
        // Chart 7, and also where a number outside 0 to 7 would end up.
        default:
            return {f.flxLandUses, g.gNumLandUses,  f.VulnerabilitySummary, true, 2,
                    kThreatOffset, kThreatScoreFill};
    }
}

}  // namespace

std::vector<std::vector<std::string>> summaryChartData(const MainWindowForm& f, int k) {
    const SummaryChart chart = chartOf(f, k);
    std::vector<std::vector<std::string>> data;
    data.reserve(static_cast<std::size_t>(chart.count));
    // Row 0 of the category table is its header, so bar i is named from row i. A count of 0 gives
    // empty data.
    for (int i = 1; i <= chart.count; ++i) {
        data.push_back(
            {plat::leftChars(chart.categories.text(i, EntryListCol::Name), kLabelLength), chart.value(i)});
    }
    return data;
}

void UpdateSummaryGraphs(MainWindowForm& f) {
    reportErrors("Quarnel.UpdateSummaryGraphs", [&] {
        const ProjectState& g = f.g;
        // A single empty category leaves all the charts with the data they had, even those whose
        // own categories are filled.
        if (g.gNumSpecies < 1 || g.gNumHabitatTypes < 1 || g.gNumJurisUnits < 1 || g.gNumLandUses < 1) return;
        for (int k = 0; k < kSummaryChartsShown; ++k) {
            plat::Chart& chart = f.chtSummary[static_cast<std::size_t>(k)];
            chart.setData(summaryChartData(f, k));
            chart.setSeriesEdge(1, kEdge);
            chart.setSeriesFill(1, chartOf(f, k).fill);
            chart.refresh();
        }
    });
}

}  // namespace quarnel
