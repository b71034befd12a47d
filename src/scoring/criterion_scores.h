// A scoring run: the five criterion scores, normalisation, aggregate scores and ranks.
#pragma once

#include <vector>

#include "scoring/threat_scores.h"
#include "scoring/use_totals.h"

namespace plat {
class Grid;
}

namespace quarnel {

class MainWindowForm;
struct ProjectState;

// The whole run: completeness check, home-range scaling, both score tables, the sorted copies
// (SortedNormalizedScores by rank, SortedOriginalScores by H), gSpeciesRankOrder and the score
// charts. gScoresCalculated is true afterwards only when the run completed; a failed check
// leaves the score tables empty with the names in species order.
void CalculateScores(MainWindowForm& f);

// Home-range sub-scores 0 to 3 of every species (index species - 1) from AreaSummary column 3;
// `homeRangeType` is a HomeRangeType (tables/project_facts.h).
void ScaleHomeRanges(const ProjectState& g, std::vector<double>& homeRangeScores,
                     const plat::Grid& AreaSummary, int homeRangeType);

// Fills OriginalScores and NormalizedScores (aggregate and rank included) and gSpeciesRankOrder,
// and sets gScoresCalculated.
void UpdateScores(ProjectState& g, const std::vector<double>& homeRangeScores,
                  const plat::Grid& HabitatHeterogeneityDetailedSummary,
                  const plat::Grid& ManagZonesHeterogeneityDetailedSummary, const plat::Grid& AreaSummary,
                  const plat::Grid& VulnerabilitySummary, const plat::Grid& FunctionalitySummary,
                  const plat::Grid& SocioEconSummary, plat::Grid& NormalizedScores,
                  plat::Grid& OriginalScores);

// The criterion scores of species row `species` (1 to gNumSpecies), unrounded.
double GetHeteroScore(const ProjectState& g, int species,
                      const plat::Grid& HabitatHeterogeneityDetailedSummary,
                      const plat::Grid& ManagZonesHeterogeneityDetailedSummary);
double GetAreaScore(int species, double homeRangeScore, const plat::Grid& AreaSummary);
double GetVulnerabilityScore(int species, const plat::Grid& VulnerabilitySummary);
double GetFunctionScore(const ProjectState& g, int species, const plat::Grid& FunctionalitySummary);
double GetSocioEconScore(int species, const plat::Grid& SocioEconSummary);

// Ranks of `aggregates` (index species - 1): rank 1 for the largest; of exactly equal aggregates
// the species later in the list gets the better rank.
std::vector<int> GetRanks(const std::vector<double>& aggregates);

}  // namespace quarnel
