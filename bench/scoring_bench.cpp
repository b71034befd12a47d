// Scoring a large project: 2,000 species, 50 habitat types, 20 management zones, 30 human
// activities and 6 functions, the tables filled directly. Target: the two use totals, the threat
// scores and a scoring run together under 50 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "platform/headless.h"
#include "scoring/criterion_scores.h"

namespace {

// Times the use totals, the threat scores and the scoring run, together and apart, on one large
// project held in a headless window. LargeProject sets the counts, sizes the tables, fills the
// lists and then writes the ratings straight into the grids, with no project file involved.
// Project builds it on first use and hands the same window to every benchmark, so whatever one
// calculation leaves in the tables is there for the next. Each benchmark fetches the window before
// its timed loop, which keeps the building out of the figures.
constexpr int kSpecies = 2000, kHabitats = 50, kZones = 20, kActivities = 30, kFunctions = 6;

// A rating from 0 to 3 for any i of 0 or more: 7 gives "3" and 8 gives "0".
std::string Level(int i) {
    return std::to_string(i % 4);
}

// Row 0 is left for the headings, so n entries need n + 1 rows. Column 0 takes the entry's number,
// column 1 its name, and the columns after that a plain "1".
void fillList(plat::Grid& list, int n, const char* what) {
    list.setRows(n + 1);
    for (int r = 1; r <= n; ++r) {
        list.setText(r, 0, std::to_string(r));
        list.setText(r, 1, std::string(what) + " " + std::to_string(r));
        for (int c = 2; c < list.cols(); ++c) list.setText(r, c, "1");
    }
}

// rows counts data rows only and gains one for the headings, while cols is the full number of
// columns, name column included: 50 habitats need cols = 51.
void sizeRows(plat::Grid& table, int rows, int cols) {
    table.setRows(rows + 1);
    table.setCols(cols);
}

// A complete project: every value that scoring reads is present and in its scale.
struct LargeProject {
    plat::HeadlessSystem sys;
    quarnel::ProjectState g;
    std::unique_ptr<quarnel::frmQuarnel> f;

