// Import of mutated files: whatever a file holds, the program goes on and the lists stay sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "entry/entry_tables.h"
#include "files/exchange_fixture.h"
#include "platform/text_file.h"

namespace quarnel::testing {
namespace {

struct Seed {
    std::int32_t list;
    std::string text;
};

const std::vector<Seed> kSeeds = {
    {kImportSpecies,
     "No.\tCommon Name\tScientific Name\r\n1\tRed fox\tVulpes vulpes\r\n2\t\"Otter, river\"\tLutra\r\n"},
    {kImportHabitatTypes,
     "No.\tHabitat Name\tArea\tLevel of Use\r\n1\tForest\t120.5\t2\r\n2\tLake\t30\t1\r\nMoor\t7\n"},
    {kImportJurisUnits, "North\t40\t3\nSouth\t1e3\t0\n3\tEast\t2.5\t1\n"},
    {kImportLandUses, "1\tLogging\t3\t1\r\nRoads\t2\t0.5\r\n\"Fire\r\nwild\"\t1\t0.25\r\n"},
    {kImportBins, "1\t0\r\n2\t5\r\n3\t25\r\n"},
    {kImportFunctions,
     "\xEF\xBB\xBF"
     "Seed dispersal\r\nGrazing\r\nPollination\r\n"},
};

// Bytes that mean something to the reader, and some that do not.
constexpr char kInterestingBytes[] = "\t\r\n\",;0123456789.-+eE \0\xFF\xFE\xEF\xBB\xBF\xC3";
const std::string kInteresting(kInterestingBytes, sizeof kInterestingBytes - 1);

std::string mutate(std::string text, std::mt19937& rng) {
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const int steps = 1 + static_cast<int>(pick(6));
    for (int i = 0; i < steps; ++i) {
        const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
        switch (pick(7)) {
            case 0:  // overwrite a byte
                if (at < text.size()) text[at] = kInteresting[pick(kInteresting.size())];
                break;
            case 1:  // insert a byte
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(at),
                            kInteresting[pick(kInteresting.size())]);
                break;
            case 2:  // any byte at all
                if (at < text.size()) text[at] = static_cast<char>(pick(256));
                break;
            case 3:  // delete a run
                if (at < text.size()) text.erase(at, 1 + pick(8));
                break;
            case 4: {  // repeat a run
                if (at < text.size()) {
                    const std::string run = text.substr(at, 1 + pick(40));
                    text.insert(at, run);
                }
                break;
            }
            case 5:  // cut the file short
                text.resize(at);
                break;
            default:  // a byte-order mark in front
                text.insert(0, pick(2) ? "\xFF\xFE" : "\xFE\xFF");
                break;
        }
    }
    return text;
}

class ImportFuzz : public ExchangeTest {
protected:
    // A fresh project for the next file, so that each file meets an empty list.
    void reset() {
        f.reset();
        g = ProjectState{};
        f = std::make_unique<frmQuarnel>(sys, g);
        f->window.show();
    }

    // Every cell a number column holds is a number in its range or empty; no text carries a
    // separator of the project file.
    void expectSoundList(std::int32_t list, int iteration) {
        plat::Grid& grid = list == kImportSpecies        ? f->flxCandidateSpecies
                           : list == kImportHabitatTypes ? f->flxHabitatTypes
                           : list == kImportJurisUnits   ? f->flxJurisUnits
                           : list == kImportLandUses     ? f->flxLandUses
                           : list == kImportBins         ? f->flxBins
                                                         : f->flxFunctions;
        for (int r = 1; r < grid.rows(); ++r) {
            EXPECT_EQ(grid.text(r, 0), std::to_string(r)) << "iteration " << iteration;
            for (int c = 1; c < grid.cols(); ++c) {
                const std::string& text = grid.text(r, c);
                const bool numeric =
                    (list == kImportHabitatTypes || list == kImportJurisUnits || list == kImportLandUses) &&
                    c >= 2;
                if (numeric) {
                    EXPECT_TRUE(text.empty() || readNumber(text).has_value())
                        << "iteration " << iteration << " row " << r << " col " << c << " \"" << text << "\"";
                } else if (list != kImportBins || !readNumber(text)) {
                    EXPECT_EQ(text.find_first_of(",\r\n\t"), std::string::npos)
                        << "iteration " << iteration << " row " << r << " col " << c;
                }
            }
        }
    }
};

TEST_F(ImportFuzz, MutatedFilesNeverEndTheProgram) {
    std::mt19937 rng(20240611);
    // QUARNEL_FUZZ_ITERATIONS runs a longer search by hand.
    const char* wanted = std::getenv("QUARNEL_FUZZ_ITERATIONS");
    const int iterations = wanted ? std::atoi(wanted) : 1800;
    for (int i = 0; i < iterations; ++i) {
        const Seed& seed = kSeeds[static_cast<std::size_t>(i) % kSeeds.size()];
        reset();
        showListOf(seed.list);
        const bool header = (rng() & 1) != 0;
        const std::string bytes = mutate(seed.text, rng);
        const std::string file = writeFile("fuzz.txt", bytes);
        // A NUL character makes it no text file: refused whole.
        const bool binary = plat::decodeTextFile(bytes).find('\0') != std::string::npos;
        dialogs().expectFile(file);
        dialogs().expectQuestion("Header Data", "", header);
        if (binary) {
            dialogs().expectMessage("File error");
        } else {
            expectImportSummary();
        }
        Click(f->mnuImportData);
        if (binary) {
            ASSERT_EQ(f->flxCandidateSpecies.rows() + f->flxHabitatTypes.rows() + f->flxJurisUnits.rows() +
                          f->flxLandUses.rows() + f->flxBins.rows(),
                      5)
                << "iteration " << i << ": a file that is not text added rows";
        }

        ASSERT_FALSE(sys.terminated()) << "iteration " << i << ": " << sys.fatalDescription();
        ASSERT_TRUE(sys.dialogs.failures().empty())
            << "iteration " << i << ": " << sys.dialogs.failures().front();
        expectSoundList(seed.list, i);
    }
}

}  // namespace
}  // namespace quarnel::testing
