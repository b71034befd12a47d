// Laying out the main window on a large project: 2,000 species, 50 habitat types, 20 management
// zones and 30 human activities, every list, summary table, block table and score table filled.
// Targets: one ResizeForm under 50 ms, the first one after Project > Open included (nothing
// measured before it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "app/main_window.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "large_project.h"
#include "platform/headless.h"

namespace {

constexpr int kSpecies = 2000, kHabitats = 50, kZones = 20, kActivities = 30;

std::string Name(const char* what, int i) {
    return std::string(what) + " number " + std::to_string(i);
}
// One digit from 0 to 3, so every rating is a single character wide: Level(7) gives "3".
std::string Level(int i) {
    return std::to_string(i % 4);
}

void fillList(plat::Grid& list, int n, const char* what, int valueCols) {
    list.setRows(n + 1);
    for (int r = 1; r <= n; ++r) {
        list.setText(r, 0, std::to_string(r));
        list.setText(r, 1, Name(what, r));
        for (int c = 2; c < 2 + valueCols; ++c) list.setText(r, c, Level(r + c));
    }
}

// A use matrix or the vulnerability table: species rows and unit columns, then the totals band.
void fillMatrix(plat::Grid& m, int firstUnitCol, int units) {
    const int cols = firstUnitCol + units + 3, rows = kSpecies + 1 + 3;
    m.setCols(cols);
    m.setRows(rows);
    for (int c = firstUnitCol; c < firstUnitCol + units; ++c) {
        m.setText(0, c, std::to_string(c - firstUnitCol + 1));
    }
    m.setText(0, cols - 2, "Total by species");
    m.setText(0, cols - 1, "No. units");
    for (int s = 1; s <= kSpecies; ++s) {
        m.setText(s, 0, Name("species", s).substr(0, 20));
        for (int c = 1; c < cols - 3; ++c) m.setText(s, c, Level(s * c));
        m.setText(s, cols - 2, std::to_string(s % 97));
        m.setText(s, cols - 1, std::to_string(s % 13));
    }
    m.setText(rows - 2, 0, "Total");
    m.setText(rows - 1, 0, "No. species");
}

// species x unit blocks: the species name on each block's first row.
void fillBlocks(plat::Grid& t, int units, int valueCols, const char* unit) {
    t.setRows(kSpecies * units + 1);
    for (int s = 1; s <= kSpecies; ++s) {
        for (int u = 1; u <= units; ++u) {
            const int r = (s - 1) * units + u;
            if (u == 1) t.setText(r, 0, Name("species", s));
            t.setText(r, 1, Name(unit, u));
            for (int c = 2; c < 2 + valueCols; ++c) t.setText(r, c, Level(r + c));
        }
    }
}

void fillPerSpecies(plat::Grid& t) {
    t.setRows(kSpecies + 1);
    for (int s = 1; s <= kSpecies; ++s) {
        t.setText(s, 0, Name("species", s));
        for (int c = 1; c < t.cols(); ++c) t.setText(s, c, Level(s + c));
    }
}

struct LargeProject {
    plat::HeadlessSystem sys;
    quarnel::ProjectState state;
    // Built from sys and state, so it must stay declared after them: members are constructed in
    // this order and destroyed in reverse.
    quarnel::frmQuarnel w{sys, state};

