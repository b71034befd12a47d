// The core at scale: a project of 2,000 (and 8,000) species, 50 habitat types, 20 management
// zones and 30 human activities, every species fully rated, built through the program's own panels
// and cells (bench/large_project.h). Targets at 2,000 species: adding 1,000 species to 1,000 and
// removing species 1 of 2,000 each under 100 ms; a navigation round under 25 ms; a scoring run under
// 15 ms; use totals, threat scores and a scoring run together under 50 ms; a selection run with a
// margin of error of 0 under 50 ms; saving and opening the project each under 200 ms; peak memory
// no higher than 125 MiB. At 8,000 species each figure at most 4.5 times its 2,000-species figure,
// and the selection run under 200 ms. Every benchmark reports the process's peak resident memory so
// far (peak_MiB).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "files/project_writer.h"
#include "large_project.h"
#include "scoring/criterion_scores.h"
#include "scoring/threat_scores.h"
#include "scoring/use_totals.h"
#include "tables/table_schemas.h"

namespace {

using quarnel::bench::LargeProject;
using quarnel::bench::peakMemoryMiB;

constexpr int kPages = 7;

void reportMemory(benchmark::State& state) {
    state.counters["peak_MiB"] = peakMemoryMiB();
}

// False (and the benchmark marked failed) when the program ended with a fatal report.
bool alive(benchmark::State& state, const LargeProject& p) {
    if (!p.sys.terminated()) return true;
    state.SkipWithError(("fatal report: " + p.sys.fatal).c_str());
    return false;
}

// A new project for the next iteration, built (and the old one destroyed) outside the timing.
void fresh(benchmark::State& state, std::unique_ptr<LargeProject>& p, int species) {
    state.PauseTiming();
    p.reset();
    p = std::make_unique<LargeProject>(species);
    state.ResumeTiming();
}

// Enters the pages after the current one, in order, and page 1 last: every page once.
void navigationRound(LargeProject& p, std::array<double, kPages + 1>* pageMs = nullptr) {
    for (int k = 1; k <= kPages; ++k) {
        const int page = k % kPages + 1;
        const auto start = std::chrono::steady_clock::now();
        p.Do([&] { p.f->tabQuarnel.userSelect(page); });
        if (pageMs) {
            (*pageMs)[static_cast<std::size_t>(page)] +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
}

// The project on the Complementarity page with a completed scoring run and a margin of 0.
void readyForSelection(LargeProject& p) {
    for (int page = 2; page <= kPages; ++page) p.Do([&] { p.f->tabQuarnel.userSelect(page); });
    p.Do([&] { p.f->txtErrorMargin.userSetText("0"); });
}

// A temporary folder for project files, removed at the end.
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-large-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_Large_Build(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    for (auto _ : state) {
        LargeProject p(species);
        benchmark::DoNotOptimize(p.g.gNumSpecies);
        if (!alive(state, p)) return;
    }
    reportMemory(state);
}
BENCHMARK(BM_Large_Build)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Large_AddThousandSpeciesToThousand(benchmark::State& state) {
    std::unique_ptr<LargeProject> p;
    for (auto _ : state) {
        fresh(state, p, 1000);
        LargeProject::press(p->f->txtTotalSpecies, p->f->cmdUpdateSpecies, 1000);
        benchmark::DoNotOptimize(p->f->VulnerabilityByThreatSummary.rows());
    }
    if (p->g.gNumSpecies != 2000) state.SkipWithError("the species list did not grow to 2,000");
    if (!alive(state, *p)) return;
    reportMemory(state);
}
BENCHMARK(BM_Large_AddThousandSpeciesToThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Large_RemoveFirstOfTwoThousandSpecies(benchmark::State& state) {
    std::unique_ptr<LargeProject> p;
    for (auto _ : state) {
        fresh(state, p, 2000);
        LargeProject::press(p->f->txtRemoveSpeciesIndex, p->f->cmdRemoveSpecies, 1);
        benchmark::DoNotOptimize(p->f->VulnerabilityByThreatSummary.rows());
    }
    if (p->g.gNumSpecies != 2000 - 1) state.SkipWithError("species 1 was not removed");
    if (!alive(state, *p)) return;
    reportMemory(state);
}
BENCHMARK(BM_Large_RemoveFirstOfTwoThousandSpecies)->Unit(benchmark::kMillisecond)->Iterations(5);

// Pages 2 to 7 and back to 1, as clicks on the tab strip; the per-page counters are the mean time
// of entering that page (leaving the previous one included).
void BM_Large_NavigationRound(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    LargeProject p(species);
    navigationRound(p);  // the first round computes what later rounds find done
    std::array<double, kPages + 1> pageMs{};
    for (auto _ : state) navigationRound(p, &pageMs);
    if (!alive(state, p)) return;
    if (!p.g.gScoresCalculated) state.SkipWithError("the round did not complete a scoring run");
    for (int page = 1; page <= kPages; ++page) {
        state.counters["page" + std::to_string(page) + "_ms"] =
            pageMs[static_cast<std::size_t>(page)] / static_cast<double>(state.iterations());
    }
    state.counters["boxes"] = static_cast<double>(p.sys.dialogs.boxes());
    reportMemory(state);
}
BENCHMARK(BM_Large_NavigationRound)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// What a scoring run reads, made: the use totals and the threat scores.
void totalsAndThreatScores(LargeProject& p) {
    quarnel::CalculateHabitatUse(*p.f);
    quarnel::CalculateJurisUnitUse(*p.f);
    quarnel::CalculateVunerabilityScores(*p.f);
}

void BM_Large_CalculateScores(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    LargeProject p(species);
    totalsAndThreatScores(p);
    for (auto _ : state) quarnel::CalculateScores(*p.f);
    if (!p.g.gScoresCalculated) state.SkipWithError("the scoring run did not complete");
    reportMemory(state);
}
BENCHMARK(BM_Large_CalculateScores)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// A scoring run after one rating changed (a species' share of the landscape, between two values),
// as when the user comes back to the scores after an edit.
void BM_Large_CalculateScoresAfterOneEdit(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    LargeProject p(species);
    totalsAndThreatScores(p);
    quarnel::CalculateScores(*p.f);
    bool high = false;
    for (auto _ : state) {
        high = !high;
        p.f->AreaSummary.setText(species / 2, quarnel::AreaSummaryCol::LandscapeOccupied,
                                 high ? "0.95" : "0.05");
        quarnel::CalculateScores(*p.f);
    }
    if (!p.g.gScoresCalculated) state.SkipWithError("the scoring run did not complete");
    reportMemory(state);
}
BENCHMARK(BM_Large_CalculateScoresAfterOneEdit)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_Large_UseTotalsThreatScoresAndScores(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    LargeProject p(species);
    for (auto _ : state) {
        totalsAndThreatScores(p);
        quarnel::CalculateScores(*p.f);
    }
    if (!p.g.gScoresCalculated) state.SkipWithError("the scoring run did not complete");
    reportMemory(state);
}
BENCHMARK(BM_Large_UseTotalsThreatScoresAndScores)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void clickSelectTarvel(LargeProject& p) {
    p.Do([&] { p.f->cmdComplement.userClick(); });
}

long omittedBoxes(const LargeProject& p) {
    return p.sys.dialogs.shownWithTitle("Species Omitted");
}

// What the last run wrote, and the boxes a run raised (all of them, and the "Species Omitted" ones).
void selectionCounters(benchmark::State& state, const LargeProject& p, long boxes, long omitted) {
    const plat::Grid& overall = p.f->OverallComplementarity;
    int steps = 0;
    for (int r = 1; r < overall.rows(); ++r) {
        if (overall.text(r, 0).empty()) ++steps;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["steps"] = steps;
    // The rows a run writes: the block listings shrink more slowly on a larger project.
    state.counters["rows"] = overall.rows();
    state.counters["suite"] = p.f->flxKTSuite.rows() - 1;
    state.counters["boxes_per_run"] = static_cast<double>(boxes) / runs;
    state.counters["omitted_boxes_per_run"] = static_cast<double>(omitted) / runs;
    reportMemory(state);
}

// "Select Tarvel" again, with a margin of error of 0; every box is answered at once. The first run
// (below) also makes room for the results; timed alone, a run is the same on every size.
void BM_Large_SelectionRun(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    LargeProject p(species);
    readyForSelection(p);
    if (!p.f->cmdComplement.enabled()) {
        state.SkipWithError("Select Tarvel is not enabled");
        return;
    }
    clickSelectTarvel(p);
    const long boxesBefore = p.sys.dialogs.boxes();
    const long omittedBefore = omittedBoxes(p);
    for (auto _ : state) clickSelectTarvel(p);
    if (!alive(state, p)) return;
    selectionCounters(state, p, p.sys.dialogs.boxes() - boxesBefore, omittedBoxes(p) - omittedBefore);
}
BENCHMARK(BM_Large_SelectionRun)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The first "Select Tarvel" of a project, margin of error 0: its results tables grow from empty.
void BM_Large_FirstSelectionRun(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    std::unique_ptr<LargeProject> p;
    long boxes = 0, omitted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.reset();
        p = std::make_unique<LargeProject>(species);
        readyForSelection(*p);
        const long boxesBefore = p->sys.dialogs.boxes();
        const long omittedBefore = omittedBoxes(*p);
        state.ResumeTiming();
        clickSelectTarvel(*p);
        boxes += p->sys.dialogs.boxes() - boxesBefore;
        omitted += omittedBoxes(*p) - omittedBefore;
    }
    if (!alive(state, *p)) return;
    if (!p->f->cmdComplement.enabled()) state.SkipWithError("Select Tarvel is not enabled");
    selectionCounters(state, *p, boxes, omitted);
}
BENCHMARK(BM_Large_FirstSelectionRun)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Project > Save to a file chosen in the dialog.
void BM_Large_SaveProject(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    Folder folder;
    LargeProject p(species);
    const std::string file = folder.path + "/large.qrl";
    p.sys.dialogs.openPath = p.sys.dialogs.savePath = file;
    for (auto _ : state) p.Do([&] { p.f->mnuSaveProject->userClick(); });
    if (!alive(state, p)) return;
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("no project file was written");
        return;
    }
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1048576.0;
    reportMemory(state);
}
BENCHMARK(BM_Large_SaveProject)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Project > Open of the saved large project (the save question answered No), into a window that
// holds the same project; the round trip is checked once after the runs.
void BM_Large_OpenProject(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    Folder folder;
    LargeProject p(species);
    p.sys.dialogs.openPath = p.sys.dialogs.savePath = folder.path + "/large.qrl";
    p.Do([&] { p.f->mnuSaveProject->userClick(); });
    const std::string saved = quarnel::buildProjectText(*p.f);
    for (auto _ : state) p.Do([&] { p.f->mnuOpenProject->userClick(); });
    if (!alive(state, p)) return;
    if (p.g.gNumSpecies != species || quarnel::buildProjectText(*p.f) != saved) {
        state.SkipWithError("the opened project differs from the saved one");
        return;
    }
    reportMemory(state);
}
BENCHMARK(BM_Large_OpenProject)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Project > Open of the same file into a window just started, as at the beginning of a session:
// there is no old project to let go of first.
void BM_Large_OpenProjectIntoNewWindow(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    struct NewWindow {
        quarnel::bench::PermissiveSystem sys;
        quarnel::ProjectState g;
        quarnel::frmQuarnel f{sys, g};
        NewWindow() { f.window.show(); }
    };
    Folder folder;
    const std::string file = folder.path + "/large.qrl";
    {
        LargeProject p(species);
        quarnel::SaveProject(*p.f, file);
    }
    std::unique_ptr<NewWindow> w;
    for (auto _ : state) {
        state.PauseTiming();
        w.reset();
        w = std::make_unique<NewWindow>();
        w->sys.dialogs.openPath = w->sys.dialogs.savePath = file;
        state.ResumeTiming();
        w->sys.dispatch([&] { w->f.mnuOpenProject->userClick(); });
    }
    if (w->sys.terminated() || w->g.gNumSpecies != species) {
        state.SkipWithError("the project did not open");
        return;
    }
    reportMemory(state);
}
BENCHMARK(BM_Large_OpenProjectIntoNewWindow)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
