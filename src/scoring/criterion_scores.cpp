// A scoring run: the five criterion scores, normalisation, aggregate scores and ranks.
#include "scoring/criterion_scores.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "entry/validation_gates.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "presentation/score_graphs.h"
#include "scoring/complementarity_evaluation.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

constexpr int kNumCriteria = 5;

// A level of use as it enters H: blank counts as 0.
double levelOrZero(const std::string& text) {
    return plat::isBlank(text) ? 0.0 : plat::toDouble(text);
}

double sumLevels(const plat::Grid& detail, int species, int n) {
    double sum = 0;
    const int first = (species - 1) * n;
    for (int u = 1; u <= n; ++u) sum += levelOrZero(detail.text(first + u, DetailedSummaryCol::LevelOfUse));
    return sum;
}

// The kept sums of a detailed use table, emptied unless they were added up from the table as it is.
void prepareLevelSums(ScoringMemo::LevelSums& kept, const plat::Grid& detail, int units, int species) {
    const plat::Locale& locale = plat::Locale::current();
    const auto count = static_cast<std::size_t>(std::max(species, 0));
    if (kept.generation == detail.contentGeneration() && kept.units == units && kept.locale == locale &&
        kept.sums.size() == count) {
        return;
    }
    kept.generation = detail.contentGeneration();
    kept.units = units;
    kept.locale = locale;
    kept.sums.assign(count, std::numeric_limits<double>::quiet_NaN());
}

// A detailed table is the largest the scores read (a row per species and unit); a run on unchanged
// data takes each species' sum from the last run instead of reading its rows again.
struct KeptLevelSums {
    ScoringMemo::LevelSums& kept;
    const plat::Grid& detail;
};

double sumLevels(const KeptLevelSums& use, int species, int n) {
    std::vector<double>& sums = use.kept.sums;
    const auto s = static_cast<std::size_t>(species - 1);
    const bool keepable = species >= 1 && s < sums.size();
    if (keepable && sums[s] == sums[s]) return sums[s];
    const double sum = sumLevels(use.detail, species, n);
    if (keepable) sums[s] = sum;
    return sum;
}

double heteroScore(const ProjectState& g, int species, const auto& habitatUse, const auto& zoneUse) {
    return reportErrors("QuarnelUtilities.GetHeteroScore", [&] {
        const double habitats = sumLevels(habitatUse, species, g.gNumHabitatTypes);
        const double zones = sumLevels(zoneUse, species, g.gNumJurisUnits);
        return 2 * habitats + zones;
    });
}

// Empties every data cell of the score tables and puts the names back in species order.
void clearScoreTables(MainWindowForm& f) {
    for (plat::Grid& table : f.flxScores) {
        for (int r = table.fixedRows(); r < table.rows(); ++r) {
            for (int c = table.fixedCols(); c < table.cols(); ++c) table.setText(r, c, "");
        }
    }
    for (std::size_t k = 0; k < f.flxScoresSort.size(); ++k) {
        plat::Grid& sorted = f.flxScoresSort[k];
        const plat::Grid& unsorted = f.flxScores[k];
        for (int r = sorted.fixedRows(); r < sorted.rows(); ++r) {
            for (int c = sorted.fixedCols(); c < sorted.cols(); ++c) sorted.setText(r, c, "");
        }
        const int rows = std::min(sorted.rows(), unsorted.rows());
        for (int r = sorted.fixedRows(); r < rows; ++r)
            sorted.setText(r, kLabelCol, unsorted.text(r, kLabelCol));
    }
}

// Copies a score table into its sorted copy with each species' row in `rowCol`, then orders the
// copy ascending on column 1. Written in species order first, each row lies where the selection
// run, which sorts the copy back into species order, reads it in turn.
void copySorted(const plat::Grid& unsorted, plat::Grid& sorted, int rowCol) {
    sorted.setRows(unsorted.rows());
    for (int r = unsorted.fixedRows(); r < unsorted.rows(); ++r) {
        for (int c = 0; c < unsorted.cols(); ++c) sorted.setText(r, c, unsorted.text(r, c));
        sorted.setText(r, rowCol, plat::formatLong(r));
    }
    sorted.select(0, kLabelCol + 1);
    sorted.sort(plat::SortMode::GenericAscending);
}

ScoringMemo::SortedCopyRecord sortedCopyRecord(const plat::Grid& unsorted, const plat::Grid& sorted) {
    return {unsorted.contentGeneration(), sorted.contentGeneration(), plat::Locale::current()};
}

