// The ecological function list: its write-through to the functionality view and summary, and
// the growth of the tables that follow the number of functions.
#pragma once

namespace quarnel {

class MainWindowForm;

// CellChanged of flxFunctions: a description written into column 1 of a data row, by the user
// or by the program, is copied into flxFunctionality (Row, 0) and into the header of
// FunctionalitySummary at column Row, and marks the project changed.
void flxFunctions_CellChanged(MainWindowForm& w, int Row, int Col);

// After gNumFunctions has grown by nAdded: flxFunctionality gets nAdded empty rows and
// FunctionalitySummary gNumFunctions + 1 columns. Nothing happens while there is no function.
void UpdateOtherFunctionFlexGrids(MainWindowForm& w, int nAdded);

}  // namespace quarnel
