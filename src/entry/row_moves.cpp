#include "entry/row_moves.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "entry/entry_tables.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"

namespace quarnel {

namespace {

// Swaps columns c1 and c2 in every data row (totals band rows included, header excluded).
void swapColumns(plat::Grid& table, int c1, int c2) {
    if (c1 >= table.cols() || c2 >= table.cols()) return;
    for (int r = 1; r < table.rows(); ++r) swapCells(table, r, c1, r, c2);
}

void swapRowCells(plat::Grid& table, int r1, int r2, std::initializer_list<int> cols) {
    for (int c : cols) swapCells(table, r1, c, r2, c);
}

// One species-activity pair's three ratings change places with another's, in the by-species rows
// s1 and s2 and the by-threat rows t1 and t2 that hold the same pairs.
void swapVulnerabilityRatings(MainWindowForm& f, int s1, int s2, int t1, int t2) {
    swapRowCells(f.VulnerabilityBySpeciesSummary, s1, s2,
                 {VulnerabilityBySpeciesSummaryCol::Severity, VulnerabilityBySpeciesSummaryCol::Recovery,
                  VulnerabilityBySpeciesSummaryCol::ProportionAffected});
    swapRowCells(f.VulnerabilityByThreatSummary, t1, t2,
                 {VulnerabilityByThreatSummaryCol::Severity, VulnerabilityByThreatSummaryCol::Recovery,
                  VulnerabilityByThreatSummaryCol::ProportionAffected});
}

// Every column but the name column 0.
void swapRowValues(plat::Grid& table, int r1, int r2) {
    for (int c = kLabelCol + 1; c < table.cols(); ++c) swapCells(table, r1, c, r2, c);
}

void exchangeSortedScoreRows(plat::Grid& sorted, int hiddenCol, int a, int b) {
    const int ra = sortedRowOfSpecies(sorted, hiddenCol, a);
    const int rb = sortedRowOfSpecies(sorted, hiddenCol, b);
    if (sorted.text(ra, hiddenCol).empty() && sorted.text(rb, hiddenCol).empty()) {
        // Rows not numbered yet stand in species order: their contents change places.
        swapRowValues(sorted, ra, rb);
        return;
    }
    // Numbered rows stay where the last sort put them and take each other's species numbers.
    sorted.setText(ra, hiddenCol, plat::formatLong(b));
    sorted.setText(rb, hiddenCol, plat::formatLong(a));
}

// Species a and b change places in every per-species table. The names follow through the
// list's own write-through.
void exchangeSpecies(MainWindowForm& f, int a, int b) {
    const int nS = f.g.gNumSpecies, nH = f.g.gNumHabitatTypes, nZ = f.g.gNumJurisUnits;
    const int nT = f.g.gNumLandUses;

    for (plat::Grid* table :
         {&f.HabitatHeterogeneitySummary, &f.ManagZonesHeterogeneitySummary, &f.AreaSummary,
          &f.VulnerabilitySummary, &f.FunctionalitySummary, &f.SocioEconSummary, &f.DataQualitySummary,
          &f.NormalizedScores, &f.OriginalScores}) {
        swapRowValues(*table, a, b);
    }
    exchangeSortedScoreRows(f.SortedNormalizedScores, SortedNormalizedScoresCol::SpeciesRow, a, b);
    exchangeSortedScoreRows(f.SortedOriginalScores, SortedOriginalScoresCol::SpeciesRow, a, b);
    for (int& species : f.g.gSpeciesRankOrder) {
        if (species == a) {
            species = b;
        } else if (species == b) {
            species = a;
        }
    }

    // Template rows (an empty unit list) hold no values.
    for (auto [table, n] : {std::pair<plat::Grid*, int>{&f.HabitatHeterogeneityDetailedSummary, nH},
                            std::pair<plat::Grid*, int>{&f.ManagZonesHeterogeneityDetailedSummary, nZ}}) {
        for (int u = 1; u <= n; ++u)
            swapCells(*table, BlockRow(a, u, n), DetailedSummaryCol::LevelOfUse, BlockRow(b, u, n),
                      DetailedSummaryCol::LevelOfUse);
    }
    for (int t = 1; t <= nT; ++t)
        swapVulnerabilityRatings(f, BlockRow(a, t, nT), BlockRow(b, t, nT), BlockRow(t, a, nS),
                                 BlockRow(t, b, nS));
}

// Units a and b change places in every species' values.
void exchangeUnits(MainWindowForm& f, const UnitTables& u, int a, int b) {
    const int nS = f.g.gNumSpecies;
    if (nS == 0) return;
    for (int s = 1; s <= nS; ++s)
        swapCells(u.detailed, BlockRow(s, a, u.count), DetailedSummaryCol::LevelOfUse,
                  BlockRow(s, b, u.count), DetailedSummaryCol::LevelOfUse);
    swapColumns(u.matrix, a, b);
}

void exchangeLandUses(MainWindowForm& f, int a, int b) {
    const int nS = f.g.gNumSpecies, nT = f.g.gNumLandUses;
    if (nS == 0) return;
    for (int s = 1; s <= nS; ++s)
        swapVulnerabilityRatings(f, BlockRow(s, a, nT), BlockRow(s, b, nT), BlockRow(a, s, nS),
                                 BlockRow(b, s, nS));
    // The threat scores, rewritten by the next calculation anyway.
    swapColumns(f.VulnerabilitySummary, VulnerabilitySummaryCol::Separator + a,
                VulnerabilitySummaryCol::Separator + b);
}

void exchangeFunctions(MainWindowForm& f, int a, int b) {
    swapColumns(f.FunctionalitySummary, a, b);
}

struct ListInfo {
    plat::Grid& grid;
    int lastDataCol;
    const char* source;
};

ListInfo infoOf(MainWindowForm& f, MovableList list) {
    switch (list) {
        case MovableList::Species:
            return {f.flxCandidateSpecies, CandidateSpeciesCol::ScientificName,
                    "Quarnel.cmdSpeciesMove_Click"};
        case MovableList::HabitatTypes:
            return {f.flxHabitatTypes, HabitatTypesCol::LevelOfUse, "Quarnel.cmdHabitatMove_Click"};
        case MovableList::JurisUnits:
            return {f.flxJurisUnits, JurisUnitsCol::LevelOfUse, "Quarnel.cmdJurisUnitMove_Click"};
        case MovableList::LandUses:
            return {f.flxLandUses, LandUsesCol::ProbabilityOfOccurence, "Quarnel.cmdLandUseMove_Click"};
        case MovableList::Functions:
            break;
    }
    return {f.flxFunctions, FunctionsCol::Functions, "Quarnel.cmdFunctionMove_Click"};
}

void exchangeValues(MainWindowForm& f, MovableList list, int a, int b) {
    switch (list) {
        case MovableList::Species:
            exchangeSpecies(f, a, b);
            return;
        case MovableList::HabitatTypes:
            exchangeUnits(f, habitatTables(f), a, b);
            return;
        case MovableList::JurisUnits:
            exchangeUnits(f, jurisUnitTables(f), a, b);
            return;
        case MovableList::LandUses:
            exchangeLandUses(f, a, b);
            return;
        case MovableList::Functions:
            exchangeFunctions(f, a, b);
            return;
    }
}

}  // namespace

void moveEntry(MainWindowForm& f, MovableList list, int Index) {
    const ListInfo info = infoOf(f, list);
    reportErrors(info.source, [&] {
        plat::Grid& grid = info.grid;
        const int r = grid.row(), c = grid.col();
        if (r < 1 || c < EntryListCol::Name || c > info.lastDataCol) return;

        int other = 0;
        if (Index == 1 && r < grid.rows() - 1) {
            other = r + 1;
        } else if (Index == 0 && r >= 2) {
            other = r - 1;
        } else {
            return;
        }

        // Values first: the sorted score tables find a species' row by its number, which the
        // name copies below then rely on.
        exchangeValues(f, list, r, other);

        std::vector<std::string> saved;
        for (int col = EntryListCol::Name; col <= info.lastDataCol; ++col) saved.push_back(grid.text(r, col));
        // Every write is carried into the dependent tables by the list's cell-change handling.
        for (int col = EntryListCol::Name; col <= info.lastDataCol; ++col)
            grid.setText(r, col, grid.text(other, col));
        for (int col = EntryListCol::Name; col <= info.lastDataCol; ++col) {
            grid.setText(other, col, saved[static_cast<std::size_t>(col - EntryListCol::Name)]);
        }
        grid.setRow(other);
    });
}

}  // namespace quarnel
