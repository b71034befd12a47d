/*
 * Holds the fixed wording of the project tables and summary charts, and builds from it one list
 * describing each table's name, starting columns, editability and hidden columns. The list is put
 * together on the first request and shared from then on, so callers get read-only references that
 * stay valid until the program's static objects are destroyed. Three of the summary tables take
 * their headers from the word lists here, so changing a list also changes a table's width. Column
 * order must agree with the column numbers in the header, because code addresses cells by those
 * numbers and nothing here checks the match.
 */
#include "tables/table_schemas.h"

#include "platform/error.h"

namespace quarnel {

// FunctionalitySummary starts with one column per entry, so these six give it 1 + 6 = 7 columns,
// as summaryPlainCols(6) does.
const std::vector<std::string> kDefaultFunctions = {
    "Predation",   "Seed dispersal",         "Seed predation",
    "Pollination", "Mechanical disturbance", "Competitive interactions"};

// The order is that of SocioEconSummaryCol: the entry at index i heads column i + 1, so "Negative
// economic value" at index 3 is column 4. Reordering the list without the enum would put ratings
// under the wrong heading.
const std::vector<std::string> kSocioEconCriteria = {
    "Potential flagship species", "Positive local cultural value", "Negative local cultural value",
    "Negative economic value", "Positive economic value"};

// Must keep the order of DataQualitySummaryCol, from Heterogeneity in column 1 to SocioEconomic in
// column 5.
const std::vector<std::string> kCriteriaNames = {"Heterogeneity", "Area", "Vulnerability", "Functionality",
                                                 "Socio-economic"};

// Six intervals cut by the five breakpoints 1, 10, 25, 50 and 100, in ascending order, the last
// one open-ended.
const std::vector<std::string> kDefaultBinLabels = {"0 - 1 km2",   "1 - 10 km2",   "10 - 25 km2",
                                                    "25 - 50 km2", "50 - 100 km2", "100+ km2"};

// Runs parallel to the two axis-title lists below: the same index in all three describes one
// chart. Index 4, for example, counts human activities (y) for each species (x). An entry added,
// removed or moved here needs the same change in both others.
const std::vector<std::string> kSummaryChartTitles = {
    "Number of species using the habitat",
    "Number of habitats used by each species",
    "Number of species using the management zone",
    "Number of management zones used by each species",
    "Number of human activities potentially threatening a species",
    "Vulnerability score for each species",
    "Number of species potentially threatended by a human activity",
    "Vulnerability score for each human activity"};

const std::vector<std::string> kSummaryChartXTitles = {
    "Habitat Type",        "Species common name", "Jurisdictional Unit", "Species common name",
    "Species common name", "Species common name", "Human Activity",      "Human Activity"};

const std::vector<std::string> kSummaryChartYTitles = {
    "Number of species",          "Number of habitats",         "Number of species",
    "Number of management zones", "Number of human activities", "Summed vulnerability score",
    "Number of species",          "Summed vulnerability score"};

namespace {

// Puts the name column in front, so that item k of the list, counted from 1, heads column k:
// "Pollination", the fourth default function, becomes column 4.
std::vector<std::string> commonNameThen(const std::vector<std::string>& rest) {
    std::vector<std::string> headers{"Common Name"};
    headers.insert(headers.end(), rest.begin(), rest.end());
    return headers;
}

// Takes the headers by value, so the caller's list keeps its length and can still describe the
// unsorted table.
std::vector<std::string> withTrailing(std::vector<std::string> headers, const std::string& last) {
    headers.push_back(last);
    return headers;
}

// Each entry gives, in this order, the name, headers, editable flag and hidden columns. The
// headers set only the starting width: the use matrices begin with the name column alone and gain
// one column per unit later. The summary tables must stay together in SummaryTable order; the
// first of them follows six entry lists and five views, at index 11.
std::vector<TableSchema> buildSchemas() {
    // Eight headers, columns 0 to 7, so the column appended for the sorted table is number 8,
    // which is SpeciesRow and the one its entry hides. The six original-score headers below give
    // hidden column 6 in the same way. A header added to either list moves that column, and the
    // hidden index must follow.
    const std::vector<std::string> normalized = {"Common Name", "Rank", "Aggregate", "H",
                                                 "A",           "V",    "F",         "S-E"};
    const std::vector<std::string> original = {"Common Name", "H", "A", "V", "F", "S-E"};
    const bool editable = true;
    const bool readOnly = false;

    return {
        // Candidate Species and Parameter Specifications pages.
        {"flxCandidateSpecies", {"No.", "Common Name", "Scientific Name"}, editable, {}},
        {"flxHabitatTypes", {"No.", "Habitat Name", "Area", "Level of Use"}, editable, {}},
        {"flxJurisUnits", {"No.", "MZ Name", "Area", "Level of Use"}, editable, {}},
        {"flxLandUses", {"No.", "Human Activity", "Urgency", "Probability of occurence"}, editable, {}},
        {"flxBins", {"No.", "Breakpoint"}, editable, {}},
        {"flxFunctions", {"No.", "Functions"}, editable, {}},
        // Per-species views of the Selection Criteria page.
        {"flxHabitatHetero", {"Habitat Name", "Level of Use"}, editable, {}},
        {"flxJurisUnitHetero", {"MZ Name", "Level of Use"}, editable, {}},
        {"flxLandUsesVulnerability",
         {"Human Activity", "Severity", "Recovery", "Proportion affected"},
         editable,
         {}},
        {"flxFunctionality", {"Functions", "Has an effect on"}, editable, {}},
        {"flxSocioEcon", {"Socio-economic", "Significance?"}, editable, {}},
        // Summary tables, flxSummary 0 to 10.
        {"HabitatHeterogeneitySummary", {"Common Name"}, readOnly, {}},
        {"ManagZonesHeterogeneitySummary", {"Common Name"}, readOnly, {}},
        {"HabitatHeterogeneityDetailedSummary",
         {"Common Name", "Habitat Name", "Level of Use"},
         readOnly,
         {}},
        {"ManagZonesHeterogeneityDetailedSummary", {"Common Name", "MZ Name", "Level of Use"}, readOnly, {}},
        {"AreaSummary",
         {"Common Name", "Dispersal > 10 km", "Connectivity", "Home Range", "Landscape Occupied"},
         readOnly,
         {}},
        {"VulnerabilitySummary", {"Common Name", "CCS", ""}, readOnly, {}},
        {"VulnerabilityBySpeciesSummary",
         {"Common Name", "Human Activity", "Urgency", "Probability of occurence", "Severity", "Recovery",
          "Proportion affected"},
         readOnly,
         {}},
        {"VulnerabilityByThreatSummary",
         {"Human Activity", "Common Name", "Severity", "Recovery", "Proportion affected"},
         readOnly,
         {}},
        {"FunctionalitySummary", commonNameThen(kDefaultFunctions), readOnly, {}},
        {"SocioEconSummary", commonNameThen(kSocioEconCriteria), readOnly, {}},
        {"DataQualitySummary", commonNameThen(kCriteriaNames), readOnly, {}},
        // Aggregate Scores page: each sorted copy is built before the table it copies.
        {"SortedNormalizedScores", withTrailing(normalized, ""), readOnly, {8}},
        {"NormalizedScores", normalized, readOnly, {}},
        {"SortedOriginalScores", withTrailing(original, ""), readOnly, {6}},
        {"OriginalScores", original, readOnly, {}},
        // Complementarity page.
        {"flxKTSuite", {"No.", "Common Name", "Habitat Types", "Manag. Zones", "Threats"}, readOnly, {}},
        {"OverallComplementarity",
         {"Common Name", "Rank", "Aggregate", "ReH", "A", "ReV", "F", "S-E", "Add. Habitats", "Add. MZones",
          "Add. Threats", ""},
         readOnly,
         {11}},
        {"HabitatsCovered", {"Habitat Name", "First covered by species"}, readOnly, {}},
        {"JurisUnitsCovered", {"MZ Name", "First covered by species"}, readOnly, {}},
        {"ThreatsCovered", {"Potential threat", "First covered by species"}, readOnly, {}},
    };
}

}  // namespace

const std::vector<TableSchema>& allTableSchemas() {
    // Built on the first call rather than at program start, since it reads the word lists above,
    // which must be constructed by then. A call from another source file's static initialisation
    // could come too early and find them empty.
    static const std::vector<TableSchema> schemas = buildSchemas();
    return schemas;
}

// Searches in list order for an exact, case-sensitive match and returns a reference into the
// shared list, not a copy.
const TableSchema& tableSchemaByName(const std::string& name) {
    for (const TableSchema& schema : allTableSchemas()) {
        if (schema.name == name) return schema;
    }
    // Reached only when no table has the name. No return follows, so the function relies on this
    // call not coming back.
    plat::raiseSubscript();
}

}  // namespace quarnel
