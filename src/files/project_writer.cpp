/*
 * Turns the window's tables into the text of a project file and writes it to disk, and holds the
 * conversions between a cell's text and its form in a file. Each line is a key followed by values
 * separated by commas, so every cell passes through a conversion that deals with commas first. The
 * whole text is built in memory before the file is touched. Failures in building or in writing
 * both reach the caller as ProjectFileError.
 */
#include "files/project_writer.h"

#include "common/error_report.h"
#include "entry/home_range.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/file_writer.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace projectfile {

// A comma would split the value and a line break would end the line, so both are replaced: "Fox,
// red" is written as "Fox; red". A CR LF pair becomes two blanks.
std::string textToFile(std::string_view cell) {
    std::string out(cell);
    for (char& c : out) {
        if (c == ',') c = ';';
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

// A cell that is no number is kept as text instead of being dropped. The numeric test must come
// first: where 2,5 is a number, textToFile would make it 2;5.
std::string numberToFile(std::string_view cell) {
    const plat::Locale& locale = plat::Locale::current();
    if (!locale.isNumeric(cell)) return textToFile(cell);
    return locale.toPlain(cell);
}

std::string labelToFile(std::string_view cell) {
    const plat::Locale& locale = plat::Locale::current();
    if (locale.isNumeric(cell)) return locale.toPlain(cell);
    // Numbers inside the label are converted before commas are replaced. In the other order a
    // label such as "2,5 - 10" would lose its decimal comma to a semicolon.
    return textToFile(locale.numbersInTextToPlain(cell));
}

bool isFileNumber(std::string_view value) {
    // Tested against the plain locale, so the answer for a file does not change with the user's
    // regional settings.
    return plat::Locale::plain().hasNumberForm(value);
}

double fileNumberValue(std::string_view value) {
    return plat::Locale::plain().toDouble(value);
}

std::string numberFromFile(std::string_view value) {
    return plat::Locale::current().fromPlain(value);
}

std::string labelFromFile(std::string_view value) {
    return plat::Locale::current().numbersInTextFromPlain(value);
}

}  // namespace projectfile

namespace {

std::string describe(const std::string& file, int line, const std::string& reason) {
    std::string text = file;
    if (line > 0) text += ", line " + std::to_string(line);
    return text + ": " + reason;
}

}  // namespace

// The base class is initialised before the members, so describe reads file and reason before they
// are moved from.
ProjectFileError::ProjectFileError(std::string file, int line, std::string reason)
    : std::runtime_error(describe(file, line, reason)),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

// ---- Building the text ------------------------------------------------------------------------

namespace {

using namespace projectfile;

// Chooses the conversion for a column: Number for a cell that should be a number, Label for text
// that may contain numbers, Text for the rest.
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
    // Appends to a string it does not own, which must outlive it. Each line needs begin, then any
    // values, then end, in that order.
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
        // Values "a" and "b" have left "Key = a,b," and the last comma goes. With no values the
        // blank after "=" goes instead, leaving "Key =". A single empty value ends up as the same
        // "Key =", once its comma and then the blank are removed.
        out_.pop_back();
        // The key never starts with a blank, so only the end needs trimming.
        while (out_.size() > start_ && out_.back() == ' ') out_.pop_back();
        out_ += "\r\n";
    }

    // A whole line of one column, rows first to last.
    void column(std::string_view key, const plat::Grid& grid, int col, int first, int last, Form form) {
        // When last is below first no value is written, but the line still appears with its key,
        // so an empty list does not remove a line from the file.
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
    // Only an estimate to save regrowth; the string still grows if it is too low. For 100 species,
    // 10 habitat types, 5 zones and 20 activities it is 1024 + 100 * (48 + 30 + 120) = 20824. The
    // casts move the products out of int.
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
    // With no option set the index would be -1, so the label is skipped and the line holds its key
    // alone.
    if (homeRangeOption >= 0) line.value(kHomeRangeLabels[homeRangeOption]);
    if (homeRangeOption == HomeRangeType::UserDefinedBins) {
        for (int r = 1; r <= g.gNumBins; ++r)
            line.value(numberToFile(f.flxBins.text(r, BinsCol::Breakpoint)));
    }
    line.end();

    line.column(kFunctions, f.flxFunctions, FunctionsCol::Functions, 1, g.gNumFunctions, Form::Text);
    // One value per species and unit in the table's row order, all units of the first species
    // first. If either list is empty the product is 0 and the line has no values.
    line.column(kHabitatUse, f.HabitatHeterogeneityDetailedSummary,
                HabitatHeterogeneityDetailedSummaryCol::LevelOfUse, 1, nS * nH, Form::Number);
    line.column(kJurisUnitUse, f.ManagZonesHeterogeneityDetailedSummary,
                ManagZonesHeterogeneityDetailedSummaryCol::LevelOfUse, 1, nS * nZ, Form::Number);
    line.column(kDispersal, f.AreaSummary, AreaSummaryCol::Dispersal, 1, nS, Form::Text);
    line.column(kConnectivity, f.AreaSummary, AreaSummaryCol::Connectivity, 1, nS, Form::Text);
    // Continuous home ranges are plain numbers. Under any other choice, or none, the cells are
    // treated as labels whose inner numbers need converting.
    line.column(kHomeRanges, f.AreaSummary, AreaSummaryCol::HomeRange, 1, nS,
                homeRangeOption == HomeRangeType::Continuous ? Form::Number : Form::Label);
    line.column(kLandscapeOccupied, f.AreaSummary, AreaSummaryCol::LandscapeOccupied, 1, nS, Form::Number);
    line.column(kConservationStatus, f.VulnerabilitySummary, VulnerabilitySummaryCol::CCS, 1, nS,
                Form::Number);

    // Every data row, so that the rows of a template block are kept too.
    const plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
    // Row 0 is the heading, so rows() - 1 is the last data row. Counting species times activities
    // would give 0 for a template block and lose its rows.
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
        // The column number becomes part of the key, so the order of the columns in the table
        // decides which key a value is stored under.
        for (int j = SummaryCol::FirstUnit; j <= table->cols() - 1; ++j) {
            line.column(key + std::to_string(j), *table, j, 1, nS, Form::Number);
        }
    }
    return out;
}

// ---- Writing the file -------------------------------------------------------------------------

void writeFileReplacing(const std::string& path, std::string_view bytes) {
    try {
        // The platform's error is turned into the project file's own type, so that callers handle
        // one kind of error, with the path named.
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
    // Stands outside the try, so a failed write keeps its own reason and is not reported as tables
    // that could not be read. It is reached only with a complete text.
    writeFileReplacing(fileName, plat::textFileBytes(text));
}

}  // namespace quarnel
