// Fuzz target of the import: the bytes are imported as a tab-separated file into each of the six
// entry lists in turn, through the Data menu's import procedure. Whatever the bytes, the program
// must go on, every list must stay numbered and as long as its count, and the project the imports
// leave must save, read back and save again to the same bytes.
//
// Built with QUARNEL_IMPORT_FUZZ_SMOKE it is instead a program that feeds the files of a folder and
// damaged copies of them to the target, so that every test build runs it without a fuzzing engine:
//   quarnel_import_smoke FOLDER
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/main_window.h"
#include "files/data_exchange.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "form/project_state.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "platform/services.h"
#include "platform/text_file.h"

namespace {

// One window for the whole run, and the file each input is written to.
struct Harness {
    plat::AnsweringDialogs dialogs;
    plat::MemoryClipboard clipboard;
    plat::System system{dialogs, clipboard};
    quarnel::ProjectState state;
    quarnel::frmQuarnel window{system, state};
    std::string file = (std::filesystem::temp_directory_path() /
                        ("quarnel-import-fuzz-" + std::to_string(::getpid()) + ".txt"))
                           .string();
    Harness() {
        // Every box is answered at once: OK, Yes, "1"; the file dialog is never asked for.
        dialogs.yes = true;
        dialogs.inputText = "1";
        window.window.show();
    }
    ~Harness() { std::remove(file.c_str()); }
};

Harness& harness() {
    static Harness h;
    return h;
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "import fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Imports of many lines grow the block tables with the product of two lists; a few dozen lines
// find the same faults many times faster.
bool smallEnough(std::string_view bytes) {
    return std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r') <= 120;
}

void checkList(const plat::Grid& list, int count, const char* name) {
    if (list.rows() != count + 1) {
        fail("a list and its count disagree", std::string(name) + ": " + std::to_string(list.rows() - 1) +
                                                  " rows, count " + std::to_string(count));
    }
    for (int r = 1; r < list.rows(); ++r) {
        if (list.text(r, 0) != std::to_string(r)) {
            fail("a list is not numbered in order",
                 std::string(name) + " row " + std::to_string(r) + ": \"" + list.text(r, 0) + "\"");
        }
    }
}

// The reader trims the blanks around a line's values, so a first value that begins with blanks
// comes back without them; that one change is allowed on the first reading.
std::string withoutLeadingValueBlanks(std::string text) {
    for (std::size_t at = text.find(" = "); at != std::string::npos; at = text.find(" = ", at + 3)) {
        std::size_t end = at + 3;
        while (end < text.size() && text[end] == ' ') ++end;
        text.erase(at + 3, end - (at + 3));
    }
    return text;
}

// A list of one entry whose name is blank saves as the key alone, which reads back as an empty
// list: a known loss of the file format, left out of the comparison (the file must still be
// accepted and then save the same).
bool lonelyBlankName(const quarnel::frmQuarnel& w) {
    const std::pair<const plat::Grid*, int> lists[] = {{&w.flxCandidateSpecies, w.g.gNumSpecies},
                                                       {&w.flxHabitatTypes, w.g.gNumHabitatTypes},
                                                       {&w.flxJurisUnits, w.g.gNumJurisUnits},
                                                       {&w.flxLandUses, w.g.gNumLandUses}};
    for (const auto& [list, count] : lists) {
        if (count == 1 && plat::trimBlanks(quarnel::projectfile::textToFile(list->text(1, 1))).empty())
            return true;
    }
    return false;
}

// The project text as Save writes it, read back into the window in its new-project state.
std::string reloadAndWrite(quarnel::frmQuarnel& w, const std::string& written) {
    std::optional<quarnel::StagedProject> project;
    try {
        project = quarnel::parseProjectBytes(written, "import-fuzz.qrl", quarnel::readerSettingsOf(w));
    } catch (const quarnel::ProjectFileError& e) {
        fail("a project saved after an import was refused", std::string(e.what()) + "\n" + written);
    }
    try {
        w.InitializeProject();
        quarnel::applyStagedProject(w, *project);
        return plat::textFileBytes(quarnel::buildProjectText(w));
    } catch (const plat::AppError& e) {
        fail("a project saved after an import failed to load", e.description + "\n" + written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!smallEnough(bytes)) return 0;
    Harness& h = harness();
    quarnel::frmQuarnel& w = h.window;
    quarnel::ProjectState& g = h.state;
    {
        std::ofstream out(h.file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    h.system.dispatch([&] {
        w.InitializeProject();
        // Breakpoints are kept, and saved, only for user-defined bins.
        w.optHomeRangeType[2].setValue(true);
    });
    for (std::int32_t list = quarnel::kImportSpecies; list <= quarnel::kImportFunctions; ++list) {
        const bool header = ((size >> list) & 1) != 0;
        h.system.dispatch([&] { quarnel::ImportData(w, list, h.file, header); });
        if (h.system.terminated()) {
            fail("the program ended during an import",
                 "list " + std::to_string(list) + "\n" + h.system.fatalDescription());
        }
    }
    checkList(w.flxCandidateSpecies, g.gNumSpecies, "species");
    checkList(w.flxHabitatTypes, g.gNumHabitatTypes, "habitat types");
    checkList(w.flxJurisUnits, g.gNumJurisUnits, "management zones");
    checkList(w.flxLandUses, g.gNumLandUses, "human activities");
    checkList(w.flxBins, g.gNumBins, "breakpoints");
    checkList(w.flxFunctions, g.gNumFunctions, "functions");

    std::string written;
    try {
        written = plat::textFileBytes(quarnel::buildProjectText(w));
    } catch (const plat::AppError& e) {
        fail("the project could not be written after an import", e.description);
    }
    const bool lossy = lonelyBlankName(w);
    const std::string once = reloadAndWrite(w, written);
    if (!lossy && withoutLeadingValueBlanks(once) != withoutLeadingValueBlanks(written)) {
        fail("an imported project did not read back as it was saved", written + "\n----\n" + once);
    }
    const std::string twice = reloadAndWrite(w, once);
    if (twice != once) fail("a reopened project did not save the same", once + "\n----\n" + twice);
    return 0;
}

#ifdef QUARNEL_IMPORT_FUZZ_SMOKE

#include <iterator>
#include <random>
#include <vector>

namespace {

void run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The damaged copies of one file: cut short, bytes replaced by ones the import reads specially,
// and random edits from a fixed seed.
int feedCopies(const std::string& seed, std::mt19937& random) {
    static const char kBytes[] = {'\t', '\r', '\n', '"', ',',    '0',    '9',
                                  '-',  '.',  'e',  ' ', '\xEF', '\xFF', '\0'};
    int runs = 0;
    auto feed = [&](const std::string& bytes) {
        run(bytes);
        ++runs;
    };
    feed(seed);
    const std::size_t step = std::max<std::size_t>(1, seed.size() / 24);
    for (std::size_t cut = 0; cut < seed.size(); cut += step) feed(seed.substr(0, cut));
    for (std::size_t at = 0; at < seed.size(); at += step) {
        for (char c : kBytes) {
            std::string copy = seed;
            copy[at] = c;
            feed(copy);
        }
    }
    std::uniform_int_distribution<int> byte(0, 255);
    for (int k = 0; k < 100 && !seed.empty(); ++k) {
        std::string copy = seed;
        for (int e = 0; e <= k % 4 && !copy.empty(); ++e) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, copy.size() - 1)(random);
            if (k % 2 == 0) {
                copy[at] = static_cast<char>(byte(random));
            } else {
                copy.insert(at, 1, kBytes[static_cast<std::size_t>(byte(random)) % sizeof kBytes]);
            }
        }
        feed(copy);
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no files in %s\n", argv[1]);
        return 1;
    }
    std::mt19937 random(20261219);
    int runs = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        runs += feedCopies(seed, random);
    }
    std::printf("%d inputs from %zu files imported into every list without a failure\n", runs, files.size());
    return 0;
}

#endif
