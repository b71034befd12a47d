/*
 * Saves the table of the current page as tab-separated text and appends rows from such a text file
 * to an entry list. MenuSelectionDataGrid gets the table from GetCurrentGrid, runs the file
 * dialog, then hands over to exportLines and writeExportFile or to ImportData. An import opens an
 * ImportFile, turns away NUL characters, counts the records to check the growth, and reads them
 * through readRecords and rowCells into memory. Not until then does appendRows touch the project.
 * An ImportSummary gathers along the way what the closing message reports. An empty line ends the
 * records, and counting and reading must agree on that.
 */
#include "files/data_exchange.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "common/error_report.h"
#include "common/general_utilities.h"
#include "entry/function_list.h"
#include "entry/list_growth.h"
#include "entry/project_change.h"
#include "files/project_parser.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/file_writer.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

constexpr const char* kGridError = "Grid error";
constexpr const char* kInvalidValue = "Invalid value";
constexpr const char* kChooseTitle = "Select data grid to save";
const std::string kLineBreak = "\r\n";

// ---- Table choice -------------------------------------------------------------------------------

// The answer to the two-table question: 1 or 2; anything else is announced and taken as 1.
int askTableChoice(MainWindowForm& f, const std::string& prompt, const std::string& invalidText) {
    // Blanks around the answer are ignored, so " 2 " counts as 2. An empty answer is neither
    // choice, so it also brings up the invalid-value message and yields 1.
    const std::string answer = plat::trimBlanks(f.sys.dialogs().inputBox(prompt, kChooseTitle, "1"));
    if (answer == "1") return 1;
    if (answer == "2") return 2;
    f.sys.dialogs().msgBox(invalidText, plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, kInvalidValue);
    return 1;
}

}  // namespace