    LargeProject() {
        w.window.show();
        state.gNumSpecies = kSpecies;
        state.gNumHabitatTypes = kHabitats;
        state.gNumJurisUnits = kZones;
        state.gNumLandUses = kActivities;

        fillList(w.flxCandidateSpecies, kSpecies, "species", 1);
        fillList(w.flxHabitatTypes, kHabitats, "habitat", 2);
        fillList(w.flxJurisUnits, kZones, "zone", 2);
        fillList(w.flxLandUses, kActivities, "activity", 2);
        for (auto [view, n, what] : {std::tuple{&w.flxHabitatHetero, kHabitats, "habitat"},
                                     std::tuple{&w.flxJurisUnitHetero, kZones, "zone"},
                                     std::tuple{&w.flxLandUsesVulnerability, kActivities, "activity"}}) {
            view->setRows(n + 1);
            for (int r = 1; r <= n; ++r) view->setText(r, 0, Name(what, r));
        }

        fillMatrix(w.HabitatHeterogeneitySummary, 1, kHabitats);
        fillMatrix(w.ManagZonesHeterogeneitySummary, 1, kZones);
        fillMatrix(w.VulnerabilitySummary, 3, kActivities);
        fillBlocks(w.HabitatHeterogeneityDetailedSummary, kHabitats, 1, "habitat");
        fillBlocks(w.ManagZonesHeterogeneityDetailedSummary, kZones, 1, "zone");
        fillBlocks(w.VulnerabilityBySpeciesSummary, kActivities, 5, "activity");
        // Activity-major: species names in column 1 of every activity block.
        plat::Grid& byThreat = w.VulnerabilityByThreatSummary;
        byThreat.setRows(kActivities * kSpecies + 1);
        for (int t = 1; t <= kActivities; ++t) {
            for (int s = 1; s <= kSpecies; ++s) {
                const int r = (t - 1) * kSpecies + s;
                if (s == 1) byThreat.setText(r, 0, Name("activity", t));
                byThreat.setText(r, 1, Name("species", s));
                for (int c = 2; c <= 4; ++c) byThreat.setText(r, c, Level(r + c));
            }
        }
        for (plat::Grid* t :
             {&w.AreaSummary, &w.FunctionalitySummary, &w.SocioEconSummary, &w.DataQualitySummary,
              &w.NormalizedScores, &w.OriginalScores, &w.SortedNormalizedScores, &w.SortedOriginalScores,
              &w.OverallComplementarity}) {
            fillPerSpecies(*t);
        }
        fillPerSpecies(w.flxKTSuite);
        w.flxKTSuite.setRows(31);
        for (plat::Grid* covered : {&w.HabitatsCovered, &w.JurisUnitsCovered, &w.ThreatsCovered}) {
            covered->setRows(kHabitats + 1);
            for (int r = 1; r <= kHabitats; ++r) covered->setText(r, 0, Name("unit", r));
        }
        w.ResizeForm();
    }
};

LargeProject& Project() {
    // Built on the first call, which each benchmark makes before its timed loop, and kept for
    // later runs, so the costly fill happens once and is never timed.
    static LargeProject project;
    return project;
}

// The layout alone, as the project menu runs it after Open.
void BM_ResizeForm(benchmark::State& state) {
    LargeProject& p = Project();
    // No text or size changes between iterations, so this is the cost of a repeated layout.
    for (auto _ : state) p.w.ResizeForm();
}
BENCHMARK(BM_ResizeForm)->Unit(benchmark::kMillisecond);

// The layout that Project > Open ends with, on a project just read into a window just started:
// every column is measured for the first time.
void BM_FirstResizeFormAfterOpen(benchmark::State& state) {
    const int species = static_cast<int>(state.range(0));
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-layout-XXXXXX").string();
    const std::string folder =
        ::mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
    const std::string file = folder + "/large.qrl";
    {
        quarnel::bench::LargeProject p(species);
        quarnel::SaveProject(*p.f, file);
    }
    struct Opened {
        quarnel::bench::PermissiveSystem sys;
        quarnel::ProjectState g;
        quarnel::frmQuarnel w{sys, g};
    };
    std::unique_ptr<Opened> o;
    for (auto _ : state) {
        state.PauseTiming();
        o.reset();
        o = std::make_unique<Opened>();
        o->w.window.show();
        quarnel::OpenProject(o->w, file);
        state.ResumeTiming();
        o->w.ResizeForm();
    }
    if (o->sys.terminated() || o->g.gNumSpecies != species) state.SkipWithError("the project did not open");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FirstResizeFormAfterOpen)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A user dragging the window between two sizes: each resize lays everything out again.
void BM_UserResize(benchmark::State& state) {
    LargeProject& p = Project();
    p.w.window.setWindowState(plat::WindowState::Normal);
    bool wide = false;
    for (auto _ : state) {
        // Flipping the flag first makes each size differ from the one before: 20000 by 12000, then
        // 16000 by 10000, and so on.
        wide = !wide;
        p.w.window.userResize(wide ? 20000 : 16000, wide ? 12000 : 10000);
    }
    // The window is shared, so it is maximized again for whichever benchmark runs next.
    p.w.window.setWindowState(plat::WindowState::Maximized);
}
BENCHMARK(BM_UserResize)->Unit(benchmark::kMillisecond);

// Edits between layouts, at their worst: the only widest text of a column shrinks, so the next
// fitting measures that column again.
void BM_ResizeAfterShrinkingTheWidestText(benchmark::State& state) {
    LargeProject& p = Project();
    plat::Grid& species = p.w.flxCandidateSpecies;
    plat::Grid& detailed = p.w.HabitatHeterogeneityDetailedSummary;
    int i = 0;
    for (auto _ : state) {
        // Cycles through rows 1 to 1,000: i = 1 gives row 2, i = 999 gives row 1,000 and i = 1,000
        // comes back to row 1.
        const int s = 1 + ++i % kSpecies;
        state.PauseTiming();
        species.setText(s, 1, "A species name longer than any other in the list " + std::to_string(i));
        detailed.setText((s - 1) * kHabitats + 1, 0,
                         "A species name longer than any other " + std::to_string(i));
        // This untimed layout takes in the long names. Without it the columns would never have
        // been fitted to them, and the timed layout would have no shrinking to deal with.
        p.w.ResizeForm();
        state.ResumeTiming();
        // Puts back exactly the names the fill gave, so the shared project is unchanged after each
        // iteration. The two edits are timed together with the layout.
        species.setText(s, 1, Name("species", s));
        detailed.setText((s - 1) * kHabitats + 1, 0, Name("species", s));
        p.w.ResizeForm();
    }
}
BENCHMARK(BM_ResizeAfterShrinkingTheWidestText)->Unit(benchmark::kMillisecond);

}  // namespace