// The copy again only when the score table, the copy or the locale changed since it was made.
void updateSortedCopy(MainWindowForm& f, std::size_t k, int rowCol) {
    const plat::Grid& unsorted = f.flxScores.at(k);
    plat::Grid& sorted = f.flxScoresSort.at(k);
    std::optional<ScoringMemo::SortedCopyRecord>& made = f.mKept.get<ScoringMemo>().sortedCopies.at(k);
    if (made && *made == sortedCopyRecord(unsorted, sorted)) {
        sorted.select(0, kLabelCol + 1);
        return;
    }
    made.reset();
    copySorted(unsorted, sorted, rowCol);
    made = sortedCopyRecord(unsorted, sorted);
}

}  // namespace

double GetHeteroScore(const ProjectState& g, int species,
                      const plat::Grid& HabitatHeterogeneityDetailedSummary,
                      const plat::Grid& ManagZonesHeterogeneityDetailedSummary) {
    return heteroScore(g, species, HabitatHeterogeneityDetailedSummary,
                       ManagZonesHeterogeneityDetailedSummary);
}

double GetAreaScore(int species, double homeRangeScore, const plat::Grid& AreaSummary) {
    return reportErrors("QuarnelUtilities.GetAreaScore", [&] {
        double score = 0;
        if (plat::equalsNoCase(AreaSummary.text(species, AreaSummaryCol::Dispersal), kYes)) score += 1;
        if (plat::equalsNoCase(AreaSummary.text(species, AreaSummaryCol::Connectivity), kYes)) score += 1;
        score += homeRangeScore;
        score += plat::toDouble(AreaSummary.text(species, AreaSummaryCol::LandscapeOccupied));
        return score;
    });
}

double GetVulnerabilityScore(int species, const plat::Grid& VulnerabilitySummary) {
    return reportErrors("QuarnelUtilities.GetVulnerabilityScore", [&] {
        // A species without a stored status shows "1" on the Selection Criteria page.
        const std::string& status = VulnerabilitySummary.text(species, VulnerabilitySummaryCol::CCS);
        const double ccs = plat::isBlank(status) ? 1.0 : plat::toDouble(status);
        const double threats =
            plat::toDouble(VulnerabilitySummary.text(species, VulnerabilitySummary.cols() - 2));
        return (1 - ccs) + threats;
    });
}

double GetFunctionScore(const ProjectState& g, int species, const plat::Grid& FunctionalitySummary) {
    return reportErrors("QuarnelUtilities.GetFunctionScore", [&] {
        double sum = 0;
        for (int c = SummaryCol::FirstUnit; c <= g.gNumFunctions; ++c)
            sum += plat::toDouble(FunctionalitySummary.text(species, c));
        return sum;
    });
}

double GetSocioEconScore(int species, const plat::Grid& SocioEconSummary) {
    return reportErrors("QuarnelUtilities.GetSocioEconScore", [&] {
        double sum = 0;
        for (int c = SocioEconSummaryCol::FirstCriterion; c <= SocioEconSummaryCol::LastCriterion; ++c)
            sum += plat::toDouble(SocioEconSummary.text(species, c));
        return sum;
    });
}

std::vector<int> GetRanks(const std::vector<double>& aggregates) {
    return reportErrors("QuarnelUtilities.GetRanks", [&] {
        // Species numbers in ascending order of aggregate, equal aggregates keeping list order:
        // the order an ascending bubble sort that swaps only on "greater" gives, built by a
        // merge sort that likewise takes the right-hand entry only when the left one is greater.
        const std::size_t n = aggregates.size();
        std::vector<std::size_t> order(n), merged(n);
        for (std::size_t k = 0; k < n; ++k) order[k] = k;
        // Each pass merges neighbouring runs of `width` entries into runs twice as long, and
        // std::min shortens the last runs when n is no power of two.
        for (std::size_t width = 1; width < n; width *= 2) {
            for (std::size_t lo = 0; lo < n; lo += 2 * width) {
                const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
                std::size_t i = lo, j = mid, out = lo;
                while (i < mid && j < hi) {
                    merged[out++] = aggregates[order[i]] > aggregates[order[j]] ? order[j++] : order[i++];
                }
                while (i < mid) merged[out++] = order[i++];
                while (j < hi) merged[out++] = order[j++];
            }
            // The merged runs become the input of the next pass, so the finished order is in
            // `order` whatever the number of passes.
            order.swap(merged);
        }
        std::vector<int> ranks(n);
        // order[k] is the species at ascending place k, so the last place gets rank 1. Aggregates
        // 2.0, 3.5 and 2.0 give the order 0, 2, 1 and the ranks 3, 1, 2.
        for (std::size_t k = 0; k < n; ++k) ranks[order[k]] = static_cast<int>(n - k);
        return ranks;
    });
}

