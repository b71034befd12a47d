// Write-through of the entry tables: every accepted change of an entry list or a per-species view
// is copied at once into the summary and score tables, which hold the project's values.
#pragma once

namespace quarnel {

class MainWindowForm;

// Entry lists: a change of a data cell (Row >= 1, Col != 0) marks the project changed and copies
// the names (and an activity's urgency and probability) into every table that repeats them.
void flxCandidateSpecies_CellChanged(MainWindowForm& f, int Row, int Col);
void flxHabitatTypes_CellChanged(MainWindowForm& f, int Row, int Col);
void flxJurisUnits_CellChanged(MainWindowForm& f, int Row, int Col);
void flxLandUses_CellChanged(MainWindowForm& f, int Row, int Col);
// Every change of a breakpoint cell marks the project changed; nothing is copied.
void flxBins_CellChanged(MainWindowForm& f, int Row, int Col);

// Per-species views: the value is stored for the species shown (mCurrentSpeciesIndex); with no
// species shown nothing is stored.
void flxHabitatHetero_AfterEdit(MainWindowForm& f, int Row, int Col);
void flxJurisUnitHetero_AfterEdit(MainWindowForm& f, int Row, int Col);
void flxLandUsesVulnerability_CellChanged(MainWindowForm& f, int Row, int Col);
void flxFunctionality_CellChanged(MainWindowForm& f, int Row, int Col);
void flxSocioEcon_CellChanged(MainWindowForm& f, int Row, int Col);

}  // namespace quarnel
