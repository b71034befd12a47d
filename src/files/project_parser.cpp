/*
 * Turns the bytes of a project file into a StagedProject, or throws ProjectFileError with the file
 * name, a line number and a reason. readProjectFile() loads the bytes, parseProjectBytes() decodes
 * them and cuts them into lines, and the Parser takes the lines in file order through handleLine()
 * until finish() hands over the result. List lines set the counts of species, units, activities
 * and functions, and with them the shape of the staged tables; value lines fill only places that
 * exist by then, so a list has to come before its values. Doubtful values and missing lines do not
 * stop the reading: they collect in the notes, which describeReadNotes() turns into the message
 * for the user.
 */
#include "files/project_parser.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "platform/error.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

namespace quarnel {

// ---- Staged cells -----------------------------------------------------------------------------

void StagedCells::reshape(int rows, int cols) {
    // Storage is only cut here, not grown: set() adds rows and cells when a value needs them, and
    // get() answers for the rest. Because the cut drops the strings themselves, shrinking from 5
    // columns to 3 and going back to 5 leaves columns 4 and 5 empty instead of bringing old values
    // back.
    rows_ = std::max(rows, 0);
    cols_ = std::max(cols, 0);
    if (cells_.size() > static_cast<std::size_t>(rows_)) cells_.resize(static_cast<std::size_t>(rows_));
    for (std::vector<std::string>& row : cells_) {
        if (row.size() > static_cast<std::size_t>(cols_)) row.resize(static_cast<std::size_t>(cols_));
    }
}

// Indexes are 1-based and have to lie inside the shape given to reshape(); anything else raises
// the subscript error. An empty value beyond the stored cells is not stored, since get() reads
// such a cell as empty anyway, but an empty value for a stored cell does overwrite it.
void StagedCells::set(int r, int c, std::string value) {
    if (r < 1 || r > rows_ || c < 1 || c > cols_) plat::raiseSubscript();
    const auto ri = static_cast<std::size_t>(r - 1), ci = static_cast<std::size_t>(c - 1);
    if (cells_.size() <= ri) {
        if (value.empty()) return;
        cells_.resize(ri + 1);
    }
    std::vector<std::string>& row = cells_[ri];
    if (row.size() <= ci) {
        if (value.empty()) return;
        row.resize(ci + 1);
    }
    row[ci] = std::move(value);
}

// Unlike set(), this accepts any index and answers with the shared empty string where nothing is
// stored. The reference points into the table, so a later set() or reshape() may invalidate it;
// copy the text if it has to last.
const std::string& StagedCells::get(int r, int c) const {
    static const std::string empty;
    if (r < 1 || c < 1) return empty;
    const auto ri = static_cast<std::size_t>(r - 1), ci = static_cast<std::size_t>(c - 1);
    if (ri >= cells_.size() || ci >= cells_[ri].size()) return empty;
    return cells_[ri][ci];
}

namespace {

using namespace projectfile;

// ---- Text of the file -------------------------------------------------------------------------

std::string trimKey(std::string_view key) {
    // Keys lose tabs as well as spaces at both ends, while trimValue() below takes off spaces
    // only, so a tab next to a value stays part of it.
    std::size_t b = 0, e = key.size();
    while (b < e && (key[b] == ' ' || key[b] == '\t')) ++b;
    while (e > b && (key[e - 1] == ' ' || key[e - 1] == '\t')) --e;
    return std::string(key.substr(b, e - b));
}

// Leading and trailing blanks (spaces) removed.
std::string_view trimValue(std::string_view value) {
    const std::size_t b = value.find_first_not_of(' ');
    // A value of nothing but spaces becomes empty, which handleLine() treats like a line with no
    // value at all. Without this exit, substr() would be called with npos as its start and throw.
    if (b == std::string_view::npos) return {};
    return value.substr(b, value.find_last_not_of(' ') - b + 1);
}

// The text after the first n characters.
std::string_view afterChars(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    // Counts characters, not bytes: each step takes one lead byte and then the UTF-8 continuation
    // bytes (10xxxxxx) behind it. For "é7" and n = 1 it passes two bytes and returns "7". A text
    // shorter than n gives an empty view.
    for (; i < s.size() && n > 0; --n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(i);
}

// A value as it may appear in a message: quoted, and cut when long (never inside a character).
std::string inQuotes(std::string_view value) {
    // The limit is 40 bytes. If byte 40 is a continuation byte, the cut moves back to the lead
    // byte of that character, so a two-byte letter at bytes 39 and 40 is left out whole and 39
    // bytes are shown.
    std::size_t cut = std::min<std::size_t>(value.size(), 40);
    while (cut < value.size() && cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    std::string shown(value.substr(0, cut));
    if (cut < value.size()) shown += "...";
    return "\"" + shown + "\"";
}

// ---- Keys -------------------------------------------------------------------------------------

enum class Key {
    // Parser::handle() switches over these without a default case, so a new key needs a case there
    // as well as an entry in kKeys. noteMissingLines() then expects its line in every current file
    // unless the key is exempted there.
    Version,
    CommonName,
    ScientificName,
    HabitatType,
    HabitatArea,
    HabitatLevel,
    ZoneName,
    ZoneArea,
    ZoneLevel,
    LandUse,
    Urgency,
    Probability,
    HomeRangeDefinition,
    Functions,
    HabitatUse,
    ZoneUse,
    Dispersal,
    Connectivity,
    HomeRanges,
    LandscapeOccupied,
    ConservationStatus,
    Severity,
    Recovery,
    Proportion,
    FunctionColumn,
    SocioEconColumn,
    DataQualityColumn
};

// Pairs the spelling of a key with its enum value. handleLine() compares without regard to case
// and takes the first match; the text is also the spelling that messages show.
struct KeyText {
    const char* text;
    Key key;
};

// In file order; every key but the version and the column keys is one line of a current file.
constexpr KeyText kKeys[] = {
    {kVersionKey, Key::Version},
    {kCommonName, Key::CommonName},
    {kScientificName, Key::ScientificName},
    {kHabitatType, Key::HabitatType},
    {kHabitatArea, Key::HabitatArea},
    {kHabitatUseLevel, Key::HabitatLevel},
    {kJurisUnit, Key::ZoneName},
    {kJurisUnitArea, Key::ZoneArea},
    {kJurisUnitUseLevel, Key::ZoneLevel},
    {kLandUse, Key::LandUse},
    {kUrgency, Key::Urgency},
    {kProbability, Key::Probability},
    {kHomeRangeDefinition, Key::HomeRangeDefinition},
    {kFunctions, Key::Functions},
    {kHabitatUse, Key::HabitatUse},
    {kJurisUnitUse, Key::ZoneUse},
    {kDispersal, Key::Dispersal},
    {kConnectivity, Key::Connectivity},
    {kHomeRanges, Key::HomeRanges},
    {kLandscapeOccupied, Key::LandscapeOccupied},
    {kConservationStatus, Key::ConservationStatus},
    {kSeverity, Key::Severity},
    {kRecovery, Key::Recovery},
    {kProportion, Key::Proportion},
    {kFunctionColumn, Key::FunctionColumn},
    {kSocioEconColumn, Key::SocioEconColumn},
    {kDataQualityColumn, Key::DataQualityColumn},
};

// The values of one line, viewing the file's text.
using Items = std::vector<std::string_view>;

// Empty places are kept, because a value's position says which species or unit it belongs to:
// "a,,b" gives three items, the middle one empty, and "a," gives two. Even an empty text gives one
// item, which is why handle() may read items[0] unasked. Blanks around the commas stay in the
// items.
Items splitItems(std::string_view value) {
    Items items;
    items.reserve(static_cast<std::size_t>(std::count(value.begin(), value.end(), ',')) + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        items.push_back(
            value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

// The items view the decoded text, which is gone once parseProjectBytes() returns, so whatever
// goes into the staged project has to be copied into strings of its own.
std::vector<std::string> copies(const Items& items) {
    return std::vector<std::string>(items.begin(), items.end());
}

// ---- The parser -------------------------------------------------------------------------------

// Follows the file line by line as the tables would follow it, on the staged project, noting the
// values the tables do not expect, and refuses the file at the first line it cannot read.
class Parser {
public:
    Parser(const std::string& fileName, const ReaderSettings& settings)
        : file_(fileName), settings_(settings) {
        // The default functions stand until a line of the file replaces them, and the tables are
        // shaped for them at once, so that function columns have a place even in a file that lists
        // no functions.
        p_.functions = settings.defaultFunctions;
        reshapeSpeciesTables();
    }

    // Handles one line without its line end. Lines without "=" and lines with an unknown key are
    // skipped without a note. Only the first "=" divides key from value, so later ones belong to
    // the value.
    void handleLine(std::string_view line, int number) {
        line_ = number;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return;
        std::string key = trimKey(line.substr(0, eq));
        const std::string_view value = trimValue(line.substr(eq + 1));
        // The key as the file spells it, kept for error messages because `key` is replaced by the
        // bare column word below.
        const std::string fileKey = key;

        // Column keys carry their column number after the word.
        int column = 0;
        // The test is for containing the word, so the key of the function list has to be exempted;
        // it would otherwise be taken for a column key and refused for having no number.
        if (plat::containsNoCase(key, kFunctionColumn) && !plat::equalsNoCase(key, kFunctions)) {
            column = columnNumber(fileKey, key, 8, kFunctionColumn);
            key = kFunctionColumn;
        }
        // The bare word is exempt for the same reason: after its first 10 characters "omic"
        // remains, which is no column number, and columnNumber() would refuse the whole file.
        if (plat::containsNoCase(key, kSocioEconColumn) && !plat::equalsNoCase(key, "Socio-economic")) {
            column = columnNumber(fileKey, key, 10, kSocioEconColumn);
            key = kSocioEconColumn;
        }
        if (plat::containsNoCase(key, kDataQualityColumn)) {
            column = columnNumber(fileKey, key, 12, kDataQualityColumn);
            key = kDataQualityColumn;
        }

        const KeyText* known = nullptr;
        for (const KeyText& k : kKeys) {
            if (plat::equalsNoCase(key, k.text)) {
                known = &k;
                break;
            }
        }
        if (!known) return;
        recognized_ = true;
        // Noted before the value is looked at, so a line that is present but blank does not count
        // as missing in noteMissingLines(). Plain keys are entered with column 0.
        seen_.insert({known->key, column});
        key_ = known->text;
        if (column > 0) key_ += std::to_string(column);

        // "Functions =" stands both for no function and for one whose name is blank; the
        // "Function1" line the writer adds for every function tells the two apart.
        if (known->key == Key::FunctionColumn && column == 1 && p_.functionsRead && p_.functions.empty()) {
            // Must come before the blank test below: the column line of a function with a blank
            // name may itself be blank, and it still proves that one function exists. The list
            // then holds one empty name, and the tables get a column for it.
            setFunctions({""});
        }
        // A blank value changes nothing, so a list or cell keeps what it had. The function list is
        // the exception: in a current file blank means none, while in the older format the default
        // functions remain.
        if (value.empty()) {
            // A current file lists no function when the project has none.
            if (known->key == Key::Functions && !p_.olderFormat()) setFunctions({});
            return;
        }
        handle(known->key, column, splitItems(value));
    }

    // Called once, after the last line. The checks here need the whole file: which lines were
    // seen, and which home-range type was in force at the end. The staged project is moved out, so
    // the parser cannot be used afterwards.
    StagedProject finish(bool empty, bool endsWithLineEnd, int lastLine) {
        // Reset so that nothing noted from here on is blamed on the last line read;
        // checkHomeRanges() sets its own line numbers.
        line_ = 0;
        if (empty) refuse(0, "The file is empty.");
        if (!recognized_)
            refuse(0, "None of its lines holds a key of a project file, so it is not a project file.");
        // A cut file still holds what was written before the cut: it opens, and the notes say where.
        if (!endsWithLineEnd) p_.notes.lastLineWithoutEnd = lastLine;
        if (!p_.olderFormat()) noteMissingLines();
        checkHomeRanges();
        return std::move(p_);
    }

    [[noreturn]] void refuse(int line, const std::string& reason) const {
        throw ProjectFileError(file_, line, reason);
    }
    int line() const { return line_; }

private:
    int nS() const { return p_.numSpecies(); }
    int nH() const { return static_cast<int>(p_.habitats.size()); }
    int nZ() const { return static_cast<int>(p_.zones.size()); }
    int nT() const { return static_cast<int>(p_.landUses.size()); }

    // `skip` is the length of the word in characters, and blanks are dropped wherever they stand
    // after it: "Function 3" and "Function3" both give 3. Text that is not all digits refuses the
    // file.
    int columnNumber(const std::string& fileKey, const std::string& key, std::size_t skip, const char* word) {
        std::string digits;
        for (char c : afterChars(key, skip)) {
            if (c != ' ' && c != '\t') digits += c;
        }
        const bool whole = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                          [](char c) { return c >= '0' && c <= '9'; });
        if (!whole) {
            refuse(line_, "The key " + inQuotes(fileKey) + " has no column number after \"" + word + "\".");
        }
        // Removes leading zeros but leaves one digit: "007" becomes "7", and "000", where no other
        // digit is found, becomes "0". Without it, zeros would count toward the length limit
        // below.
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        // Nine digits make at most 999999999, which fits an int, so std::stoi cannot overflow. A
        // result of 0 passes here and is refused by columnLine() when the line has values.
        if (digits.size() > 9)
            refuse(line_, "The column number of the key " + inQuotes(fileKey) + " is too large.");
        return std::stoi(digits);
    }

    std::string itemText(std::size_t index) const {
        return "Value " + std::to_string(index + 1) + " of the \"" + key_ + "\" line, ";
    }

    // A value of a number column, in the locale's form when it is a number of the file form. Any
    // other text, and a number outside the column's scale, is kept as it stands and noted; blanks
    // pass as they are.
    std::string number(std::string_view item, std::size_t index, const ValueScale& scale) {
        if (plat::isBlank(item)) return std::string(item);
        if (!isFileNumber(item)) {
            doubt(index, item, "not a number");
            return std::string(item);
        }
        double value = 0;
        try {
            // A text can have the form of a file number and still be beyond what a double holds;
            // that raises an AppError, which becomes a note here instead of ending the reading.
            value = fileNumberValue(item);
        } catch (const plat::AppError&) {
            doubt(index, item, "too large");
            return numberFromFile(item);
        }
        if (!scale.holds(value)) doubt(index, item, scale.outsideText());
        return numberFromFile(item);
    }

    // `index` counts from 0, the noted position from 1. The count goes on after the list is full,
    // so that the message can say how many more there are. line_ and key_ have to describe the
    // value's own line at this moment.
    void doubt(std::size_t index, std::string_view item, std::string reason) {
        ReadNotes& notes = p_.notes;
        ++notes.doubtfulCount;
        if (notes.doubtful.size() < kListedDoubtfulValues) {
            notes.doubtful.push_back({line_, key_, index + 1, std::string(item), std::move(reason)});
        }
    }

    // Called before the list is resized, so that a line with a huge number of commas is refused
    // before tables are made for it.
    void checkListSize(std::size_t n) const {
        if (n > static_cast<std::size_t>(kMaxListItems)) {
            refuse(line_, "The \"" + key_ + "\" line lists " + std::to_string(n) + " entries; at most " +
                              std::to_string(kMaxListItems) + " are possible.");
        }
    }

    // The block tables that the counts would make stay within the limit.
    void checkBlockRows(long long species, long long habitats, long long zones, long long landUses) const {
        // Each list line passes its own new count and the current counts of the others. Whichever
        // list comes last is therefore tested against all the rest, in any order of lines. The
        // largest of the three tables decides, and long long keeps the products from overflowing
        // an int.
        const long long rows =
            std::max({blockRows(species, habitats), blockRows(species, zones), blockRows(species, landUses)});
        if (rows > kMaxBlockRows) {
            refuse(line_, "With " + std::to_string(species) + " species, " + std::to_string(habitats) +
                              " habitat types, " + std::to_string(zones) + " management zones and " +
                              std::to_string(landUses) +
                              " human activities the project's tables would need " + std::to_string(rows) +
                              " rows; at most " + std::to_string(kMaxBlockRows) + " are possible.");
        }
    }

    // Brings every table that depends on a count into step with the lists. It has to run after any
    // change of species, habitats, zones, activities or functions, because the value lines trust
    // these shapes for their bounds.
    void reshapeSpeciesTables() {
        const int s = nS();
        p_.area.resize(static_cast<std::size_t>(s));
        // Stays as long as p_.area, since checkHomeRanges() uses one index for both.
        homeRangeSource_.resize(static_cast<std::size_t>(s));
        p_.conservationStatus.resize(static_cast<std::size_t>(s));
        p_.habitatUse.reshape(s, nH());
        p_.zoneUse.reshape(s, nZ());
        // The three vulnerability tables keep at least one row and one column as soon as there is
        // a species or an activity: 3 species without activities give 3 x 1, and no species with 2
        // activities give 1 x 2. Only when both are absent are they 0 x 0.
        const bool none = s == 0 && nT() == 0;
        for (StagedCells* v : {&p_.severity, &p_.recovery, &p_.proportion}) {
            v->reshape(none ? 0 : std::max(s, 1), none ? 0 : std::max(nT(), 1));
        }
        p_.functionality.reshape(s, p_.numFunctions());
        p_.socioEcon.reshape(s, settings_.socioEconItems);
        p_.dataQuality.reshape(s, settings_.criteria);
    }

    // functionsRead separates a list the file gave, even an empty one, from the defaults;
    // handleLine() relies on it when a first function column follows an empty list.
    void setFunctions(std::vector<std::string> names) {
        p_.functions = std::move(names);
        p_.functionsRead = true;
        reshapeSpeciesTables();
    }

    template <class Row, class Field>
    void fillNumbers(std::vector<Row>& rows, const Items& items, Field field, const ValueScale& scale) {
        // Values beyond the list are dropped, and entries beyond the values keep what they had.
        // `field` is a pointer to a member, which lets one loop serve areas, levels, urgencies and
        // probabilities.
        const std::size_t count = std::min(items.size(), rows.size());
        for (std::size_t i = 0; i < count; ++i) rows[i].*field = number(items[i], i, scale);
    }

    void useLine(StagedCells& cells, int units, const Items& items) {
        // Without species or without units no cell pairs them; the values have no place.
        if (nS() == 0 || units == 0) return;
        // The line holds all units of species 1, then all of species 2, and so on. With 3 units
        // the value at i = 5 goes to row 5 / 3 + 1 = 2, column 5 % 3 + 1 = 3. Surplus values are
        // ignored.
        const long long count =
            std::min(static_cast<long long>(items.size()), static_cast<long long>(nS()) * units);
        for (long long i = 0; i < count; ++i) {
            std::string_view item = items[static_cast<std::size_t>(i)];
            // Converted before number() sees it, so that the scale check applies to the level in
            // today's terms.
            if (p_.olderFormat()) item = olderUseLevel(item, static_cast<std::size_t>(i));
            cells.set(static_cast<int>(i / units) + 1, static_cast<int>(i % units) + 1,
                      number(item, static_cast<std::size_t>(i), scales::kLevelOfUse));
        }
    }

    // The older format knew only used (1) and unused (0).
    std::string_view olderUseLevel(std::string_view item, std::size_t index) const {
        // Blank means unused here, while in a current file a blank stays blank. The result views
        // either a literal or the item itself, so nothing has to be kept alive for it.
        if (plat::isBlank(item)) return "0";
        // Without a number the conversion has nothing to go by.
        if (!isFileNumber(item)) refuse(line_, itemText(index) + inQuotes(item) + ", is not a number.");
        double value = 0;
        try {
            value = fileNumberValue(item);
        } catch (const plat::AppError&) {
            return item;  // far above 1: kept, and noted as outside the scale
        }
        // Compared by value, not by spelling. Used (1) becomes level 2 and unused stays 0; any
        // other number passes unchanged and is left to the scale check in number().
        if (value == 0) return "0";
        if (value == 1) return "2";
        return item;
    }

    void vulnerabilityLine(StagedCells& cells, const Items& items, const ValueScale& scale) {
        const long long rows = static_cast<long long>(cells.rows()) * cells.cols();
        const long long count = std::min(static_cast<long long>(items.size()), rows);
        for (long long i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            cells.set(static_cast<int>(i / cells.cols()) + 1, static_cast<int>(i % cells.cols()) + 1,
                      number(items[k], k, scale));
        }
    }

    void columnLine(StagedCells& cells, int column, const Items& items, const ValueScale& scale,
                    const std::string& what) {
        // The column count is the one known when this line is read, so the function list has to
        // come before its columns. With 4 functions, columns 1 to 4 are accepted, while 0 and 5
        // refuse the file.
        if (column < 1 || column > cells.cols()) {
            refuse(line_, "The key \"" + key_ + "\" names column " + std::to_string(column) +
                              ", but the project has " + std::to_string(cells.cols()) + " " + what + ".");
        }
        // The values run down the column, one for each species, in the order of the species list.
        const std::size_t count = std::min(items.size(), static_cast<std::size_t>(nS()));
        for (std::size_t i = 0; i < count; ++i)
            cells.set(static_cast<int>(i) + 1, column, number(items[i], i, scale));
    }

    // Expects a value that is not blank and, for column keys, the number taken from the key. List
    // keys check the limits first, then resize, fill in the names and reshape; value keys only
    // fill what exists.
    void handle(Key key, int column, const Items& items) {
        const std::size_t n = items.size();
        switch (key) {
            case Key::Version:
                p_.version = std::string(items[0]);
                break;

            case Key::CommonName:
                checkListSize(n);
                checkBlockRows(static_cast<long long>(n), nH(), nZ(), nT());
                // resize() keeps the earlier entries, so a repeated name line changes names
                // without clearing the other values of the species that remain.
                p_.species.resize(n);
                for (std::size_t i = 0; i < n; ++i) p_.species[i].commonName = std::string(items[i]);
                reshapeSpeciesTables();
                break;
            case Key::HabitatType:
            case Key::ZoneName: {
                checkListSize(n);
                const bool habitat = key == Key::HabitatType;
                checkBlockRows(nS(), habitat ? static_cast<long long>(n) : nH(),
                               habitat ? nZ() : static_cast<long long>(n), nT());
                std::vector<StagedProject::Unit>& units = habitat ? p_.habitats : p_.zones;
                units.resize(n);
                for (std::size_t i = 0; i < n; ++i) units[i].name = std::string(items[i]);
                reshapeSpeciesTables();
                break;
            }
            case Key::LandUse:
                checkListSize(n);
                checkBlockRows(nS(), nH(), nZ(), static_cast<long long>(n));
                p_.landUses.resize(n);
                for (std::size_t i = 0; i < n; ++i) p_.landUses[i].name = std::string(items[i]);
                reshapeSpeciesTables();
                break;
            case Key::Functions:
                // Only the length is checked: the block rows are computed from species, habitats,
                // zones and activities, and functions add columns to one table.
                checkListSize(n);
                setFunctions(copies(items));
                break;

            case Key::ScientificName:
                for (std::size_t i = 0; i < std::min(n, p_.species.size()); ++i) {
                    p_.species[i].scientificName = std::string(items[i]);
                }
                break;
            case Key::HabitatArea:
            case Key::ZoneArea: {
                std::vector<StagedProject::Unit>& units = key == Key::HabitatArea ? p_.habitats : p_.zones;
                fillNumbers(units, items, &StagedProject::Unit::area, scales::kArea);
                // The older format had no required level; every unit it names gets the usual one.
                if (p_.olderFormat()) {
                    // Covers the units for which the line has a value, blank ones included; units
                    // beyond the end of the line keep the level they had.
                    for (std::size_t i = 0; i < std::min(n, units.size()); ++i) units[i].level = "2";
                }
                break;
            }
            case Key::HabitatLevel:
                fillNumbers(p_.habitats, items, &StagedProject::Unit::level, scales::kLevelOfUse);
                break;
            case Key::ZoneLevel:
                fillNumbers(p_.zones, items, &StagedProject::Unit::level, scales::kLevelOfUse);
                break;
            case Key::Urgency:
                fillNumbers(p_.landUses, items, &StagedProject::LandUse::urgency, scales::kUrgency);
                break;
            case Key::Probability:
                fillNumbers(p_.landUses, items, &StagedProject::LandUse::probability, scales::kProbability);
                break;

            case Key::HomeRangeDefinition:
                homeRangeDefinition(items);
                break;

            case Key::HabitatUse:
                useLine(p_.habitatUse, nH(), items);
                break;
            case Key::ZoneUse:
                useLine(p_.zoneUse, nZ(), items);
                break;

            case Key::Dispersal:
            case Key::Connectivity:
            case Key::HomeRanges:
            case Key::LandscapeOccupied: {
                // Position of the value in the species' row of p_.area. checkHomeRanges() reads
                // the home range at index 2, so the two have to agree.
                const std::size_t field = key == Key::Dispersal      ? 0
                                          : key == Key::Connectivity ? 1
                                          : key == Key::HomeRanges   ? 2
                                                                     : 3;
                for (std::size_t i = 0; i < std::min(n, p_.area.size()); ++i) {
                    std::string value(items[i]);
                    if (key == Key::LandscapeOccupied)
                        value = number(items[i], i, scales::kLandscapeOccupied);
                    // Checked at the end, against the home-range type the file ends with.
                    if (key == Key::HomeRanges) homeRangeSource_[i] = {line_, i};
                    p_.area[i][field] = std::move(value);
                }
                break;
            }
            case Key::ConservationStatus:
                for (std::size_t i = 0; i < std::min(n, p_.conservationStatus.size()); ++i) {
                    p_.conservationStatus[i] = number(items[i], i, scales::kConservationStatus);
                }
                break;

            case Key::Severity:
                vulnerabilityLine(p_.severity, items, scales::kSeverity);
                break;
            case Key::Recovery:
                vulnerabilityLine(p_.recovery, items, scales::kRecovery);
                break;
            case Key::Proportion:
                vulnerabilityLine(p_.proportion, items, scales::kProportionAffected);
                break;

            case Key::FunctionColumn:
                columnLine(p_.functionality, column, items, scales::kFunctionalSignificance, "functions");
                break;
            case Key::SocioEconColumn:
                columnLine(p_.socioEcon, column, items, scales::kSocioEconSignificance,
                           "socio-economic items");
                break;
            case Key::DataQualityColumn:
                columnLine(p_.dataQuality, column, items, scales::kDataQuality, "data-quality criteria");
                break;
        }
    }

    void homeRangeDefinition(const Items& items) {
        // An unknown label leaves type at -1: the previous type and option stay in force, yet the
        // line still counts as read.
        int type = -1;
        for (int t = HomeRangeType::Continuous; t <= HomeRangeType::Last && type < 0; ++t) {
            if (plat::equalsNoCase(items[0], kHomeRangeLabels[t])) type = t;
        }
        if (type >= 0) {
            p_.homeRangeType = type;
            p_.homeRangeOption = type;
        }
        if (type == HomeRangeType::UserDefinedBins) {
            // The first item is the label, so a line of four items gives three breakpoints. Their
            // positions in notes count the label too, which makes the first breakpoint value 2.
            checkListSize(items.size() - 1);
            // Cleared first, so that a second definition line replaces the breakpoints and does
            // not add to them.
            p_.breakpoints.clear();
            for (std::size_t i = 1; i < items.size(); ++i) {
                p_.breakpoints.push_back(number(items[i], i, scales::kBreakpoint));
            }
            p_.breakpointsRead = true;
        }
        p_.homeRangeRead = true;
    }

    // Continuous home ranges are numbers in their range; the bins' home ranges are interval labels.
    void checkHomeRanges() {
        const bool continuous = p_.homeRangeType == HomeRangeType::Continuous;
        // doubt() takes the line and key from these members, which still describe the last line of
        // the file; they are set back to where each home range was read.
        key_ = kHomeRanges;
        for (std::size_t s = 0; s < p_.area.size(); ++s) {
            std::string& value = p_.area[s][2];
            // Also passes over species for which the file gave no home range, whose source holds
            // no real line.
            if (plat::isBlank(value)) continue;
            line_ = homeRangeSource_[s].first;
            if (continuous) {
                value = number(value, homeRangeSource_[s].second, scales::kHomeRange);
            } else {
                // With bins, both forms are converted without a note: a plain number like any
                // other number, everything else as an interval label.
                value = isFileNumber(value) ? numberFromFile(value) : labelFromFile(value);
            }
        }
    }

    // A current file holds every line the program writes; one that lacks a line was cut short or
    // edited, and the values of the missing lines stay empty or at their defaults.
    void noteMissingLines() {
        // The column is part of what is looked up, so a file with two functions that has only the
        // first column line is reported as lacking the second.
        auto require = [&](Key key, int column, const std::string& text) {
            if (!seen_.contains({key, column})) p_.notes.missingLines.push_back(text);
        };
        for (const KeyText& k : kKeys) {
            // The version line is not asked for, and the column keys have no line without a
            // number; they are checked one column at a time below.
            if (k.key == Key::Version || k.key == Key::FunctionColumn || k.key == Key::SocioEconColumn ||
                k.key == Key::DataQualityColumn) {
                continue;
            }
            require(k.key, 0, k.text);
        }
        const std::pair<Key, std::pair<const char*, int>> columns[] = {
            {Key::FunctionColumn, {kFunctionColumn, p_.numFunctions()}},
            {Key::SocioEconColumn, {kSocioEconColumn, settings_.socioEconItems}},
            {Key::DataQualityColumn, {kDataQualityColumn, settings_.criteria}},
        };
        // Function columns are expected for the list the parser ended with, the other two kinds
        // for the counts in the settings.
        for (const auto& [key, wordAndCount] : columns) {
            for (int j = 1; j <= wordAndCount.second; ++j) {
                require(key, j, wordAndCount.first + std::to_string(j));
            }
        }
    }

    // Both are references to the caller's objects, which have to outlive the parser;
    // parseProjectBytes() creates and finishes it within one call.
    const std::string& file_;
    const ReaderSettings& settings_;
    StagedProject p_;
    // The line being handled and its key as messages show it, column number included. They are
    // shared state: number(), doubt() and refusals in the line handlers read them instead of
    // taking them as arguments.
    int line_ = 0;
    std::string key_;
    bool recognized_ = false;
    std::set<std::pair<Key, int>> seen_;
    // Line and value index that gave each species' home range.
    std::vector<std::pair<int, std::size_t>> homeRangeSource_;
};

}  // namespace

StagedProject parseProjectBytes(std::string_view bytes, const std::string& fileName,
                                const ReaderSettings& settings) {
    // Created before the size test because refuse() is a member and supplies the file name for the
    // error.
    Parser parser(fileName, settings);
    if (bytes.size() > kMaxFileBytes) parser.refuse(0, "The file is too large to be a project file.");
    // Read as an import file is, so that a file an editor saved in UTF-8, with or without a mark,
    // keeps its letters and the mark does not hide the first key.
    const std::string text = plat::decodeTextFile(bytes);

    // Lines end with CR LF, LF or CR.
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + pos, end - pos);
        ++number;
        if (line.find('\0') != std::string_view::npos) {
            parser.refuse(number, "The line holds a NUL character, so this is not a text file.");
        }
        parser.handleLine(line, number);
        pos = end;
        // CR LF has to be taken as one line end, or each such line would be counted twice. If CR
        // is the last character, compare() sees only that one and the step is 1.
        if (pos < text.size()) pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
    }
    const bool endsWithLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    return parser.finish(bytes.empty(), endsWithLineEnd, number);
}

StagedProject readProjectFile(const std::string& fileName, const ReaderSettings& settings) {
    std::string bytes;
    try {
        // Only a regular file, and never more of it than a project can be.
        bytes = plat::readFileBytes(fileName, kMaxFileBytes);
    } catch (const plat::AppError& e) {
        // The system's description is the fallback; the tests below replace it where a plainer
        // sentence exists. The bare access error gets a likely cause, while a more specific
        // description is kept and appended.
        std::string reason = e.description + ".";
        if (e.number == plat::kFileNotFound) reason = "The file does not exist.";
        if (e.number == plat::kPathNotFound) reason = "Its folder does not exist.";
        if (e.number == plat::kPathAccess || e.number == plat::kBadFileMode) {
            reason = e.description == "Path/File access error" ? "The file cannot be read (it may be locked)."
                                                               : "The file cannot be read. " + e.description;
        }
        if (e.number == plat::kFileTooLarge) reason = "The file is too large to be a project file.";
        if (e.number == plat::kBadFileName) reason = "The file name is not valid.";
        throw ProjectFileError(fileName, 0, reason);
    }
    return parseProjectBytes(bytes, fileName, settings);
}

std::string doubtfulValueLines(const std::vector<DoubtfulValue>& listed, long long count) {
    std::string text;
    for (const DoubtfulValue& v : listed) {
        text += "\r\nLine " + std::to_string(v.line) + ", \"" + v.key + "\" value " +
                std::to_string(v.position) + ": " + inQuotes(v.value) + " (" + v.reason + ")";
    }
    // `count` is the full number and `listed` the part that was kept: 25 values with 20 listed end
    // in "... and 5 more."
    const long long more = count - static_cast<long long>(listed.size());
    if (more > 0) text += "\r\n... and " + std::to_string(more) + " more.";
    return text;
}

// Each kind of note adds its own paragraph, so a file without notes gives just the opening
// sentence.
std::string describeReadNotes(const ReadNotes& notes) {
    std::string text = "The project has been opened.";
    if (notes.doubtfulCount > 0) {
        text +=
            "\r\n\r\nThese values of the file are not numbers, or lie outside the values their place "
            "allows. They have been loaded as they are; please correct them:";
        text += doubtfulValueLines(notes.doubtful, notes.doubtfulCount);
    }
    if (!notes.missingLines.empty()) {
        text += "\r\n\r\nThe file lacks these lines, so their values are empty or at their defaults:";
        // The parser records every missing line, so the shortening happens here, with the same
        // limit as for doubtful values.
        const std::size_t listed = std::min(notes.missingLines.size(), kListedDoubtfulValues);
        for (std::size_t i = 0; i < listed; ++i) text += "\r\n\"" + notes.missingLines[i] + "\"";
        if (notes.missingLines.size() > listed) {
            text += "\r\n... and " + std::to_string(notes.missingLines.size() - listed) + " more.";
        }
    }
    // 0 means that the last line was properly ended, since line numbers start at 1.
    if (notes.lastLineWithoutEnd > 0) {
        text += "\r\n\r\nIts last line (line " + std::to_string(notes.lastLineWithoutEnd) +
                ") has no line end, so the file may have been cut short there.";
    }
    return text;
}

}  // namespace quarnel
