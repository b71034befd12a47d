// The Summary Tables page: edit bounds and pick lists, value checks, the live totals of the use
// matrices, the copies of edits into the block lists, and the tooltips. The window's flxSummary
// handlers call these with the index of the table (0 to 10).
#pragma once

#include <string>

#include "tables/tooltip_memory.h"

namespace quarnel {

class MainWindowForm;

// The tooltip memory of the summary tables' mouse handler (in the window's mKept).
struct SummaryTablesTip {
    ToolTipMemory memory;
};

// Refuses (beep, Cancel) an edit outside the cells a table allows and sets the pick list of the
// cell about to be edited.
void flxSummary_BeforeEdit(MainWindowForm& f, int Index, int Row, int Col, bool& Cancel);

// Refuses (beep, Cancel) a "Landscape Occupied" or "CCS" text, or a continuous home range, that is
// not empty and not a number of its scale (tables/project_facts.h).
void flxSummary_ValidateEdit(MainWindowForm& f, int Index, int Row, int Col, bool& Cancel);

// Marks the project changed; for a user's edit on its own sub-page, keeps the totals band of a use
// matrix current and copies the value into the block list it stands for.
void flxSummary_CellChanged(MainWindowForm& f, int Index, int Row, int Col);

// Sets the tooltip of the cell under the mouse, once per cell.
void flxSummary_MouseMove(MainWindowForm& f, int Index);

// The tooltip text of cell (r, c) of summary table Index (r or c -1: no cell).
std::string summaryToolTip(const MainWindowForm& f, int Index, int r, int c);

}  // namespace quarnel