void ScaleHomeRanges(const ProjectState& g, std::vector<double>& homeRangeScores,
                     const plat::Grid& AreaSummary, int homeRangeType) {
    reportErrors("QuarnelUtilities.ScaleHomeRanges", [&] {
        const int nS = g.gNumSpecies;
        if (nS < 1) return;
        homeRangeScores.assign(static_cast<std::size_t>(nS), 0.0);

        double maximum = 0;
        if (homeRangeType == HomeRangeType::DefaultBins) maximum = kDefaultBinCount;
        if (homeRangeType == HomeRangeType::UserDefinedBins) maximum = g.gNumBins;

        // Position 1 to n of the first of the n labels equal to `text`, letter case ignored; 0 for none.
        auto labelPosition = [](const std::vector<std::string>& labels, int n, const std::string& text) {
            for (int k = 1; k <= n; ++k) {
                if (static_cast<std::size_t>(k) > labels.size()) plat::raiseSubscript();
                if (plat::equalsNoCase(labels[static_cast<std::size_t>(k - 1)], text)) return k;
            }
            return 0;
        };

        for (int i = 1; i <= nS; ++i) {
            const std::string& text = AreaSummary.text(i, AreaSummaryCol::HomeRange);
            if (text.empty()) continue;
            double x = 0;
            switch (homeRangeType) {
                case HomeRangeType::Continuous:
                    x = plat::toDouble(text);
                    if (x > maximum) maximum = x;
                    break;
                case HomeRangeType::DefaultBins:
                    x = labelPosition(g.gDefaultBinLabels, kDefaultBinCount, text);
                    break;
                case HomeRangeType::UserDefinedBins:
                    x = labelPosition(g.gUserDefBinLabels, g.gNumBins, text);
                    break;
                default:
                    break;
            }
            homeRangeScores[static_cast<std::size_t>(i - 1)] = x;
        }

        for (double& score : homeRangeScores) score = maximum > 0 ? score * 3 / maximum : 0.0;
    });
}

