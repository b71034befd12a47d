// Growth that keeps the project whole when memory runs out: before the tables that follow an
// entry list change, they are copied, and a change that cannot finish for lack of memory puts
// them back and says so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/project_state.h"
#include "common/error_report.h"
#include "platform/grid.h"

namespace quarnel {

class MainWindowForm;

enum class EntryList { Species, HabitatTypes, JurisUnits, LandUses, Bins, Functions };

// The tables that the growth of a list, an import into it and the write-through of the cells
// these write can change, the list itself first.
std::vector<plat::Grid*> tablesFollowing(MainWindowForm& f, EntryList list);

// A copy of what a change of one list can reach: its tables, the project's globals and the
// unsaved-changes flag.
class ListChangeSnapshot {
public:
    // Raises std::bad_alloc, with nothing changed, when the copy finds no memory.
    ListChangeSnapshot(MainWindowForm& f, EntryList list);
    ~ListChangeSnapshot();
    ListChangeSnapshot(const ListChangeSnapshot&) = delete;
    ListChangeSnapshot& operator=(const ListChangeSnapshot&) = delete;

    // Everything back as it was when the copy was made; needs no memory. Once only.
    void restore() noexcept;

private:
    MainWindowForm& f_;
    std::vector<plat::Grid*> tables_;
    std::vector<std::unique_ptr<plat::Grid>> copies_;
    ProjectState state_;
    bool changed_;
};

// Runs `change` of one list's tables. Should it run out of memory, the tables are put back as they
// were and false is returned, for the caller to say so; any other failure passes on.
template <class Change>
bool changeWithinMemory(MainWindowForm& f, EntryList list, Change&& change) {
    std::optional<ListChangeSnapshot> snapshot;
    try {
        snapshot.emplace(f, list);
        change();
        return true;
    } catch (...) {
        if (!handlingOutOfMemory()) throw;
    }
    // Out of the handler, so that what the failed change held is given back first.
    if (snapshot) snapshot->restore();
    return false;
}

// The box of an Update press that could not add its n entries to `list` ("habitat type"); shows
// nothing should the box itself find no memory.
void tellGrowthOutOfMemory(MainWindowForm& f, const char* list, int n);

}  // namespace quarnel
