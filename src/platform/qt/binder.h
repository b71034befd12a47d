// Builds Qt widgets for a window model and its controls, keeps each widget a mirror of its model
// and plays the user's actions on the widgets into the models.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/services.h"

class QTimer;
class QWidget;

namespace plat::qt {

class EventEntry;

struct WindowOptions {
    bool frameless = false;  // no title bar or border (the splash)
    bool centred = false;    // placed in the middle of the screen, whatever its Left and Top
};

class Binder {
public:
    explicit Binder(System& system);
    // The models must outlive the binder: it detaches from them here.
    ~Binder();
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    // Creates the window's widget and one widget per control, and tells the model the screen's
    // size. Call it before the window is first shown; the widget shows when the model does.
    QWidget* bind(Window& window, const WindowOptions& options = {});

    // The widget of a bound control (a window's is its top-level widget); nullptr for timers
    // and unbound controls.
    QWidget* widget(const Control& control) const;
    QTimer* timer(const Timer& timer) const;

    EventEntry& entry();

private:
    struct Core;
    std::unique_ptr<Core> core_;
};

}  // namespace plat::qt
