// A scoring run: the five criterion scores, normalisation, aggregate scores and ranks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "scoring/threat_scores.h"
#include "scoring/use_totals.h"

namespace plat {
class Grid;
}

namespace quarnel {

class MainWindowForm;
struct ProjectState;

// What a scoring run keeps for the next one (in the window's mKept): while what it read stands,
// the next run leaves alone what it would write the same again.
struct ScoringMemo {
    // What each sorted score table was last made from: the generations of the score table and of
    // the copy just made, and the locale its sort read numbers in. While they stay, the copy stands.
    struct SortedCopyRecord {
        unsigned long scoresGeneration = 0, copyGeneration = 0;
        plat::Locale locale;
        bool operator==(const SortedCopyRecord&) const = default;
    };
    std::array<std::optional<SortedCopyRecord>, 2> sortedCopies;

    // Each species' sum of its levels of use in a detailed use table (habitat types, management
    // zones) as the last run added them up; they stand while the table, its unit count and the
    // locale do.
    struct LevelSums {
        unsigned long generation = 0;
        int units = -1;
        plat::Locale locale;
        std::vector<double> sums;  // index species - 1; NaN until added up without fault
    };
    std::array<LevelSums, 2> levelSums;

    // What the last completed run read and left: the generations of the tables it read and of the
    // two score tables after it wrote them, the counts, the home range type and bin labels, the
    // locale and the rank order. While all of them stand, a run would write what is there.
    struct ScoresRecord {
        std::array<unsigned long, 8> generations{};
        std::array<int, 6> counts{};
        int homeRangeType = 0;
        std::vector<std::string> defaultBinLabels, userBinLabels;
        plat::Locale locale;
        std::vector<int> rankOrder;
        bool operator==(const ScoresRecord&) const = default;
    };
    std::optional<ScoresRecord> scoresMade;
};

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
