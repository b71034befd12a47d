// The three charts of the Aggregate Scores page.
#include "presentation/score_graphs.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window_form.h"
#include "common/error_report.h"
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

// Rows of species names (column 0 of `table`, not shortened) followed by columns first..last.
ChartData scoreRows(const plat::Grid& table, int nS, int first, int last) {
    ChartData data(static_cast<std::size_t>(nS));
    for (int i = 1; i <= nS; ++i) {
        std::vector<std::string>& row = data[static_cast<std::size_t>(i - 1)];
        row.push_back(table.text(i, kLabelCol));
        for (int c = first; c <= last; ++c) row.push_back(table.text(i, c));
    }
    return data;
}

// Data first; colours, legend and labels after it, as the data replaces the series.
void showScores(plat::Chart& chart, ChartData data, std::size_t firstSeries) {
    chart.setData(std::move(data));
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
        showScores(f.NormalizedScoresChart,
                   scoreRows(f.NormalizedScores, nS, NormalizedScoresCol::Aggregate, NormalizedScoresCol::SE),
                   0);

        ChartData criteria =
            scoreRows(f.NormalizedScores, nS, NormalizedScoresCol::H, NormalizedScoresCol::SE);
        showScores(f.NormalizedCriterionScoresChart, criteria, 1);

        // Both score tables list the species in the same order, so the names stay.
        for (int i = 1; i <= nS; ++i) {
            std::vector<std::string>& row = criteria[static_cast<std::size_t>(i - 1)];
            for (int c = OriginalScoresCol::H; c <= OriginalScoresCol::SE; ++c)
                row[static_cast<std::size_t>(c)] = f.OriginalScores.text(i, c);
        }
        showScores(f.OriginalScoresChart, std::move(criteria), 1);
    });
}

}  // namespace quarnel
