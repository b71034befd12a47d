#include "scoring/complementarity_evaluation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "common/error_report.h"
#include "platform/error.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "scoring/selection_thresholds.h"
#include "tables/project_facts.h"

namespace quarnel {

namespace {

int count(const std::vector<int>& flags) {
    return static_cast<int>(flags.size());
}

double numberAt(const plat::Grid& table, int r, int c) {
    return plat::toDouble(table.text(r, c));
}

// The Area, Function and SocioEcon scores of block row r (species s), read once per species and run.
std::array<double, 3> otherScores(const plat::Grid& table, int r, int s, SelectionState& state) {
    constexpr int kCols[] = {OverallComplementarityCol::Area, OverallComplementarityCol::Function,
                             OverallComplementarityCol::SocioEcon};
    const auto i = static_cast<std::size_t>(s);
    if (s < 0 || i >= state.otherScoresRead.size()) {
        return {numberAt(table, r, kCols[0]), numberAt(table, r, kCols[1]), numberAt(table, r, kCols[2])};
    }
    if (!state.otherScoresRead[i]) {
        for (std::size_t j = 0; j < 3; ++j) state.otherScores[3 * i + j] = numberAt(table, r, kCols[j]);
        state.otherScoresRead[i] = true;
    }
    return {state.otherScores[3 * i], state.otherScores[3 * i + 1], state.otherScores[3 * i + 2]};
}

}  // namespace

CellNumbers::CellNumbers(const plat::Grid& table)
    : table_(&table),
      rows_(table.rows()),
      cols_(table.cols()),
      values_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_),
              std::bit_cast<double>(kUnreadBits)) {}

std::array<unsigned long, 4> SelectionInputs::tableGenerations() const {
    return plat::contentGenerations(std::to_array<const plat::Grid*>(
        {&habitatUse.table(), &zoneUse.table(), &vulnerability.table(), &vulnerabilityBySpecies.table()}));
}

bool SelectionInputs::current() const {
    return generations_ == tableGenerations() && locale_ == plat::Locale::current();
}

std::int32_t wholeCellNumber(const std::string& text) {
    return plat::toLong(text);
}

double roundScore(double value) {
    return plat::roundHalfEven(value, kScoreDecimals);
}

double CellNumbers::readText(int r, int c, bool blankAllowed, double blank) {
    const bool kept = r >= 0 && c >= 0 && r < rows_ && c < cols_;
    const std::size_t i =
        kept ? static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c)
             : 0;
    // Outside the table the grid raises its index error here.
    const std::string& text = table_->text(r, c);
    if (plat::isBlank(text)) {
        if (kept) values_[i] = std::bit_cast<double>(kBlankBits);
        if (!blankAllowed) plat::raiseTypeMismatch();
        return blank;
    }
    const double value = plat::toDouble(text);
    if (kept) values_[i] = value;
    return value;
}

// Applies the same test as HighlightCoverUnitsUsed but changes nothing, so the count equals the
// number of flags that choosing this species would turn from 0 to 1. The two conditions must be
// kept alike.
std::int32_t GetUnitsUsed(CellNumbers& detailedSummary, int numUnits, const std::vector<int>& requiredLevels,
                          int species, int levelCol, const std::vector<int>& covered) {
    return reportErrors("QuarnelUtilities.GetUnitsUsed", [&] {
        const auto n = static_cast<std::size_t>(std::max(numUnits, 0));
        // Checked once up front because the loop indexes both vectors without bounds checks.
        if (requiredLevels.size() < n || covered.size() < n) plat::raiseSubscript();
        std::int32_t used = 0;
        // The row before the species' first unit: for species 2 with 4 units it is 4, and the loop
        // reads rows 5 to 8.
        const int blockStart = (species - 1) * numUnits;
        for (std::size_t i = 0; i < n; ++i) {
            const double level =
                detailedSummary.numberOr(blockStart + static_cast<int>(i) + 1, levelCol, 0.0);
            if (level >= requiredLevels[i] && covered[i] == 0) ++used;
        }
        return used;
    });
}

