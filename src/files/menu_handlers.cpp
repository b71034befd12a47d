// Handlers of the Project menu, each handing its command word to the menu's dispatcher, and of the
// window's close box.
#include "app/main_window.h"
#include "common/error_report.h"
#include "files/project_menu.h"

namespace quarnel {

void frmQuarnel::mnuNewProject_Click() {
    reportErrors("Quarnel.mnuNewProject_Click", [&] { MenuSelectionProject(*this, "New"); });
}

void frmQuarnel::mnuOpenProject_Click() {
    reportErrors("Quarnel.mnuOpenProject_Click", [&] { MenuSelectionProject(*this, "Open"); });
}

void frmQuarnel::mnuSaveProject_Click() {
    reportErrors("Quarnel.mnuSaveProject_Click", [&] { MenuSelectionProject(*this, "Save"); });
}

void frmQuarnel::mnuExit_Click() {
    reportErrors("Quarnel.mnuExit_Click", [&] { MenuSelectionProject(*this, "Exit"); });
}

// The close box asks what Exit asks, so that closing the window loses no work.
void frmQuarnel::Form_QueryUnload(int& Cancel) {
    reportErrors("Quarnel.Form_QueryUnload", [&] {
        if (!mayCloseProject(*this)) Cancel = 1;
    });
}

}  // namespace quarnel
