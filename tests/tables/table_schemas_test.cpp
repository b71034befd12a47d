/*
 * Pins the fixed design of the project's tables: their names, order, header texts, edit mode and
 * hidden columns, together with the default lists and chart titles. A hand-written table of
 * expectations is compared with the schemas by position and by name, and each schema is also run
 * through InitFlexGrid to see that a real grid takes its shape. The same index addresses the
 * expectations, the schemas and the parameterized cases, so a new table has to be entered at the
 * same place in both lists and the counts of 31 raised with it.
 */
#include "tables/table_schemas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/general_utilities.h"
#include "platform/error.h"
#include "platform/grid.h"
#include "tables/flex_grid_utilities.h"

namespace quarnel {
namespace {

// The expected shape of one table, written out by hand so that a changed schema cannot change its
// own expectation.
struct ExpectedTable {
    const char* name;
    std::vector<std::string> headers;
    bool editable;
    // Zero-based column indexes. An empty header alone does not make a column hidden:
    // VulnerabilitySummary ends with one and hides nothing.
    std::vector<int> hidden;
};

// Built once on the first call and returned by reference, since each parameterized case and the
// name generator ask for it. The order of the entries matters, as they are compared with the
// schemas position by position.
const std::vector<ExpectedTable>& expectedTables() {
    static const std::vector<ExpectedTable> tables = {
        {"flxCandidateSpecies", {"No.", "Common Name", "Scientific Name"}, true, {}},
        {"flxHabitatTypes", {"No.", "Habitat Name", "Area", "Level of Use"}, true, {}},
        {"flxJurisUnits", {"No.", "MZ Name", "Area", "Level of Use"}, true, {}},
        {"flxLandUses", {"No.", "Human Activity", "Urgency", "Probability of occurence"}, true, {}},
        {"flxBins", {"No.", "Breakpoint"}, true, {}},
        {"flxFunctions", {"No.", "Functions"}, true, {}},
        {"flxHabitatHetero", {"Habitat Name", "Level of Use"}, true, {}},
        {"flxJurisUnitHetero", {"MZ Name", "Level of Use"}, true, {}},
        {"flxLandUsesVulnerability",
         {"Human Activity", "Severity", "Recovery", "Proportion affected"},
         true,
         {}},
        {"flxFunctionality", {"Functions", "Has an effect on"}, true, {}},
        {"flxSocioEcon", {"Socio-economic", "Significance?"}, true, {}},
        {"HabitatHeterogeneitySummary", {"Common Name"}, false, {}},
        {"ManagZonesHeterogeneitySummary", {"Common Name"}, false, {}},
        {"HabitatHeterogeneityDetailedSummary", {"Common Name", "Habitat Name", "Level of Use"}, false, {}},
        {"ManagZonesHeterogeneityDetailedSummary", {"Common Name", "MZ Name", "Level of Use"}, false, {}},
        {"AreaSummary",
         {"Common Name", "Dispersal > 10 km", "Connectivity", "Home Range", "Landscape Occupied"},
         false,
         {}},
        {"VulnerabilitySummary", {"Common Name", "CCS", ""}, false, {}},
        {"VulnerabilityBySpeciesSummary",
         {"Common Name", "Human Activity", "Urgency", "Probability of occurence", "Severity", "Recovery",
          "Proportion affected"},
         false,
         {}},
        {"VulnerabilityByThreatSummary",
         {"Human Activity", "Common Name", "Severity", "Recovery", "Proportion affected"},
         false,
         {}},
        {"FunctionalitySummary",
         {"Common Name", "Predation", "Seed dispersal", "Seed predation", "Pollination",
          "Mechanical disturbance", "Competitive interactions"},
         false,
         {}},
        {"SocioEconSummary",
         {"Common Name", "Potential flagship species", "Positive local cultural value",
          "Negative local cultural value", "Negative economic value", "Positive economic value"},
         false,
         {}},
        {"DataQualitySummary",
         {"Common Name", "Heterogeneity", "Area", "Vulnerability", "Functionality", "Socio-economic"},
         false,
         {}},
        {"SortedNormalizedScores",
         {"Common Name", "Rank", "Aggregate", "H", "A", "V", "F", "S-E", ""},
         false,
         {8}},
        {"NormalizedScores", {"Common Name", "Rank", "Aggregate", "H", "A", "V", "F", "S-E"}, false, {}},
        {"SortedOriginalScores", {"Common Name", "H", "A", "V", "F", "S-E", ""}, false, {6}},
        {"OriginalScores", {"Common Name", "H", "A", "V", "F", "S-E"}, false, {}},
        {"flxKTSuite", {"No.", "Common Name", "Habitat Types", "Manag. Zones", "Threats"}, false, {}},
        {"OverallComplementarity",
         {"Common Name", "Rank", "Aggregate", "ReH", "A", "ReV", "F", "S-E", "Add. Habitats", "Add. MZones",
          "Add. Threats", ""},
         false,
         {11}},
        {"HabitatsCovered", {"Habitat Name", "First covered by species"}, false, {}},
        {"JurisUnitsCovered", {"MZ Name", "First covered by species"}, false, {}},
        {"ThreatsCovered", {"Potential threat", "First covered by species"}, false, {}},
    };
    return tables;
}

TEST(TableSchemas, ThereAreThirtyOneTablesInConstructionOrder) {
    const std::vector<TableSchema>& schemas = allTableSchemas();
    // Both sizes are asserted, not merely expected, because the loop below indexes the two lists
    // with one counter and would run past the end of a shorter one.
    ASSERT_EQ(schemas.size(), 31u);
    ASSERT_EQ(expectedTables().size(), 31u);
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        EXPECT_EQ(schemas[i].name, expectedTables()[i].name) << "position " << i;
    }
}

// Tables are looked up by name, so a repeated name would make the lookup ambiguous. The set's
// insert returns false in second for a name it already holds, and the message then shows which
// one.
TEST(TableSchemas, NamesAreUnique) {
    std::set<std::string> names;
    for (const TableSchema& schema : allTableSchemas())
        EXPECT_TRUE(names.insert(schema.name).second) << schema.name;
}

// The parameter is a position in the list of tables, 0 to 30.
class TableSchemaCase : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TableSchemaCase, HeadersEditModeAndHiddenColumnsAreAsDesigned) {
    const ExpectedTable& expected = expectedTables()[GetParam()];
    // Looked up by name rather than by position, so this case also exercises the lookup for each
    // table and does not depend on the order.
    const TableSchema& schema = tableSchemaByName(expected.name);
    EXPECT_EQ(schema.headers, expected.headers);
    EXPECT_EQ(schema.editable, expected.editable);
    EXPECT_EQ(schema.hiddenCols, expected.hidden);
    // Each hidden index must point into the headers: SortedNormalizedScores has 9 of them and
    // hides 8, the last valid index.
    for (int c : schema.hiddenCols) {
        EXPECT_GE(c, 0);
        EXPECT_LT(c, static_cast<int>(schema.headers.size()));
    }
}

