/*
 * Copies an accepted edit from an entry list or a per-species view into the summary and score
 * tables that repeat the value. The handlers filter out cells that hold no data, read the new text
 * back from the edited grid and pass it to Copy, which drops a target outside its table. List
 * edits take the edited row as the item's number; view edits also need the species on display,
 * which storedSpecies supplies. Tables made of blocks are addressed with BlockRow(block, item,
 * items per block), so the counts in f.g must match the tables' layout when a handler runs.
 */
#include "entry/write_through.h"

#include <string>

#include "common/error_report.h"
#include "entry/entry_tables.h"
#include "form/main_window_form.h"

namespace quarnel {

namespace {

// Edits of the number column and of the header row are not edits of the list.
bool isDataCell(int Row, int Col) {
    return Row >= 1 && Col != EntryListCol::No;
}

// A copy goes only to a cell that exists: a table that has not been grown to its list yet (a
// project being read or built row by row) is passed over rather than ending the program.
void Copy(plat::Grid& table, int r, int c, const std::string& text) {
    if (r >= 0 && r < table.rows() && c >= 0 && c < table.cols()) table.setText(r, c, text);
}

// Serves both habitat types and management zones; the UnitTables passed in decides which grids are
// touched. A name goes in full to the view and shortened to the detailed summary.
void unitListCellChanged(MainWindowForm& f, const UnitTables& u, int Row, int Col) {
    if (!isDataCell(Row, Col)) return;
    f.mProjectChanged = true;
    // Area and required level live in the list alone.
    if (Col != UnitListCol::Name) return;
    const std::string name = u.list.text(Row, Col);
    Copy(u.view, Row, HeteroViewCol::UnitName, name);
    const std::string shortName = shortenName(name);
    const int n = u.count;
    const int nS = f.g.gNumSpecies;
    // Without species the detailed summary is addressed by unit number alone, so unit 3 is row 3.
    // The loop below would run zero times and leave the old name standing.
    if (nS == 0) {
        Copy(u.detailed, Row, DetailedSummaryCol::UnitName, shortName);
        return;
    }
    for (int s = 1; s <= nS; ++s)
        Copy(u.detailed, BlockRow(s, Row, n), DetailedSummaryCol::UnitName, shortName);
}

// The species shown on the Selection Criteria page, or 0 when there is none to store for.
int storedSpecies(const MainWindowForm& f) {
    // An index left above the present species count gives 0, which the callers take as nothing to
    // store.
    const int cur = f.mCurrentSpeciesIndex;
    return cur >= 1 && cur <= f.g.gNumSpecies ? cur : 0;
}

// A unit's row in the view is its column in the matrix, whose rows are species: with species 2
// shown, an edit in row 3 goes to matrix row 2, column 3.
void heteroViewAfterEdit(MainWindowForm& f, const UnitTables& u, int Row, int Col) {
    const int cur = storedSpecies(f);
    if (Row < 1 || Col == HeteroViewCol::UnitName || cur == 0) return;
    f.mProjectChanged = true;
    const std::string level = u.view.text(Row, Col);
    Copy(u.detailed, BlockRow(cur, Row, u.count), DetailedSummaryCol::LevelOfUse, level);
    Copy(u.matrix, cur, Row, level);
}

}  // namespace

void flxCandidateSpecies_CellChanged(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxCandidateSpecies_CellChanged", [&] {
        if (!isDataCell(Row, Col)) return;
        f.mProjectChanged = true;
        // The scientific name lives in the list alone.
        if (Col != CandidateSpeciesCol::CommonName) return;

        const std::string name = f.flxCandidateSpecies.text(Row, Col);
        const std::string shortName = shortenName(name);
        const int nS = f.g.gNumSpecies, nH = f.g.gNumHabitatTypes, nZ = f.g.gNumJurisUnits;
        const int nT = f.g.gNumLandUses;

        Copy(f.NormalizedScores, Row, NormalizedScoresCol::CommonName, name);
        // Rows of the sorted tables do not follow the species numbers, so the target row is looked
        // up through their SpeciesRow column.
        Copy(f.SortedNormalizedScores,
             sortedRowOfSpecies(f.SortedNormalizedScores, SortedNormalizedScoresCol::SpeciesRow, Row),
             SortedNormalizedScoresCol::CommonName, name);
        Copy(f.OriginalScores, Row, OriginalScoresCol::CommonName, name);
        Copy(f.SortedOriginalScores,
             sortedRowOfSpecies(f.SortedOriginalScores, SortedOriginalScoresCol::SpeciesRow, Row),
             SortedOriginalScoresCol::CommonName, name);

        Copy(f.HabitatHeterogeneitySummary, Row, SummaryCol::CommonName, shortName);
        Copy(f.ManagZonesHeterogeneitySummary, Row, SummaryCol::CommonName, shortName);
        // The name goes to the first row of the species' block alone, the row of unit 1.
        Copy(f.HabitatHeterogeneityDetailedSummary, BlockRow(Row, 1, nH), DetailedSummaryCol::CommonName,
             shortName);
        Copy(f.ManagZonesHeterogeneityDetailedSummary, BlockRow(Row, 1, nZ), DetailedSummaryCol::CommonName,
             shortName);

        for (plat::Grid* table : {&f.AreaSummary, &f.VulnerabilitySummary, &f.FunctionalitySummary,
                                  &f.SocioEconSummary, &f.DataQualitySummary}) {
            Copy(*table, Row, SummaryCol::CommonName, name);
        }

        Copy(f.VulnerabilityBySpeciesSummary, BlockRow(Row, 1, nT),
             VulnerabilityBySpeciesSummaryCol::CommonName, name);
        // Here the blocks are activities and the species are rows inside them, so the name recurs
        // once per activity. With no activities the table is addressed by species number alone.
        if (nT == 0) {
            Copy(f.VulnerabilityByThreatSummary, Row, VulnerabilityByThreatSummaryCol::CommonName, name);
        } else {
            for (int t = 1; t <= nT; ++t)
                Copy(f.VulnerabilityByThreatSummary, BlockRow(t, Row, nS),
                     VulnerabilityByThreatSummaryCol::CommonName, name);
        }
    });
}

