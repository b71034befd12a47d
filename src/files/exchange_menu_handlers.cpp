// Handlers of the Data and Graph menus: each hands its word to the menu's command.
#include "app/main_window.h"
#include "common/error_report.h"
#include "files/data_exchange.h"
#include "files/graph_menu.h"

namespace quarnel {

void frmQuarnel::mnuImportData_Click() {
    reportErrors("Quarnel.mnuImportData_Click", [&] { MenuSelectionDataGrid(*this, "Import"); });
}

void frmQuarnel::mnuExportData_Click() {
    reportErrors("Quarnel.mnuExportData_Click", [&] { MenuSelectionDataGrid(*this, "Export"); });
}

void frmQuarnel::mnuSaveGraph_Click() {
    reportErrors("Quarnel.mnuSaveGraph_Click", [&] { MenuSelectionGraph(*this, "Save"); });
}

void frmQuarnel::mnuCopyGraph_Click() {
    reportErrors("Quarnel.mnuCopyGraph_Click", [&] { MenuSelectionGraph(*this, "Copy"); });
}

void frmQuarnel::mnuPrintGraph_Click() {
    reportErrors("Quarnel.mnuPrintGraph_Click", [&] { MenuSelectionGraph(*this, "Print"); });
}

}  // namespace quarnel
