// Handlers of the Complementarity page.
#include "app/main_window.h"
#include "common/error_report.h"

namespace quarnel {

void frmQuarnel::optCompResults_Click(int Index) {
    reportErrors("Quarnel.optCompResults_Click", [&] {
        if (Index < 0 || Index > 3) return;
        for (std::size_t i = 0; i < flxCompResults.size(); ++i) {
            if (static_cast<int>(i) != Index) flxCompResults[i].setVisible(false);
        }
        flxCompResults[static_cast<std::size_t>(Index)].setVisible(true);
    });
}

void frmQuarnel::cmdComplement_Click() {}
void frmQuarnel::cmdExportResults_Click() {}
void frmQuarnel::txtErrorMargin_Change() {}
void frmQuarnel::txtErrorMargin_GotFocus() {}
void frmQuarnel::txtErrorMargin_KeyPress(int&) {}
void frmQuarnel::txtThreatRep_Change() {}
void frmQuarnel::txtThreatRep_GotFocus() {}
void frmQuarnel::txtThreatRep_KeyPress(int&) {}
void frmQuarnel::txtCCSRep_Change() {}
void frmQuarnel::txtCCSRep_GotFocus() {}
void frmQuarnel::txtCCSRep_KeyPress(int&) {}
void frmQuarnel::flxCompResults_MouseMove(int, int, int, plat::Twips, plat::Twips) {}
void frmQuarnel::flxKTSuite_MouseMove(int, int, plat::Twips, plat::Twips) {}

}  // namespace quarnel
