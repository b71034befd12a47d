// Upkeep of the entry lists on a large project: 50 habitat types, 20 management zones and 30 human
// activities, with 1,000 or 2,000 species, built through the list panels as a person builds it.
// Targets, in the core: adding 1,000 species to 1,000 in one Update press, adding one habitat type to
// 2,000 species and removing species 1 of 2,000 each under 100 ms; typing one species name into a
// 2,000-species project under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "large_project.h"

namespace {

// The shared builder, without ratings: the upkeep measured here does not read them.
struct Project : quarnel::bench::LargeProject {
    explicit Project(int species) : LargeProject(species, quarnel::bench::Ratings::None) {}
};

// A new project for the next iteration, built (and the old one destroyed) outside the timing.
void fresh(benchmark::State& state, std::unique_ptr<Project>& p, int species) {
    state.PauseTiming();
    p.reset();
    p = std::make_unique<Project>(species);
    state.ResumeTiming();
}

void BM_AddThousandSpeciesToThousand(benchmark::State& state) {
    std::unique_ptr<Project> p;
    for (auto _ : state) {
        fresh(state, p, 1000);
        Project::press(p->f->txtTotalSpecies, p->f->cmdUpdateSpecies, 1000);
        benchmark::DoNotOptimize(p->f->VulnerabilityByThreatSummary.rows());
    }
}
BENCHMARK(BM_AddThousandSpeciesToThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AddOneHabitatTypeToTwoThousandSpecies(benchmark::State& state) {
    std::unique_ptr<Project> p;
    for (auto _ : state) {
        fresh(state, p, 2000);
        Project::press(p->f->txtTotalHabitatTypes, p->f->cmdUpdateHabitatTypes, 1);
        benchmark::DoNotOptimize(p->f->HabitatHeterogeneityDetailedSummary.rows());
    }
}
BENCHMARK(BM_AddOneHabitatTypeToTwoThousandSpecies)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RemoveFirstOfTwoThousandSpecies(benchmark::State& state) {
    std::unique_ptr<Project> p;
    for (auto _ : state) {
        fresh(state, p, 2000);
        Project::press(p->f->txtRemoveSpeciesIndex, p->f->cmdRemoveSpecies, 1);
        benchmark::DoNotOptimize(p->f->VulnerabilityByThreatSummary.rows());
    }
}
BENCHMARK(BM_RemoveFirstOfTwoThousandSpecies)->Unit(benchmark::kMillisecond)->Iterations(5);

// Not a target: one pass over the block tables where the row-by-row form is quadratic.
void BM_RemoveFirstHabitatTypeOfTwoThousandSpecies(benchmark::State& state) {
    std::unique_ptr<Project> p;
    for (auto _ : state) {
        fresh(state, p, 2000);
        Project::press(p->f->txtRemoveHabitatIndex, p->f->cmdRemoveHabitatType, 1);
        benchmark::DoNotOptimize(p->f->HabitatHeterogeneityDetailedSummary.rows());
    }
}
BENCHMARK(BM_RemoveFirstHabitatTypeOfTwoThousandSpecies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypeSpeciesNameIntoTwoThousandSpecies(benchmark::State& state) {
    Project p(2000);
    plat::Grid& list = p.f->flxCandidateSpecies;
    int k = 0;
    for (auto _ : state) {
        const std::string name = "Renamed species " + std::to_string(k++);
        // The first key replaces the old name, as typing over a cell does.
        list.userBeginEdit(1000, 1, 'R');
        for (char c : name.substr(1)) list.userKey(static_cast<unsigned char>(c));
        list.userCommitEdit();
    }
    benchmark::DoNotOptimize(p.f->VulnerabilityByThreatSummary.text(1000, 1));
}
BENCHMARK(BM_TypeSpeciesNameIntoTwoThousandSpecies)->Unit(benchmark::kMillisecond);

// Not a target: one press of a move button, every species value following the moved species.
void BM_MoveSpeciesInTwoThousandSpecies(benchmark::State& state) {
    Project p(2000);
    plat::Grid& list = p.f->flxCandidateSpecies;
    list.select(1000, 1);
    int button = 0;
    for (auto _ : state) {
        p.f->cmdSpeciesMove[static_cast<std::size_t>(button)].userClick();
        button = 1 - button;
    }
}
BENCHMARK(BM_MoveSpeciesInTwoThousandSpecies)->Unit(benchmark::kMillisecond);

}  // namespace
