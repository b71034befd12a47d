// Candidate evaluation of a selection step: what a candidate would add to the suite's coverage,
// and its heterogeneity and vulnerability recounted over the units not yet covered.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "tables/table_schemas.h"

namespace plat {
class Grid;
}

namespace quarnel {

// A whole number the run wrote into a cell itself (a species' number, a count), read back.
std::int32_t wholeCellNumber(const std::string& text);

// A score rounded to its kScoreDecimals decimals, halves to even (the criterion scores and the
// scores a selection run recounts alike).
double roundScore(double value);

// The numbers of one table as a selection run reads them. A run reads the same cells in every
// step and nothing can change the summary tables meanwhile (its boxes are modal), so each cell is
// parsed the first time it is read and kept. A cell that fails to parse is not kept: it fails again
// at every read, as a plain read would.
class CellNumbers {
public:
    explicit CellNumbers(const plat::Grid& table);

    const plat::Grid& table() const { return *table_; }
    // The number in cell (r, c); an empty (or all-blank) cell raises the type-mismatch error like
    // any other text that is not a number.
    double number(int r, int c) { return read(r, c, false, 0.0); }
    // The same, with `blank` for an empty or all-blank cell.
    double numberOr(int r, int c, double blank) { return read(r, c, true, blank); }

private:
    // A kept number is never NaN (no cell text reads as one), so two NaNs mark the cells not read
    // yet and the blank ones: a read looks at one array.
    static constexpr std::uint64_t kUnreadBits = 0x7ff8'0000'0000'0001ull;
    static constexpr std::uint64_t kBlankBits = 0x7ff8'0000'0000'0002ull;

    // Inline: the selection reads a few hundred cells per candidate and step.
    double read(int r, int c, bool blankAllowed, double blank) {
        if (r >= 0 && c >= 0 && r < rows_ && c < cols_) {
            const double v = values_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
                                     static_cast<std::size_t>(c)];
            if (v == v) return v;
            if (blankAllowed && std::bit_cast<std::uint64_t>(v) == kBlankBits) return blank;
        }
        return readText(r, c, blankAllowed, blank);
    }
    // Reads and keeps the cell's text; outside the table's size at construction it only reads.
    double readText(int r, int c, bool blankAllowed, double blank);

    const plat::Grid* table_;
    int rows_, cols_;
    std::vector<double> values_;
};

// The summary tables a selection run reads numbers from.
struct SelectionInputs {
    SelectionInputs(const plat::Grid& HabitatHeterogeneityDetailedSummary,
                    const plat::Grid& ManagZonesHeterogeneityDetailedSummary,
                    const plat::Grid& VulnerabilitySummary, const plat::Grid& VulnerabilityBySpeciesSummary)
        : habitatUse(HabitatHeterogeneityDetailedSummary),
          zoneUse(ManagZonesHeterogeneityDetailedSummary),
          vulnerability(VulnerabilitySummary),
          vulnerabilityBySpecies(VulnerabilityBySpeciesSummary),
          generations_(tableGenerations()),
          locale_(plat::Locale::current()) {}

    CellNumbers habitatUse, zoneUse, vulnerability, vulnerabilityBySpecies;
    // True while the four tables and the locale are as they were when these numbers were read, so
    // the next run may use them.
    bool current() const;
    // Each threat's product of factors in the recounted vulnerability, per row of
    // vulnerabilityBySpecies (NaN until formed); filled by scoreSelectionBlock.
    std::vector<double> threatProducts;
    // A species' levels of use of every unit side by side, as read (a blank as 0), once all of
    // them have been read without fault; filled by scoreSelectionBlock.
    struct UnitLevels {
        int units = -1;
        std::vector<double> levels;  // `units` per species
        std::vector<bool> ready;     // index s - 1
        // The same levels as small whole numbers, where every level of the species is one.
        std::vector<std::int8_t> small;
        std::vector<bool> isSmall;  // index s - 1
    };
    UnitLevels habitatLevels, zoneLevels;

private:
    std::array<unsigned long, 4> tableGenerations() const;
    std::array<unsigned long, 4> generations_;
    plat::Locale locale_;
};

// What a selection run knows besides its tables; discarded when the run ends.
struct SelectionState {
    std::vector<bool>& unavailable;           // index s - 1: excluded, chosen or removed
    const std::vector<int>& habitatLevels;    // required level of use, index h - 1
    const std::vector<int>& zoneLevels;       // index z - 1
    std::vector<double> largestThreatScores;  // index t - 1, never below 0
    // Coverage flags, 0 or 1, index u - 1.
    std::vector<int> habitatsCovered, zonesCovered, threatsCovered;
    // Largest recalculated heterogeneity and vulnerability met so far in the run; never lowered.
    double heteroMax = 0, vulnerabilityMax = 0;
    // A species' Area, Function and SocioEcon scores as its block rows read them: the same texts
    // in every block of a run. Three per row of the species tables; filled by scoreSelectionBlock.
    std::vector<double> otherScores = {};
    std::vector<bool> otherScoresRead = {};
    // Per species (index s - 1), once its cells were all read without fault: bit u - 1 set where
    // it reaches the required level of unit u, or where its score reaches threat t's threshold
    // (bit t - 1, for threatsMetRep). The required levels and the largest threat scores are fixed
    // for a run; kept only while there are at most 64 units. Filled by scoreSelectionBlock.
    struct Reach {
        std::vector<std::uint64_t> bits = {};
        std::vector<bool> ready = {};
    };
    Reach habitatsReached = {}, zonesReached = {}, threatsMet = {};
    double threatsMetRep = 0;
};

// Units of a detailed use table (numUnits per species block) that `species` reaches at their
// required level and that are not yet covered. A blank level counts as 0.
std::int32_t GetUnitsUsed(CellNumbers& detailedSummary, int numUnits, const std::vector<int>& requiredLevels,
                          int species, int levelCol, const std::vector<int>& covered);

// Threats not yet covered whose score for `species` (VulnerabilitySummary column t + 2) reaches
// `threatRep` times the threat's largest score.
std::int32_t GetThreatImpact(CellNumbers& VulnerabilitySummary, double threatRep,
                             const std::vector<double>& largestThreatScores, int species,
                             const std::vector<int>& covered);

// Twice the levels of use of the uncovered habitat types plus those of the uncovered zones.
double RecalcHeteroScore(int species, CellNumbers& HabitatHeterogeneityDetailedSummary,
                         CellNumbers& ManagZonesHeterogeneityDetailedSummary,
                         const std::vector<int>& habitatsCovered, const std::vector<int>& zonesCovered);

// 1 - conservation status + the unrounded threat products over the uncovered threats.
double RecalcVulnerabilityScore(int species, CellNumbers& VulnerabilityBySpeciesSummary,
                                double conservationStatus, const std::vector<int>& threatsCovered);

// Scores the block of a later step (rows blockStart to blockStart + blockSize - 1, still in species
// order): the additions, the recalculated heterogeneity and vulnerability normalised by the run-wide
// maxima, and the recalculated aggregate.
void scoreSelectionBlock(plat::Grid& OverallComplementarity, int blockStart, int blockSize,
                         SelectionInputs& inputs, SelectionState& state, double threatRep);

}  // namespace quarnel
