// The project file parser: reads a file's text, checks it whole and stages the project it
// describes, without a window.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "files/project_writer.h"
#include "tables/project_facts.h"

namespace quarnel {

// Cells of a per-species table, addressed from 1 like the table. Only the rows and columns that
// received a value hold storage, so a file's size, not the counts it names, bounds the memory.
class StagedCells {
public:
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // New bounds; values inside both the old and the new bounds stay where they are.
    void reshape(int rows, int cols);
    void set(int r, int c, std::string value);
    const std::string& get(int r, int c) const;
    // Calls f(r, c, value) for every stored value that is not empty.
    template <class F>
    void forEach(F&& f) const {
        for (std::size_t r = 0; r < cells_.size(); ++r) {
            for (std::size_t c = 0; c < cells_[r].size(); ++c) {
                if (!cells_[r][c].empty()) f(static_cast<int>(r) + 1, static_cast<int>(c) + 1, cells_[r][c]);
            }
        }
    }

private:
    int rows_ = 0, cols_ = 0;
    std::vector<std::vector<std::string>> cells_;
};

// A value of the file that is not what its column holds (not a number, or a number outside its
// scale). It is loaded as it stands, and the user is told about it after opening.
struct DoubtfulValue {
    int line = 0;
    std::string key;           // as the program writes it, with its column number
    std::size_t position = 0;  // of the value in its line, from 1
    std::string value;         // as the file holds it
    std::string reason;        // "not a number", "outside 0 to 3", ...
};

// What an opened file leaves the user to check. Only the first kListedDoubtfulValues doubtful
// values are kept; all of them are counted. The message lists as many missing lines.
struct ReadNotes {
    std::vector<DoubtfulValue> doubtful;
    long long doubtfulCount = 0;
    // The lines a current file lacks (the program writes every one of them).
    std::vector<std::string> missingLines;
    // The number of the file's last line when it has no line end (a cut file), else 0.
    int lastLineWithoutEnd = 0;

    bool empty() const { return doubtfulCount == 0 && missingLines.empty() && lastLineWithoutEnd == 0; }
};
inline constexpr std::size_t kListedDoubtfulValues = 20;

// The text of the message shown after opening a file with such notes.
std::string describeReadNotes(const ReadNotes& notes);
// The doubtful values as such messages list them, a line each after a line break, and how many
// more there are when `count` passes the values listed.
std::string doubtfulValueLines(const std::vector<DoubtfulValue>& listed, long long count);

// What the new-project state offers the reader: the function list it restores and the sizes of
// the two fixed per-species lists.
struct ReaderSettings {
    std::vector<std::string> defaultFunctions;
    int socioEconItems = 5;
    int criteria = 5;
};

// A project as its file describes it, every value already in the current locale's form. The
// per-species stores have exactly one row per species; the vulnerability store keeps the shape of
// its block table, an empty list counting as one item (the template rows).
struct StagedProject {
    struct Species {
        std::string commonName, scientificName;
    };
    struct Unit {  // a habitat type or a management zone
        std::string name, area, level;
    };
    struct LandUse {
        std::string name, urgency, probability;
    };

    std::string version;  // empty for the older format
    bool olderFormat() const { return version.empty(); }

    std::vector<Species> species;
    std::vector<Unit> habitats, zones;
    std::vector<LandUse> landUses;

    bool functionsRead = false;          // otherwise the default functions stay
    std::vector<std::string> functions;  // the defaults until a "Functions" line is read

    bool homeRangeRead = false;  // a "Home-range definition" line was handled
    int homeRangeType = 0;       // a HomeRangeType; continuous unless the file says otherwise
    int homeRangeOption = -1;    // the option the line set, -1 none
    bool breakpointsRead = false;
    std::vector<std::string> breakpoints;

    // AreaSummary columns 1 to 4 and the conservation status, one entry per species.
    std::vector<std::array<std::string, 4>> area;
    std::vector<std::string> conservationStatus;
    StagedCells habitatUse, zoneUse;                    // species x unit
    StagedCells severity, recovery, proportion;         // species x activity, template shape kept
    StagedCells functionality, socioEcon, dataQuality;  // species x column

    ReadNotes notes;

    int numSpecies() const { return static_cast<int>(species.size()); }
    int numFunctions() const { return static_cast<int>(functions.size()); }
};

// A file whose lists or block tables pass the project's size limits (tables/project_facts.h) is
// refused.

// Reads project file text (its bytes as stored: Windows-1252, or UTF-8 with or without a
// byte-order mark) into a staged project. Values a column does not expect and lines a cut file
// lacks are loaded as they are and noted. Refuses a file that cannot be read at all (not a text
// file, a broken key, counts beyond the limits) with ProjectFileError naming `fileName`, the line
// and the reason.
StagedProject parseProjectBytes(std::string_view bytes, const std::string& fileName,
                                const ReaderSettings& settings);
// The same for a file on disk; a file that cannot be opened or read is refused too.
StagedProject readProjectFile(const std::string& fileName, const ReaderSettings& settings);

}  // namespace quarnel
