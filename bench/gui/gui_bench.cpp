// What a user waits for in the running program on a large project (50 habitat types, 20
// management zones, 30 human activities, every rating filled), with the Qt widgets attached and
// text measured by Qt; each figure runs until the event loop has done the work the action left
// (deferred refreshes and painting included). The argument is the number of species.
//
// Targets at 2,000 species: Project > Open with the views up to date <= 300 ms; the first layout
// after Open <= 50 ms; every page change <= 50 ms; the gate leaving Candidate Species after
// 1,000 unnamed species were added <= 100 ms; importing 40,000 species lines <= 1 s. At 8,000
// species each figure at most 4.5 times its 2,000-species figure. Peak memory (peak_MiB) at
// 2,000 species no higher than 165 MiB.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "gui_session.h"
#include "platform/qt/qt_services.h"

namespace {

using quarnel::bench::gui::largeProjectFile;
using quarnel::bench::gui::peakMiB;
using quarnel::bench::gui::Session;
using quarnel::bench::gui::settle;

constexpr int kPages = 7;

plat::qt::QtTextMetrics& metrics() {
    static plat::qt::QtTextMetrics metrics;
    return metrics;
}

bool alive(benchmark::State& state, const Session& s) {
    if (s.alive()) return true;
    state.SkipWithError(("fatal report: " + s.sys.fatal).c_str());
    return false;
}

double ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Project > Open of the large project into a program just started (its first project).
void BM_Gui_Open(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    const std::string& file = largeProjectFile(species);
    std::unique_ptr<Session> s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = std::make_unique<Session>();
        state.ResumeTiming();
        s->Open(file);
    }
    if (!alive(state, *s)) return;
    if (s->g.gNumSpecies != species) state.SkipWithError("the project did not open");
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_Open)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Project > Open again while the same project is on screen (the save question answered No).
void BM_Gui_OpenAgain(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    Session s;
    s.Open(largeProjectFile(species));
    for (auto _ : state) s.Open(largeProjectFile(species));
    if (!alive(state, s)) return;
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_OpenAgain)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The layout that Open ends with, on a project just read, with no text measured before it.
void BM_Gui_FirstLayoutAfterOpen(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    const std::string& file = largeProjectFile(species);
    std::unique_ptr<Session> s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = std::make_unique<Session>();
        s->sys.dialogs.openPath = s->sys.dialogs.savePath = file;
        // The project read without the menu's closing layout.
        s->binder->entry().run([&] { quarnel::OpenProject(*s->f, file); });
        settle();
        metrics().clearCache();
        state.ResumeTiming();
        s->binder->entry().run([&] { s->f->ResizeForm(); });
        settle();
    }
    if (!alive(state, *s)) return;
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_FirstLayoutAfterOpen)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Pages 2 to 7 and back to 1, as clicks on the tabs; the counters give the mean time of entering
// each page (leaving the one before included). The first round, which scores, is left out.
void BM_Gui_PageChanges(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    Session s;
    s.Open(largeProjectFile(species));
    std::array<double, kPages + 1> pageMs{};
    const auto round = [&](bool timed) {
        for (int k = 1; k <= kPages; ++k) {
            const int page = k % kPages + 1;
            const auto start = std::chrono::steady_clock::now();
            s.Page(page);
            if (timed) pageMs[static_cast<std::size_t>(page)] += ms(start);
        }
    };
    round(false);
    for (auto _ : state) round(true);
    if (!alive(state, s)) return;
    if (!s.g.gScoresCalculated) state.SkipWithError("the round did not complete a scoring run");
    double worst = 0;
    for (int page = 1; page <= kPages; ++page) {
        const double ms = pageMs[static_cast<std::size_t>(page)] / static_cast<double>(state.iterations());
        state.counters["page" + std::to_string(page) + "_ms"] = ms;
        worst = std::max(worst, ms);
    }
    state.counters["worst_page_ms"] = worst;
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_PageChanges)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first round after Open: entering Summary Tables, Summary Graphs and Aggregate Scores for
// the first time computes the use totals, threat scores and scores.
void BM_Gui_FirstPageRound(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    const std::string& file = largeProjectFile(species);
    std::unique_ptr<Session> s;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = std::make_unique<Session>();
        s->Open(file);
        state.ResumeTiming();
        for (int k = 1; k <= kPages; ++k) {
            const auto start = std::chrono::steady_clock::now();
            s->Page(k % kPages + 1);
            worst = std::max(worst, ms(start));
        }
    }
    if (!alive(state, *s)) return;
    state.counters["worst_page_ms"] = worst;
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_FirstPageRound)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1,000 species added through the species panel and left unnamed; leaving Candidate Species asks
// whether to delete them, Yes, and Parameter Specifications opens. Only the gate is timed.
void BM_Gui_GateAfterThousandSpecies(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    const std::string& file = largeProjectFile(species);
    std::unique_ptr<Session> s;
    double addMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = std::make_unique<Session>();
        s->Open(file);
        const auto start = std::chrono::steady_clock::now();
        s->Type(s->f->txtTotalSpecies, std::to_string(species + 1000));
        s->Click(s->f->cmdUpdateSpecies);
        addMs += ms(start);
        state.ResumeTiming();
        s->Page(2);
    }
    if (!alive(state, *s)) return;
    if (s->g.gNumSpecies != species || s->f->mCurrentMainTab != 2)
        state.SkipWithError("the gate did not delete the unnamed species");
    state.counters["add_1000_ms"] = addMs / static_cast<double>(state.iterations());
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_GateAfterThousandSpecies)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// "Select Tarvel" with a margin of error of 0, every box answered at once.
void BM_Gui_SelectionRun(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    Session s;
    s.Open(largeProjectFile(species));
    for (int page = 2; page <= kPages; ++page) s.Page(page);
    s.Type(s.f->txtErrorMargin, "0");
    if (!s.f->cmdComplement.enabled()) {
        state.SkipWithError("Select Tarvel is not enabled");
        return;
    }
    for (auto _ : state) s.Click(s.f->cmdComplement);
    if (!alive(state, s)) return;
    state.counters["suite"] = s.f->flxKTSuite.rows() - 1;
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_SelectionRun)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Data > Import of a file of n species lines (common and scientific name) into a new project. The
// larger size is the most one list of a project may hold, so the growth from 40,000 lines can be read.
void BM_Gui_ImportSpecies(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("quarnel-gui-bench-import-" + std::to_string(lines) + ".txt"))
                                 .string();
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 1; i <= lines; ++i) out << "Imported species " << i << "\tGenus species" << i << "\r\n";
    }
    std::unique_ptr<Session> s;
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        s = std::make_unique<Session>();
        s->sys.dialogs.openPath = s->sys.dialogs.savePath = file;
        state.ResumeTiming();
        s->Menu(QStringLiteral("Data"), QStringLiteral("Import"));
    }
    std::filesystem::remove(file);
    if (!alive(state, *s)) return;
    if (s->g.gNumSpecies != lines) state.SkipWithError("the import did not add every line");
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_Gui_ImportSpecies)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    QApplication app(argc, argv);
    plat::TextMetrics::setCurrent(&metrics());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plat::TextMetrics::setCurrent(nullptr);
    return 0;
}
