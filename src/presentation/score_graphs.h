// The three charts of the Aggregate Scores page.
#pragma once

#include <array>
#include <optional>

namespace quarnel {

class MainWindowForm;

// What the score charts keep (in the window's mKept): what each chart's data were last made from,
// the species count, the generations of the tables giving the names and the values, and the
// chart's own after the data were set. While they stay, the data do.
struct ScoreChartMemo {
    struct Record {
        int species = 0;
        unsigned long namesGeneration = 0, valuesGeneration = 0, chartGeneration = 0;
        bool operator==(const Record&) const = default;
    };
    std::array<std::optional<Record>, 3> charts;
};

// Refills NormalizedScoresChart, NormalizedCriterionScoresChart and OriginalScoresChart from
// NormalizedScores and OriginalScores (one category per species), with their series colours,
// legends and labels. Changes no visibility.
void UpdateScoreGraphs(MainWindowForm& f);

}  // namespace quarnel
