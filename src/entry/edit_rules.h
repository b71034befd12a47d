// Edit rules of the entry tables: the pick list each cell offers, the keys and finished texts a
// cell refuses, and the two rules that tie one cell to another.
#pragma once

namespace quarnel {

class MainWindowForm;

// BeforeEdit: the cell's pick list; every other column is edited as free text.
void flxHabitatTypes_BeforeEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxJurisUnits_BeforeEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxLandUses_BeforeEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxHabitatHetero_BeforeEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxJurisUnitHetero_BeforeEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxLandUsesVulnerability_BeforeEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxFunctionality_BeforeEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxSocioEcon_BeforeEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);

// KeyPressEdit: number cells take only the keys of a positive number; name cells refuse the
// project file's separators (comma, CR, LF). A refused key beeps and becomes 0.
void flxCandidateSpecies_KeyPressEdit(MainWindowForm& f, int Row, int Col, int& KeyAscii);
void flxHabitatTypes_KeyPressEdit(MainWindowForm& f, int Row, int Col, int& KeyAscii);
void flxJurisUnits_KeyPressEdit(MainWindowForm& f, int Row, int Col, int& KeyAscii);
void flxLandUses_KeyPressEdit(MainWindowForm& f, int Row, int Col, int& KeyAscii);
void flxBins_KeyPressEdit(MainWindowForm& f, int Row, int Col, int& KeyAscii);
void flxFunctions_KeyPressEdit(MainWindowForm& f, int Row, int Col, int& KeyAscii);

// ValidateEdit: an area, a breakpoint or a probability must be a number of its scale, read as every
// later reader reads it; a name must hold no separator (it may have been pasted). A refusal beeps
// and cancels the edit; an empty text always passes.
void flxCandidateSpecies_ValidateEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxHabitatTypes_ValidateEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxJurisUnits_ValidateEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxLandUses_ValidateEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxFunctions_ValidateEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);
void flxBins_ValidateEdit(MainWindowForm& f, int Row, int Col, bool& Cancel);

// Urgency 3 needs probability 1: leaving the urgency or probability cell of such a row with
// another probability tells the user and sets the probability to "1". Texts that are not numbers
// (from a file or an import) leave the row alone.
void flxLandUses_BeforeRowColChange(MainWindowForm& f, int OldRow, int OldCol, int NewRow, int NewCol,
                                    bool& Cancel);
// Severity 0 fills a blank recovery and proportion affected with "0" when the severity cell is
// left. A severity that is not a number leaves the row alone.
void flxLandUsesVulnerability_BeforeRowColChange(MainWindowForm& f, int OldRow, int OldCol, int NewRow,
                                                 int NewCol, bool& Cancel);

}  // namespace quarnel
