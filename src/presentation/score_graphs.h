// The three charts of the Aggregate Scores page.
#pragma once

namespace quarnel {

class MainWindowForm;

// Refills NormalizedScoresChart, NormalizedCriterionScoresChart and OriginalScoresChart from
// NormalizedScores and OriginalScores (one category per species), with their series colours,
// legends and labels. Changes no visibility.
void UpdateScoreGraphs(MainWindowForm& f);

}  // namespace quarnel