std::int32_t GetThreatImpact(CellNumbers& VulnerabilitySummary, double threatRep,
                             const std::vector<double>& largestThreatScores, int species,
                             const std::vector<int>& covered) {
    return reportErrors("QuarnelUtilities.GetThreatImpact", [&] {
        if (largestThreatScores.size() < covered.size()) plat::raiseSubscript();
        std::int32_t met = 0;
        for (std::size_t i = 0; i < covered.size(); ++i) {
            const double score = VulnerabilitySummary.number(
                species, VulnerabilitySummaryCol::Separator + 1 + static_cast<int>(i));
            if (meetsThreatThreshold(score, threatRep, largestThreatScores[i]) && covered[i] == 0) ++met;
        }
        return met;
    });
}

double RecalcHeteroScore(int species, CellNumbers& HabitatHeterogeneityDetailedSummary,
                         CellNumbers& ManagZonesHeterogeneityDetailedSummary,
                         const std::vector<int>& habitatsCovered, const std::vector<int>& zonesCovered) {
    return reportErrors("QuarnelUtilities.RecalcHeteroScore", [&] {
        auto uncoveredSum = [species](CellNumbers& detail, const std::vector<int>& covered) {
            const int n = count(covered);
            double sum = 0;
            for (int u = 1; u <= n; ++u) {
                if (covered[static_cast<std::size_t>(u - 1)] == 0) {
                    sum += detail.numberOr((species - 1) * n + u, DetailedSummaryCol::LevelOfUse, 0.0);
                }
            }
            return sum;
        };
        const double habitats = uncoveredSum(HabitatHeterogeneityDetailedSummary, habitatsCovered);
        const double zones = uncoveredSum(ManagZonesHeterogeneityDetailedSummary, zonesCovered);
        return 2 * habitats + zones;
    });
}

namespace {

// The body of RecalcVulnerabilityScore. With `products` (one per row of the table, NaN until
// computed) each threat's product is formed once per run: the same product, added in the same order.
double recalcVulnerability(int species, CellNumbers& VulnerabilityBySpeciesSummary, double conservationStatus,
                           const std::vector<int>& threatsCovered, std::vector<double>* products) {
    const int nT = count(threatsCovered);
    double sum = 0;
    for (int t = 1; t <= nT; ++t) {
        if (threatsCovered[static_cast<std::size_t>(t - 1)] != 0) continue;
        const int r = (species - 1) * nT + t;
        double* kept = products && r >= 0 && static_cast<std::size_t>(r) < products->size()
                           ? &(*products)[static_cast<std::size_t>(r)]
                           : nullptr;
        if (kept && *kept == *kept) {
            sum += *kept;
            continue;
        }
        // A blank factor counts as 0, as in the threat scores themselves: a factor the
        // completeness check does not look at must not end the run.
        CellNumbers& v = VulnerabilityBySpeciesSummary;
        const double urgency = v.numberOr(r, VulnerabilityBySpeciesSummaryCol::Urgency, 0.0);
        const double probability =
            v.numberOr(r, VulnerabilityBySpeciesSummaryCol::ProbabilityOfOccurence, 0.0);
        const double severity = v.numberOr(r, VulnerabilityBySpeciesSummaryCol::Severity, 0.0);
        const double recovery = v.numberOr(r, VulnerabilityBySpeciesSummaryCol::Recovery, 0.0);
        const double proportion = v.numberOr(r, VulnerabilityBySpeciesSummaryCol::ProportionAffected, 0.0);
        const double product = (urgency + recovery) * severity * proportion * probability;
        if (kept) *kept = product;
        sum += product;
    }
    return 1 - conservationStatus + sum;
}

// Sized for every species of the run the first time a block is scored.
void prepareLevels(SelectionInputs::UnitLevels& kept, int speciesRows, const std::vector<int>& covered) {
    const int n = count(covered);
    if (kept.units == n) return;
    kept.units = n;
    kept.ready.assign(static_cast<std::size_t>(std::max(speciesRows, 0)), false);
    kept.levels.assign(kept.ready.size() * covered.size(), 0.0);
    kept.isSmall.assign(kept.ready.size(), false);
    kept.small.assign(kept.levels.size(), 0);
}

const double* keptLevels(const SelectionInputs::UnitLevels& kept, int species) {
    const auto s = static_cast<std::size_t>(species - 1);
    if (species < 1 || s >= kept.ready.size() || !kept.ready[s]) return nullptr;
    return kept.levels.data() + s * static_cast<std::size_t>(kept.units);
}

constexpr std::size_t kReachBits = 64;

// Bit i set where covered[i] is 0; meaningful only with at most kReachBits units.
std::uint64_t uncoveredBits(const std::vector<int>& covered) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < covered.size() && i < kReachBits; ++i) {
        if (covered[i] == 0) bits |= std::uint64_t{1} << i;
    }
    return bits;
}

