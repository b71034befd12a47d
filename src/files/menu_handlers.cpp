// Handlers of the Project menu: each hands its command word to the menu's dispatcher.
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

}  // namespace quarnel
