// Event handlers of the main window's controls, page by page.
#include "app/main_window.h"

namespace quarnel {

// Page navigation.
void frmQuarnel::tabQuarnel_Click() {}

// Selection Criteria page.
void frmQuarnel::cbxSpeciesName_Click() {}
void frmQuarnel::cbxDataQuality_Click() {}
void frmQuarnel::cbxDispersalYN_Click() {}
void frmQuarnel::cbxConnectivity_Click() {}
void frmQuarnel::cbxDefaultBinsHR_Click() {}
void frmQuarnel::cbxUserDefBinsHR_Click() {}
void frmQuarnel::txtCCS_Change() {}
void frmQuarnel::txtCCS_GotFocus() {}
void frmQuarnel::txtCCS_KeyPress(int&) {}
void frmQuarnel::txtContinuousHR_Change() {}
void frmQuarnel::txtContinuousHR_GotFocus() {}
void frmQuarnel::txtContinuousHR_KeyPress(int&) {}
void frmQuarnel::txtPropOccupied_Change() {}
void frmQuarnel::txtPropOccupied_GotFocus() {}
void frmQuarnel::txtPropOccupied_KeyPress(int&) {}

// Summary Tables page.
void frmQuarnel::flxSummary_BeforeEdit(int, int, int, bool&) {}
void frmQuarnel::flxSummary_ValidateEdit(int, int, int, bool&) {}
void frmQuarnel::flxSummary_CellChanged(int, int, int) {}
void frmQuarnel::flxSummary_MouseMove(int, int, int, plat::Twips, plat::Twips) {}

}  // namespace quarnel
