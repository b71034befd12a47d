/*
 * Builds each window on its first request and keeps it, so later calls only show it again and
 * onWindowCreated runs once per window.
 */
#include "app/program.h"

#include "app/main_window.h"
#include "app/splash_window.h"

namespace quarnel {

Program::Program(plat::System& sys) : system(sys) {}

// Defaulted here because unique_ptr must see the complete window types to delete them, and the
// header only forward-declares both.
Program::~Program() = default;

void Program::Main() {
    if (!splash_) {
        splash_ = std::make_unique<frmSplash>(*this);
        if (onWindowCreated) onWindowCreated(splash_->window);
    }
    splash_->window.show();
}

frmQuarnel& Program::showMainWindow() {
    if (!main_) {
        main_ = std::make_unique<frmQuarnel>(system, state);
        // Closing the main window ends the program.
        main_->window.onClosed = [this] {
            if (system.onTerminate) system.onTerminate();
        };
        if (onWindowCreated) onWindowCreated(main_->window);
    }
    main_->window.show();
    return *main_;
}

}  // namespace quarnel
