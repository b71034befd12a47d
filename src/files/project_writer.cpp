#include "files/project_writer.h"

#include <charconv>

#include "app/main_window_form.h"
#include "common/error_report.h"
#include "entry/home_range.h"
#include "platform/error.h"
#include "platform/file_writer.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace projectfile {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The locale of the file: a decimal point and no group separator.
const plat::Locale& fileLocale() {
    static const plat::Locale locale('.', "");
    return locale;
}

bool isBlankGroup(const std::string& group) {
    return group == " " || group == "\xC2\xA0" || group == "\xE2\x80\xAF";
}

// Length of the current locale's group separator at `i` when it stands between two digits, else 0.
// A locale that groups with a blank of some kind accepts any of the blanks a user types for it.
std::size_t groupBetweenDigits(std::string_view s, std::size_t i, const std::string& group) {
    if (i == 0 || !isDigit(s[i - 1])) return 0;
    std::size_t len = 0;
    const std::string_view rest = s.substr(i);
    if (!group.empty() && rest.starts_with(group)) {
        len = group.size();
    } else if (isBlankGroup(group)) {
        for (std::string_view blank :
             {std::string_view(" "), std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")}) {
            if (rest.starts_with(blank)) len = blank.size();
        }
    }
    return len > 0 && i + len < s.size() && isDigit(s[i + len]) ? len : 0;
}

// Numbers inside `s` in the file form: group separators between digits dropped, the decimal
// separator made a point. With `digitsAround`, a decimal separator is converted only between digits
// (inside a label); otherwise every one is (the text is a number and holds at most one).
std::string numbersToFileForm(std::string_view s, bool digitsAround) {
    const plat::Locale& locale = plat::Locale::current();
    const char decimal = locale.decimalSep();
    const std::string& group = locale.groupSep();
    const bool groupAbsent =
        group.empty() || (!isBlankGroup(group) && s.find(group) == std::string_view::npos);
    if (decimal == '.' && groupAbsent) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (const std::size_t g = groupBetweenDigits(s, i, group); g > 0) {
            i += g;
            continue;
        }
        const char c = s[i];
        if (c == decimal && decimal != '.' &&
            (!digitsAround || (i > 0 && isDigit(s[i - 1]) && i + 1 < s.size() && isDigit(s[i + 1])))) {
            out += '.';
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

}  // namespace

std::string textToFile(std::string_view cell) {
    std::string out(cell);
    for (char& c : out) {
        if (c == ',') c = ';';
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

std::string numberToFile(std::string_view cell) {
    if (!plat::Locale::current().isNumeric(cell)) return textToFile(cell);
    return numbersToFileForm(cell, false);
}

std::string labelToFile(std::string_view cell) {
    if (plat::Locale::current().isNumeric(cell)) return numbersToFileForm(cell, false);
    return textToFile(numbersToFileForm(cell, true));
}

namespace {

// The number of the file form inside blanks, or an empty view when the text is none.
std::string_view fileNumberText(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    std::size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) ++digits;
    }
    if (digits == 0) return {};
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t first = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > first) i = j;
    }
    return i == s.size() ? s : std::string_view();
}

}  // namespace

bool isFileNumber(std::string_view value) {
    return !fileNumberText(value).empty();
}

double fileNumberValue(std::string_view value) {
    std::string_view text = fileNumberText(value);
    if (text.empty()) plat::raiseTypeMismatch();
    if (text.front() == '+') text.remove_prefix(1);
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Out of range: the platform's reading tells an overflow (raised) from an underflow (zero).
    if (ec != std::errc() || end != text.data() + text.size()) return fileLocale().toDouble(value);
    return number;
}

std::string numberFromFile(std::string_view value) {
    const char decimal = plat::Locale::current().decimalSep();
    std::string out(value);
    if (decimal == '.' || !isFileNumber(value)) return out;
    for (char& c : out) {
        if (c == '.') c = decimal;
    }
    return out;
}