// The reach bits of `species`, or null when they are not known (yet).
std::uint64_t* reachOf(SelectionState::Reach& reach, int species, std::size_t units) {
    const auto s = static_cast<std::size_t>(species - 1);
    if (units > kReachBits || species < 1 || s >= reach.bits.size()) return nullptr;
    return &reach.bits[s];
}

void sizeReach(SelectionState::Reach& reach, int speciesRows) {
    if (!reach.ready.empty()) return;
    reach.ready.assign(static_cast<std::size_t>(std::max(speciesRows, 0)), false);
    reach.bits.assign(reach.ready.size(), 0);
}

// GetUnitsUsed for a block's candidate. Its first count for a species reads the cells; the levels
// are then kept side by side, and later counts (and the species' recounted heterogeneity) use them.
// Which units the kept levels reach is kept as bits for the run, as the required levels are its own.
std::int32_t unitsUsed(CellNumbers& detailedSummary, SelectionInputs::UnitLevels& kept,
                       SelectionState::Reach& reach, const std::vector<int>& requiredLevels, int species,
                       int levelCol, const std::vector<int>& covered, std::uint64_t uncovered) {
    const int n = count(covered);
    std::uint64_t* bits = reachOf(reach, species, covered.size());
    if (bits && reach.ready[static_cast<std::size_t>(species - 1)])
        return static_cast<std::int32_t>(std::popcount(*bits & uncovered));
    const double* levels = keptLevels(kept, species);
    if (!levels || kept.units != n || requiredLevels.size() < covered.size()) {
        const std::int32_t used =
            GetUnitsUsed(detailedSummary, n, requiredLevels, species, levelCol, covered);
        const auto s = static_cast<std::size_t>(species - 1);
        if (kept.units == n && species >= 1 && s < kept.ready.size()) {
            // Every cell of the block was just read without fault: these reads find kept numbers.
            double* row = kept.levels.data() + s * static_cast<std::size_t>(n);
            for (int u = 1; u <= n; ++u)
                row[u - 1] = detailedSummary.numberOr((species - 1) * n + u, levelCol, 0.0);
            kept.ready[s] = true;
            // Whole levels of a few bits (the usual ones) are kept as bytes too: their sums are
            // exact in any form, and a step reads an eighth of the memory.
            const bool small = std::all_of(row, row + n, [](double level) {
                return level >= -128 && level <= 127 && std::trunc(level) == level;
            });
            kept.isSmall[s] = small;
            if (small) {
                std::int8_t* bytes = kept.small.data() + s * static_cast<std::size_t>(n);
                for (int u = 0; u < n; ++u) bytes[u] = static_cast<std::int8_t>(row[u]);
            }
        }
        return used;
    }
    std::int32_t used = 0;
    std::uint64_t reached = 0;
    for (std::size_t i = 0; i < covered.size(); ++i) {
        if (levels[i] >= requiredLevels[i]) {
            if (covered[i] == 0) ++used;
            if (i < kReachBits) reached |= std::uint64_t{1} << i;
        }
    }
    if (bits) {
        *bits = reached;
        reach.ready[static_cast<std::size_t>(species - 1)] = true;
    }
    return used;
}