namespace {

// UpdateScores, with the detailed use tables read as grids or through their kept sums.
void updateScores(ProjectState& g, const std::vector<double>& homeRangeScores, const auto& habitatUse,
                  const auto& zoneUse, const plat::Grid& AreaSummary, const plat::Grid& VulnerabilitySummary,
                  const plat::Grid& FunctionalitySummary, const plat::Grid& SocioEconSummary,
                  plat::Grid& NormalizedScores, plat::Grid& OriginalScores) {
    reportErrors("QuarnelUtilities.UpdateScores", [&] {
        const int nS = g.gNumSpecies;
        std::array<double, kNumCriteria> maximum{};

        // Pass 1: the scores before normalisation; H, A and V are kept to 3 decimals.
        for (int i = 1; i <= nS; ++i) {
            const std::array<double, kNumCriteria> score = {
                heteroScore(g, i, habitatUse, zoneUse),
                GetAreaScore(i, homeRangeScores.at(static_cast<std::size_t>(i - 1)), AreaSummary),
                GetVulnerabilityScore(i, VulnerabilitySummary),
                GetFunctionScore(g, i, FunctionalitySummary),
                GetSocioEconScore(i, SocioEconSummary),
            };
            for (std::size_t k = 0; k < score.size(); ++k) {
                if (score[k] > maximum[k]) maximum[k] = score[k];
                const double stored = k < 3 ? roundScore(score[k]) : score[k];
                OriginalScores.setText(i, static_cast<int>(k) + 1, plat::formatNumber(stored));
            }
        }

        // Pass 2: the stored score over the column's unrounded maximum.
        for (int i = 1; i <= nS; ++i) {
            for (int k = 1; k <= kNumCriteria; ++k) {
                const double max = maximum[static_cast<std::size_t>(k - 1)];
                if (max <= 0) {
                    NormalizedScores.setText(i, NormalizedScoresCol::Aggregate + k, "0");
                } else {
                    const double stored = plat::toDouble(OriginalScores.text(i, k));
                    NormalizedScores.setText(i, NormalizedScoresCol::Aggregate + k,
                                             plat::formatNumber(roundScore(stored / max)));
                }
            }
        }

        // Pass 3: the aggregate of the stored normalised scores; ranks use its unrounded value.
        std::vector<double> aggregates(static_cast<std::size_t>(nS), 0.0);
        for (int i = 1; i <= nS; ++i) {
            double sum = 0;
            for (int c = NormalizedScoresCol::H; c <= NormalizedScoresCol::SE; ++c)
                sum += plat::toDouble(NormalizedScores.text(i, c));
            NormalizedScores.setText(i, NormalizedScoresCol::Aggregate, plat::formatNumber(roundScore(sum)));
            aggregates[static_cast<std::size_t>(i - 1)] = sum;
        }

        const std::vector<int> ranks = GetRanks(aggregates);
        g.gSpeciesRankOrder.assign(static_cast<std::size_t>(nS), 0);
        for (int i = 1; i <= nS; ++i) {
            const int rank = ranks[static_cast<std::size_t>(i - 1)];
            NormalizedScores.setText(i, NormalizedScoresCol::Rank, plat::formatLong(rank));
            g.gSpeciesRankOrder[static_cast<std::size_t>(rank - 1)] = i;
        }
        g.gScoresCalculated = true;
    });
}

ScoringMemo::ScoresRecord scoresRecord(const MainWindowForm& f) {
    ScoringMemo::ScoresRecord record;
    record.generations = plat::contentGenerations(std::to_array<const plat::Grid*>(
        {&f.HabitatHeterogeneityDetailedSummary, &f.ManagZonesHeterogeneityDetailedSummary, &f.AreaSummary,
         &f.VulnerabilitySummary, &f.FunctionalitySummary, &f.SocioEconSummary, &f.NormalizedScores,
         &f.OriginalScores}));
    const ProjectState& g = f.g;
    record.counts = {g.gNumSpecies,  g.gNumHabitatTypes, g.gNumJurisUnits,
                     g.gNumLandUses, g.gNumFunctions,    g.gNumBins};
    record.homeRangeType = f.mHomeRangeType;
    record.defaultBinLabels = g.gDefaultBinLabels;
    record.userBinLabels = g.gUserDefBinLabels;
    record.locale = plat::Locale::current();
    record.rankOrder = g.gSpeciesRankOrder;
    return record;
}

// The scores of every species, unless the last completed run read the same and left everything as
// it is now: then a run would write each cell's own text again.
void updateScoresUnlessMade(MainWindowForm& f) {
    ProjectState& g = f.g;
    ScoringMemo& memo = f.mKept.get<ScoringMemo>();
    if (memo.scoresMade && *memo.scoresMade == scoresRecord(f)) {
        g.gScoresCalculated = true;
        return;
    }
    memo.scoresMade.reset();

    std::vector<double> homeRangeScores;
    ScaleHomeRanges(g, homeRangeScores, f.AreaSummary, f.mHomeRangeType);
    ScoringMemo::LevelSums& habitatSums = memo.levelSums[0];
    ScoringMemo::LevelSums& zoneSums = memo.levelSums[1];
    prepareLevelSums(habitatSums, f.HabitatHeterogeneityDetailedSummary, g.gNumHabitatTypes, g.gNumSpecies);
    prepareLevelSums(zoneSums, f.ManagZonesHeterogeneityDetailedSummary, g.gNumJurisUnits, g.gNumSpecies);
    updateScores(g, homeRangeScores, KeptLevelSums{habitatSums, f.HabitatHeterogeneityDetailedSummary},
                 KeptLevelSums{zoneSums, f.ManagZonesHeterogeneityDetailedSummary}, f.AreaSummary,
                 f.VulnerabilitySummary, f.FunctionalitySummary, f.SocioEconSummary, f.NormalizedScores,
                 f.OriginalScores);
    memo.scoresMade = scoresRecord(f);
}

}  // namespace

void UpdateScores(ProjectState& g, const std::vector<double>& homeRangeScores,
                  const plat::Grid& HabitatHeterogeneityDetailedSummary,
                  const plat::Grid& ManagZonesHeterogeneityDetailedSummary, const plat::Grid& AreaSummary,
                  const plat::Grid& VulnerabilitySummary, const plat::Grid& FunctionalitySummary,
                  const plat::Grid& SocioEconSummary, plat::Grid& NormalizedScores,
                  plat::Grid& OriginalScores) {
    updateScores(g, homeRangeScores, HabitatHeterogeneityDetailedSummary,
                 ManagZonesHeterogeneityDetailedSummary, AreaSummary, VulnerabilitySummary,
                 FunctionalitySummary, SocioEconSummary, NormalizedScores, OriginalScores);
}

void CalculateScores(MainWindowForm& f) {
    reportErrors("Quarnel.CalculateScores", [&] {
        ProjectState& g = f.g;
        g.gScoresCalculated = false;
        if (!ValidateScoreValues(f)) {
            clearScoreTables(f);
            // No chart may go on showing scores the tables no longer hold.
            UpdateScoreGraphs(f);
            return;
        }
        if (g.gNumSpecies < 1 || g.gNumHabitatTypes < 1 || g.gNumJurisUnits < 1 || g.gNumLandUses < 1) return;

        updateScoresUnlessMade(f);
        updateSortedCopy(f, 0, SortedNormalizedScoresCol::SpeciesRow);
        updateSortedCopy(f, 1, SortedOriginalScoresCol::SpeciesRow);
        UpdateScoreGraphs(f);
    });
}

}  // namespace quarnel