std::string labelFromFile(std::string_view value) {
    const char decimal = plat::Locale::current().decimalSep();
    std::string out(value);
    if (decimal == '.') return out;
    for (std::size_t i = 1; i + 1 < out.size(); ++i) {
        if (out[i] == '.' && isDigit(out[i - 1]) && isDigit(out[i + 1])) out[i] = decimal;
    }
    return out;
}

}  // namespace projectfile

namespace {

std::string describe(const std::string& file, int line, const std::string& reason) {
    std::string text = file;
    if (line > 0) text += ", line " + std::to_string(line);
    return text + ": " + reason;
}

}  // namespace

ProjectFileError::ProjectFileError(std::string file, int line, std::string reason)
    : std::runtime_error(describe(file, line, reason)),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

// ---- Building the text ------------------------------------------------------------------------

namespace {

using namespace projectfile;

enum class Form { Text, Number, Label };

std::string toFile(std::string_view cell, Form form) {
    switch (form) {
        case Form::Number:
            return numberToFile(cell);
        case Form::Label:
            return labelToFile(cell);
        case Form::Text:
            break;
    }
    return textToFile(cell);
}

// Builds one line at the end of the text: the key, " = ", each value followed by ","; the last
// character is then dropped and trailing blanks with it.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : out_(out) {}

    void begin(std::string_view key) {
        start_ = out_.size();
        out_ += key;
        out_ += " = ";
    }
    void value(std::string_view text) {
        out_ += text;
        out_ += ',';
    }
    void end() {
        out_.pop_back();
        // The key never starts with a blank, so only the end needs trimming.
        while (out_.size() > start_ && out_.back() == ' ') out_.pop_back();
        out_ += "\r\n";
    }

    // A whole line of one column, rows first to last.
    void column(std::string_view key, const plat::Grid& grid, int col, int first, int last, Form form) {
        begin(key);
        for (int r = first; r <= last; ++r) value(toFile(grid.text(r, col), form));
        end();
    }

private:
    std::string& out_;
    std::size_t start_ = 0;
};

}  // namespace