// Returns null when the current page has no table for the command. The out parameters are set by
// pick alone, so on null they keep the caller's values. The summary, score and complementarity
// pages serve exports only and give kImportNone; some of them ask the user a question, so a call
// can open a dialog and should be made once per command.
plat::Grid* GetCurrentGrid(MainWindowForm& f, std::int32_t& importNumber, std::string& fileName,
                           std::string& command, std::int32_t& headerKind) {
    const bool exporting = command == "Export";
    const auto pick = [&](plat::Grid& grid, std::int32_t number, const char* name, std::int32_t kind) {
        importNumber = number;
        fileName = name;
        headerKind = kind;
        return &grid;
    };

    switch (f.mCurrentMainTab) {
        case MainPage::CandidateSpecies:
            return pick(f.flxCandidateSpecies, kImportSpecies, "CandidateSpeciesData", kHeaderPlain);
        case MainPage::ParameterSpecifications:
            switch (f.mCurrentLandCharOption) {
                case LandCharOption::HabitatTypes:
                    return pick(f.flxHabitatTypes, kImportHabitatTypes, "HabitatData", kHeaderPlain);
                case LandCharOption::ManagementZones:
                    return pick(f.flxJurisUnits, kImportJurisUnits, "ManagZonesData", kHeaderPlain);
                case LandCharOption::HumanActivities:
                    return pick(f.flxLandUses, kImportLandUses, "HumanActivityData", kHeaderPlain);
                case LandCharOption::HomeRangeDefinition:
                    // The breakpoint list counts as the current table only while the home range is
                    // defined by the user's own bins.
                    if (f.mHomeRangeType != HomeRangeType::UserDefinedBins) return nullptr;
                    return pick(f.flxBins, kImportBins, "BinData", kHeaderPlain);
                case LandCharOption::Functions:
                    return pick(f.flxFunctions, kImportFunctions, "FunctionData", kHeaderPlain);
                default:
                    return nullptr;
            }
        case MainPage::SummaryTables: {
            // Leaving here for an import keeps the table question below from appearing when no
            // table could be used anyway.
            if (!exporting) return nullptr;
            const int sub = f.mCurrentSummaryTab;
            if (sub == SummaryPage::Heterogeneity || sub == SummaryPage::HeterogeneityBySpecies) {
                const int answer =
                    askTableChoice(f,
                                   "Enter:" + kLineBreak + "1 to save the habitat heterogeneity data " +
                                       kLineBreak + "2 to save the management zone heterogeneity data.",
                                   "The value entered was invalid. The habitat heterogeneity data will be "
                                   "saved by default.");
                if (sub == SummaryPage::Heterogeneity) {
                    return answer == 1 ? pick(f.HabitatHeterogeneitySummary, kImportNone,
                                              "HabitatHeterogeneitySummary", kHeaderHabitatNames)
                                       : pick(f.ManagZonesHeterogeneitySummary, kImportNone,
                                              "ManagZonesHeterogeneitySummary", kHeaderJurisUnitNames);
                }
                return answer == 1 ? pick(f.HabitatHeterogeneityDetailedSummary, kImportNone,
                                          "HabitatHeterogeneityDetailedSummary", kHeaderPlain)
                                   : pick(f.ManagZonesHeterogeneityDetailedSummary, kImportNone,
                                          "ManagZonesHeterogeneityDetailedSummary", kHeaderPlain);
            }
            switch (sub) {
                case SummaryPage::Area:
                    return pick(f.AreaSummary, kImportNone, "AreaSummary", kHeaderPlain);
                case SummaryPage::Vulnerability:
                    return pick(f.VulnerabilitySummary, kImportNone, "VulnerabilitySummary",
                                kHeaderLandUseNames);
                case SummaryPage::VulnerabilityBySpecies:
                    return pick(f.VulnerabilityBySpeciesSummary, kImportNone, "VulnerabilityBySpeciesSummary",
                                kHeaderPlain);
                case SummaryPage::VulnerabilityByHumanActivity:
                    return pick(f.VulnerabilityByThreatSummary, kImportNone, "VulnerabilityByThreatSummary",
                                kHeaderPlain);
                case SummaryPage::Functionality:
                    return pick(f.FunctionalitySummary, kImportNone, "FunctionalitySummary", kHeaderPlain);
                case SummaryPage::SocioEconomics:
                    return pick(f.SocioEconSummary, kImportNone, "SocioEconSummary", kHeaderPlain);
                case SummaryPage::DataQuality:
                    return pick(f.DataQualitySummary, kImportNone, "DataQualitySummaryData", kHeaderPlain);
                default:
                    return nullptr;
            }
        }
        case MainPage::AggregateScores:
            if (!exporting) return nullptr;
            if (f.mScoreDisplayOption == ScoreDisplay::NormalizedValues) {
                return pick(f.SortedNormalizedScores, kImportNone, "NormalizedScoresData", kHeaderPlain);
            }
            if (f.mScoreDisplayOption == ScoreDisplay::OriginalValues) {
                return pick(f.SortedOriginalScores, kImportNone, "OriginalScoresData", kHeaderPlain);
            }
            return nullptr;
        case MainPage::Complementarity: {
            if (!exporting) return nullptr;
            // Both arrays run parallel to optCompResults and flxCompResults: index k must mean the
            // same result in all four, or the prompt and the file name would not match the table
            // saved.
            static constexpr const char* kLabels[4] = {"overall", "habitats covered",
                                                       "Management zones covered", "threats covered"};
            static constexpr const char* kNames[4] = {"OverallComplementarityData", "HabitatsCoveredData",
                                                      "JurisUnitsCoveredData", "ThreatsCoveredData"};
            // Stays -1 when no result option is chosen. The prompt then has an empty label, answer
            // 1 still works, and answer 2 ends in null.
            int second = -1;
            for (int k = 0; k < 4 && second < 0; ++k) {
                if (f.optCompResults[static_cast<std::size_t>(k)].value()) second = k;
            }
            const std::string label = second >= 0 ? kLabels[second] : "";
            const int answer = askTableChoice(
                f,
                "Enter 1 to save the tarvel suite data " + kLineBreak + "and 2 to save the " + label +
                    " data.",
                "The value entered was invalid. The tarvel suite data will be saved by default.");
            if (answer == 1) return pick(f.flxKTSuite, kImportNone, "KTSuiteData", kHeaderPlain);
            if (second < 0) return nullptr;
            return pick(f.flxCompResults[static_cast<std::size_t>(second)], kImportNone, kNames[second],
                        kHeaderPlain);
        }
        default:
            return nullptr;
    }
}

// ---- Export -------------------------------------------------------------------------------------

