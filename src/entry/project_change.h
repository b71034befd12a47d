// Changes of the project that keep it whole when memory runs out: the tables record what a change
// overwrites, the project's globals and the unsaved-changes flag are copied, and a change that
// cannot finish for lack of memory is taken back.
#pragma once

#include "common/error_report.h"
#include "form/project_state.h"
#include "platform/grid.h"

namespace quarnel {

class MainWindowForm;

class ProjectChange {
public:
    // Raises std::bad_alloc, with nothing changed, when the copy finds no memory.
    explicit ProjectChange(MainWindowForm& f);
    ProjectChange(const ProjectChange&) = delete;
    ProjectChange& operator=(const ProjectChange&) = delete;

    // The project as it was when the change began; needs no memory. Unless this is called, the
    // change stands.
    void takeBack() noexcept;

private:
    MainWindowForm& f_;
    plat::TableJournal journal_;
    ProjectState state_;
    bool changed_;
};

// Runs `change` of the project. Should it run out of memory, the project is put back as it was and
// false is returned, for the caller to say so; any other failure passes on.
template <class Change>
bool changeWithinMemory(MainWindowForm& f, Change&& change) {
    try {
        ProjectChange undo(f);
        try {
            change();
            return true;
        } catch (...) {
            if (!handlingOutOfMemory()) throw;
            undo.takeBack();
        }
    } catch (...) {
        if (!handlingOutOfMemory()) throw;
    }
    return false;
}

// The box of an Update press that could not add its n entries to `list` ("habitat type"); see
// showWithinMemory.
void tellGrowthOutOfMemory(MainWindowForm& f, const char* list, int n);

}  // namespace quarnel
