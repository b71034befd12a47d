// The project file: its keys, how cell texts are put into it, and the writer.
//
// One line per key: the key, " = ", the values of one table column joined by ",". Plain text in
// Windows-1252 with CR LF line ends; UTF-8 after a byte-order mark when some text has no
// Windows-1252 character. Numbers go into the file with a decimal point and no grouping
// whatever the locale, and text never carries a comma or a line break, so a value can always be
// split off again at its commas.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quarnel {

class MainWindowForm;

namespace projectfile {

inline constexpr const char* kVersionKey = "Project Version";
inline constexpr const char* kVersionText = "VERSION2";
inline constexpr const char* kCommonName = "Common Name";
inline constexpr const char* kScientificName = "Scientific Name";
inline constexpr const char* kHabitatType = "Habitat Type";
inline constexpr const char* kHabitatArea = "Habitat Area";
inline constexpr const char* kHabitatUseLevel = "Habitat UseLevel";
inline constexpr const char* kJurisUnit = "Jurisdictional Unit";
inline constexpr const char* kJurisUnitArea = "JU Area";
inline constexpr const char* kJurisUnitUseLevel = "MZone UseLevel";
inline constexpr const char* kLandUse = "Land Use";
inline constexpr const char* kUrgency = "Urgency";
inline constexpr const char* kProbability = "Probability of occurence";
inline constexpr const char* kHomeRangeDefinition = "Home-range definition";
inline constexpr const char* kFunctions = "Functions";
inline constexpr const char* kHabitatUse = "HeteroHabitat Population";
inline constexpr const char* kJurisUnitUse = "HeteroJU Individual";
inline constexpr const char* kDispersal = "Area Dispersal";
inline constexpr const char* kConnectivity = "Area Connectivity";
inline constexpr const char* kHomeRanges = "Home ranges";
inline constexpr const char* kLandscapeOccupied = "Landscape Occupied";
inline constexpr const char* kConservationStatus = "Conservation Status";
inline constexpr const char* kSeverity = "VulnerabilitybySpecies Severity";
inline constexpr const char* kRecovery = "VulnerabilitybySpecies Recovery";
inline constexpr const char* kProportion = "VulnerabilitybySpecies Proportion";
// Followed by the column number: "Function1", "Socio-Econ5", "Data Quality3".
inline constexpr const char* kFunctionColumn = "Function";
inline constexpr const char* kSocioEconColumn = "Socio-Econ";
inline constexpr const char* kDataQualityColumn = "Data Quality";

// Labels of the home-range choice, by HomeRangeType (tables/project_facts.h).
inline constexpr const char* kHomeRangeLabels[] = {"continuous", "default bins", "user-defined bins"};

// A text cell as the file carries it: a comma becomes ";" and a line break a blank.
std::string textToFile(std::string_view cell);
// A number cell (read in the current locale) with a decimal point and without group separators;
// any other text is treated as textToFile does. Cells of the C form come out unchanged.
std::string numberToFile(std::string_view cell);
// A home-range cell: a number as numberToFile; an interval label ("2,5 - 10 km2") with the numbers
// inside it in the file form, so that the label still matches the breakpoints it was built from.
std::string labelToFile(std::string_view cell);

// The reverse for reading: a number of the file form in the current locale's form (other texts
// unchanged), and the numbers inside an interval label likewise.
std::string numberFromFile(std::string_view value);
std::string labelFromFile(std::string_view value);
// Whether a value is a number of the file form: optional sign, digits, ".", exponent.
bool isFileNumber(std::string_view value);
double fileNumberValue(std::string_view value);

}  // namespace projectfile

// A project file that could not be written or read. `line` is 0 when no line is concerned.
class ProjectFileError : public std::runtime_error {
public:
    ProjectFileError(std::string file, int line, std::string reason);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    int line_;
    std::string reason_;
};

// The whole project file as text (UTF-8 in memory, CR LF line ends). Reads the tables, the
// home-range options and the count globals; changes nothing.
std::string buildProjectText(const MainWindowForm& f);

// Replaces the file at `path` by `bytes` in one step (plat::replaceFile); on failure the old file is
// untouched and ProjectFileError says why.
void writeFileReplacing(const std::string& path, std::string_view bytes);

// Saves the project to `fileName`. The file is either the whole new project or, on failure, exactly
// what it was before; any failure raises ProjectFileError. Does not clear mProjectChanged.
void SaveProject(const MainWindowForm& f, const std::string& fileName);

}  // namespace quarnel
