// The two threshold tests of a selection run, one rule each for every place that applies them
// (the candidates' additions, the margin test and the coverage tables), so that they agree.
//
// The scores are decimals of two or three places held as doubles, so a value that lies exactly on
// a boundary in decimal terms often misses it by the rounding error of a product or a difference
// (0.2 x 24 gives 4.8000000000000007, 1 - 0.95 gives 0.050000000000000044). A tolerance of a
// billionth of the scale counts such a value as on the boundary; it lies far below a thousandth,
// the smallest real difference between two scores.
#pragma once

#include <cmath>

namespace quarnel {

inline constexpr double kThresholdTolerance = 1e-9;

// The threat score reaches `threatRep` times the threat's largest score.
inline bool meetsThreatThreshold(double score, double threatRep, double largestScore) {
    const double threshold = threatRep * largestScore;
    return score >= threshold - kThresholdTolerance * std::fabs(threshold);
}

// The aggregate lies within `errorMargin` percent of the best score, the boundary included.
inline bool withinErrorMargin(double bestScore, double aggregate, double errorMargin) {
    const double limit = errorMargin / 100 * bestScore;
    return bestScore - aggregate <= limit + kThresholdTolerance * std::fabs(bestScore);
}

}  // namespace quarnel