std::vector<std::string> exportLines(MainWindowForm& f, const plat::Grid& grid, std::int32_t headerKind) {
    // The unit names head the unit columns of the file only; the table keeps its numbers.
    std::vector<std::string> header;
    header.reserve(static_cast<std::size_t>(grid.cols()));
    // Starts from the table's own heading row; name() below replaces entries in this copy, so the
    // grid on screen is not altered.
    for (int c = 0; c < grid.cols(); ++c) header.push_back(grid.text(0, c));
    // A list item whose column lies beyond the table is passed over, which keeps the index into
    // header in range when list and table differ in size.
    const auto name = [&](int col, const plat::Grid& list, int item) {
        if (col < grid.cols()) header[static_cast<std::size_t>(col)] = list.text(item, EntryListCol::Name);
    };
    // Units start at column 1, so unit h heads column h. Activities start after the separator
    // column, so activity 1 heads column Separator + 1.
    switch (headerKind) {
        case kHeaderHabitatNames:
            for (int h = 1; h <= f.g.gNumHabitatTypes; ++h) name(h, f.flxHabitatTypes, h);
            break;
        case kHeaderJurisUnitNames:
            for (int z = 1; z <= f.g.gNumJurisUnits; ++z) name(z, f.flxJurisUnits, z);
            break;
        case kHeaderLandUseNames:
            for (int t = 1; t <= f.g.gNumLandUses; ++t)
                name(VulnerabilitySummaryCol::Separator + t, f.flxLandUses, t);
            break;
        default:
            break;
    }

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(grid.rows()));
    // Row 0 comes from the prepared header, the others from the grid. The TAB is put before each
    // column but the first, so a line carries no trailing TAB. Cell text is written as it stands,
    // without quoting.
    for (int r = 0; r < grid.rows(); ++r) {
        std::string line;
        for (int c = 0; c < grid.cols(); ++c) {
            if (c) line += '\t';
            line += r == 0 ? header[static_cast<std::size_t>(c)] : grid.text(r, c);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void showFileError(MainWindowForm& f, const std::string& path, bool writing, const std::string& reason) {
    f.sys.dialogs().msgBox("The file \"" + path + "\" could not be " + (writing ? "written." : "read.") +
                               kLineBreak + "Reason: " + reason,
                           plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, "File error");
}

namespace {

// Writes the lines with CR LF ends, replacing the file in one step; a file that cannot be written
// is announced and the program goes on.
void writeExportFile(MainWindowForm& f, const std::string& path, const std::vector<std::string>& lines) {
    // The whole text is built before the file is touched, so running out of memory while building
    // it leaves an existing file as it was. An AppError is shown here; other exceptions go on to
    // the menu command.
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    try {
        plat::replaceFile(path, plat::textFileBytes(text));
    } catch (const plat::AppError& e) {
        showFileError(f, path, true, e.description);
    }
}

}  // namespace

// ---- Import file --------------------------------------------------------------------------------

void ImportFile::open(const std::string& path) {
    // Whatever was open before is dropped first. If reading or decoding raises, the object stays
    // closed and the caller gets the error.
    close();
    openText(plat::decodeTextFile(plat::readFileBytes(path, kMaxFileBytes)));
}

// Also resets the flag from an earlier close, so one object can read several texts in turn. Lines
// are counted from 1.
void ImportFile::openText(std::string text) {
    text_ = std::move(text);
    pos_ = 0;
    line_ = 1;
    recordLine_ = 0;
    open_ = true;
    remainedAtClose_ = false;
}

// Returns the line of the first NUL character, or 0 when there is none. A CR LF pair counts once,
// at its LF, and a lone CR or LF counts as a line end too, as in nextLine. Text "a", CR LF, "b",
// NUL gives 2.
int ImportFile::nulLine() const {
    const std::size_t nul = text_.find('\0');
    if (nul == std::string::npos) return 0;
    int line = 1;
    for (std::size_t i = 0; i < nul; ++i) {
        if (text_[i] == '\n' || (text_[i] == '\r' && !(i + 1 < nul && text_[i + 1] == '\n'))) ++line;
    }
    return line;
}

void ImportFile::close() {
    // Must be worked out before the text is cleared. Line ends alone do not count as remaining
    // text, so blank lines at the end of a file raise no notice. Closing again sets the flag to
    // false, so it has to be read before a second close. recordLine_ is kept for the caller.
    remainedAtClose_ = open_ && text_.find_first_not_of("\r\n", pos_) != std::string::npos;
    text_.clear();
    text_.shrink_to_fit();
    pos_ = 0;
    open_ = false;
}

namespace {

// Where the line that starts at `pos` ends: its CR or LF, or the end of the text.
std::size_t lineEnd(const std::string& text, std::size_t pos) {
    const std::size_t n = text.size();
    while (pos < n && text[pos] != '\r' && text[pos] != '\n') ++pos;
    return pos;
}

// Where the line after the one that ends at `end` starts.
std::size_t nextLine(const std::string& text, std::size_t end) {
    // CR LF is stepped over as one line end, otherwise its LF would look like an empty line and
    // stop the import after the first record. At the end of the text the position stays put.
    if (end >= text.size()) return end;
    return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

// Where the quoted field that opens at `open` closes: the first lone quote (a doubled one stands
// for a quote) that ends the field, followed by a TAB or the end of the line `end`. npos when none
// does: the field is then no quoted field and is taken as it stands.
std::size_t closingQuote(const std::string& text, std::size_t open, std::size_t end) {
    // Two quotes in a row are skipped together, so the field "a ""b""" closes at its last quote. A
    // lone quote with other text after it is passed over: "5" pipe has no closing quote and keeps
    // its quotes as plain text.
    for (std::size_t j = open + 1; j < end; ++j) {
        if (text[j] != '"') continue;
        if (j + 1 < end && text[j + 1] == '"') {
            ++j;
            continue;
        }
        if (j + 1 == end || text[j + 1] == '\t') return j;
    }
    return std::string::npos;
}

}  // namespace

// Splits the next line into fields and returns true when that line was empty. An empty line still
// yields one empty field, so the return value, not the field count, tells it apart. Reading while
// closed or past the end raises an error, so callers test eof() first.
bool ImportFile::readRecord(std::vector<std::string>& fields) {
    if (!open_) raise(plat::kBadFileName, plat::kPlatformSource, "Bad file name or number");
    if (pos_ >= text_.size()) raise(plat::kInputPastEnd, plat::kPlatformSource, "Input past end of file");
    fields.clear();
    recordLine_ = line_;
    const std::size_t n = text_.size();
    // A record is one line of the file: a line end always ends it.
    const std::size_t end = lineEnd(text_, pos_);
    const bool emptyLine = end == pos_;
    for (;;) {
        std::string field;
        // The position may equal the end of the line, after a trailing TAB or on an empty line;
        // the comparison keeps the quote test inside the line.
        const std::size_t close =
            pos_ < end && text_[pos_] == '"' ? closingQuote(text_, pos_, end) : std::string::npos;
        if (close != std::string::npos) {
            // Quoted as a spreadsheet quotes: the quotes go, a doubled quote is one quote.
            for (std::size_t j = pos_ + 1; j < close; ++j) {
                field += text_[j];
                // Copies the first quote of a pair and steps over the second.
                if (text_[j] == '"' && j + 1 < close && text_[j + 1] == '"') ++j;
            }
            pos_ = close + 1;
        } else {
            // Within the line only: a file of long lines without a TAB is read in one pass.
            const void* tab = std::memchr(text_.data() + pos_, '\t', end - pos_);
            const std::size_t stop =
                tab ? static_cast<std::size_t>(static_cast<const char*>(tab) - text_.data()) : end;
            field.assign(text_, pos_, stop - pos_);
            pos_ = stop;
        }
        fields.push_back(std::move(field));
        // A TAB promises another field, even an empty one: a line "Oak", TAB gives two fields, the
        // second empty. After a closing quote this position is a TAB or the line's end, as
        // closingQuote guarantees.
        if (pos_ < end && text_[pos_] == '\t') {
            ++pos_;
            continue;
        }
        break;
    }
    // The line number moves on only when a line end was there to cross; a last line without one
    // leaves the position at the end of the text, where eof and the check above take over.
    if (pos_ < n) {
        pos_ = nextLine(text_, pos_);
        ++line_;
    }
    return emptyLine;
}

// Counts the lines readRecords will hand out, without moving the read position. The rules must
// stay the same in both: the header is left out, an empty header line gives 0, and the first empty
// line ends the count. With a header, the lines "Name", "Oak", "Elm", an empty one and "Ash" give
// 2.
long long ImportFile::countRecords(bool firstLineIsHeader) const {
    std::size_t pos = pos_;
    const std::size_t n = text_.size();
    if (n > 0 && firstLineIsHeader && pos < n) {
        const std::size_t end = lineEnd(text_, pos);
        if (end == pos) return 0;
        pos = nextLine(text_, end);
    }
    long long count = 0;
    while (pos < n) {
        const std::size_t end = lineEnd(text_, pos);
        if (end == pos) break;
        ++count;
        pos = nextLine(text_, end);
    }
    return count;
}

// Gives the number of fields, or 0 for an empty line, which also closes the file. The two cannot
// be confused, since a line with text has at least one field. Closing here is what makes
// textRemainedAtClose() answer for the text after that line.
std::int32_t GetCheckData(ImportFile& file, std::vector<std::string>& fields) {
    return reportErrors("Quarnel.GetCheckData", [&]() -> std::int32_t {
        if (!file.readRecord(fields)) return static_cast<std::int32_t>(fields.size());
        file.close();
        return 0;
    });
}

// ---- Import -------------------------------------------------------------------------------------

namespace {

// What a column of an entry list accepts from a file.
enum class FieldKind { Text, Area, Level, Urgency, Probability, Breakpoint };

struct Assignment {
    int col;    // column of the list
    int field;  // field of the line, from 1
};

// Holds references into the form, so assigning count changes the project's own count at once.
struct ListInfo {
    plat::Grid& grid;
    int& count;
    const char* name;  // in the summary
};

// Any number not named here falls to the functions list, so the import number must be checked
// before this is called, as importFile does.
ListInfo listOf(MainWindowForm& f, std::int32_t list) {
    switch (list) {
        case kImportSpecies:
            return {f.flxCandidateSpecies, f.g.gNumSpecies, "candidate species"};
        case kImportHabitatTypes:
            return {f.flxHabitatTypes, f.g.gNumHabitatTypes, "habitat types"};
        case kImportJurisUnits:
            return {f.flxJurisUnits, f.g.gNumJurisUnits, "management zones"};
        case kImportLandUses:
            return {f.flxLandUses, f.g.gNumLandUses, "human activities"};
        case kImportBins:
            return {f.flxBins, f.g.gNumBins, "breakpoints"};
        default:
            return {f.flxFunctions, f.g.gNumFunctions, "functions"};
    }
}

FieldKind kindOf(std::int32_t list, int col) {
    switch (list) {
        case kImportHabitatTypes:
        case kImportJurisUnits:
            return col == UnitListCol::Area         ? FieldKind::Area
                   : col == UnitListCol::LevelOfUse ? FieldKind::Level
                                                    : FieldKind::Text;
        case kImportLandUses:
            return col == LandUsesCol::Urgency                  ? FieldKind::Urgency
                   : col == LandUsesCol::ProbabilityOfOccurence ? FieldKind::Probability
                                                                : FieldKind::Text;
        case kImportBins:
            return FieldKind::Breakpoint;
        default:
            return FieldKind::Text;
    }
}

// Gives no value both for text that is not numeric and for a number too large to hold, so callers
// treat the two alike.
std::optional<double> numberIn(std::string_view text) {
    if (!plat::isNumeric(text)) return std::nullopt;
    try {
        return plat::toDouble(text);
    } catch (const plat::AppError&) {
        return std::nullopt;  // too large for a number
    }
}

// Which columns the fields of a line of n fields go to; empty when only the number is written.
std::vector<Assignment> Layout(std::int32_t list, const std::vector<std::string>& fields) {
    const std::size_t n = fields.size();
    // Decides whether a unit line starts with a row number or with the name. The file's row number
    // is not used; appendRows numbers the rows itself. No assignment names a field beyond n, which
    // rowCells relies on when it indexes the line.
    const bool numericFirst = n >= 1 && numberIn(plat::trimBlanks(fields[0])).has_value();
    switch (list) {
        case kImportSpecies: {
            constexpr int common = CandidateSpeciesCol::CommonName,
                          scientific = CandidateSpeciesCol::ScientificName;
            // The field count alone decides: with three fields the first is taken as a row number
            // and skipped.
            if (n == 1) return {{common, 1}};
            if (n == 2) return {{common, 1}, {scientific, 2}};
            if (n == 3) return {{common, 2}, {scientific, 3}};
            return {};
        }
        case kImportHabitatTypes:
        case kImportJurisUnits: {
            constexpr int name = UnitListCol::Name, area = UnitListCol::Area, level = UnitListCol::LevelOfUse;
            if (n == 1) return {{name, 1}};
            // Two fields can be number and name or name and area. "7", "Marsh" fills the name
            // alone; "Marsh", "7" fills name and area. A unit whose name is itself a number is
            // therefore read as having a row number in front.
            if (n == 2)
                return numericFirst ? std::vector<Assignment>{{name, 2}}
                                    : std::vector<Assignment>{{name, 1}, {area, 2}};
            if (n == 3) {
                return numericFirst ? std::vector<Assignment>{{name, 2}, {area, 3}}
                                    : std::vector<Assignment>{{name, 1}, {area, 2}, {level, 3}};
            }
            if (n == 4) return {{name, 2}, {area, 3}, {level, 4}};
            return {};
        }
        case kImportLandUses: {
            constexpr int name = LandUsesCol::HumanActivity, urgency = LandUsesCol::Urgency,
                          probability = LandUsesCol::ProbabilityOfOccurence;
            // Two fields fit no layout for activities, so such a line yields a row with nothing
            // but its number.
            if (n == 1) return {{name, 1}};
            if (n == 3) return {{name, 1}, {urgency, 2}, {probability, 3}};
            if (n == 4) return {{name, 2}, {urgency, 3}, {probability, 4}};
            return {};
        }
        default:  // breakpoints and functions
            // A single field is the value itself; with more, the second is the value and the rest
            // are ignored.
            return {{EntryListCol::Name, n == 1 ? 1 : 2}};
    }
}

// The values a number column holds, as a project file's column of the same values.
const ValueScale& scaleOf(FieldKind kind) {
    // Text columns have no scale; rowCells settles them before it comes here, so the default
    // serves the level of use.
    switch (kind) {
        case FieldKind::Area:
            return scales::kArea;
        case FieldKind::Breakpoint:
            return scales::kBreakpoint;
        case FieldKind::Urgency:
            return scales::kUrgency;
        case FieldKind::Probability:
            return scales::kProbability;
        default:
            return scales::kLevelOfUse;
    }
}

// Text as a cell takes it: commas would split the project file's values and line breaks its lines,
// so a comma becomes a semicolon and a line break (or another control character) a blank.
bool cleanText(std::string& text) {
    bool changed = false;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The unsigned type matters: where char is signed, a byte from 0x80 up would compare as
        // below 0x20 and accented letters would turn into blanks.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ',') {
            out += ';';
            changed = true;
        } else if (c < 0x20 || c == 0x7F) {
            // Skips the LF of a CR LF pair so that one line break gives one blank.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
            changed = true;
        } else {
            out += text[i];
        }
    }
    text = std::move(out);
    return changed;
}

// What the summary at the end of an import reports.
struct ImportSummary {
    int rowsAdded = 0;
    // Counts fields, not replaced characters: a name with three commas adds 1.
    int cleanedFields = 0;
    std::vector<std::string> notes;  // one per field left empty or line that filled nothing
    // Numbers outside their column's scale, added as they stand; the first few, and how many.
    std::vector<DoubtfulValue> doubtful;
    long long doubtfulCount = 0;
    int stoppedAtLine = 0;  // an empty line before more text
};

std::string quoted(std::string text) {
    // Cleaned first so that a control character in the file cannot break up the message. The cut
    // counts characters through charCount and leftChars rather than bytes.
    cleanText(text);
    constexpr std::size_t kShown = 30;
    if (plat::charCount(text) > kShown) text = plat::leftChars(text, kShown) + "...";
    return "\"" + text + "\"";
}

// Builds one message from whichever sections have something to tell. Notes are listed up to 15 and
// the rest given as a number: 18 notes show 15 lines and "... and 3 more."
void showImportSummary(MainWindowForm& f, const ListInfo& list, const ImportSummary& s) {
    std::string text = s.rowsAdded == 1 ? std::string("1 row was added to the ")
                                        : std::to_string(s.rowsAdded) + " rows were added to the ";
    text += list.name;
    text += ".";
    if (!s.notes.empty()) {
        text += kLineBreak + kLineBreak + "These fields were left empty:";
        constexpr std::size_t kListed = 15;
        for (std::size_t i = 0; i < s.notes.size() && i < kListed; ++i) text += kLineBreak + s.notes[i];
        if (s.notes.size() > kListed)
            text += kLineBreak + "... and " + std::to_string(s.notes.size() - kListed) + " more.";
    }
    if (s.doubtfulCount > 0) {
        text += kLineBreak + kLineBreak +
                "These values of the file lie outside the values their place allows. They have been added "
                "as they are; please correct them:" +
                doubtfulValueLines(s.doubtful, s.doubtfulCount);
    }
    if (s.cleanedFields > 0) {
        text += kLineBreak + kLineBreak +
                "Commas were replaced by semicolons, and line breaks and tabs by blanks, in " +
                std::to_string(s.cleanedFields) + (s.cleanedFields == 1 ? " field." : " fields.");
    }
    if (s.stoppedAtLine > 0) {
        text += kLineBreak + kLineBreak + "The import stopped at the empty line " +
                std::to_string(s.stoppedAtLine) + "; the lines after it were not read.";
    }
    // Replaced characters alone do not raise the warning icon, since nothing was left out or
    // doubtful.
    const bool warn = !s.notes.empty() || s.doubtfulCount > 0 || s.stoppedAtLine > 0;
    f.sys.dialogs().msgBox(text, plat::MsgButtons::Ok,
                           warn ? plat::MsgIcon::Exclamation : plat::MsgIcon::None, "Import summary");
}

// The cells one line of the file gives its row, decided before any table changes.
using RowCells = std::vector<std::pair<int, std::string>>;

RowCells rowCells(MainWindowForm& f, std::int32_t list, const std::vector<std::string>& fields, int line,
                  ImportSummary& summary) {
    // Read for its column headings alone; no cell is written at this stage.
    const plat::Grid& grid = listOf(f, list).grid;
    RowCells cells;
    const std::vector<Assignment> layout = Layout(list, fields);
    // The line still becomes a row: the empty cell list returned makes appendRows write just the
    // number.
    if (layout.empty()) {
        summary.notes.push_back("Line " + std::to_string(line) + ": its " + std::to_string(fields.size()) +
                                (fields.size() == 1 ? " field fits" : " fields fit") +
                                " none of the list's layouts; the row holds only its number.");
    }
    for (const Assignment& a : layout) {
        // Fields count from 1 in an Assignment and from 0 in the vector.
        std::string text = fields[static_cast<std::size_t>(a.field - 1)];
        const FieldKind kind = kindOf(list, a.col);
        if (kind == FieldKind::Text) {
            if (cleanText(text)) ++summary.cleanedFields;
        } else if (plat::isBlank(text)) {
            text.clear();  // blanks alone are no number and would fail when the cell is read
        } else if (const std::optional<double> value = numberIn(text); !value) {
            // The note keeps the file's text, because the cell itself is emptied so that it holds
            // either a number or nothing.
            summary.notes.push_back("Line " + std::to_string(line) + ", " + grid.text(0, a.col) + ": " +
                                    quoted(text) + " is not a number.");
            text.clear();
        } else if (const ValueScale& scale = scaleOf(kind); !scale.holds(*value)) {
            // Kept as it stands, as Open keeps it; the check before scoring names it again.
            ++summary.doubtfulCount;
            // The total goes on counting after the list is full, so the summary can tell how many
            // were not shown.
            if (summary.doubtful.size() < kListedDoubtfulValues) {
                summary.doubtful.push_back({line, grid.text(0, a.col), static_cast<std::size_t>(a.field),
                                            text, scale.outsideText()});
            }
        }
        cells.emplace_back(a.col, std::move(text));
    }
    return cells;
}

// Appends the rows to the list. The tables that follow it grow once for all of them: the same
// tables as a growth per row, which costs the whole table for every row of a long file.
void appendRows(MainWindowForm& f, std::int32_t list, std::vector<RowCells>& rows, ImportSummary& summary) {
    if (rows.empty()) return;
    ListInfo info = listOf(f, list);
    plat::Grid& grid = info.grid;
    // Taken before anything grows, since the new count, the grid size and the first new row all
    // follow from it. With 4 rows present and 3 added the count becomes 7, the grid gets 8 rows
    // with its heading, and the new ones are 5 to 7.
    const int old = grid.rows() - 1;
    const int added = static_cast<int>(rows.size());
    info.count = old + added;
    switch (list) {
        case kImportSpecies:
            UpdateOtherSpeciesFlexGrids(f, added, old);
            break;
        case kImportHabitatTypes:
            UpdateOtherHabitatFlexGrids(f, added);
            break;
        case kImportJurisUnits:
            UpdateOtherJurisUnitFlexGrids(f, added);
            break;
        case kImportLandUses:
            UpdateOtherLandUseFlexGrids(f, added);
            break;
        case kImportFunctions:
            UpdateOtherFunctionFlexGrids(f, added);
            break;
        // Breakpoints have no other tables that follow their list here.
        default:
            break;
    }
    grid.setRows(old + added + 1);
    for (int i = 0; i < added; ++i) {
        const int row = old + 1 + i;
        grid.setText(row, EntryListCol::No, plat::formatLong(row));
        // The texts are moved out, so the caller's rows must not be read again after this.
        for (auto& [col, text] : rows[static_cast<std::size_t>(i)]) grid.setText(row, col, std::move(text));
    }
    summary.rowsAdded += added;
}

}  // namespace

namespace {

// Reads the records of the open file, after its header line when there is one, up to its end or an
// empty line, handing each to onRecord(fields, line). Returns the line of an empty line that
// stopped the reading before more text, or 0.
template <class OnRecord>
int readRecords(ImportFile& file, bool firstLineIsHeader, OnRecord&& onRecord) {
    std::vector<std::string> fields;
    // An empty line with nothing but line ends after it is the normal end of a file and gives 0;
    // with text after it, its line number is reported. recordLine() still answers although the
    // file is closed by then.
    const auto stop = [&] { return file.textRemainedAtClose() ? file.recordLine() : 0; };
    // The header goes through the same reader and is then dropped, so line numbers in later notes
    // match the file. An empty header line ends the import before any record.
    if (!file.empty() && firstLineIsHeader && GetCheckData(file, fields) == 0) return stop();
    while (!file.eof()) {
        if (GetCheckData(file, fields) == 0) return stop();
        onRecord(fields, file.recordLine());
    }
    return 0;
}

// Returns a reference so that the caller can add to the one size the import enlarges.
long long& sizeOf(ListSizes& sizes, std::int32_t list) {
    switch (list) {
        case kImportSpecies:
            return sizes.species;
        case kImportHabitatTypes:
            return sizes.habitatTypes;
        case kImportJurisUnits:
            return sizes.jurisUnits;
        case kImportLandUses:
            return sizes.landUses;
        case kImportBins:
            return sizes.bins;
        default:
            return sizes.functions;
    }
}

}  // namespace

namespace {

void tellImportOutOfMemory(MainWindowForm& f, const std::string& fileName) {
    showWithinMemory([&] {
        tellOutOfMemory(f.sys, "import the file \"" + fileName + "\"",
                        "Nothing has been added; the project is as it was.");
    });
}

// The import itself. The tables change only after the whole file has been read.
void importFile(MainWindowForm& f, std::int32_t importNumber, const std::string& fileName,
                bool firstLineIsHeader) {
    // Order matters: checks and reading come first, the change of the project last, so that each
    // early return leaves the tables untouched.
    ImportFile file;
    try {
        file.open(fileName);
    } catch (const plat::AppError& e) {
        showFileError(f, fileName, false, e.description);
        return;
    }
    // Tables that can only be exported carry a number outside this range. Without the check the
    // default branches of the switches would treat them as functions.
    if (importNumber < kImportSpecies || importNumber > kImportFunctions) {
        file.close();
        return;
    }
    // Whatever would keep the file from being imported whole is found before a row is added.
    if (const int line = file.nulLine(); line > 0) {
        file.close();
        showFileError(f, fileName, false,
                      "Line " + std::to_string(line) +
                          " holds a NUL character, so this is not a text file. Nothing has been added.");
        return;
    }
    ListSizes after = currentListSizes(f);
    // Counts ahead of reading, so the size check covers the list as it would be after the import:
    // 10 rows now and 5 records give 15. If growthFits refuses, the import ends with nothing
    // added.
    sizeOf(after, importNumber) += file.countRecords(firstLineIsHeader);
    if (!growthFits(f, after)) {
        file.close();
        return;
    }

    ImportSummary summary;
    std::vector<RowCells> rows;
    // The line number comes back before the file is closed again below; that second close resets
    // the flag it was worked out from.
    summary.stoppedAtLine =
        readRecords(file, firstLineIsHeader, [&](const std::vector<std::string>& fields, int line) {
            rows.push_back(rowCells(f, importNumber, fields, line, summary));
        });
    file.close();
    // An import that runs out of memory adds nothing: the rows come whole or not at all.
    if (!changeWithinMemory(f, [&] { appendRows(f, importNumber, rows, summary); })) {
        tellImportOutOfMemory(f, fileName);
        return;
    }
    // The cells are no longer needed and are freed before the summary text is built.
    rows.clear();
    // A row that holds only its number changes what a save writes too.
    if (summary.rowsAdded > 0) f.mProjectChanged = true;
    // The rows are in place by now, so a shortage of memory while the message is built is dealt
    // with here, apart from the import. Otherwise ImportData would announce that nothing had been
    // added.
    showWithinMemory([&] { showImportSummary(f, listOf(f, importNumber), summary); });
}

}  // namespace

void ImportData(MainWindowForm& f, std::int32_t importNumber, std::string fileName, bool firstLineIsHeader) {
    reportErrors("Quarnel.ImportData", [&] {
        // Short of memory while the file is read, nothing has changed yet.
        try {
            importFile(f, importNumber, fileName, firstLineIsHeader);
            return;
        } catch (...) {
            // Other errors go on to reportErrors; running out of memory alone is told as a failed
            // import.
            if (!handlingOutOfMemory()) throw;
        }
        // Told after the catch block has ended, when the memory held by importFile has been given
        // back.
        tellImportOutOfMemory(f, fileName);
    });
}

// ---- The menu command ---------------------------------------------------------------------------

void MenuSelectionDataGrid(MainWindowForm& f, std::string command) {
    // Marks the point from which errors are reported. It is set right after the dialog returns, so
    // a cancelled dialog, which leaves by an exception, ends the command without a message.
    bool fileChosen = false;
    try {
        std::int32_t importNumber = 0, headerKind = 0;
        std::string fileName;
        plat::Grid* grid = GetCurrentGrid(f, importNumber, fileName, command, headerKind);
        if (!grid) {
            // An export without a table is announced on whichever page it happens. An import is
            // announced only from SelectionCriteria to Last; elsewhere it returns without a
            // message.
            if (command == "Export") {
                f.sys.dialogs().msgBox("Cannot export current data grid.", plat::MsgButtons::Ok,
                                       plat::MsgIcon::Exclamation, kGridError);
            } else if (command == "Import" && f.mCurrentMainTab >= MainPage::SelectionCriteria &&
                       f.mCurrentMainTab <= MainPage::Last) {
                f.sys.dialogs().msgBox("Cannot import data into current grid.", plat::MsgButtons::Ok,
                                       plat::MsgIcon::Exclamation, kGridError);
            }
            return;
        }
        if (command != "Import" && command != "Export") return;
        plat::FileDialog& dialog = f.cdgFileDialog;
        dialog.filter = "Grid Data Files (*.txt)|*.txt";
        dialog.defaultExt = ".txt";

        if (command == "Import") {
            // An import starts with no file name, so the one left from an earlier export is not
            // offered.
            dialog.fileName.clear();
            dialog.showOpen();
            const std::string path = dialog.fileName;
            fileChosen = true;
            const bool header = AskYesNo(
                f.sys, "Does the first row in the data file contain header information?", "Header Data");
            ImportData(f, importNumber, path, header);
        } else {
            dialog.fileName = fileName;
            dialog.showSave();
            const std::string path = dialog.fileName;
            fileChosen = true;
            writeExportFile(f, path, exportLines(f, *grid, headerKind));
        }
        // Reached only when no exception left the command early; a cancelled dialog keeps its
        // starting folder.
        dialog.initDir.clear();
    } catch (...) {
        // Short of memory the command says so, and has changed nothing: an import puts the
        // project back itself, an export replaces its file only once the file is whole.
        if (handlingOutOfMemory()) {
            // The message itself needs memory. If that fails for the same reason the command ends
            // quietly, while a different error is passed on.
            try {
                tellOutOfMemory(
                    f.sys, command == "Export" ? "export the table" : "import the file",
                    command == "Export" ? "No file has been written." : "Nothing has been added.");
            } catch (...) {
                if (!handlingOutOfMemory()) throw;
            }
            return;
        }
        // Up to the file dialog's return (a Cancel included) the command ends silently.
        if (!fileChosen) return;
        ReportError(kUnexpectedError, "Quarnel.MenuSelectionDataGrid", "");
    }
}

}  // namespace quarnel
