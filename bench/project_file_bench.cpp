// Saving and opening a large project: 2,000 species, 50 habitat types, 20 management zones and
// 30 human activities, every rating filled. Target: each under 200 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "form/project_state.h"
#include "platform/file_writer.h"
#include "platform/headless.h"
#include "platform/text_file.h"
#include "tables/table_schemas.h"

namespace {

// Times opening, reading and saving one large generated project file. largeProjectFile builds the
// text in memory with line and digit, Setup writes it to disk and shows a headless window, and
// each benchmark then loops over a single operation. Setup is built before the timed loop starts,
// so generating and writing the file stays out of the figures. The save benchmark opens the file
// first, untimed, so that the window holds a project to write.
constexpr int kSpecies = 2000, kHabitats = 50, kZones = 20, kActivities = 30, kFunctions = 6;

// One line: the key, " = " and n values made by `value(i)`, i from 0.
template <class Value>
void line(std::string& text, const std::string& key, long n, Value value) {
    // The blank after the equals sign comes with the first value, so n = 0 would give the key, "
    // =" and the line end. Values are joined by commas without quoting, so a generator must not
    // return text that contains one.
    text += key + " =";
    for (long i = 0; i < n; ++i) {
        text += i == 0 ? " " : ",";
        text += value(i);
    }
    text += "\r\n";
}

// Repeatable filler from 0 to base - 1, for i of 0 or more. The i / 3 term shifts the pattern at
// every third index: with base 4, i = 2 gives 14 % 4 = 2 and i = 3 gives (21 + 1) % 4 = 2.
std::string digit(long i, int base) {
    return std::to_string((i * 7 + i / 3) % base);
}

std::string largeProjectFile() {
    std::string t = "Project Version = VERSION2\r\n";
    line(t, "Common Name", kSpecies, [](long i) { return "Species " + std::to_string(i + 1); });
    line(t, "Scientific Name", kSpecies, [](long i) { return "Genus species" + std::to_string(i + 1); });
    line(t, "Habitat Type", kHabitats, [](long i) { return "Habitat " + std::to_string(i + 1); });
    line(t, "Habitat Area", kHabitats, [](long i) { return std::to_string(10 + i) + ".5"; });
    line(t, "Habitat UseLevel", kHabitats, [](long i) { return digit(i, 4); });
    line(t, "Jurisdictional Unit", kZones, [](long i) { return "Zone " + std::to_string(i + 1); });
    line(t, "JU Area", kZones, [](long i) { return std::to_string(5 + i); });
    line(t, "MZone UseLevel", kZones, [](long i) { return digit(i, 4); });
    line(t, "Land Use", kActivities, [](long i) { return "Activity " + std::to_string(i + 1); });
    line(t, "Urgency", kActivities, [](long i) { return digit(i, 3); });
    line(t, "Probability of occurence", kActivities, [](long i) { return "0." + digit(i, 10); });
    t += "Home-range definition = continuous\r\n";
    line(t, "Functions", kFunctions,
         [](long i) { return quarnel::kDefaultFunctions[static_cast<std::size_t>(i)]; });
    // One flat run of 2,000 x 50 = 100,000 ratings. long{} makes the product a long, the type of
    // line's count and index.
    line(t, "HeteroHabitat Population", long{kSpecies} * kHabitats, [](long i) { return digit(i, 4); });
    line(t, "HeteroJU Individual", long{kSpecies} * kZones, [](long i) { return digit(i, 4); });
    line(t, "Area Dispersal", kSpecies, [](long i) { return i % 2 ? "Y" : "N"; });
    line(t, "Area Connectivity", kSpecies, [](long i) { return i % 3 ? "N" : "Y"; });
    line(t, "Home ranges", kSpecies, [](long i) { return std::to_string(i % 500) + ".25"; });
    line(t, "Landscape Occupied", kSpecies, [](long i) { return "0." + digit(i, 10); });
    line(t, "Conservation Status", kSpecies, [](long i) { return "0." + digit(i, 10); });
    // Three lines of 2,000 x 30 = 60,000 ratings each, the largest share of the file's values.
    for (const char* key : {"VulnerabilitybySpecies Severity", "VulnerabilitybySpecies Recovery",
                            "VulnerabilitybySpecies Proportion"}) {
        line(t, key, long{kSpecies} * kActivities, [](long i) { return digit(i, 4); });
    }
    for (int j = 1; j <= kFunctions; ++j)
        line(t, "Function" + std::to_string(j), kSpecies, [](long i) { return digit(i, 4); });
    for (int j = 1; j <= 5; ++j)
        line(t, "Socio-Econ" + std::to_string(j), kSpecies, [](long i) { return digit(i, 3); });
    for (int j = 1; j <= 5; ++j) {
        // Stays within 1 to 6, the numbers of the window's data quality choices: i = 5 gives 6 and
        // i = 6 starts again at 1.
        line(t, "Data Quality" + std::to_string(j), kSpecies,
             [](long i) { return std::to_string(1 + i % 6); });
    }
    return t;
}

// A window and a folder for the project file, shared by the runs of one benchmark.
struct Setup {
    // The window is constructed with references to sys and state, so both are declared before it
    // and outlive it on destruction.
    plat::HeadlessSystem sys;
    quarnel::ProjectState state;
    std::unique_ptr<quarnel::frmQuarnel> window;
    std::string folder, file;

    Setup() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
        file = folder + "/large.qrl";
        plat::replaceFile(file, largeProjectFile());
        window = std::make_unique<quarnel::frmQuarnel>(sys, state);
        window->window.show();
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_OpenLargeProject(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        // Only the first pass opens into a fresh window; later passes replace a project that is
        // already loaded.
        quarnel::OpenProject(*s.window, s.file);
        benchmark::DoNotOptimize(s.state.gNumSpecies);
    }
    if (s.state.gNumSpecies != kSpecies) state.SkipWithError("the project did not load");
}
BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond);

void BM_ReadAndCheckLargeProjectFile(benchmark::State& state) {
    Setup s;
    const quarnel::ReaderSettings settings = quarnel::readerSettingsOf(*s.window);
    // The parsed result is a temporary, so destroying it is part of each timed pass. The window's
    // tables are not passed in here.
    for (auto _ : state) benchmark::DoNotOptimize(quarnel::readProjectFile(s.file, settings));
}
BENCHMARK(BM_ReadAndCheckLargeProjectFile)->Unit(benchmark::kMillisecond);

void BM_SaveLargeProject(benchmark::State& state) {
    Setup s;
    quarnel::OpenProject(*s.window, s.file);
    const std::string target = s.folder + "/saved.qrl";
    for (auto _ : state) quarnel::SaveProject(*s.window, target);
    // Iterations times file size gives the bytes per second reported. The size is taken after the
    // loop because the target does not exist until the first save.
    state.SetBytesProcessed(static_cast<long>(state.iterations()) *
                            static_cast<long>(std::filesystem::file_size(target)));
}
BENCHMARK(BM_SaveLargeProject)->Unit(benchmark::kMillisecond);

}  // namespace
