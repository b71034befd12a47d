// The main window: every page, table, chart and control of the program, and its page state.
#pragma once

#include "app/project_state.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace quarnel {

class frmQuarnel {
public:
    frmQuarnel(plat::System& system, ProjectState& state);

    plat::System& sys;
    ProjectState& g;

    plat::Window window{"frmQuarnel"};

    void Form_Load();
    void Form_Resize();
};

}  // namespace quarnel
