// The three charts of the Aggregate Scores page.
#include "presentation/score_graphs.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

struct ScoreSeries {
    const char* label;
    plat::Rgb fill;
};

// The series of the normalised chart in their order; the other two charts start at "Heterogeneity".
constexpr std::array<ScoreSeries, 6> kScoreSeries = {{
    {"Aggregate", {0, 50, 100}},
    {"Heterogeneity", {75, 200, 200}},
    {"Area", {255, 255, 200}},
    {"Vulnerability", {100, 0, 100}},
    {"Functionality", {255, 150, 50}},
    {"Socio-economics", {100, 50, 0}},
}};
constexpr plat::Rgb kSeriesEdge{50, 50, 50};

using ChartData = std::vector<std::vector<std::string>>;

// Rows of species names (column 0 of `names`, not shortened) followed by columns first..last of
// `values`.
ChartData scoreRows(const plat::Grid& names, const plat::Grid& values, int nS, int first, int last) {
    ChartData data(static_cast<std::size_t>(nS));
    for (int i = 1; i <= nS; ++i) {
        std::vector<std::string>& row = data[static_cast<std::size_t>(i - 1)];
        row.reserve(static_cast<std::size_t>(last - first + 2));
        row.push_back(names.text(i, kLabelCol));
        for (int c = first; c <= last; ++c) row.push_back(values.text(i, c));
    }
    return data;
}

ScoreChartMemo::Record scoreChartRecord(const plat::Chart& chart, const plat::Grid& names,
                                        const plat::Grid& values, int nS) {
    return {nS, names.contentGeneration(), values.contentGeneration(), chart.dataGeneration()};
}

// Data first, made again only when the tables or the chart changed since they were made; colours,
// legend and labels after them, as the data replace the series.
void showScores(plat::Chart& chart, std::optional<ScoreChartMemo::Record>& made, const plat::Grid& names,
                const plat::Grid& values, int nS, int first, int last, std::size_t firstSeries) {
    if (!made || *made != scoreChartRecord(chart, names, values, nS)) {
        made.reset();
        chart.setData(scoreRows(names, values, nS, first, last));
        made = scoreChartRecord(chart, names, values, nS);
    }
    for (std::size_t k = firstSeries; k < kScoreSeries.size(); ++k) {
        const int series = static_cast<int>(k - firstSeries) + 1;
        chart.setSeriesEdge(series, kSeriesEdge);
        chart.setSeriesFill(series, kScoreSeries[k].fill);
    }
    chart.setShowLegend(true);
    for (std::size_t k = firstSeries; k < kScoreSeries.size(); ++k) {
        chart.setSeriesLabel(static_cast<int>(k - firstSeries) + 1, kScoreSeries[k].label);
    }
    chart.refresh();
}

}  // namespace

void UpdateScoreGraphs(MainWindowForm& f) {
    reportErrors("Quarnel.UpdateScoreGraphs", [&] {
        const int nS = f.g.gNumSpecies;
        const plat::Grid& normalized = f.NormalizedScores;
        auto& made = f.mKept.get<ScoreChartMemo>().charts;
        showScores(f.NormalizedScoresChart, made[0], normalized, normalized, nS,
                   NormalizedScoresCol::Aggregate, NormalizedScoresCol::SE, 0);
        showScores(f.NormalizedCriterionScoresChart, made[1], normalized, normalized, nS,
                   NormalizedScoresCol::H, NormalizedScoresCol::SE, 1);
        // Both score tables list the species in the same order, so the names stay.
        showScores(f.OriginalScoresChart, made[2], normalized, f.OriginalScores, nS, OriginalScoresCol::H,
                   OriginalScoresCol::SE, 1);
    });
}

}  // namespace quarnel
