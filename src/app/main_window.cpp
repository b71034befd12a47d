#include "app/main_window.h"

namespace quarnel {

frmQuarnel::frmQuarnel(plat::System& system, ProjectState& state) : sys(system), g(state) {
    window.setCaption("Quarnel");
    window.onLoad = [this] { Form_Load(); };
    window.onResize = [this] { Form_Resize(); };
}

void frmQuarnel::Form_Load() {
    window.setWidth(11000);
    window.setHeight(7000);
    window.setWindowState(plat::WindowState::Maximized);
}

void frmQuarnel::Form_Resize() {}

}  // namespace quarnel