void flxHabitatTypes_CellChanged(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxHabitatTypes_CellChanged",
                 [&] { unitListCellChanged(f, habitatTables(f), Row, Col); });
}

void flxJurisUnits_CellChanged(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxJurisUnits_CellChanged",
                 [&] { unitListCellChanged(f, jurisUnitTables(f), Row, Col); });
}

void flxLandUses_CellChanged(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxLandUses_CellChanged", [&] {
        if (!isDataCell(Row, Col)) return;
        f.mProjectChanged = true;
        const int nS = f.g.gNumSpecies, nT = f.g.gNumLandUses;
        const std::string value = f.flxLandUses.text(Row, Col);
        if (Col == LandUsesCol::HumanActivity) {
            Copy(f.flxLandUsesVulnerability, Row, LandUsesVulnerabilityCol::HumanActivity, value);
            // The activity is named once in its block, in the row of species 1.
            Copy(f.VulnerabilityByThreatSummary, BlockRow(Row, 1, nS),
                 VulnerabilityByThreatSummaryCol::HumanActivity, value);
        }
        // Name, urgency and probability are repeated in every species' block.
        if (Col > LandUsesCol::ProbabilityOfOccurence) return;
        // Col is used unchanged for the target, so the leading columns of the activity list and of
        // this summary must keep the same numbers. A column inserted in just one of them would
        // send urgency or probability to the wrong place.
        plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
        if (nS == 0) {
            Copy(bySpecies, Row, Col, value);
            return;
        }
        for (int s = 1; s <= nS; ++s) Copy(bySpecies, BlockRow(s, Row, nT), Col, value);
    });
}

void flxBins_CellChanged(MainWindowForm& f, int, int) {
    f.mProjectChanged = true;
}

void flxHabitatHetero_AfterEdit(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxHabitatHetero_AfterEdit",
                 [&] { heteroViewAfterEdit(f, habitatTables(f), Row, Col); });
}

void flxJurisUnitHetero_AfterEdit(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxJurisUnitHetero_AfterEdit",
                 [&] { heteroViewAfterEdit(f, jurisUnitTables(f), Row, Col); });
}

void flxLandUsesVulnerability_CellChanged(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxLandUsesVulnerability_CellChanged", [&] {
        const int cur = storedSpecies(f);
        // Column 0 holds the activity names that the list copies in.
        if (Row < 1 || Col < LandUsesVulnerabilityCol::Severity ||
            Col > LandUsesVulnerabilityCol::ProportionAffected || cur == 0)
            return;
        const std::string value = f.flxLandUsesVulnerability.text(Row, Col);
        // The two summaries nest in opposite ways: a species block with activity rows, and an
        // activity block with species rows. Columns are found by their distance from Severity, so
        // Severity to ProportionAffected must stand in the same order in all three tables.
        const int nS = f.g.gNumSpecies, nT = f.g.gNumLandUses;
        Copy(f.VulnerabilityBySpeciesSummary, BlockRow(cur, Row, nT),
             VulnerabilityBySpeciesSummaryCol::Severity + (Col - LandUsesVulnerabilityCol::Severity), value);
        Copy(f.VulnerabilityByThreatSummary, BlockRow(Row, cur, nS),
             VulnerabilityByThreatSummaryCol::Severity + (Col - LandUsesVulnerabilityCol::Severity), value);
    });
}

void flxFunctionality_CellChanged(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxFunctionality_CellChanged", [&] {
        const int cur = storedSpecies(f);
        if (Row < 1 || Col == FunctionalityCol::Functions || cur == 0) return;
        f.mProjectChanged = true;
        // The summary is the view turned on its side: function 4 of species 2 goes to row 2,
        // column 4.
        Copy(f.FunctionalitySummary, cur, Row, f.flxFunctionality.text(Row, Col));
    });
}

void flxSocioEcon_CellChanged(MainWindowForm& f, int Row, int Col) {
    reportErrors("Quarnel.flxSocioEcon_CellChanged", [&] {
        const int cur = storedSpecies(f);
        if (Row < 1 || Col == SocioEconCol::SocioEconomic || cur == 0) return;
        f.mProjectChanged = true;
        // Turned as for the functions: the view's row becomes the summary's column, and the
        // species shown is the row.
        Copy(f.SocioEconSummary, cur, Row, f.flxSocioEcon.text(Row, Col));
    });
}

}  // namespace quarnel