// GetThreatImpact for a block's candidate. Once its first count has read every score of the species
// without fault, which threats reach their threshold is kept as bits; the thresholds are fixed for
// the run (and threatRep, which the bits are kept for).
std::int32_t threatImpact(CellNumbers& summary, double threatRep, SelectionState& state, int species,
                          std::uint64_t uncovered) {
    SelectionState::Reach& reach = state.threatsMet;
    const std::size_t nT = state.threatsCovered.size();
    if (state.threatsMetRep != threatRep) {
        std::fill(reach.ready.begin(), reach.ready.end(), false);
        state.threatsMetRep = threatRep;
    }
    std::uint64_t* bits = state.largestThreatScores.size() == nT ? reachOf(reach, species, nT) : nullptr;
    if (bits && reach.ready[static_cast<std::size_t>(species - 1)])
        return static_cast<std::int32_t>(std::popcount(*bits & uncovered));
    const std::int32_t met =
        GetThreatImpact(summary, threatRep, state.largestThreatScores, species, state.threatsCovered);
    if (bits) {
        // Every score was just read without fault: these reads find kept numbers.
        std::uint64_t reached = 0;
        for (std::size_t i = 0; i < nT; ++i) {
            if (meetsThreatThreshold(
                    summary.number(species, VulnerabilitySummaryCol::Separator + 1 + static_cast<int>(i)),
                    threatRep, state.largestThreatScores[i]))
                reached |= std::uint64_t{1} << i;
        }
        *bits = reached;
        reach.ready[static_cast<std::size_t>(species - 1)] = true;
    }
    return met;
}

// The sum of RecalcHeteroScore over kept levels: the same values added in the same order.
double uncoveredSum(const double* levels, const std::vector<int>& covered) {
    double sum = 0;
    for (std::size_t u = 0; u < covered.size(); ++u) {
        if (covered[u] == 0) sum += levels[u];
    }
    return sum;
}

// The same sum for a species whose levels are kept as bytes: every partial sum of whole numbers
// this small is exact, so the order and form of the additions cannot change it.
double uncoveredSum(const SelectionInputs::UnitLevels& kept, int species, const double* levels,
                    const std::vector<int>& covered) {
    const auto s = static_cast<std::size_t>(species - 1);
    if (!kept.isSmall[s]) return uncoveredSum(levels, covered);
    const std::int8_t* bytes = kept.small.data() + s * static_cast<std::size_t>(kept.units);
    int sum = 0;
    for (std::size_t u = 0; u < covered.size(); ++u) {
        if (covered[u] == 0) sum += bytes[u];
    }
    return sum;
}

}  // namespace

double RecalcVulnerabilityScore(int species, CellNumbers& VulnerabilityBySpeciesSummary,
                                double conservationStatus, const std::vector<int>& threatsCovered) {
    return reportErrors("QuarnelUtilities.RecalcVulnerabilityScore", [&] {
        return recalcVulnerability(species, VulnerabilityBySpeciesSummary, conservationStatus, threatsCovered,
                                   nullptr);
    });
}