    LargeProject() {
        f = std::make_unique<quarnel::frmQuarnel>(sys, g);
        f->window.show();  // loads the window: tables, default lists and charts
        quarnel::frmQuarnel& w = *f;
        // These counts must agree with the rows sized and filled below, since nothing here derives
        // one from the other. Writing to g reaches the window because f was built on this same
        // state.
        g.gNumSpecies = kSpecies;
        g.gNumHabitatTypes = kHabitats;
        g.gNumJurisUnits = kZones;
        g.gNumLandUses = kActivities;
        g.gNumFunctions = kFunctions;
        w.mHomeRangeType = 1;

        sizeRows(w.HabitatHeterogeneitySummary, kSpecies, kHabitats + 1);
        sizeRows(w.ManagZonesHeterogeneitySummary, kSpecies, kZones + 1);
        // The detailed tables hold one row for each pair, here 2,000 x 50 = 100,000, instead of
        // one column for each habitat.
        sizeRows(w.HabitatHeterogeneityDetailedSummary, kSpecies * kHabitats, 3);
        sizeRows(w.ManagZonesHeterogeneityDetailedSummary, kSpecies * kZones, 3);
        sizeRows(w.AreaSummary, kSpecies, 5);
        sizeRows(w.VulnerabilitySummary, kSpecies, kActivities + 3);
        sizeRows(w.VulnerabilityBySpeciesSummary, kSpecies * kActivities, 7);
        sizeRows(w.FunctionalitySummary, kSpecies, kFunctions + 1);
        sizeRows(w.SocioEconSummary, kSpecies, 6);
        // Only the rows change; the score tables keep the columns that the window gave them.
        for (plat::Grid& table : w.flxScores) table.setRows(kSpecies + 1);
        for (plat::Grid& table : w.flxScoresSort) table.setRows(kSpecies + 1);
        sizeRows(w.VulnerabilityByThreatSummary, kSpecies * kActivities, 5);
        sizeRows(w.DataQualitySummary, kSpecies, 6);
        sizeRows(w.flxHabitatHetero, kHabitats, 2);
        sizeRows(w.flxJurisUnitHetero, kZones, 2);
        sizeRows(w.flxLandUsesVulnerability, kActivities, 4);
        sizeRows(w.flxFunctionality, kFunctions, 2);

        // The lists last: their names are copied into the tables sized above.
        fillList(w.flxCandidateSpecies, kSpecies, "Species");
        fillList(w.flxHabitatTypes, kHabitats, "Habitat");
        fillList(w.flxJurisUnits, kZones, "Zone");
        fillList(w.flxLandUses, kActivities, "Activity");
        fillList(w.flxFunctions, kFunctions, "Function");

        for (int s = 1; s <= kSpecies; ++s) {
            // Must be spelled as fillList spells it, so that a species has the same name in its
            // list and in every table below.
            const std::string name = "Species " + std::to_string(s);
            for (plat::Grid* t :
                 {&w.HabitatHeterogeneitySummary, &w.ManagZonesHeterogeneitySummary, &w.AreaSummary,
                  &w.VulnerabilitySummary, &w.FunctionalitySummary, &w.SocioEconSummary, &w.NormalizedScores,
                  &w.OriginalScores, &w.SortedNormalizedScores, &w.SortedOriginalScores}) {
                t->setText(s, 0, name);
            }
            for (int h = 1; h <= kHabitats; ++h) {
                w.HabitatHeterogeneitySummary.setText(s, h, Level(s + h));
                // Pairs run species by species: species 3 with habitat 7 is row 2 x 50 + 7 = 107.
                // The same rating goes into both tables, so the summary and the detail agree.
                w.HabitatHeterogeneityDetailedSummary.setText((s - 1) * kHabitats + h, 2, Level(s + h));
            }
            for (int z = 1; z <= kZones; ++z) {
                w.ManagZonesHeterogeneitySummary.setText(s, z, Level(s * 3 + z));
                w.ManagZonesHeterogeneityDetailedSummary.setText((s - 1) * kZones + z, 2, Level(s * 3 + z));
            }
            w.AreaSummary.setText(s, 1, s % 2 ? "Y" : "N");
            w.AreaSummary.setText(s, 2, s % 3 ? "N" : "Y");
            // s % 6 runs from 0 to 5, so the label array needs at least six entries.
            w.AreaSummary.setText(s, 3, g.gDefaultBinLabels[static_cast<std::size_t>(s % 6)]);
            // Runs from 0.1 to 0.9 and is never zero, unlike the column written next, where s = 10
            // gives "0.0".
            w.AreaSummary.setText(s, 4, "0." + std::to_string(s % 9 + 1));
            w.VulnerabilitySummary.setText(s, 1, "0." + std::to_string(s % 10));
            for (int t = 1; t <= kActivities; ++t) {
                // One row for each species and activity: species 2 with activity 1 is row 31.
                const int r = (s - 1) * kActivities + t;
                w.VulnerabilityBySpeciesSummary.setText(r, 2, Level(t));
                w.VulnerabilityBySpeciesSummary.setText(r, 3, "0.5");
                w.VulnerabilityBySpeciesSummary.setText(r, 4, Level(s + t));
                // The product makes this rating 0 whenever s or t is a multiple of 4; s = 3 with t
                // = 5 gives 15 % 4 = 3.
                w.VulnerabilityBySpeciesSummary.setText(r, 5, Level(s * t));
                // This column runs from 0 to 4, one step wider than Level: s = 2 with t = 1 gives
                // 4.
                w.VulnerabilityBySpeciesSummary.setText(r, 6, std::to_string((s + 2 * t) % 5));
            }
            for (int c = 1; c <= kFunctions; ++c) w.FunctionalitySummary.setText(s, c, Level(s + c));
            for (int c = 1; c <= 5; ++c) w.SocioEconSummary.setText(s, c, std::to_string((s + c) % 3));
        }
    }
};

// The static is constructed on the first call and lives until the program exits, so a benchmark
// run alone through a filter still finds a filled project.
LargeProject& Project() {
    static LargeProject project;
    return project;
}

void BM_UseTotalsThreatScoresAndScoringRun(benchmark::State& state) {
    quarnel::frmQuarnel& f = *Project().f;
    for (auto _ : state) {
        quarnel::CalculateHabitatUse(f);
        quarnel::CalculateJurisUnitUse(f);
        quarnel::CalculateVunerabilityScores(f);
        quarnel::CalculateScores(f);
    }
    // Checked once after the loop, so that a run which stopped early is reported as an error and
    // not as a fast time.
    if (!f.g.gScoresCalculated) state.SkipWithError("the scoring run did not complete");
}
BENCHMARK(BM_UseTotalsThreatScoresAndScoringRun)->Unit(benchmark::kMillisecond);

void BM_UseTotals(benchmark::State& state) {
    quarnel::frmQuarnel& f = *Project().f;
    for (auto _ : state) {
        quarnel::CalculateHabitatUse(f);
        quarnel::CalculateJurisUnitUse(f);
    }
}
BENCHMARK(BM_UseTotals)->Unit(benchmark::kMillisecond);

void BM_ThreatScores(benchmark::State& state) {
    quarnel::frmQuarnel& f = *Project().f;
    for (auto _ : state) quarnel::CalculateVunerabilityScores(f);
}
BENCHMARK(BM_ThreatScores)->Unit(benchmark::kMillisecond);

void BM_ScoringRun(benchmark::State& state) {
    quarnel::frmQuarnel& f = *Project().f;
    // Done once outside the timing, so that the threat scores are in place even when this is the
    // only benchmark run.
    quarnel::CalculateVunerabilityScores(f);
    for (auto _ : state) quarnel::CalculateScores(f);
}
BENCHMARK(BM_ScoringRun)->Unit(benchmark::kMillisecond);

}  // namespace
