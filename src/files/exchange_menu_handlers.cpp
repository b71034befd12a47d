// Handlers of the Data and Graph menus.
#include "app/main_window.h"

namespace quarnel {

void frmQuarnel::mnuImportData_Click() {}
void frmQuarnel::mnuExportData_Click() {}
void frmQuarnel::mnuSaveGraph_Click() {}
void frmQuarnel::mnuCopyGraph_Click() {}
void frmQuarnel::mnuPrintGraph_Click() {}

}  // namespace quarnel