std::string buildProjectText(const MainWindowForm& f) {
    const ProjectState& g = f.g;
    const int nS = g.gNumSpecies, nH = g.gNumHabitatTypes, nZ = g.gNumJurisUnits, nT = g.gNumLandUses;

    std::string out;
    out.reserve(1024 + static_cast<std::size_t>(nS) *
                           (48 + 2 * static_cast<std::size_t>(nH + nZ) + 6 * static_cast<std::size_t>(nT)));
    LineWriter line(out);

    out += std::string(kVersionKey) + " = " + kVersionText + "\r\n";

    line.column(kCommonName, f.flxCandidateSpecies, CandidateSpeciesCol::CommonName, 1, nS, Form::Text);
    line.column(kScientificName, f.flxCandidateSpecies, CandidateSpeciesCol::ScientificName, 1, nS,
                Form::Text);
    line.column(kHabitatType, f.flxHabitatTypes, HabitatTypesCol::HabitatName, 1, nH, Form::Text);
    line.column(kHabitatArea, f.flxHabitatTypes, HabitatTypesCol::Area, 1, nH, Form::Number);
    line.column(kHabitatUseLevel, f.flxHabitatTypes, HabitatTypesCol::LevelOfUse, 1, nH, Form::Number);
    line.column(kJurisUnit, f.flxJurisUnits, JurisUnitsCol::MZName, 1, nZ, Form::Text);
    line.column(kJurisUnitArea, f.flxJurisUnits, JurisUnitsCol::Area, 1, nZ, Form::Number);
    line.column(kJurisUnitUseLevel, f.flxJurisUnits, JurisUnitsCol::LevelOfUse, 1, nZ, Form::Number);
    line.column(kLandUse, f.flxLandUses, LandUsesCol::HumanActivity, 1, nT, Form::Text);
    line.column(kUrgency, f.flxLandUses, LandUsesCol::Urgency, 1, nT, Form::Number);
    line.column(kProbability, f.flxLandUses, LandUsesCol::ProbabilityOfOccurence, 1, nT, Form::Number);

    // The first option set names the home-range choice; breakpoints follow only the user's bins.
    const int homeRangeOption = checkedHomeRangeOption(f);
    line.begin(kHomeRangeDefinition);
    if (homeRangeOption >= 0) line.value(kHomeRangeLabels[homeRangeOption]);
    if (homeRangeOption == HomeRangeType::UserDefinedBins) {
        for (int r = 1; r <= g.gNumBins; ++r)
            line.value(numberToFile(f.flxBins.text(r, BinsCol::Breakpoint)));
    }
    line.end();

    line.column(kFunctions, f.flxFunctions, FunctionsCol::Functions, 1, g.gNumFunctions, Form::Text);
    line.column(kHabitatUse, f.HabitatHeterogeneityDetailedSummary,
                HabitatHeterogeneityDetailedSummaryCol::LevelOfUse, 1, nS * nH, Form::Number);
    line.column(kJurisUnitUse, f.ManagZonesHeterogeneityDetailedSummary,
                ManagZonesHeterogeneityDetailedSummaryCol::LevelOfUse, 1, nS * nZ, Form::Number);
    line.column(kDispersal, f.AreaSummary, AreaSummaryCol::Dispersal, 1, nS, Form::Text);
    line.column(kConnectivity, f.AreaSummary, AreaSummaryCol::Connectivity, 1, nS, Form::Text);
    line.column(kHomeRanges, f.AreaSummary, AreaSummaryCol::HomeRange, 1, nS,
                homeRangeOption == HomeRangeType::Continuous ? Form::Number : Form::Label);
    line.column(kLandscapeOccupied, f.AreaSummary, AreaSummaryCol::LandscapeOccupied, 1, nS, Form::Number);
    line.column(kConservationStatus, f.VulnerabilitySummary, VulnerabilitySummaryCol::CCS, 1, nS,
                Form::Number);

    // Every data row, so that the rows of a template block are kept too.
    const plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
    line.column(kSeverity, bySpecies, VulnerabilityBySpeciesSummaryCol::Severity, 1, bySpecies.rows() - 1,
                Form::Number);
    line.column(kRecovery, bySpecies, VulnerabilityBySpeciesSummaryCol::Recovery, 1, bySpecies.rows() - 1,
                Form::Number);
    line.column(kProportion, bySpecies, VulnerabilityBySpeciesSummaryCol::ProportionAffected, 1,
                bySpecies.rows() - 1, Form::Number);

    // Keyed by column position, one line per data column as the tables stand.
    const std::pair<const char*, const plat::Grid*> columnTables[] = {
        {kFunctionColumn, &f.FunctionalitySummary},
        {kSocioEconColumn, &f.SocioEconSummary},
        {kDataQualityColumn, &f.DataQualitySummary},
    };
    for (const auto& [key, table] : columnTables) {
        for (int j = SummaryCol::FirstUnit; j <= table->cols() - 1; ++j) {
            line.column(key + std::to_string(j), *table, j, 1, nS, Form::Number);
        }
    }
    return out;
}

// ---- Writing the file -------------------------------------------------------------------------

void writeFileReplacing(const std::string& path, std::string_view bytes) {
    try {
        plat::replaceFile(path, bytes);
    } catch (const plat::AppError& e) {
        throw ProjectFileError(path, 0, e.description);
    }
}

void SaveProject(const MainWindowForm& f, const std::string& fileName) {
    std::string text;
    try {
        text = reportErrors("Quarnel.SaveProject", [&] { return buildProjectText(f); });
    } catch (const plat::AppError& e) {
        throw ProjectFileError(fileName, 0, "The project's tables could not be read.\r\n" + e.description);
    }
    writeFileReplacing(fileName, plat::textFileBytes(text));
}

}  // namespace quarnel
