#include "files/project_reader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>

#include "app/main_window.h"
#include "app/selection_criteria.h"
#include "common/error_report.h"
#include "common/general_utilities.h"
#include "entry/function_list.h"
#include "entry/home_range.h"
#include "entry/list_growth.h"
#include "platform/error.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "scoring/use_totals.h"
#include "tables/flex_grid_utilities.h"
#include "tables/table_schemas.h"

namespace quarnel {

// ---- Staged cells -----------------------------------------------------------------------------

void StagedCells::reshape(int rows, int cols) {
    rows_ = std::max(rows, 0);
    cols_ = std::max(cols, 0);
    if (cells_.size() > static_cast<std::size_t>(rows_)) cells_.resize(static_cast<std::size_t>(rows_));
    for (std::vector<std::string>& row : cells_) {
        if (row.size() > static_cast<std::size_t>(cols_)) row.resize(static_cast<std::size_t>(cols_));
    }
}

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

// The file's text in UTF-8. The program writes Windows-1252, which keeps every byte of a file
// through a read and a save; only a file that an editor marked as UTF-8 is read as UTF-8, so that
// its names keep their letters and the mark does not hide the first key.
std::string decodeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        if (plat::isValidUtf8(bytes)) return std::string(bytes);
    }
    return plat::cp1252ToUtf8(bytes);
}

std::string trimKey(std::string_view key) {
    std::size_t b = 0, e = key.size();
    while (b < e && (key[b] == ' ' || key[b] == '\t')) ++b;
    while (e > b && (key[e - 1] == ' ' || key[e - 1] == '\t')) --e;
    return std::string(key.substr(b, e - b));
}

// Leading and trailing blanks (spaces) removed.
std::string_view trimValue(std::string_view value) {
    const std::size_t b = value.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return value.substr(b, value.find_last_not_of(' ') - b + 1);
}

