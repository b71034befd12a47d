/*
 * Works on tables whose row 0 holds the headers, so data rows start at 1 and n entries take n + 1
 * rows. InitFlexGrid leaves a table of the header row alone, and UpdateFlexGrid then grows it. The
 * caller keeps the entry count beside the grid; UpdateFlexGrid and RemoveGridEntry rewrite it
 * together with the rows, and a count changed elsewhere would no longer match the table. Each
 * public function runs its body inside reportErrors under its own name.
 */
#include "tables/flex_grid_utilities.h"

#include "common/error_report.h"
#include "common/general_utilities.h"
#include "platform/numbers.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

constexpr int kAlignLeftCenter = 1;
constexpr int kPictureCentered = 4;
// Keeps the table a little wider than its columns, so no scroll bar appears for rounding.
constexpr plat::Twips kResizeSlack = 10;

// Row numbers are stored text that moves with its row, so they are rewritten after a removal. A
// lastRow below 1 writes nothing.
void renumber(plat::Grid& grid, int lastRow) {
    for (int r = 1; r <= lastRow; ++r) grid.setText(r, kLabelCol, plat::formatLong(r));
}

}  // namespace

void InitFlexGrid(plat::Grid& grid, int numCols, const std::vector<std::string>& headers, int numFixedCols) {
    reportErrors("FlexGridUtilities.InitFlexGrid", [&] {
        // One paint for the whole set-up.
        grid.setRedraw(false);
        // Cutting the table to its header drops the data rows of an earlier set-up.
        grid.setRows(1);
        grid.setCols(numCols);
        grid.wordWrap = true;
        grid.setFixedRows(1);
        grid.setFixedCols(numFixedCols);
        grid.setEditable(plat::kEditKbdMouse);
        grid.focusRect = 2;
        grid.highLight = 0;
        grid.selectionMode = 0;
        grid.scrollTrack = true;
        grid.fillStyle = 1;
        grid.mergeCells = 1;
        // The alignments act on the selection, which here is the whole header row.
        grid.select(0, kLabelCol, grid.rows() - 1, grid.cols() - 1);
        grid.setCellAlignment(kAlignLeftCenter);
        grid.setCellPictureAlignment(kPictureCentered);
        for (std::size_t i = 0; i < headers.size(); ++i) grid.setText(0, static_cast<int>(i), headers[i]);
        grid.setRedraw(true);
    });
}

void UpdateFlexGrid(plat::Grid& grid, int rowChange, int& count, bool renumberRows) {
    reportErrors("FlexGridUtilities.UpdateFlexGrid", [&] {
        // Added in 64 bits and refused below zero, leaving grid and count as they were. With 4
        // rows and a rowChange of 2 the table gets 6 rows and count becomes 5.
        const long long newRows = static_cast<long long>(grid.rows()) + rowChange;
        if (newRows < 0) return;
        const int rows = static_cast<int>(newRows);
        grid.setRows(rows);
        if (renumberRows) renumber(grid, rows - 1);
        for (int c = 0; c < grid.cols(); ++c) grid.setColAlignment(c, kAlignLeftCenter);
        // A table cut below its header row has no cell to align.
        if (rows > 0 && grid.cols() > 0) grid.setCellAlignment(kAlignLeftCenter);
        count = rows - 1;
    });
}

void UpdateFlexGridCol(plat::Grid& grid, int col, const std::vector<std::string>& texts) {
    reportErrors("FlexGridUtilities.UpdateFlexGridCol", [&] {
        // A list that does not match the data rows one for one is ignored whole, never written in
        // part.
        if (static_cast<long long>(texts.size()) != grid.rows() - 1) return;
        for (std::size_t k = 0; k < texts.size(); ++k) grid.setText(static_cast<int>(k) + 1, col, texts[k]);
    });
}

