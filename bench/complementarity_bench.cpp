// A whole selection run ("Select Tarvel", margin of error 0) on a large project: 2,000 species,
// 50 habitat types, 20 management zones and 30 human activities, every unit reachable by some
// species. Each species reaches only a few units, so the run takes many steps with long blocks.
// Target: one run under 200 ms; OverallComplementarity keeps one row per candidate per step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "platform/grid.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace {

constexpr int kSpecies = 2000, kHabitats = 50, kZones = 20, kActivities = 30;

// A fixed pseudo-random sequence, so that every run sees the same project.
class Random {
public:
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint64_t state_ = 20240601;
};

std::string Name(const char* what, int i) {
    return std::string(what) + " " + std::to_string(i);
}

std::string Number(double x) {
    return plat::formatNumber(plat::roundHalfEven(x, 3));
}

// Writes with the table's cell-change handler detached: the fill is set-up, not an edit.
template <class Write>
void quiet(plat::Grid& grid, Write&& write) {
    auto handler = std::move(grid.onCellChanged);
    grid.onCellChanged = nullptr;
    write(grid);
    grid.onCellChanged = std::move(handler);
}

struct LargeProject {
    // Every box answered at once: OK, No, and the default option "a" of the margin dialogue.
    plat::AnsweringDialogs dialogs;
    plat::MemoryClipboard clipboard;
    plat::System sys{dialogs, clipboard};
    quarnel::ProjectState state;
    quarnel::frmQuarnel w{sys, state};

    LargeProject() {
        w.window.show();
        state.gNumSpecies = kSpecies;
        state.gNumHabitatTypes = kHabitats;
        state.gNumJurisUnits = kZones;
        state.gNumLandUses = kActivities;
        Random random;

        auto list = [](plat::Grid& t, int n, const char* what) {
            quiet(t, [&](plat::Grid& g) {
                g.setRows(n + 1);
                for (int r = 1; r <= n; ++r) {
                    g.setText(r, 0, std::to_string(r));
                    g.setText(r, 1, Name(what, r));
                    if (g.cols() > 3) {
                        g.setText(r, 2, "1");
                        g.setText(r, 3, "2");  // urgency and probability, or area and required level
                    }
                }
            });
        };
        list(w.flxCandidateSpecies, kSpecies, "species");
        list(w.flxHabitatTypes, kHabitats, "habitat");
        list(w.flxJurisUnits, kZones, "zone");
        list(w.flxLandUses, kActivities, "activity");

        // Levels of use: a species reaches a unit (level 2 or 3) rarely, otherwise 0 or 1; species
        // u reaches unit u of every list, so that each unit is reachable.
        auto uses = [&](plat::Grid& t, int n, int reachOneIn) {
            quiet(t, [&](plat::Grid& g) {
                g.setRows(kSpecies * n + 1);
                for (int s = 1; s <= kSpecies; ++s) {
                    for (int u = 1; u <= n; ++u) {
                        const int r = (s - 1) * n + u;
                        if (u == 1) g.setText(r, 0, Name("species", s));
                        g.setText(r, 1, Name("unit", u));
                        const bool reaches = (s - 1) % n + 1 == u || random.below(reachOneIn) == 0;
                        g.setText(r, 2, std::to_string(reaches ? 2 + random.below(2) : random.below(2)));
                    }
                }
            });
        };
        uses(w.HabitatHeterogeneityDetailedSummary, kHabitats, 40);
        uses(w.ManagZonesHeterogeneityDetailedSummary, kZones, 30);

        // Threat factors and scores; most species are hardly affected, a few strongly.
        quiet(w.VulnerabilityBySpeciesSummary, [&](plat::Grid& g) {
            g.setRows(kSpecies * kActivities + 1);
            for (int s = 1; s <= kSpecies; ++s) {
                for (int t = 1; t <= kActivities; ++t) {
                    const int r = (s - 1) * kActivities + t;
                    if (t == 1) g.setText(r, 0, Name("species", s));
                    g.setText(r, 1, Name("activity", t));
                    g.setText(r, 2, "2");
                    g.setText(r, 3, "0.5");
                    const bool strong = random.below(25) == 0;
                    g.setText(r, 4, std::to_string(strong ? 3 : random.below(2)));
                    g.setText(r, 5, std::to_string(random.below(4)));
                    g.setText(r, 6, std::to_string(strong ? 4 : random.below(2)));
                }
            }
        });
        quiet(w.VulnerabilitySummary, [&](plat::Grid& g) {
            g.setCols(kActivities + 6);
            g.setRows(kSpecies + 4);
            for (int s = 1; s <= kSpecies; ++s) {
                g.setText(s, 0, Name("species", s));
                g.setText(s, 1, Number(random.below(1001) / 1000.0));
                for (int t = 1; t <= kActivities; ++t) {
                    const int r = (s - 1) * kActivities + t;
                    const plat::Grid& v = w.VulnerabilityBySpeciesSummary;
                    const double score = (2 + plat::toDouble(v.text(r, 5))) * plat::toDouble(v.text(r, 4)) *
                                         plat::toDouble(v.text(r, 6)) * 0.5;
                    g.setText(s, t + 2, Number(score));
                }
            }
        });

        // Normalised scores in species order, and their copy sorted by rank.
        quiet(w.NormalizedScores, [&](plat::Grid& g) {
            g.setRows(kSpecies + 1);
            for (int s = 1; s <= kSpecies; ++s) {
                double aggregate = 0;
                g.setText(s, 0, Name("species", s));
                for (int c = 3; c <= 7; ++c) {
                    const double score = random.below(1001) / 1000.0;
                    aggregate += score;
                    g.setText(s, c, Number(score));
                }
                g.setText(s, 2, Number(aggregate));
            }
        });
        quiet(w.SortedNormalizedScores, [&](plat::Grid& g) {
            g.setRows(kSpecies + 1);
            for (int s = 1; s <= kSpecies; ++s) {
                for (int c = 0; c <= 7; ++c) g.setText(s, c, w.NormalizedScores.text(s, c));
                g.setText(s, 8, std::to_string(s));
            }
            g.select(0, 2);
            g.sort(plat::SortMode::GenericDescending);
            for (int r = 1; r <= kSpecies; ++r) g.setText(r, 1, std::to_string(r));
        });

        state.gScoresCalculated = true;
        w.txtErrorMargin.setText("0");
        w.cmdComplement.setEnabled(true);
    }
};

void BM_SelectionRun(benchmark::State& state) {
    LargeProject p;
    for (auto _ : state) p.w.cmdComplement.userClick();

    const plat::Grid& overall = p.w.OverallComplementarity;
    int candidates = 0, blocks = 0;
    for (int r = 1; r < overall.rows(); ++r) {
        if (overall.text(r, 0).empty()) {
            ++blocks;
        } else {
            ++candidates;
        }
    }
    state.counters["steps"] = blocks;
    state.counters["candidate_rows"] = candidates;
    state.counters["suite"] = p.w.flxKTSuite.rows() - 1;
    state.counters["boxes_per_run"] =
        static_cast<double>(p.dialogs.boxes()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SelectionRun)->Unit(benchmark::kMillisecond);

}  // namespace