TEST_P(TableSchemaCase, InitFlexGridBuildsTheTableWithOnlyItsHeaderRow) {
    const TableSchema& schema = allTableSchemas()[GetParam()];
    plat::Grid grid(nullptr, schema.name);
    // A table that held data before is emptied by the set-up.
    grid.setRows(4);
    // The old size of 4 by 2 and the old text differ from what the set-up must leave, so a set-up
    // that only added headers would be noticed.
    grid.setCols(2);
    grid.setText(3, 1, "old");

    InitFlexGrid(grid, static_cast<int>(schema.headers.size()), schema.headers, 1);

    EXPECT_EQ(grid.rows(), 1);
    // Asserted because the loop over the columns uses grid.cols() to index the headers; a grid
    // that is too wide would read past them.
    ASSERT_EQ(grid.cols(), static_cast<int>(schema.headers.size()));
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
    for (int c = 0; c < grid.cols(); ++c)
        EXPECT_EQ(grid.text(0, c), schema.headers[static_cast<std::size_t>(c)]);
}

// The end of the range is exclusive, so 31 yields the indexes 0 to 30. The number is fixed here
// and does not follow the list: a table added without raising it gets no case of its own.
INSTANTIATE_TEST_SUITE_P(EveryTable, TableSchemaCase, ::testing::Range<std::size_t>(0, 31),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // The table name becomes the suffix of the test name. GoogleTest
                             // accepts only letters, digits and underscores there and needs each
                             // suffix to be unique, so table names have to keep to that.
                             return std::string(expectedTables()[info.param].name);
                         });