int GetColContents(const plat::Grid& grid, int col, std::vector<std::string>& contents) {
    return reportErrors("FlexGridUtilities.GetColContents", [&]() -> int {
        const int dataRows = grid.rows() - 1;
        // Without data rows contents keeps its old texts, so callers must go by the returned
        // number.
        if (dataRows <= 0) return 0;
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(dataRows));
        for (int r = 1; r <= dataRows; ++r) texts.push_back(grid.text(r, col));
        // Handed over only once complete; a read that fails midway leaves contents unchanged.
        contents = std::move(texts);
        return dataRows;
    });
}

// Fills areas in place, so it must already hold n elements. With areas 2, 5 and a blank, n = 3,
// the result is 3 and the first two elements are already overwritten.
double GetAreaTotal(const plat::Grid& grid, int n, std::vector<double>& areas) {
    return reportErrors("FlexGridUtilities.GetAreaTotal", [&]() -> double {
        double total = 0;
        for (int r = 1; r <= n; ++r) {
            const std::string& text = grid.text(r, UnitListCol::Area);
            // The count itself stands for "no areas given"; callers compare the result with n. A
            // cell of blanks is as empty as one without text.
            if (plat::isBlank(text)) return static_cast<double>(n);
            const double area = plat::toDouble(text);
            total += area;
            if (static_cast<std::size_t>(r - 1) >= areas.size()) plat::raiseSubscript();
            areas[static_cast<std::size_t>(r - 1)] = area;
        }
        return total;
    });
}

void RemoveGridEntry(plat::Grid& grid, int item, int& count) {
    reportErrors("FlexGridUtilities.RemoveGridEntry", [&] {
        if (item < 1 || item > count) return;
        // Lowered first, so that renumber covers just the rows left: removing item 2 of 5
        // renumbers rows 1 to 4.
        --count;
        grid.removeItem(item);
        renumber(grid, count);
    });
}

void RemoveHRData(plat::Grid& grid) {
    reportErrors("FlexGridUtilities.RemoveHRData", [&] {
        for (int r = 1; r < grid.rows(); ++r) grid.setText(r, AreaSummaryCol::HomeRange, "");
    });
}

int CheckMissingVals(plat::System& system, const plat::Grid& grid, int col, const std::string& question) {
    return reportErrors("FlexGridUtilities.CheckMissingVals", [&]() -> int {
        for (int r = 1; r < grid.rows(); ++r) {
            if (plat::isBlank(grid.text(r, col))) {
                // The first blank cell settles the answer, so the user is asked at most once. The
                // rows themselves are left to the caller.
                return AskYesNo(system, question, "Invalid value") ? 1 : 2;
            }
        }
        return 0;
    });
}

void ResizeGrid(plat::Grid& grid, bool fitLast, int numLast) {
    reportErrors("FlexGridUtilities.ResizeGrid", [&] {
        const int cols = grid.cols();
        if (cols > 0) grid.autoSize(0, cols - 1);

        long long fitted = 0;
        for (int c = 0; c < cols; ++c) fitted += grid.colWidth(c);
        // Columns that already fill the visible width keep their fitted sizes.
        if (cols <= 1 || fitted >= grid.clientWidth()) return;

        grid.autoSize(kLabelCol);
        double fixed = grid.colWidth(kLabelCol);
        if (fitLast) {
            for (int c = cols - 1; c >= cols - numLast; --c) fixed += grid.colWidth(c);
        }

        // The label column and the last numLast columns take no share. With 6 columns, numLast 2,
        // a visible width of 1000 and 400 of it fixed, 3 columns get 200 each.
        const int spread = cols - 1 - numLast;
        const double share = spread > 0 ? (grid.clientWidth() - fixed) / spread : 0.0;
        for (int c = kLabelCol + 1; c <= spread; ++c) {
            grid.setColWidth(c, share);
            fixed += grid.colWidth(c);
        }

        // Outer width less client width is what the grid needs around its cells, so it is kept on
        // top of the column widths.
        grid.setWidth(grid.width() - grid.clientWidth() + static_cast<plat::Twips>(fixed) + kResizeSlack);
    });
}

}  // namespace quarnel