void scoreSelectionBlock(plat::Grid& OverallComplementarity, int blockStart, int blockSize,
                         SelectionInputs& inputs, SelectionState& state, double threatRep) {
    plat::Grid& table = OverallComplementarity;
    const auto k = static_cast<std::size_t>(std::max(blockSize, 0));
    // The rounded values, kept as numbers until the normalised ones are written: each is the number
    // its text would read back as.
    std::vector<double> hetero(k), vulnerability(k);
    std::vector<int> speciesOf(k);

    const int speciesRows = inputs.vulnerability.table().rows();
    if (state.otherScoresRead.empty()) {
        state.otherScoresRead.assign(static_cast<std::size_t>(speciesRows), false);
        state.otherScores.assign(3 * static_cast<std::size_t>(speciesRows), 0.0);
    }
    prepareLevels(inputs.habitatLevels, speciesRows, state.habitatsCovered);
    prepareLevels(inputs.zoneLevels, speciesRows, state.zonesCovered);
    sizeReach(state.habitatsReached, speciesRows);
    sizeReach(state.zonesReached, speciesRows);
    sizeReach(state.threatsMet, speciesRows);
    const std::uint64_t habitatsLeft = uncoveredBits(state.habitatsCovered);
    const std::uint64_t zonesLeft = uncoveredBits(state.zonesCovered);
    const std::uint64_t threatsLeft = uncoveredBits(state.threatsCovered);

    for (std::size_t i = 0; i < k; ++i) {
        const int r = blockStart + static_cast<int>(i);
        const int s = wholeCellNumber(table.text(r, OverallComplementarityCol::Species));
        speciesOf[i] = s;
        table.setText(r, OverallComplementarityCol::AddedHabitats,
                      plat::formatLong(unitsUsed(
                          inputs.habitatUse, inputs.habitatLevels, state.habitatsReached, state.habitatLevels,
                          s, DetailedSummaryCol::LevelOfUse, state.habitatsCovered, habitatsLeft)));
        table.setText(r, OverallComplementarityCol::AddedZones,
                      plat::formatLong(unitsUsed(inputs.zoneUse, inputs.zoneLevels, state.zonesReached,
                                                 state.zoneLevels, s, DetailedSummaryCol::LevelOfUse,
                                                 state.zonesCovered, zonesLeft)));
        table.setText(r, OverallComplementarityCol::AddedThreats,
                      plat::formatLong(threatImpact(inputs.vulnerability, threatRep, state, s, threatsLeft)));

        const double* habitatLevels = keptLevels(inputs.habitatLevels, s);
        const double* zoneLevels = keptLevels(inputs.zoneLevels, s);
        const double x =
            habitatLevels && zoneLevels
                ? 2 * uncoveredSum(inputs.habitatLevels, s, habitatLevels, state.habitatsCovered) +
                      uncoveredSum(inputs.zoneLevels, s, zoneLevels, state.zonesCovered)
                : RecalcHeteroScore(s, inputs.habitatUse, inputs.zoneUse, state.habitatsCovered,
                                    state.zonesCovered);
        hetero[i] = roundScore(x);
        if (x > state.heteroMax) state.heteroMax = hetero[i];

        const double status = inputs.vulnerability.numberOr(s, VulnerabilitySummaryCol::CCS, 1.0);
        if (inputs.threatProducts.empty()) {
            inputs.threatProducts.assign(
                static_cast<std::size_t>(inputs.vulnerabilityBySpecies.table().rows()),
                std::numeric_limits<double>::quiet_NaN());
        }
        const double y = reportErrors("QuarnelUtilities.RecalcVulnerabilityScore", [&] {
            return recalcVulnerability(s, inputs.vulnerabilityBySpecies, status, state.threatsCovered,
                                       &inputs.threatProducts);
        });
        vulnerability[i] = roundScore(y);
        if (y > state.vulnerabilityMax) state.vulnerabilityMax = vulnerability[i];
    }

    // Normalised by the largest value of the whole run so far, not of this block alone.
    auto normalise = [](double value, double maximum) {
        return maximum > 0 ? roundScore(value / maximum) : 0.0;
    };
    for (std::size_t i = 0; i < k; ++i) {
        const int r = blockStart + static_cast<int>(i);
        const double h = normalise(hetero[i], state.heteroMax);
        const double v = normalise(vulnerability[i], state.vulnerabilityMax);
        table.setText(r, OverallComplementarityCol::Hetero, plat::formatNumber(h));
        table.setText(r, OverallComplementarityCol::Vuln, plat::formatNumber(v));
        double aggregate = h + v;
        for (double score : otherScores(table, r, speciesOf[i], state)) aggregate += score;
        table.setText(r, OverallComplementarityCol::Aggregate, plat::formatNumber(roundScore(aggregate)));
    }
}

}  // namespace quarnel