// The sorted tables carry the columns of their source plus one hidden column at the end, 9 against
// 8 and 7 against 6. This form of std::equal takes its length from the first range, so the shorter
// header list has to come first; the other way round it would read past the end.
TEST(TableSchemas, SortedCopiesStartWithTheHeadersOfTheTablesTheyCopy) {
    const TableSchema& sortedNormalized = tableSchemaByName("SortedNormalizedScores");
    const TableSchema& normalized = tableSchemaByName("NormalizedScores");
    EXPECT_TRUE(
        std::equal(normalized.headers.begin(), normalized.headers.end(), sortedNormalized.headers.begin()));
    const TableSchema& sortedOriginal = tableSchemaByName("SortedOriginalScores");
    const TableSchema& original = tableSchemaByName("OriginalScores");
    EXPECT_TRUE(std::equal(original.headers.begin(), original.headers.end(), sortedOriginal.headers.begin()));
}

TEST(TableSchemas, UnknownNameIsASubscriptError) {
    try {
        tableSchemaByName("flxNoSuchTable");
        // Reached only if the lookup returns. FAIL records the failure and leaves the test by a
        // return, not by an exception, so the handler does not see it.
        FAIL() << "no error raised";
    } catch (const plat::AppError& e) {
        EXPECT_EQ(e.number, plat::kSubscript);
    }
}

// The order counts as much as the wording: the functions and socio-economic criteria appear in the
// same order as column headers of FunctionalitySummary and SocioEconSummary.
TEST(DefaultLists, HoldTheirTextsInOrder) {
    EXPECT_EQ(kDefaultFunctions,
              (std::vector<std::string>{"Predation", "Seed dispersal", "Seed predation", "Pollination",
                                        "Mechanical disturbance", "Competitive interactions"}));
    EXPECT_EQ(kSocioEconCriteria,
              (std::vector<std::string>{"Potential flagship species", "Positive local cultural value",
                                        "Negative local cultural value", "Negative economic value",
                                        "Positive economic value"}));
    EXPECT_EQ(kCriteriaNames, (std::vector<std::string>{"Heterogeneity", "Area", "Vulnerability",
                                                        "Functionality", "Socio-economic"}));
}

// Ties the written-out labels to the function that builds labels from breakpoints. Six breakpoints
// give six labels, because the last one opens an interval without an upper end: 10 and 25 give "10
// - 25 km2", and 100 gives "100+ km2".
TEST(DefaultLists, DefaultBinLabelsAreTheIntervalsOfTheirBreakpoints) {
    std::vector<std::string> labels;
    ConstructIntervals({"0", "1", "10", "25", "50", "100"}, labels);
    EXPECT_EQ(kDefaultBinLabels, labels);
}

// The three lists run in parallel, one index per chart. Index 1, for example, joins "Number of
// habitats used by each species" with the axes "Species common name" and "Number of habitats", so
// an entry inserted in one list alone would shift the titles of the charts after it.
TEST(DefaultLists, SummaryChartTitlesComeInEightsWithTheirSpelling) {
    ASSERT_EQ(kSummaryChartTitles.size(), 8u);
    ASSERT_EQ(kSummaryChartXTitles.size(), 8u);
    ASSERT_EQ(kSummaryChartYTitles.size(), 8u);
    EXPECT_EQ(
        kSummaryChartTitles,
        (std::vector<std::string>{
            "Number of species using the habitat", "Number of habitats used by each species",
            "Number of species using the management zone", "Number of management zones used by each species",
            "Number of human activities potentially threatening a species",
            "Vulnerability score for each species",
            "Number of species potentially threatended by a human activity",
            "Vulnerability score for each human activity"}));
    EXPECT_EQ(kSummaryChartXTitles,
              (std::vector<std::string>{"Habitat Type", "Species common name", "Jurisdictional Unit",
                                        "Species common name", "Species common name", "Species common name",
                                        "Human Activity", "Human Activity"}));
    EXPECT_EQ(kSummaryChartYTitles,
              (std::vector<std::string>{"Number of species", "Number of habitats", "Number of species",
                                        "Number of management zones", "Number of human activities",
                                        "Summed vulnerability score", "Number of species",
                                        "Summed vulnerability score"}));
}

}  // namespace
}  // namespace quarnel
