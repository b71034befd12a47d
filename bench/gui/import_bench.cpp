// Data > Import and the Update buttons on a small filled project (three species, two of each unit
// list), as a user meets them in the running program: the window bound to its Qt widgets on the
// offscreen platform, each figure until the event loop has done the work the action left.
//
// Targets: 50,000 lines into each of the four unit lists within 1 s; a file over the size limit
// refused within 1 s whatever its lines hold; the cost of an import growing linearly from 10,000
// lines to 50,000 (the 50,000 figure at most about 5 times the 10,000 one). Adding as many units
// with the Update buttons, 1,000 a press (the most one press adds), within 1 s, each press costing
// about what it adds (the counters give the first press and the last).
#include <benchmark/benchmark.h>

#include <QAbstractButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "gui_session.h"

namespace {

using quarnel::bench::gui::peakMiB;
using quarnel::bench::gui::Session;

const std::string kFilledProject = std::string(QUARNEL_TEST_DATA) + "/projects/filled_project.qrl";

// The four lists of the Parameter Specifications page that grow tables per unit.
struct UnitList {
    int option;        // optLandChar
    const char* line;  // the fields after the name: area and level, urgency and probability, none
    plat::TextBox& (*box)(quarnel::frmQuarnel&);
    plat::CommandButton& (*button)(quarnel::frmQuarnel&);
    int (*count)(const quarnel::ProjectState&);
};

const UnitList kLists[] = {
    {0, "\t120\t2", [](quarnel::frmQuarnel& f) -> plat::TextBox& { return f.txtTotalHabitatTypes; },
     [](quarnel::frmQuarnel& f) -> plat::CommandButton& { return f.cmdUpdateHabitatTypes; },
     [](const quarnel::ProjectState& g) { return g.gNumHabitatTypes; }},
    {1, "\t15\t1", [](quarnel::frmQuarnel& f) -> plat::TextBox& { return f.txtTotalJurisUnits; },
     [](quarnel::frmQuarnel& f) -> plat::CommandButton& { return f.cmdUpdateJurisUnits; },
     [](const quarnel::ProjectState& g) { return g.gNumJurisUnits; }},
    {2, "\t2\t0.5", [](quarnel::frmQuarnel& f) -> plat::TextBox& { return f.txtTotalLandUses; },
     [](quarnel::frmQuarnel& f) -> plat::CommandButton& { return f.cmdUpdateLandUses; },
     [](const quarnel::ProjectState& g) { return g.gNumLandUses; }},
    {4, "", [](quarnel::frmQuarnel& f) -> plat::TextBox& { return f.txtTotalFunctions; },
     [](quarnel::frmQuarnel& f) -> plat::CommandButton& { return f.cmdUpdateFunctions; },
     [](const quarnel::ProjectState& g) { return g.gNumFunctions; }},
};
const char* const kListNames[] = {"habitat_types", "management_zones", "human_activities", "functions"};

std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("quarnel-gui-bench-" + name + ".txt")).string();
}

// A file of n lines, each made by `line`, written once per benchmark.
std::string writeFile(const std::string& name, int n, const std::function<std::string(int)>& line) {
    const std::string file = tempFile(name);
    std::ofstream out(file, std::ios::binary);
    for (int i = 1; i <= n; ++i) out << line(i) << "\r\n";
    return file;
}

// The filled project open, its list of `option` on screen.
std::unique_ptr<Session> openOnList(int option) {
    auto s = std::make_unique<Session>();
    s->Open(kFilledProject);
    s->Page(2);
    qobject_cast<QAbstractButton*>(s->binder->widget(s->f->optLandChar[static_cast<std::size_t>(option)]))
        ->click();
    quarnel::bench::gui::settle();
    return s;
}

bool alive(benchmark::State& state, const Session& s) {
    if (s.alive()) return true;
    state.SkipWithError(("fatal report: " + s.sys.fatal).c_str());
    return false;
}

// Data > Import of n lines into one list (range 0: the list, range 1: the lines).
void BM_Gui_ImportUnits(benchmark::State& state) {
    const auto& list = kLists[state.range(0)];
    const int lines = static_cast<int>(state.range(1));
    const std::string file = writeFile(std::string("units-") + kListNames[state.range(0)], lines, [&](int i) {
        return "Imported unit " + std::to_string(i) + list.line;
    });
    std::unique_ptr<Session> s;
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = openOnList(list.option);
        before = list.count(s->g);
        s->sys.dialogs.openPath = file;
        state.ResumeTiming();
        s->Menu(QStringLiteral("Data"), QStringLiteral("Import"));
    }
    std::filesystem::remove(file);
    if (!alive(state, *s)) return;
    if (list.count(s->g) != before + lines) state.SkipWithError("the import did not add every line");
    state.SetLabel(kListNames[state.range(0)]);
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_ImportUnits)
    ->ArgsProduct({{0, 1, 2, 3}, {10'000, 50'000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The Update button of one list pressed until n units are added, 1,000 a press.
void BM_Gui_UpdateButtonUnits(benchmark::State& state) {
    const auto& list = kLists[state.range(0)];
    const int units = static_cast<int>(state.range(1));
    std::unique_ptr<Session> s;
    int before = 0;
    double firstMs = 0, lastMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = openOnList(list.option);
        before = list.count(s->g);
        state.ResumeTiming();
        for (int added = 0; added < units; added += 1000) {
            const auto start = std::chrono::steady_clock::now();
            s->Type(list.box(*s->f), "1000");
            s->Click(list.button(*s->f));
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (added == 0) firstMs += ms;
            if (added + 1000 >= units) lastMs += ms;
        }
    }
    if (!alive(state, *s)) return;
    if (list.count(s->g) != before + units) state.SkipWithError("the presses did not add every unit");
    state.SetLabel(kListNames[state.range(0)]);
    // A press costs what it adds: the last press about as much as the first.
    state.counters["first_press_ms"] = firstMs / static_cast<double>(state.iterations());
    state.counters["last_press_ms"] = lastMs / static_cast<double>(state.iterations());
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_UpdateButtonUnits)
    ->ArgsProduct({{0, 1, 2, 3}, {10'000, 50'000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A file of 1,000,000 lines, over the size limit of a list, refused before anything is added
// (range 0: 0 lines without a TAB, 1 lines of three fields).
void BM_Gui_ImportOverSizeLimit(benchmark::State& state) {
    const bool tabs = state.range(0) == 1;
    constexpr int kLines = 1'000'000;
    const std::string file = writeFile(tabs ? "over-limit-tabs" : "over-limit-plain", kLines, [&](int i) {
        return "Imported unit " + std::to_string(i) + (tabs ? "\t120\t2" : "");
    });
    std::unique_ptr<Session> s;
    int before = 0;
    long refusals = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = openOnList(0);
        before = s->g.gNumHabitatTypes;
        refusals = s->sys.dialogs.shownWithTitle("Project size limit");
        s->sys.dialogs.openPath = file;
        state.ResumeTiming();
        s->Menu(QStringLiteral("Data"), QStringLiteral("Import"));
    }
    std::filesystem::remove(file);
    if (!alive(state, *s)) return;
    if (s->g.gNumHabitatTypes != before ||
        s->sys.dialogs.shownWithTitle("Project size limit") != refusals + 1)
        state.SkipWithError("the file was not refused with one message");
    state.SetLabel(tabs ? "three fields a line" : "no TAB");
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_ImportOverSizeLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
