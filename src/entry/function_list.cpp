#include "entry/function_list.h"

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "tables/flex_grid_utilities.h"
#include "tables/table_schemas.h"

namespace quarnel {

void flxFunctions_CellChanged(MainWindowForm& w, int Row, int Col) {
    reportErrors("Quarnel.flxFunctions_CellChanged", [&] {
        // Renumbering column 0 and header writes are not edits of the list.
        if (Row < 1 || Col == FunctionsCol::No) return;
        w.mProjectChanged = true;
        if (Col != FunctionsCol::Functions) return;

        const std::string& description = w.flxFunctions.text(Row, Col);
        w.flxFunctionality.setText(Row, FunctionalityCol::Functions, description);
        // While the window is being built the summary table does not exist yet; it gets the
        // default names from its own headers when it is built.
        if (Row < w.FunctionalitySummary.cols()) w.FunctionalitySummary.setText(0, Row, description);
    });
}

void UpdateOtherFunctionFlexGrids(MainWindowForm& w, int nAdded) {
    reportErrors("Quarnel.UpdateOtherFunctionFlexGrids", [&] {
        if (w.g.gNumFunctions < 1) return;
        int scratch = 0;
        UpdateFlexGrid(w.flxFunctionality, nAdded, scratch, false);
        w.FunctionalitySummary.setCols(summaryPlainCols(w.g.gNumFunctions));
    });
}

}  // namespace quarnel
