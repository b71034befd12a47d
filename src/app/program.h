// The program: its windows, its project state and the start-up procedure.
#pragma once

#include <functional>
#include <memory>

#include "form/project_state.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace quarnel {

class frmSplash;
class frmQuarnel;

class Program {
public:
    explicit Program(plat::System& system);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    plat::System& system;
    ProjectState state;

    // Called for each window the program creates, before it is first shown: the binding builds
    // the window's widgets here.
    std::function<void(plat::Window&)> onWindowCreated;

    // Start-up: creates the splash window when there is none and shows it without waiting.
    void Main();
    // Creates the main window when there is none and shows it (its load runs inside).
    frmQuarnel& showMainWindow();

    frmSplash* splash() { return splash_.get(); }
    frmQuarnel* mainWindow() { return main_.get(); }

private:
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<frmQuarnel> main_;
};

}  // namespace quarnel
