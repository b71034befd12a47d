// Handlers of the Project menu.
#include "app/main_window.h"

namespace quarnel {

void frmQuarnel::mnuNewProject_Click() {}
void frmQuarnel::mnuOpenProject_Click() {}
void frmQuarnel::mnuSaveProject_Click() {}
void frmQuarnel::mnuExit_Click() {}

}  // namespace quarnel
