// Runs the reader's fuzz target over the golden project files and a fixed set of damaged copies,
// so that every test build exercises it without a fuzzing engine.
//   quarnel_project_reader_smoke FOLDER_OF_GOLDEN_FILES
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The target and its counter are declared again here, so both lines must match the definitions in
// project_reader_fuzz.cpp. The target returns 0 for refused, skipped and loaded input alike and
// aborts the process on a failure, so its result tells nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern long gProjectReaderFuzzLoads;

namespace {

// The size travels beside the pointer, so zero bytes inside the input reach the reader instead of
// ending it.
void run(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Each piece keeps its own "\r\n", so joined(linesOf(text)) gives back the same bytes. A lone '\r'
// or '\n' does not split: "a\nb\r\nc" gives "a\nb\r\n" and "c". Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        end = end == std::string::npos ? text.size() : end + 2;
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

// The damaged copies of one file: cut short, a byte replaced, lines dropped, doubled or swapped,
// commas and marks added, and random edits from a fixed seed.
int mutate(const std::string& golden, std::mt19937& random) {
    int runs = 0;
    auto feed = [&](const std::string& bytes) {
        run(bytes);
        ++runs;
    };
    feed(golden);

    // Spreads about 97 positions over a file of any size: 1000 bytes give a step of 10 and 100
    // cuts. The minimum of 1 keeps both loops moving on files shorter than 97 bytes.
    const std::size_t step = std::max<std::size_t>(1, golden.size() / 97);
    for (std::size_t cut = 0; cut < golden.size(); cut += step) feed(golden.substr(0, cut));

    const char replacements[] = {',', '=', '\r', '\n', '0',  '9',    '1',    '2', '-',
                                 '.', 'x', ' ',  ';',  '\t', '\xEF', '\xC9', '\0'};
    for (std::size_t at = 0; at < golden.size(); at += step) {
        for (char c : replacements) {
            std::string copy = golden;
            copy[at] = c;
            feed(copy);
        }
    }

    const std::vector<std::string> lines = linesOf(golden);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> dropped = lines, doubled = lines, swapped = lines;
        dropped.erase(dropped.begin() + static_cast<long>(i));
        doubled.insert(doubled.begin() + static_cast<long>(i), lines[i]);
        // The last line has no successor, so its swapped copy equals the golden text.
        if (i + 1 < lines.size()) std::swap(swapped[i], swapped[i + 1]);
        feed(joined(dropped));
        feed(joined(doubled));
        feed(joined(swapped));
        std::vector<std::string> comma = lines;
        // The separator is three characters long, so eq + 3 is where the value starts: "a = b"
        // becomes "a = ,b". A line without it is fed unchanged.
        const std::size_t eq = comma[i].find(" = ");
        if (eq != std::string::npos) comma[i] = comma[i].substr(0, eq + 3) + ',' + comma[i].substr(eq + 3);
        feed(joined(comma));
    }
    std::string marked = "\xEF\xBB\xBF";
    marked.append(golden);
    feed(marked);

    std::uniform_int_distribution<int> byte(0, 255);
    for (int k = 0; k < 300; ++k) {
        std::string copy = golden;
        // The number of edits repeats every 4 rounds and their kind every 3, so the 300 rounds
        // meet each of the 12 pairs 25 times.
        const int edits = 1 + k % 4;
        for (int e = 0; e < edits && !copy.empty(); ++e) {
            // Built anew for each edit because inserting and erasing change the length. The loop's
            // empty check protects the subtraction, which would wrap round at size 0.
            std::uniform_int_distribution<std::size_t> pos(0, copy.size() - 1);
            const std::size_t at = pos(random);
            switch (k % 3) {
                case 0:
                    copy[at] = static_cast<char>(byte(random));
                    break;
                case 1:
                    // The literal holds exactly 8 characters, so the remainder picks one of them
                    // and never the closing zero.
                    copy.insert(at, 1, ",=\r\n0123"[byte(random) % 8]);
                    break;
                default:
                    copy.erase(at, 1 + static_cast<std::size_t>(byte(random) % 8));
                    break;
            }
        }
        feed(copy);
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER_OF_GOLDEN_FILES\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.path().extension() == ".qrl") files.push_back(entry.path());
    }
    // The directory's order is unspecified, and one random generator runs on from file to file, so
    // without sorting a file could get other edits on the next run.
    std::sort(files.begin(), files.end());
    // A folder without project files counts as a failure; otherwise a wrong path would pass with
    // nothing tested.
    if (files.empty()) {
        std::fprintf(stderr, "no project files in %s\n", argv[1]);
        return 1;
    }
    std::mt19937 random(20240601);
    int runs = 0;
    for (const auto& file : files) {
        // Binary mode keeps "\r\n" and every other byte as stored, which linesOf depends on.
        std::ifstream in(file, std::ios::binary);
        const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        runs += mutate(golden, random);
    }
    std::printf("%d inputs from %zu files read without a crash, %ld of them accepted and loaded\n", runs,
                files.size(), gProjectReaderFuzzLoads);
    return 0;
}