// The text after the first n characters.
std::string_view afterChars(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (; i < s.size() && n > 0; --n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(i);
}

// Nothing but blanks, or nothing at all.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A value as it may appear in a message: quoted, and cut when long (never inside a character).
std::string inQuotes(std::string_view value) {
    std::size_t cut = std::min<std::size_t>(value.size(), 40);
    while (cut < value.size() && cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    std::string shown(value.substr(0, cut));
    if (cut < value.size()) shown += "...";
    return "\"" + shown + "\"";
}

// ---- Keys -------------------------------------------------------------------------------------

enum class Key {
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

std::vector<std::string> copies(const Items& items) {
    return std::vector<std::string>(items.begin(), items.end());
}

// The values a number column may hold.
struct Scale {
    double min, max;
};
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr Scale kLevelScale{0, 3};
constexpr Scale kUrgencyScale{0, 3};
constexpr Scale kShareScale{0, 1};  // probability, landscape occupied, conservation status
constexpr Scale kAreaScale{0, kUnbounded};
constexpr Scale kBreakpointScale{0, kUnbounded};
constexpr Scale kHomeRangeScale{0, 10000000};
constexpr Scale kSeverityScale{0, 3};
constexpr Scale kRecoveryScale{0, 3};
constexpr Scale kProportionScale{0, 4};
constexpr Scale kFunctionScale{0, 3};
constexpr Scale kSocioEconScale{0, 2};
constexpr Scale kDataQualityScale{1, 6};

std::string scaleText(const Scale& scale) {
    if (scale.max == kUnbounded) return "below " + plat::formatNumber(scale.min);
    return "outside " + plat::formatNumber(scale.min) + " to " + plat::formatNumber(scale.max);
}

// ---- The parser -------------------------------------------------------------------------------

// Follows the file line by line as the tables would follow it, on the staged project, noting the
// values the tables do not expect, and refuses the file at the first line it cannot read.
class Parser {
public:
    Parser(const std::string& fileName, const ReaderSettings& settings)
        : file_(fileName), settings_(settings) {
        p_.functions = settings.defaultFunctions;
        reshapeSpeciesTables();
    }

    void handleLine(std::string_view line, int number) {
        line_ = number;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return;
        std::string key = trimKey(line.substr(0, eq));
        const std::string_view value = trimValue(line.substr(eq + 1));
        const std::string fileKey = key;

        // Column keys carry their column number after the word.
        int column = 0;
        if (plat::containsNoCase(key, kFunctionColumn) && !plat::equalsNoCase(key, kFunctions)) {
            column = columnNumber(fileKey, key, 8, kFunctionColumn);
            key = kFunctionColumn;
        }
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
        seen_.insert({known->key, column});
        key_ = known->text;
        if (column > 0) key_ += std::to_string(column);

        // "Functions =" stands both for no function and for one whose name is blank; the
        // "Function1" line the writer adds for every function tells the two apart.
        if (known->key == Key::FunctionColumn && column == 1 && p_.functionsRead && p_.functions.empty()) {
            setFunctions({""});
        }
        if (value.empty()) {
            // A current file lists no function when the project has none.
            if (known->key == Key::Functions && !p_.olderFormat()) setFunctions({});
            return;
        }
        handle(known->key, column, splitItems(value));
    }

    StagedProject finish(bool empty, bool endsWithLineEnd, int lastLine) {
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
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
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
    std::string number(std::string_view item, std::size_t index, const Scale& scale) {
        if (isBlank(item)) return std::string(item);
        if (!IsFileNumber(item)) {
            doubt(index, item, "not a number");
            return std::string(item);
        }
        double value = 0;
        try {
            value = FileNumberValue(item);
        } catch (const plat::AppError&) {
            doubt(index, item, "too large");
            return NumberFromFile(item);
        }
        if (value < scale.min || value > scale.max) doubt(index, item, scaleText(scale));
        return NumberFromFile(item);
    }

    void doubt(std::size_t index, std::string_view item, std::string reason) {
        ReadNotes& notes = p_.notes;
        ++notes.doubtfulCount;
        if (notes.doubtful.size() < kListedDoubtfulValues) {
            notes.doubtful.push_back({line_, key_, index + 1, std::string(item), std::move(reason)});
        }
    }

    void checkListSize(std::size_t n) const {
        if (n > static_cast<std::size_t>(kMaxListItems)) {
            refuse(line_, "The \"" + key_ + "\" line lists " + std::to_string(n) + " entries; at most " +
                              std::to_string(kMaxListItems) + " are possible.");
        }
    }

    // The block tables that the counts would make stay within the limit.
    void checkBlockRows(long long species, long long habitats, long long zones, long long landUses) const {
        const long long rows =
            std::max({BlockRows(species, habitats), BlockRows(species, zones), BlockRows(species, landUses)});
        if (rows > kMaxBlockRows) {
            refuse(line_, "With " + std::to_string(species) + " species, " + std::to_string(habitats) +
                              " habitat types, " + std::to_string(zones) + " management zones and " +
                              std::to_string(landUses) +
                              " human activities the project's tables would need " + std::to_string(rows) +
                              " rows; at most " + std::to_string(kMaxBlockRows) + " are possible.");
        }
    }

    void reshapeSpeciesTables() {
        const int s = nS();
        p_.area.resize(static_cast<std::size_t>(s));
        homeRangeSource_.resize(static_cast<std::size_t>(s));
        p_.conservationStatus.resize(static_cast<std::size_t>(s));
        p_.habitatUse.reshape(s, nH());
        p_.zoneUse.reshape(s, nZ());
        const bool none = s == 0 && nT() == 0;
        for (StagedCells* v : {&p_.severity, &p_.recovery, &p_.proportion}) {
            v->reshape(none ? 0 : std::max(s, 1), none ? 0 : std::max(nT(), 1));
        }
        p_.functionality.reshape(s, p_.numFunctions());
        p_.socioEcon.reshape(s, settings_.socioEconItems);
        p_.dataQuality.reshape(s, settings_.criteria);
    }

    void setFunctions(std::vector<std::string> names) {
        p_.functions = std::move(names);
        p_.functionsRead = true;
        reshapeSpeciesTables();
    }

    template <class Row, class Field>
    void fillNumbers(std::vector<Row>& rows, const Items& items, Field field, const Scale& scale) {
        const std::size_t count = std::min(items.size(), rows.size());
        for (std::size_t i = 0; i < count; ++i) rows[i].*field = number(items[i], i, scale);
    }

    void useLine(StagedCells& cells, int units, const Items& items) {
        // Without species or without units no cell pairs them; the values have no place.
        if (nS() == 0 || units == 0) return;
        const long long count =
            std::min(static_cast<long long>(items.size()), static_cast<long long>(nS()) * units);
        for (long long i = 0; i < count; ++i) {
            std::string_view item = items[static_cast<std::size_t>(i)];
            if (p_.olderFormat()) item = olderUseLevel(item, static_cast<std::size_t>(i));
            cells.set(static_cast<int>(i / units) + 1, static_cast<int>(i % units) + 1,
                      number(item, static_cast<std::size_t>(i), kLevelScale));
        }
    }

    // The older format knew only used (1) and unused (0).
    std::string_view olderUseLevel(std::string_view item, std::size_t index) const {
        if (isBlank(item)) return "0";
        // Without a number the conversion has nothing to go by.
        if (!IsFileNumber(item)) refuse(line_, itemText(index) + inQuotes(item) + ", is not a number.");
        double value = 0;
        try {
            value = FileNumberValue(item);
        } catch (const plat::AppError&) {
            return item;  // far above 1: kept, and noted as outside the scale
        }
        if (value == 0) return "0";
        if (value == 1) return "2";
        return item;
    }

    void vulnerabilityLine(StagedCells& cells, const Items& items, const Scale& scale) {
        const long long rows = static_cast<long long>(cells.rows()) * cells.cols();
        const long long count = std::min(static_cast<long long>(items.size()), rows);
        for (long long i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            cells.set(static_cast<int>(i / cells.cols()) + 1, static_cast<int>(i % cells.cols()) + 1,
                      number(items[k], k, scale));
        }
    }

    void columnLine(StagedCells& cells, int column, const Items& items, const Scale& scale,
                    const std::string& what) {
        if (column < 1 || column > cells.cols()) {
            refuse(line_, "The key \"" + key_ + "\" names column " + std::to_string(column) +
                              ", but the project has " + std::to_string(cells.cols()) + " " + what + ".");
        }
        const std::size_t count = std::min(items.size(), static_cast<std::size_t>(nS()));
        for (std::size_t i = 0; i < count; ++i)
            cells.set(static_cast<int>(i) + 1, column, number(items[i], i, scale));
    }

    void handle(Key key, int column, const Items& items) {
        const std::size_t n = items.size();
        switch (key) {
            case Key::Version:
                p_.version = std::string(items[0]);
                break;

            case Key::CommonName:
                checkListSize(n);
                checkBlockRows(static_cast<long long>(n), nH(), nZ(), nT());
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
                fillNumbers(units, items, &StagedProject::Unit::area, kAreaScale);
                // The older format had no required level; every unit it names gets the usual one.
                if (p_.olderFormat()) {
                    for (std::size_t i = 0; i < std::min(n, units.size()); ++i) units[i].level = "2";
                }
                break;
            }
            case Key::HabitatLevel:
                fillNumbers(p_.habitats, items, &StagedProject::Unit::level, kLevelScale);
                break;
            case Key::ZoneLevel:
                fillNumbers(p_.zones, items, &StagedProject::Unit::level, kLevelScale);
                break;
            case Key::Urgency:
                fillNumbers(p_.landUses, items, &StagedProject::LandUse::urgency, kUrgencyScale);
                break;
            case Key::Probability:
                fillNumbers(p_.landUses, items, &StagedProject::LandUse::probability, kShareScale);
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
                const std::size_t field = key == Key::Dispersal      ? 0
                                          : key == Key::Connectivity ? 1
                                          : key == Key::HomeRanges   ? 2
                                                                     : 3;
                for (std::size_t i = 0; i < std::min(n, p_.area.size()); ++i) {
                    std::string value(items[i]);
                    if (key == Key::LandscapeOccupied) value = number(items[i], i, kShareScale);
                    // Checked at the end, against the home-range type the file ends with.
                    if (key == Key::HomeRanges) homeRangeSource_[i] = {line_, i};
                    p_.area[i][field] = std::move(value);
                }
                break;
            }
            case Key::ConservationStatus:
                for (std::size_t i = 0; i < std::min(n, p_.conservationStatus.size()); ++i) {
                    p_.conservationStatus[i] = number(items[i], i, kShareScale);
                }
                break;

            case Key::Severity:
                vulnerabilityLine(p_.severity, items, kSeverityScale);
                break;
            case Key::Recovery:
                vulnerabilityLine(p_.recovery, items, kRecoveryScale);
                break;
            case Key::Proportion:
                vulnerabilityLine(p_.proportion, items, kProportionScale);
                break;

            case Key::FunctionColumn:
                columnLine(p_.functionality, column, items, kFunctionScale, "functions");
                break;
            case Key::SocioEconColumn:
                columnLine(p_.socioEcon, column, items, kSocioEconScale, "socio-economic items");
                break;
            case Key::DataQualityColumn:
                columnLine(p_.dataQuality, column, items, kDataQualityScale, "data-quality criteria");
                break;
        }
    }

    void homeRangeDefinition(const Items& items) {
        const std::string_view label = items[0];
        if (plat::equalsNoCase(label, kContinuous)) {
            p_.homeRangeType = 0;
            p_.homeRangeOption = 0;
        } else if (plat::equalsNoCase(label, kDefaultBins)) {
            p_.homeRangeType = 1;
            p_.homeRangeOption = 1;
        } else if (plat::equalsNoCase(label, kUserDefinedBins)) {
            p_.homeRangeType = 2;
            p_.homeRangeOption = 2;
            checkListSize(items.size() - 1);
            p_.breakpoints.clear();
            for (std::size_t i = 1; i < items.size(); ++i) {
                p_.breakpoints.push_back(number(items[i], i, kBreakpointScale));
            }
            p_.breakpointsRead = true;
        }
        p_.homeRangeRead = true;
    }

    // Continuous home ranges are numbers in their range; the bins' home ranges are interval labels.
    void checkHomeRanges() {
        const bool continuous = p_.homeRangeType == 0;
        key_ = kHomeRanges;
        for (std::size_t s = 0; s < p_.area.size(); ++s) {
            std::string& value = p_.area[s][2];
            if (isBlank(value)) continue;
            line_ = homeRangeSource_[s].first;
            if (continuous) {
                value = number(value, homeRangeSource_[s].second, kHomeRangeScale);
            } else {
                value = IsFileNumber(value) ? NumberFromFile(value) : LabelFromFile(value);
            }
        }
    }

    // A current file holds every line the program writes; one that lacks a line was cut short or
    // edited, and the values of the missing lines stay empty or at their defaults.
    void noteMissingLines() {
        auto require = [&](Key key, int column, const std::string& text) {
            if (!seen_.contains({key, column})) p_.notes.missingLines.push_back(text);
        };
        for (const KeyText& k : kKeys) {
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
        for (const auto& [key, wordAndCount] : columns) {
            for (int j = 1; j <= wordAndCount.second; ++j) {
                require(key, j, wordAndCount.first + std::to_string(j));
            }
        }
    }

    const std::string& file_;
    const ReaderSettings& settings_;
    StagedProject p_;
    int line_ = 0;
    std::string key_;
    bool recognized_ = false;
    std::set<std::pair<Key, int>> seen_;
    // Line and value index that gave each species' home range.
    std::vector<std::pair<int, std::size_t>> homeRangeSource_;
};

}  // namespace

StagedProject ParseProjectBytes(std::string_view bytes, const std::string& fileName,
                                const ReaderSettings& settings) {
    Parser parser(fileName, settings);
    if (bytes.size() > kMaxFileBytes) parser.refuse(0, "The file is too large to be a project file.");
    const std::string text = decodeText(bytes);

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
        if (pos < text.size()) pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
    }
    const bool endsWithLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    return parser.finish(bytes.empty(), endsWithLineEnd, number);
}

StagedProject ReadProjectFile(const std::string& fileName, const ReaderSettings& settings) {
    std::string bytes;
    try {
        // Only a regular file, and never more of it than a project can be.
        bytes = plat::readFileBytes(fileName, kMaxFileBytes);
    } catch (const plat::AppError& e) {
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
    return ParseProjectBytes(bytes, fileName, settings);
}

std::string DescribeReadNotes(const ReadNotes& notes) {
    std::string text = "The project has been opened.";
    if (notes.doubtfulCount > 0) {
        text +=
            "\r\n\r\nThese values of the file are not numbers, or lie outside the values their place "
            "allows. They have been loaded as they are; please correct them:";
        for (const DoubtfulValue& v : notes.doubtful) {
            text += "\r\nLine " + std::to_string(v.line) + ", \"" + v.key + "\" value " +
                    std::to_string(v.position) + ": " + inQuotes(v.value) + " (" + v.reason + ")";
        }
        const long long more = notes.doubtfulCount - static_cast<long long>(notes.doubtful.size());
        if (more > 0) text += "\r\n... and " + std::to_string(more) + " more.";
    }
    if (!notes.missingLines.empty()) {
        text += "\r\n\r\nThe file lacks these lines, so their values are empty or at their defaults:";
        const std::size_t listed = std::min(notes.missingLines.size(), kListedDoubtfulValues);
        for (std::size_t i = 0; i < listed; ++i) text += "\r\n\"" + notes.missingLines[i] + "\"";
        if (notes.missingLines.size() > listed) {
            text += "\r\n... and " + std::to_string(notes.missingLines.size() - listed) + " more.";
        }
    }
    if (notes.lastLineWithoutEnd > 0) {
        text += "\r\n\r\nIts last line (line " + std::to_string(notes.lastLineWithoutEnd) +
                ") has no line end, so the file may have been cut short there.";
    }
    return text;
}

ReaderSettings ReaderSettingsOf(const frmQuarnel& f) {
    ReaderSettings settings;
    settings.defaultFunctions = f.mDefaultFunctions.empty() ? kDefaultFunctions : f.mDefaultFunctions;
    settings.socioEconItems = std::max(0, f.SocioEconSummary.cols() - 1);
    settings.criteria = std::max(0, f.DataQualitySummary.cols() - 1);
    return settings;
}

// ---- Putting a staged project into the window --------------------------------------------------

namespace {

class LoadingScope {
public:
    explicit LoadingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingScope() { flag_ = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    bool& flag_;
};

// A list created from a file line: exactly n numbered rows, the count global, the growth of the
// tables that follow it, then the names, whose write-through reaches every dependent table.
template <class Grow>
void CreateList(plat::Grid& list, int& count, const std::vector<std::string>& names, Grow grow) {
    const int n = static_cast<int>(names.size());
    list.setRows(n + 1);
    count = n;
    grow(n);
    for (int i = 1; i <= n; ++i) {
        list.setText(i, EntryListCol::No, std::to_string(i));
        list.setText(i, EntryListCol::Name, names[static_cast<std::size_t>(i - 1)]);
    }
}

template <class Row, class Field>
std::vector<std::string> Column(const std::vector<Row>& rows, Field field) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const Row& row : rows) texts.push_back(row.*field);
    return texts;
}

template <class Row, class Field>
void FillColumn(plat::Grid& list, int col, const std::vector<Row>& rows, Field field) {
    for (std::size_t i = 0; i < rows.size(); ++i) list.setText(static_cast<int>(i) + 1, col, rows[i].*field);
}

// A level of use as a number; blanks, and a text that is none, count as 0.
double LevelValue(const std::string& text) {
    return !isBlank(text) && plat::isNumeric(text) ? plat::toDouble(text) : 0.0;
}

// The share of the landscape a species occupies in one kind of unit, for the older format.
double OlderShare(const plat::Grid& matrix, int s, int units, double total, bool given,
                  const std::vector<double>& areas) {
    if (units <= 0) return 0;
    auto used = [&](int u) { return LevelValue(matrix.text(s, u)) != 0; };
    double share = 0;
    if (given && total > 0) {
        double sum = 0;
        for (int u = 1; u <= units; ++u) {
            if (used(u)) sum += areas[static_cast<std::size_t>(u - 1)];
        }
        share = sum / total;
    } else if (!given) {
        int count = 0;
        for (int u = 1; u <= units; ++u) {
            if (LevelValue(matrix.text(s, u)) > 0) ++count;
        }
        share = static_cast<double>(count) / units;
    }
    // Areas far beyond any landscape (a hand-edited file) give no share rather than a failure.
    if (!std::isfinite(share)) return 0;
    return plat::roundHalfEven(share, 3);
}

void AreasOf(const plat::Grid& list, int n, double& total, std::vector<double>& areas, bool& given) {
    if (n <= 0) {
        given = false;
        return;
    }
    areas.assign(static_cast<std::size_t>(n), 0.0);
    // An area that is no number counts as one not given, as when the page is left.
    bool readable = true;
    for (int r = 1; r <= n && readable; ++r) {
        const std::string& text = list.text(r, UnitListCol::Area);
        readable = isBlank(text) || plat::isNumeric(text);
    }
    total = readable ? GetAreaTotal(list, n, areas) : n;
    given = total != n;
}

// An older file lacks the proportion of the landscape, the conservation status and the levels of
// use; they get default values, and the user is told to check them.
void CompleteOlderFormat(frmQuarnel& f) {
    ProjectState& g = f.g;
    CalculateHabitatUse(f);
    CalculateJurisUnitUse(f);
    AreasOf(f.flxHabitatTypes, g.gNumHabitatTypes, g.gHabitatAreaTotal, g.gHabitatAreas,
            g.gHabitatAreasGiven);
    AreasOf(f.flxJurisUnits, g.gNumJurisUnits, g.gJurisUnitAreaTotal, g.gJurisUnitAreas,
            g.gJurisUnitAreasGiven);

    for (int s = 1; s <= g.gNumSpecies; ++s) {
        const double pH = OlderShare(f.HabitatHeterogeneitySummary, s, g.gNumHabitatTypes,
                                     g.gHabitatAreaTotal, g.gHabitatAreasGiven, g.gHabitatAreas);
        std::string share = "0";
        if (pH > 0) {
            share = plat::formatNumber(pH);
        } else if (g.gNumJurisUnits > 0) {
            const double pZ = OlderShare(f.ManagZonesHeterogeneitySummary, s, g.gNumJurisUnits,
                                         g.gJurisUnitAreaTotal, g.gJurisUnitAreasGiven, g.gJurisUnitAreas);
            if (pZ > 0) share = plat::formatNumber(pZ);
        }
        f.AreaSummary.setText(s, AreaSummaryCol::LandscapeOccupied, share);
    }

    for (int s = 1; s <= g.gNumSpecies; ++s)
        f.VulnerabilitySummary.setText(s, VulnerabilitySummaryCol::CCS, "1");
    f.VulnerabilitySummary.setText(0, VulnerabilitySummaryCol::CCS, "CCS");

    f.sys.dialogs().msgBox(
        "As this is an early project files default values will be put in the 'Proportion of Landscape "
        "Occupied', 'Current Conservation Status', 'Habitat Level of Use', and 'Management Level of Use' "
        "fields. Remember to update these values.",
        plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, "Version 1 poject file");
}

}  // namespace

void ApplyStagedProject(frmQuarnel& f, const StagedProject& p) {
    ProjectState& g = f.g;
    LoadingScope loading(f.mLoadingProject);
    g.gProjectVersion = p.version;

    // The lists, in the order the file gives them.
    if (!p.species.empty()) {
        CreateList(f.flxCandidateSpecies, g.gNumSpecies,
                   Column(p.species, &StagedProject::Species::commonName),
                   [&](int n) { UpdateOtherSpeciesFlexGrids(f, n, 0); });
    }
    if (!p.habitats.empty()) {
        CreateList(f.flxHabitatTypes, g.gNumHabitatTypes, Column(p.habitats, &StagedProject::Unit::name),
                   [&](int n) { UpdateOtherHabitatFlexGrids(f, n); });
    }
    if (!p.zones.empty()) {
        CreateList(f.flxJurisUnits, g.gNumJurisUnits, Column(p.zones, &StagedProject::Unit::name),
                   [&](int n) { UpdateOtherJurisUnitFlexGrids(f, n); });
    }
    if (!p.landUses.empty()) {
        CreateList(f.flxLandUses, g.gNumLandUses, Column(p.landUses, &StagedProject::LandUse::name),
                   [&](int n) { UpdateOtherLandUseFlexGrids(f, n); });
    }
    if (p.functionsRead) {
        // Emptied first, so that every name is a change that reaches the functionality tables, also
        // one equal to the default function in its row.
        f.flxFunctions.setRows(1);
        CreateList(f.flxFunctions, g.gNumFunctions, p.functions, [&](int n) {
            f.flxFunctionality.setRows(1);
            UpdateOtherFunctionFlexGrids(f, n);
            if (n == 0) f.FunctionalitySummary.setCols(1);
        });
    }

    // The rest of the entry lists.
    FillColumn(f.flxCandidateSpecies, CandidateSpeciesCol::ScientificName, p.species,
               &StagedProject::Species::scientificName);
    FillColumn(f.flxHabitatTypes, HabitatTypesCol::Area, p.habitats, &StagedProject::Unit::area);
    FillColumn(f.flxHabitatTypes, HabitatTypesCol::LevelOfUse, p.habitats, &StagedProject::Unit::level);
    FillColumn(f.flxJurisUnits, JurisUnitsCol::Area, p.zones, &StagedProject::Unit::area);
    FillColumn(f.flxJurisUnits, JurisUnitsCol::LevelOfUse, p.zones, &StagedProject::Unit::level);
    FillColumn(f.flxLandUses, LandUsesCol::Urgency, p.landUses, &StagedProject::LandUse::urgency);
    FillColumn(f.flxLandUses, LandUsesCol::ProbabilityOfOccurence, p.landUses,
               &StagedProject::LandUse::probability);

    // The home-range choice comes before the home ranges, so that its handling finds none to clear.
    if (p.homeRangeRead) {
        if (p.homeRangeOption >= 0)
            f.optHomeRangeType[static_cast<std::size_t>(p.homeRangeOption)].setValue(true);
        if (p.breakpointsRead) {
            const int nB = static_cast<int>(p.breakpoints.size());
            f.flxBins.setRows(nB + 1);
            g.gNumBins = nB;
            for (int i = 1; i <= nB; ++i) {
                f.flxBins.setText(i, BinsCol::No, std::to_string(i));
                f.flxBins.setText(i, BinsCol::Breakpoint, p.breakpoints[static_cast<std::size_t>(i - 1)]);
            }
            if (GetColContents(f.flxBins, BinsCol::Breakpoint, f.mBreakpoints) > 0) {
                ConstructIntervals(f.mBreakpoints, g.gUserDefBinLabels);
                UpdateComboBox(f.cbxUserDefBinsHR, g.gUserDefBinLabels);
            }
        }
        UpdateHRInfo(f, p.homeRangeType);
    }

    // Per-species values.
    for (int s = 1; s <= p.numSpecies(); ++s) {
        const auto& area = p.area[static_cast<std::size_t>(s - 1)];
        for (int c = AreaSummaryCol::Dispersal; c <= AreaSummaryCol::LandscapeOccupied; ++c)
            f.AreaSummary.setText(s, c, area[static_cast<std::size_t>(c - AreaSummaryCol::Dispersal)]);
        f.VulnerabilitySummary.setText(s, VulnerabilitySummaryCol::CCS,
                                       p.conservationStatus[static_cast<std::size_t>(s - 1)]);
    }
    // Each table is written in its own row order.
    const std::pair<const StagedCells*, plat::Grid*> uses[] = {
        {&p.habitatUse, &f.HabitatHeterogeneityDetailedSummary},
        {&p.zoneUse, &f.ManagZonesHeterogeneityDetailedSummary}};
    for (const auto& [cells, detailed] : uses) {
        const int units = cells->cols();
        cells->forEach([&, detailed = detailed](int s, int u, const std::string& v) {
            detailed->setText((s - 1) * units + u, DetailedSummaryCol::LevelOfUse, v);
        });
    }
    p.habitatUse.forEach(
        [&](int s, int h, const std::string& v) { f.HabitatHeterogeneitySummary.setText(s, h, v); });
    p.zoneUse.forEach(
        [&](int s, int z, const std::string& v) { f.ManagZonesHeterogeneitySummary.setText(s, z, v); });

    // The by-threat list repeats every species-activity pair in activity-major order.
    const int nS = g.gNumSpecies, nT = g.gNumLandUses;
    const std::pair<const StagedCells*, int> vulnerability[] = {
        {&p.severity, VulnerabilityBySpeciesSummaryCol::Severity},
        {&p.recovery, VulnerabilityBySpeciesSummaryCol::Recovery},
        {&p.proportion, VulnerabilityBySpeciesSummaryCol::ProportionAffected}};
    for (const auto& [cells, col] : vulnerability) {
        const int perBlock = cells->cols();
        cells->forEach([&, col = col](int s, int t, const std::string& v) {
            f.VulnerabilityBySpeciesSummary.setText((s - 1) * perBlock + t, col, v);
        });
    }
    if (nS > 0 && nT > 0) {
        for (int t = 1; t <= nT; ++t) {
            for (int s = 1; s <= nS; ++s) {
                for (const auto& [cells, col] : vulnerability) {
                    const std::string& v = cells->get(s, t);
                    if (!v.empty())
                        f.VulnerabilityByThreatSummary.setText(
                            (t - 1) * nS + s,
                            VulnerabilityByThreatSummaryCol::Severity +
                                (col - VulnerabilityBySpeciesSummaryCol::Severity),
                            v);
                }
            }
        }
    }

    for (auto [cells, table] :
         {std::pair{&p.functionality, &f.FunctionalitySummary}, std::pair{&p.socioEcon, &f.SocioEconSummary},
          std::pair{&p.dataQuality, &f.DataQualitySummary}}) {
        cells->forEach([&, table = table](int s, int j, const std::string& v) { table->setText(s, j, v); });
    }

    UpdateSpeciesList(f);
    if (p.olderFormat()) CompleteOlderFormat(f);
}

StagedProject StageWindowProject(const frmQuarnel& f) {
    const ProjectState& g = f.g;
    StagedProject p;
    // Loads as a current file does: no older-format completion.
    p.version = kVersionText;
    const int nS = g.gNumSpecies, nH = g.gNumHabitatTypes, nZ = g.gNumJurisUnits, nT = g.gNumLandUses;
    auto cell = [](const plat::Grid& grid, int r, int c) -> std::string {
        return r < grid.rows() && c < grid.cols() ? grid.text(r, c) : std::string();
    };

    for (int s = 1; s <= nS; ++s) {
        p.species.push_back({cell(f.flxCandidateSpecies, s, CandidateSpeciesCol::CommonName),
                             cell(f.flxCandidateSpecies, s, CandidateSpeciesCol::ScientificName)});
    }
    for (auto [list, n, units] :
         {std::tuple{&f.flxHabitatTypes, nH, &p.habitats}, std::tuple{&f.flxJurisUnits, nZ, &p.zones}}) {
        for (int u = 1; u <= n; ++u)
            units->push_back({cell(*list, u, UnitListCol::Name), cell(*list, u, UnitListCol::Area),
                              cell(*list, u, UnitListCol::LevelOfUse)});
    }
    for (int t = 1; t <= nT; ++t) {
        p.landUses.push_back({cell(f.flxLandUses, t, LandUsesCol::HumanActivity),
                              cell(f.flxLandUses, t, LandUsesCol::Urgency),
                              cell(f.flxLandUses, t, LandUsesCol::ProbabilityOfOccurence)});
    }
    p.functionsRead = true;
    for (int k = 1; k <= g.gNumFunctions; ++k)
        p.functions.push_back(cell(f.flxFunctions, k, FunctionsCol::Functions));

    p.homeRangeRead = true;
    p.homeRangeType = f.mHomeRangeType;
    for (int i = 0; i < 3 && p.homeRangeOption < 0; ++i) {
        if (f.optHomeRangeType[static_cast<std::size_t>(i)].value()) p.homeRangeOption = i;
    }
    p.breakpointsRead = g.gNumBins > 0 || p.homeRangeOption == 2;
    for (int b = 1; b <= g.gNumBins; ++b) p.breakpoints.push_back(cell(f.flxBins, b, BinsCol::Breakpoint));

    for (int s = 1; s <= nS; ++s) {
        p.area.push_back({cell(f.AreaSummary, s, AreaSummaryCol::Dispersal),
                          cell(f.AreaSummary, s, AreaSummaryCol::Connectivity),
                          cell(f.AreaSummary, s, AreaSummaryCol::HomeRange),
                          cell(f.AreaSummary, s, AreaSummaryCol::LandscapeOccupied)});
        p.conservationStatus.push_back(cell(f.VulnerabilitySummary, s, VulnerabilitySummaryCol::CCS));
    }
    for (auto [cells, detailed, units] :
         {std::tuple{&p.habitatUse, &f.HabitatHeterogeneityDetailedSummary, nH},
          std::tuple{&p.zoneUse, &f.ManagZonesHeterogeneityDetailedSummary, nZ}}) {
        cells->reshape(nS, units);
        for (int s = 1; s <= nS; ++s) {
            for (int u = 1; u <= units; ++u)
                cells->set(s, u, cell(*detailed, (s - 1) * units + u, DetailedSummaryCol::LevelOfUse));
        }
    }
    // The block table's shape, template rows included.
    const bool none = nS == 0 && nT == 0;
    const int blocks = none ? 0 : std::max(nS, 1), perBlock = none ? 0 : std::max(nT, 1);
    for (auto [cells, col] :
         {std::pair{&p.severity, int{VulnerabilityBySpeciesSummaryCol::Severity}},
          std::pair{&p.recovery, int{VulnerabilityBySpeciesSummaryCol::Recovery}},
          std::pair{&p.proportion, int{VulnerabilityBySpeciesSummaryCol::ProportionAffected}}}) {
        cells->reshape(blocks, perBlock);
        for (int s = 1; s <= blocks; ++s) {
            for (int t = 1; t <= perBlock; ++t) {
                cells->set(s, t, cell(f.VulnerabilityBySpeciesSummary, (s - 1) * perBlock + t, col));
            }
        }
    }
    for (auto [cells, table] :
         {std::pair{&p.functionality, &f.FunctionalitySummary}, std::pair{&p.socioEcon, &f.SocioEconSummary},
          std::pair{&p.dataQuality, &f.DataQualitySummary}}) {
        const int columns = cells == &p.functionality ? g.gNumFunctions : std::max(0, table->cols() - 1);
        cells->reshape(nS, columns);
        for (int s = 1; s <= nS; ++s) {
            for (int j = 1; j <= columns; ++j) cells->set(s, j, cell(*table, s, j));
        }
    }
    return p;
}

ReadNotes OpenProject(frmQuarnel& f, const std::string& fileName) {
    StagedProject project = ReadProjectFile(fileName, ReaderSettingsOf(f));
    ReadNotes notes = std::move(project.notes);
    // The project on screen, to put back should loading fail.
    const StagedProject shown = StageWindowProject(f);
    const std::string shownVersion = f.g.gProjectVersion;
    const bool shownChanged = f.mProjectChanged;
    try {
        reportErrors("Quarnel.OpenProject", [&] {
            f.InitializeProject();
            ApplyStagedProject(f, project);
        });
    } catch (const plat::AppError& e) {
        // A half-loaded project must not pass for the file.
        bool restored = false;
        try {
            reportErrors("Quarnel.OpenProject", [&] {
                f.InitializeProject();
                ApplyStagedProject(f, shown);
            });
            f.g.gProjectVersion = shownVersion;
            f.mProjectChanged = shownChanged;
            restored = true;
        } catch (const plat::AppError&) {
            try {
                f.InitializeProject();
            } catch (const plat::AppError&) {
            }
        }
        throw ProjectLoadError(fileName,
                               std::string(restored ? "Loading the project failed, so the project that was "
                                                      "open before is shown again."
                                                    : "Loading the project failed, so a new project is shown "
                                                      "instead.") +
                                   "\r\n" + e.description,
                               restored);
    }
    return notes;
}

}  // namespace quarnel
