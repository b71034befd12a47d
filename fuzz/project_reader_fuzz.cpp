// Fuzz target of the project file reader. Any bytes may be refused, never crash the reader. A
// file it accepts must load into a window without failing, what the window then writes must read
// back and write again to the same bytes, and every page, scoring and selection must then run
// without ending the program.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "form/project_state.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "tables/table_schemas.h"

namespace {

// One window for the whole run; every load starts from the new-project state.
struct Harness {
    plat::AnsweringDialogs dialogs;
    plat::MemoryClipboard clipboard;
    plat::System system{dialogs, clipboard};
    quarnel::ProjectState state;
    quarnel::frmQuarnel window{system, state};
    Harness() {
        // Every box is answered at once: OK, No (or Yes while the pages run), an empty input, Cancel.
        dialogs.inputText = "";
        window.window.show();
    }
};

Harness& harness() {
    static Harness* h = new Harness();
    return *h;
}

// Projects small enough to load many times a second.
bool smallEnough(const quarnel::StagedProject& p) {
    const long long s = std::max(p.numSpecies(), 1);
    const long long units = std::max<long long>({static_cast<long long>(p.habitats.size()),
                                                 static_cast<long long>(p.zones.size()),
                                                 static_cast<long long>(p.landUses.size()), 1LL});
    return s * units <= 5000 && p.numFunctions() <= 200 && p.breakpoints.size() <= 200;
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "project reader fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Loads a checked project and writes it again, as Open and Save do.
std::string loadAndWrite(const quarnel::StagedProject& project) {
    quarnel::frmQuarnel& w = harness().window;
    try {
        w.InitializeProject();
        quarnel::applyStagedProject(w, project);
        return plat::textFileBytes(quarnel::buildProjectText(w));
    } catch (const plat::AppError& e) {
        fail("a checked file failed to load or write", e.description);
    }
}

// Every page and sub-page, a scoring attempt and, when scoring ran, a selection: whatever values
// the file gave, none may end the program.
void runPages() {
    Harness& h = harness();
    quarnel::frmQuarnel& w = h.window;
    // Yes lets the gates delete incomplete rows, so that the later pages are reached.
    h.dialogs.yes = true;
    auto act = [&](const std::function<void()>& action) {
        h.system.dispatch(action);
        if (h.system.terminated()) fail("a loaded file ended the program", h.system.fatalDescription());
    };
    for (int page = 2; page <= 7; ++page) {
        act([&] { w.tabQuarnel.userSelect(page); });
        plat::TabStrip* tabs = page == 3   ? &w.tabCriteria
                               : page == 4 ? &w.tabCriteriaSummary
                               : page == 5 ? &w.tabGraphSummary
                                           : nullptr;
        if (page == 2) {
            for (auto& option : w.optLandChar) act([&] { option.userClick(); });
        }
        if (tabs) {
            for (int sub = 1; sub <= tabs->tabCount(); ++sub) act([&] { tabs->userSelect(sub); });
        }
    }
    if (w.cmdComplement.enabled()) act([&] { w.cmdComplement.userClick(); });
    act([&] { w.tabQuarnel.userSelect(1); });
    h.dialogs.yes = false;
}

const quarnel::ReaderSettings& settings() {
    static const quarnel::ReaderSettings s{quarnel::kDefaultFunctions, 5, 5};
    return s;
}

}  // namespace

// Inputs that were accepted and loaded, for the smoke run's report.
long gProjectReaderFuzzLoads = 0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<quarnel::StagedProject> project;
    try {
        project = quarnel::parseProjectBytes(bytes, "fuzz.qrl", settings());
    } catch (const quarnel::ProjectFileError&) {
        return 0;
    }
    if (!smallEnough(*project)) return 0;

    ++gProjectReaderFuzzLoads;
    const std::string written = loadAndWrite(*project);
    std::optional<quarnel::StagedProject> again;
    try {
        again = quarnel::parseProjectBytes(written, "fuzz.qrl", settings());
    } catch (const quarnel::ProjectFileError& e) {
        fail("a file the program wrote was refused", std::string(e.what()) + "\n" + written);
    }
    const std::string rewritten = loadAndWrite(*again);
    if (rewritten != written)
        fail("a saved project did not read back the same", written + "\n----\n" + rewritten);
    runPages();
    return 0;
}
