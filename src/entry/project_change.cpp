/*
 * Takes back a change of the project through its table journal and copies of the globals and the
 * flag, and words the box for entries that could not be added.
 */
#include "entry/project_change.h"

#include <string>
#include <utility>

#include "common/general_utilities.h"
#include "form/main_window_form.h"

namespace quarnel {

ProjectChange::ProjectChange(MainWindowForm& f) : f_(f), state_(f.g), changed_(f.mProjectChanged) {}

void ProjectChange::takeBack() noexcept {
    journal_.takeBack();
    // The failed globals end up in state_.
    std::swap(f_.g, state_);
    f_.mProjectChanged = changed_;
}

void tellGrowthOutOfMemory(MainWindowForm& f, const char* list, int n) {
    showWithinMemory([&] {
        tellOutOfMemory(
            f.sys,
            "add " + std::to_string(n) + (n == 1 ? " entry" : " entries") + " to the " + list + " list",
            "Nothing has been added; the project is as it was.");
    });
}

}  // namespace quarnel
