// The tooltip memory of a table's mouse-move handler, and the column tooltips that several sets of
// tables share.
#pragma once

#include <string>

#include "platform/grid.h"
#include "tables/table_schemas.h"

namespace quarnel {

// Which table of its set and which cell the last pass of a mouse-move handler was over, so that a
// pass over the same cell changes nothing.
struct ToolTipMemory {
    int TipIndex = -1;             // the table of the set; -1 before the first pass
    int TipRow = -1, TipCol = -1;  // -1: no cell
    bool TipShown = false;         // a pass has run

    // A pass over another table of the set than the last one forgets the cell.
    void enterTable(int index) {
        if (index != TipIndex) {
            TipRow = -1;
            TipCol = -1;
        }
    }
    // The last pass was over cell (row, col).
    bool isLastCell(int row, int col) const { return TipShown && TipRow == row && TipCol == col; }
    void remember(int index, int row, int col) {
        TipIndex = index;
        TipRow = row;
        TipCol = col;
        TipShown = true;
    }
};

// Column tooltips of table `index` of a set: over a header cell right of the label column the
// tooltip becomes `text(col)`, unless the last pass was over that cell; over any other cell, or
// none, it is emptied. Then the pass is remembered.
template <class Text>
void showColumnTip(ToolTipMemory& tip, plat::Grid& table, int index, Text&& text) {
    const int r = table.mouseRow(), c = table.mouseCol();
    tip.enterTable(index);
    if (r == 0 && c > kLabelCol) {
        if (!tip.isLastCell(r, c)) table.setToolTipText(text(c));
    } else {
        table.setToolTipText("");
    }
    tip.remember(index, r, c);
}

}  // namespace quarnel
