/*
 * Drives the main window on a headless platform and checks it in two ways: what it looks like once
 * shown, and how it reacts to simulated clicks, tab selections and cell writes. Most tests list
 * their expectations in a local table and loop over it, streaming a name or value so that a
 * failure points to its entry. The fixture builds a new system, project state and window for each
 * test, so changes made in one test don't reach the next. Tab strips and their current-page fields
 * count from 1, while control sets and option groups count from 0, which is why many checks
 * subtract one.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tables/table_schemas.h"

namespace quarnel {
namespace {

// GoogleTest creates a new object of this class for each TEST_F, so a test may freely change the
// counters, tables and current page. The members are protected because every TEST_F body belongs
// to a class derived from this one.
class MainWindowTest : public ::testing::Test {
protected:
    // The window is already shown when a test body starts. A test that has to prepare the system
    // before the window exists can't use this fixture and must build its own objects.
    MainWindowTest() { w.window.show(); }

    // Declaration order matters: members are initialised from top to bottom, so the system and the
    // project state exist before the window that receives them, and they are destroyed after it.
    plat::HeadlessSystem sys;
    ProjectState state;
    frmQuarnel w{sys, state};
};

// Indexes of the visible members of a set.
template <class Set>
std::vector<int> visibleMembers(const Set& set) {
    // Indexes are collected in ascending order, so callers can compare the result directly with a
    // sorted list. An empty result means that no member is visible.
    std::vector<int> shown;
    for (std::size_t i = 0; i < set.size(); ++i) {
        // This reads the member's own flag, whatever its container does. The start-up expectations
        // rely on that: chtSummary(0) counts as visible although its page, fraTabContents(4), is
        // hidden.
        if (set[i].visible()) shown.push_back(static_cast<int>(i));
    }
    return shown;
}

// Walks up the chain of containers until it meets the wanted one or runs out of parents. The walk
// starts at the parent, so a control is not inside itself, while a container several levels up
// still counts.
bool isInside(const plat::Control& control, const plat::Control& container) {
    for (const plat::Control* c = control.container(); c; c = c->container()) {
        if (c == &container) return true;
    }
    return false;
}

// Appends every descendant depth first, a parent before its own children. The root itself is left
// out, and whatever the output list already holds is kept.
void collectControls(const plat::Control& root, std::vector<const plat::Control*>& out) {
    for (const plat::Control* child : root.children()) {
        out.push_back(child);
        collectControls(*child, out);
    }
}

// ---- Page state and globals --------------------------------------------------------------------

TEST_F(MainWindowTest, LoadLeavesTheFirstPageOfEverySetAndAnEmptyProject) {
    struct Field {
        const char* name;
        int actual, expected;
    };
    // Tabs start at 1 and options at 0, both meaning the first entry. The project counts are zero
    // except gNumFunctions, which is 6 because the default functions are already loaded in an
    // empty project.
    const Field fields[] = {
        {"mCurrentMainTab", w.mCurrentMainTab, 1},
        {"mCurrentCriteriaTab", w.mCurrentCriteriaTab, 1},
        {"mCurrentSummaryTab", w.mCurrentSummaryTab, 1},
        {"mCurrentGraphTab", w.mCurrentGraphTab, 1},
        {"mCurrentLandCharOption", w.mCurrentLandCharOption, 0},
        {"mHomeRangeType", w.mHomeRangeType, 0},
        {"mScoreDisplayOption", w.mScoreDisplayOption, 0},
        {"mCurrentSpeciesIndex", w.mCurrentSpeciesIndex, 0},
        {"gNumSpecies", state.gNumSpecies, 0},
        {"gNumHabitatTypes", state.gNumHabitatTypes, 0},
        {"gNumJurisUnits", state.gNumJurisUnits, 0},
        {"gNumLandUses", state.gNumLandUses, 0},
        {"gNumBins", state.gNumBins, 0},
        {"gNumFunctions", state.gNumFunctions, 6},
        {"tabQuarnel", w.tabQuarnel.selectedIndex(), 1},
        {"tabCriteria", w.tabCriteria.selectedIndex(), 1},
        {"tabCriteriaSummary", w.tabCriteriaSummary.selectedIndex(), 1},
        {"tabGraphSummary", w.tabGraphSummary.selectedIndex(), 1},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all the
    // wrong fields by name.
    for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << f.name;
    EXPECT_FALSE(w.mSuppressCCSChange);
    // Loading fills the function list, and a later edit of that list sets this flag, so the check
    // also shows that the initial fill does not count as a change by the user.
    EXPECT_FALSE(w.mProjectChanged);
    EXPECT_EQ(state.gProjectFile, "");
    EXPECT_TRUE(w.mBreakpoints.empty());
    EXPECT_TRUE(state.gUserDefBinLabels.empty());
}

TEST_F(MainWindowTest, DefaultListsAreLoaded) {
    EXPECT_EQ(w.mDefaultFunctions, kDefaultFunctions);
    EXPECT_EQ(w.mSocioEconCriteria, kSocioEconCriteria);
    EXPECT_EQ(w.mCriteriaNames, kCriteriaNames);
    EXPECT_EQ(state.gDefaultBinLabels, kDefaultBinLabels);
    EXPECT_EQ(w.mSummaryChartTitles, kSummaryChartTitles);
    EXPECT_EQ(w.mSummaryChartXTitles, kSummaryChartXTitles);
    EXPECT_EQ(w.mSummaryChartYTitles, kSummaryChartYTitles);
    // The comparisons above follow the shared constants wherever they go. These two literals pin
    // actual text, so reordering or renaming at the front of one list or the back of the other is
    // noticed.
    EXPECT_EQ(w.mDefaultFunctions.front(), "Predation");
    EXPECT_EQ(w.mCriteriaNames.back(), "Socio-economic");
}

TEST_F(MainWindowTest, WindowIsTitledAndMaximisedWithNothingAsked) {
    EXPECT_EQ(w.window.caption(), "Quarnel");
    EXPECT_EQ(w.window.windowState(), plat::WindowState::Maximized);
    EXPECT_EQ(w.window.width(), w.window.screenWidth);
    EXPECT_EQ(w.window.height(), w.window.screenHeight);
    EXPECT_TRUE(w.window.visible());
    // Start-up must not need an answer from the user: no dialog was shown and the application was
    // not ended.
    EXPECT_TRUE(sys.dialogs.shown().empty());
    EXPECT_FALSE(sys.terminated());
}

// ---- Visible members of the page sets ----------------------------------------------------------

TEST_F(MainWindowTest, OnlyTheFirstMemberOfEachPageSetIsVisible) {
    struct Case {
        const char* set;
        // Both lists are stored by value, so the visible indexes are a snapshot taken while the
        // table is being built, before the loop compares them.
        std::vector<int> visible, expected;
    };
    // Two sets differ from the simple pattern of one visible member. The first summary tab shows
    // two tables together, hence {0, 1}, and flxScores and chtScores show nothing because the
    // sorted table flxScoresSort(0) is the score view at the start.
    const Case cases[] = {
        {"fraTabContents", visibleMembers(w.fraTabContents), {0}},
        {"fraLandCharInfo", visibleMembers(w.fraLandCharInfo), {0}},
        {"fraCriteria", visibleMembers(w.fraCriteria), {0}},
        {"flxSummary", visibleMembers(w.flxSummary), {0, 1}},
        {"chtSummary", visibleMembers(w.chtSummary), {0}},
        {"flxScoresSort", visibleMembers(w.flxScoresSort), {0}},
        {"flxScores", visibleMembers(w.flxScores), {}},
        {"chtScores", visibleMembers(w.chtScores), {}},
        {"flxCompResults", visibleMembers(w.flxCompResults), {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.visible, c.expected) << c.set;
}

TEST_F(MainWindowTest, ControlsStartInTheirDesignedStates) {
    struct Case {
        const char* name;
        // Held by reference, because the test has to look at the window's own control and not at a
        // copy. The window outlives the table, so the reference stays valid.
        const plat::Control& control;
        bool visible, enabled;
    };
    // The start states follow from the pages and options in force. The status box is hidden
    // because it belongs to criterion tab 3, only the continuous home range pair is shown because
    // type 0 is selected, and the breakpoint controls are disabled under that same type. Charts 8
    // and 9 stay hidden, as the graph strip has just eight tabs, for charts 0 to 7.
    const Case cases[] = {
        {"lblCCS", w.lblCCS, false, true},
        {"txtCCS", w.txtCCS, false, true},
        {"lblDataQuality", w.lblDataQuality, true, true},
        {"cbxDataQuality", w.cbxDataQuality, true, true},
        {"lblContinuousHR", w.lblContinuousHR, true, true},
        {"txtContinuousHR", w.txtContinuousHR, true, true},
        {"lblDefaultBinsHR", w.lblDefaultBinsHR, false, true},
        {"cbxDefaultBinsHR", w.cbxDefaultBinsHR, false, true},
        {"lblUserDefBinsHR", w.lblUserDefBinsHR, false, true},
        {"cbxUserDefBinsHR", w.cbxUserDefBinsHR, false, true},
        {"lblAddBins", w.lblAddBins, true, false},
        {"lblNewBins", w.lblNewBins, true, false},
        {"txtTotalBins", w.txtTotalBins, true, false},
        {"cmdUpdateBins", w.cmdUpdateBins, true, false},
        {"cmdRemoveBin", w.cmdRemoveBin, true, false},
        {"txtRemoveBinIndex", w.txtRemoveBinIndex, true, false},
        {"flxBins", w.flxBins, true, false},
        {"chkAllowSummaryEdit", w.chkAllowSummaryEdit, true, true},
        {"chkShowGraphs", w.chkShowGraphs, true, true},
        {"chkShowAggregateScore", w.chkShowAggregateScore, true, false},
        {"optCompResults(0)", w.optCompResults[0], true, false},
        {"optCompResults(1)", w.optCompResults[1], true, false},
        {"optCompResults(2)", w.optCompResults[2], true, false},
        {"optCompResults(3)", w.optCompResults[3], true, false},
        {"chtSummary(8)", w.chtSummary[8], false, true},
        {"chtSummary(9)", w.chtSummary[9], false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.control.visible(), c.visible) << c.name;
        EXPECT_EQ(c.control.enabled(), c.enabled) << c.name;
    }
}

TEST_F(MainWindowTest, OptionsAndCheckBoxesStartOnTheirDefaults) {
    struct Case {
        const char* group;
        const plat::OptionGroup& options;
        int selected;
    };
    const Case cases[] = {
        {"optLandChar", w.optLandCharGroup, 0},
        {"optHomeRangeType", w.optHomeRangeTypeGroup, 0},
        {"optScoreDisplay", w.optScoreDisplayGroup, 0},
        {"optCompResults", w.optCompResultsGroup, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.options.selectedIndex(), c.selected) << c.group;
    // The group sizes are checked too, since a selected index of 0 would look right even if
    // buttons were missing from the group.
    EXPECT_EQ(w.optLandCharGroup.buttons().size(), 5u);
    EXPECT_EQ(w.optHomeRangeTypeGroup.buttons().size(), 3u);
    EXPECT_EQ(w.optScoreDisplayGroup.buttons().size(), 2u);
    EXPECT_EQ(w.optCompResultsGroup.buttons().size(), 4u);

    EXPECT_EQ(w.chkAllowSummaryEdit.value(), 0);
    EXPECT_EQ(w.chkShowGraphs.value(), 0);
    // The box starts ticked although it is disabled. The tick matters as soon as graphs are
    // switched on, because it decides which score chart appears first.
    EXPECT_EQ(w.chkShowAggregateScore.value(), 1);

    EXPECT_EQ(w.optHomeRangeType[0].toolTipText(),
              "Home ranges defined as continuous values for each candidate species");
    EXPECT_EQ(w.optHomeRangeType[1].toolTipText(),
              "Home ranges selected from a set of predefined intervals for each candidate species");
    EXPECT_EQ(w.optHomeRangeType[2].toolTipText(),
              "Home ranges selected from a set of user-defined intervals for each candidate species");
}

TEST_F(MainWindowTest, ComboBoxesHoldTheirItemsWithTheDesignedChoice) {
    // Copies the texts out in list order, so one comparison covers the number of items, their
    // wording and their order. An empty box gives an empty list.
    auto items = [](const plat::ComboBox& box) {
        std::vector<std::string> texts;
        for (int i = 0; i < box.listCount(); ++i) texts.push_back(box.item(i));
        return texts;
    };
    const std::vector<std::string> yesNo = {"N/A", "Y", "N"};
    struct Case {
        const char* name;
        const plat::ComboBox& box;
        std::vector<std::string> items;
        int listIndex;
    };
    // A list index of -1 means that nothing is chosen, while the two yes/no boxes start on item 0,
    // which is "N/A". The species and user-defined bin boxes have no items because the project has
    // neither species nor breakpoints yet.
    const Case cases[] = {
        {"cbxDefaultBinsHR", w.cbxDefaultBinsHR, kDefaultBinLabels, -1},
        {"cbxDispersalYN", w.cbxDispersalYN, yesNo, 0},
        {"cbxConnectivity", w.cbxConnectivity, yesNo, 0},
        {"cbxDataQuality",
         w.cbxDataQuality,
         {"1 - Excellent data from site", "2 - Excellent data from similar site",
          "3 - Good data from site/similar site", "4 - Bad or incomplete data from site/similar site",
          "5 - Data from similar species/dissimilar site", "6 - No data just informed guesses"},
         -1},
        {"cbxSpeciesName", w.cbxSpeciesName, {}, -1},
        {"cbxUserDefBinsHR", w.cbxUserDefBinsHR, {}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(items(c.box), c.items) << c.name;
        EXPECT_EQ(c.box.listIndex(), c.listIndex) << c.name;
    }
    // Checks that the selected index also reaches the displayed text: item 0 of the list must be
    // what the box shows.
    EXPECT_EQ(w.cbxDispersalYN.text(), "N/A");
}

TEST_F(MainWindowTest, NumberBoxesShowTheirDesignedTexts) {
    struct Case {
        const char* name;
        const plat::TextBox& box;
        const char* text;
    };
    // The texts are compared as strings, so "0.5" and "0.50" would differ. txtTotalFunctions
    // starts at "0" although six functions are loaded, so it must not be taken for a display of
    // gNumFunctions.
    const Case cases[] = {
        {"txtErrorMargin", w.txtErrorMargin, "5"},
        {"txtThreatRep", w.txtThreatRep, "0.5"},
        {"txtCCSRep", w.txtCCSRep, "1"},
        {"txtCCS", w.txtCCS, "1"},
        {"txtContinuousHR", w.txtContinuousHR, "0"},
        {"txtPropOccupied", w.txtPropOccupied, "0"},
        {"txtTotalSpecies", w.txtTotalSpecies, "0"},
        {"txtTotalHabitatTypes", w.txtTotalHabitatTypes, "0"},
        {"txtTotalJurisUnits", w.txtTotalJurisUnits, "0"},
        {"txtTotalLandUses", w.txtTotalLandUses, "0"},
        {"txtTotalBins", w.txtTotalBins, "0"},
        {"txtTotalFunctions", w.txtTotalFunctions, "0"},
        {"txtRemoveSpeciesIndex", w.txtRemoveSpeciesIndex, "0"},
        {"txtRemoveHabitatIndex", w.txtRemoveHabitatIndex, "0"},
        {"txtRemoveJurisUnitIndex", w.txtRemoveJurisUnitIndex, "0"},
        {"txtRemoveLandUseIndex", w.txtRemoveLandUseIndex, "0"},
        {"txtRemoveBinIndex", w.txtRemoveBinIndex, "0"},
        {"txtRemoveFunctionIndex", w.txtRemoveFunctionIndex, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.box.text(), c.text) << c.name;
}

// ---- Tables ------------------------------------------------------------------------------------

TEST_F(MainWindowTest, EveryTableIsBuiltFromItsSchema) {
    struct Case {
        const char* schema;
        const plat::Grid& grid;
        int rows;
    };
    // The row counts include the header row. An empty table therefore has 1 row, the two function
    // tables have 1 + 6 = 7, and the socio-economic table has 1 + 5 = 6.
    const Case cases[] = {
        {"flxCandidateSpecies", w.flxCandidateSpecies, 1},
        {"flxHabitatTypes", w.flxHabitatTypes, 1},
        {"flxJurisUnits", w.flxJurisUnits, 1},
        {"flxLandUses", w.flxLandUses, 1},
        {"flxBins", w.flxBins, 1},
        {"flxFunctions", w.flxFunctions, 7},
        {"flxHabitatHetero", w.flxHabitatHetero, 1},
        {"flxJurisUnitHetero", w.flxJurisUnitHetero, 1},
        {"flxLandUsesVulnerability", w.flxLandUsesVulnerability, 1},
        {"flxFunctionality", w.flxFunctionality, 7},
        {"flxSocioEcon", w.flxSocioEcon, 6},
        {"HabitatHeterogeneitySummary", w.flxSummary[0], 1},
        {"ManagZonesHeterogeneitySummary", w.flxSummary[1], 1},
        {"HabitatHeterogeneityDetailedSummary", w.flxSummary[2], 1},
        {"ManagZonesHeterogeneityDetailedSummary", w.flxSummary[3], 1},
        {"AreaSummary", w.flxSummary[4], 1},
        {"VulnerabilitySummary", w.flxSummary[5], 1},
        {"VulnerabilityBySpeciesSummary", w.flxSummary[6], 1},
        {"VulnerabilityByThreatSummary", w.flxSummary[7], 1},
        {"FunctionalitySummary", w.flxSummary[8], 1},
        {"SocioEconSummary", w.flxSummary[9], 1},
        {"DataQualitySummary", w.flxSummary[10], 1},
        {"NormalizedScores", w.flxScores[0], 1},
        {"OriginalScores", w.flxScores[1], 1},
        {"SortedNormalizedScores", w.flxScoresSort[0], 1},
        {"SortedOriginalScores", w.flxScoresSort[1], 1},
        {"OverallComplementarity", w.flxCompResults[0], 1},
        {"HabitatsCovered", w.flxCompResults[1], 1},
        {"JurisUnitsCovered", w.flxCompResults[2], 1},
        {"ThreatsCovered", w.flxCompResults[3], 1},
        {"flxKTSuite", w.flxKTSuite, 1},
    };
    // Together with the count of distinct names after the loop, this ties the table to the schema
    // list: a schema added without an entry here fails at once, and an entry repeated in place of
    // another one leaves the set too small.
    ASSERT_EQ(std::size(cases), allTableSchemas().size());
    std::set<std::string> named;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        named.insert(c.schema);
        // The expected layout comes from the schema itself, so a changed header or hidden column
        // needs no edit here. Only the row counts are written out by hand.
        const TableSchema& schema = tableSchemaByName(c.schema);
        const int cols = static_cast<int>(schema.headers.size());
        EXPECT_EQ(c.grid.rows(), c.rows);
        // This has to stop the test on a mismatch, because the loop below reads header cells up to
        // the schema's column count and would otherwise ask the grid for columns it may not have.
        ASSERT_EQ(c.grid.cols(), cols);
        EXPECT_EQ(c.grid.fixedRows(), 1);
        EXPECT_EQ(c.grid.fixedCols(), 1);
        for (int col = 0; col < cols; ++col) {
            EXPECT_EQ(c.grid.text(0, col), schema.headers[static_cast<std::size_t>(col)]) << "column " << col;
            // The schema lists just the hidden columns by index. Comparing both ways means that a
            // column hidden without being listed fails as well as a listed one that is still
            // shown.
            const bool hidden = std::count(schema.hiddenCols.begin(), schema.hiddenCols.end(), col) > 0;
            EXPECT_EQ(c.grid.colHidden(col), hidden) << "column " << col;
        }
        EXPECT_EQ(c.grid.editable(), schema.editable ? 2 : 0);
    }
    EXPECT_EQ(named.size(), allTableSchemas().size());
}

TEST_F(MainWindowTest, DefaultFunctionsReachTheirViewAndSummaryHeaders) {
    // Row 0 is the header, so function k sits in row k but at position k - 1 of the default list.
    // For k = 1, "Predation" is in row 1 of both function tables and heads column 1 of the
    // summary.
    for (int k = 1; k <= 6; ++k) {
        const std::string& name = kDefaultFunctions[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(w.flxFunctions.text(k, 0), std::to_string(k));
        EXPECT_EQ(w.flxFunctions.text(k, 1), name);
        EXPECT_EQ(w.flxFunctionality.text(k, 0), name);
        EXPECT_EQ(w.flxFunctionality.text(k, 1), "");
        // The summary is turned round compared with the entry view: a function that is a row there
        // is a column heading here. Adding or renaming a function therefore touches a row in one
        // table and a column in the other.
        EXPECT_EQ(w.FunctionalitySummary.text(0, k), name);
    }
}

TEST_F(MainWindowTest, SocioEconomicViewListsTheCriteriaWithEmptyRatings) {
    // Criterion k again uses row k in the view and column k in the summary, with the constant
    // lists read at k - 1. The data quality table has the five main criteria as headings, which
    // are a different list from the socio-economic ones.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(w.flxSocioEcon.text(k, 0), kSocioEconCriteria[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(w.flxSocioEcon.text(k, 1), "");
        EXPECT_EQ(w.SocioEconSummary.text(0, k), kSocioEconCriteria[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(w.DataQualitySummary.text(0, k), kCriteriaNames[static_cast<std::size_t>(k - 1)]);
    }
}

// ---- Charts ------------------------------------------------------------------------------------

TEST_F(MainWindowTest, SummaryChartsAreSetUpEmptyWithTheirTitles) {
    const plat::Font title{"Arial", 11, false}, axis{"Arial", 9, false};
    // An empty summary chart still holds one row of two empty strings rather than no rows at all.
    // The score charts differ here, as they are expected to have no categories.
    const std::vector<std::vector<std::string>> empty = {{"", ""}};
    // Charts 0 to 7 are the ones that the eight graph tabs can show, so the loop stops there and
    // leaves the hidden charts 8 and 9 out.
    for (int k = 0; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const plat::Chart& c = w.chtSummary[static_cast<std::size_t>(k)];
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(c.title(), kSummaryChartTitles[i]);
        EXPECT_EQ(c.axisTitle(plat::Axis::X), kSummaryChartXTitles[i]);
        EXPECT_EQ(c.axisTitle(plat::Axis::Y), kSummaryChartYTitles[i]);
        EXPECT_EQ(c.titleFont(), title);
        EXPECT_EQ(c.axisFont(plat::Axis::X), axis);
        EXPECT_EQ(c.axisFont(plat::Axis::Y), axis);
        // Only the Y axis title is turned to read upwards in these expectations; nothing is
        // checked about the direction of the X title.
        EXPECT_TRUE(c.axisTitleUpwards(plat::Axis::Y));
        EXPECT_FALSE(c.showLegend());
        EXPECT_FALSE(c.majorGrid(plat::Axis::X));
        EXPECT_FALSE(c.wallOutline());
        EXPECT_EQ(c.chartType, 1);
        EXPECT_EQ(c.footnote, "");
        EXPECT_EQ(c.columnCount, 1);
        EXPECT_EQ(c.columnLabelCount, 1);
        EXPECT_EQ(c.column, 1);
        EXPECT_EQ(c.columnLabel, "");
        EXPECT_EQ(c.seriesEdge(1), (plat::Rgb{0, 0, 0}));
        EXPECT_EQ(c.backdrop(), (plat::Rgb{255, 255, 255}));
        EXPECT_EQ(c.data(), empty);
    }
    // These go through the charts' own names instead of an index and compare with literal titles,
    // so they also catch a name bound to the wrong member of the set.
    EXPECT_EQ(w.HabitatUseChart.title(), "Number of species using the habitat");
    EXPECT_EQ(w.ThreatsBySpeciesChart.title(),
              "Number of species potentially threatended by a human activity");
}

// Walks the whole set instead of naming indexes, so a score chart added later is held to the same
// setup. All of them share one title, so the trace uses the control name to tell them apart.
TEST_F(MainWindowTest, ScoreChartsAreTitledScoresWithEmptyAxisTitlesAndNoData) {
    for (const plat::Chart& c : w.chtScores) {
        SCOPED_TRACE(c.name());
        EXPECT_EQ(c.title(), "Scores");
        EXPECT_EQ(c.titleFont(), (plat::Font{"Arial", 11, false}));
        EXPECT_EQ(c.axisTitle(plat::Axis::X), "");
        EXPECT_EQ(c.axisTitle(plat::Axis::Y), "");
        EXPECT_FALSE(c.showLegend());
        EXPECT_FALSE(c.majorGrid(plat::Axis::X));
        EXPECT_EQ(c.seriesEdge(1), (plat::Rgb{0, 0, 0}));
        EXPECT_EQ(c.categoryCount(), 0);
    }
}

// ---- Tab strips, menus, dialog -----------------------------------------------------------------

TEST_F(MainWindowTest, TabStripsCarryTheirPagesInOrder) {
    struct Tab {
        const char* caption;
        const char* toolTip;
    };
    const Tab mainTabs[] = {
        {"Candidate Species", "List of potential tarvel"},
        {"Parameter Specifications",
         "The habitats, jurisdictional units, human activities, human range definition & functions"},
        {"Selection Criteria", "Heterogeneity, area, vulnerability, functionality and socio-economics"},
        {"Summary Tables", "Summary overview of tarvel selection data"},
        {"Summary Graphs", "Summary graphs of tarvel selection data"},
        {"Aggregate Scores", "The scores for the tarvel over all selection criteria."},
        {"Complementarity", "Selection of the suite of tarvel using complementarity."},
    };
    // Stops on a wrong count, since the loop would otherwise ask for tabs that don't exist. Tab
    // numbers run from 1 to 7 and the expected array from 0 to 6, hence i - 1 below.
    ASSERT_EQ(w.tabQuarnel.tabCount(), 7);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(w.tabQuarnel.tabCaption(i), mainTabs[i - 1].caption);
        EXPECT_EQ(w.tabQuarnel.tabToolTip(i), mainTabs[i - 1].toolTip);
    }

    struct Strip {
        const plat::TabStrip& strip;
        std::vector<std::string> captions;
    };
    // Captions must match character for character, blanks included: the fourth graph caption ends
    // with a space.
    const Strip strips[] = {
        {w.tabCriteria, {"Heterogeneity", "Area", "Vulnerability", "Functionality", "Socio-economics"}},
        {w.tabCriteriaSummary,
         {"Heterogeneity", "Heterogeneity by species", "Area", "Vulnerability", "Vulnerability by species",
          "Vulnerability by human activity", "Functionality", "Socio-economics", "Data quality"}},
        {w.tabGraphSummary,
         {"Habitat use", "Habitat use by species", "Management zone use", "Management zone use by species ",
          "Species by threat", "Species by vulnerability", "Threats by species", "Vulnerability by species"}},
    };
    for (const Strip& s : strips) {
        SCOPED_TRACE(s.strip.name());
        // The expected list sets the length of the strip, so an extra or missing tab ends the test
        // here before any caption is read out of range.
        ASSERT_EQ(s.strip.tabCount(), static_cast<int>(s.captions.size()));
        for (int i = 1; i <= s.strip.tabCount(); ++i) {
            EXPECT_EQ(s.strip.tabCaption(i), s.captions[static_cast<std::size_t>(i - 1)]);
        }
    }
}

TEST_F(MainWindowTest, MenusOfferTheirCommandsWithShortcuts) {
    struct Item {
        const plat::MenuItem* item;
        const char* caption;
        const char* shortcut;
    };
    // Some captions occur twice, such as "Save" in the project and graph menus. The shortcuts tell
    // them apart, Ctrl+S against Ctrl+G, so a pointer bound to the wrong one of the pair still
    // fails.
    const Item items[] = {
        {w.mnuNewProject, "New", "Ctrl+N"},    {w.mnuOpenProject, "Open", "Ctrl+O"},
        {w.mnuSaveProject, "Save", "Ctrl+S"},  {w.mnuExit, "Exit", "Ctrl+X"},
        {w.mnuImportData, "Import", "Ctrl+I"}, {w.mnuExportData, "Export", "Ctrl+E"},
        {w.mnuPrintData, "Print", "Ctrl+P"},   {w.mnuSaveGraph, "Save", "Ctrl+G"},
        {w.mnuCopyGraph, "Copy", "Ctrl+C"},    {w.mnuPrintGraph, "Print", "Ctrl+Q"},
    };
    for (const Item& i : items) {
        // The entries are pointers, and a null one must end the test before the next line
        // dereferences it.
        ASSERT_NE(i.item, nullptr) << i.caption;
        EXPECT_EQ(i.item->caption, i.caption);
        EXPECT_EQ(i.item->shortcut, i.shortcut);
    }
    const auto& menus = w.window.menus();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0]->caption, "Project");
    EXPECT_EQ(menus[1]->caption, "Data");
    EXPECT_EQ(menus[2]->caption, "Graph");
    // The sizes add up to 4 + 3 + 3 = 10, the number of items checked above, so a command added to
    // one of these menus fails here until it gets an entry in that table.
    EXPECT_EQ(menus[0]->items.size(), 4u);
    EXPECT_EQ(menus[1]->items.size(), 3u);
    EXPECT_EQ(menus[2]->items.size(), 3u);
}

// Uses plain TEST because the program folder must be set before the window is built and shown.
// With the fixture both would already have happened when the body begins, and the start folder of
// the dialog could not be arranged.
TEST(MainWindowDialogTest, FileDialogStartsInTheProgramFolderWithCancelAsAnError) {
    plat::HeadlessSystem sys;
    sys.programFolder = "/opt/quarnel";
    ProjectState state;
    frmQuarnel w(sys, state);
    w.window.show();
    EXPECT_EQ(w.cdgFileDialog.flags, 6);
    EXPECT_TRUE(w.cdgFileDialog.cancelError);
    EXPECT_EQ(w.cdgFileDialog.filter, "Text Files (*.txt)|*.txt");
    EXPECT_EQ(w.cdgFileDialog.filterIndex, 1);
    EXPECT_EQ(w.cdgFileDialog.initDir, "/opt/quarnel");
}

// ---- Control tree ------------------------------------------------------------------------------

TEST_F(MainWindowTest, ControlsOfAPageSitInsideThatPage) {
    struct Case {
        const plat::Control& control;
        const plat::Control& page;
    };
    // Pages are nested, so a control is paired with its nearest frame and some frames are listed
    // as controls themselves. For example, flxFunctions sits in fraLandCharInfo(4), which in turn
    // sits in fraTabContents(1).
    const Case cases[] = {
        {w.flxCandidateSpecies, w.fraTabContents[0]},
        {w.cmdSpeciesMove[1], w.fraTabContents[0]},
        {w.optLandChar[4], w.fraLandscapeCharacteristics},
        {w.flxHabitatTypes, w.fraLandCharInfo[0]},
        {w.flxJurisUnits, w.fraLandCharInfo[1]},
        {w.flxLandUses, w.fraLandCharInfo[2]},
        {w.flxBins, w.fraLandCharInfo[3]},
        {w.optHomeRangeType[2], w.fraLandCharInfo[3]},
        {w.flxFunctions, w.fraLandCharInfo[4]},
        {w.fraLandCharInfo[4], w.fraTabContents[1]},
        {w.cbxSpeciesName, w.fraTabContents[2]},
        {w.txtCCS, w.fraTabContents[2]},
        {w.flxJurisUnitHetero, w.fraCriteria[0]},
        {w.lblPropOccupHint, w.fraCriteria[1]},
        {w.cbxUserDefBinsHR, w.fraCriteria[1]},
        {w.flxLandUsesVulnerability, w.fraCriteria[2]},
        {w.flxFunctionality, w.fraCriteria[3]},
        {w.flxSocioEcon, w.fraCriteria[4]},
        {w.fraCriteria[4], w.fraTabContents[2]},
        {w.flxSummary[10], w.fraTabContents[3]},
        {w.chkAllowSummaryEdit, w.fraTabContents[3]},
        {w.chtSummary[7], w.fraTabContents[4]},
        {w.optScoreDisplay[1], w.fraScoreDisplay},
        {w.chkShowAggregateScore, w.fraScoreDisplay},
        {w.chtScores[2], w.fraTabContents[5]},
        {w.flxScores[1], w.fraTabContents[5]},
        {w.flxKTSuite, w.fraTabContents[6]},
        {w.optCompResults[3], w.fraTabContents[6]},
        {w.cmdExportResults, w.fraTabContents[6]},
        {w.txtThreatRep, w.fraTabContents[6]},
    };
    for (const Case& c : cases) {
        // Checks the direct parent by address, so being somewhere deeper inside the right page is
        // not enough. The next check then follows the chain up to the window, which catches a
        // frame that was never attached.
        EXPECT_EQ(c.control.container(), &c.page) << c.control.name();
        EXPECT_TRUE(isInside(c.control, w.window)) << c.control.name();
    }
    // The main pages hang directly on the window beside the tab strip, not inside it, so the strip
    // does not show or hide them by containing them.
    for (const plat::Frame& page : w.fraTabContents) EXPECT_EQ(page.container(), &w.window);
    EXPECT_EQ(w.tabQuarnel.container(), &w.window);
}

TEST_F(MainWindowTest, WindowHoldsThirtyOneTablesAndThirteenCharts) {
    std::vector<const plat::Control*> all;
    collectControls(w.window, all);
    std::set<std::string> names;
    int grids = 0, charts = 0, tabs = 0;
    for (const plat::Control* c : all) {
        // insert reports false in its second value when the name is already present, so control
        // names must be unique across the whole window, not just within a page.
        EXPECT_TRUE(names.insert(c->name()).second) << "duplicate name " << c->name();
        // Each comparison adds 0 or 1, which counts the kinds without a branch.
        grids += c->kind() == plat::ControlKind::Grid;
        charts += c->kind() == plat::ControlKind::Chart;
        tabs += c->kind() == plat::ControlKind::TabStrip;
    }
    // The same number as the entries in the schema test: 11 entry tables, 11 summaries, 4 score
    // tables, 4 result tables and flxKTSuite make 31. A new table has to be added in both places.
    EXPECT_EQ(grids, 31);
    EXPECT_EQ(charts, 13);
    EXPECT_EQ(tabs, 4);
    EXPECT_EQ(w.flxSummary[8].name(), "flxSummary(8)");
    // Compares addresses, not contents: the named summary and the array member are one object.
    // Tests may write through one name and read through the other.
    EXPECT_EQ(&w.FunctionalitySummary, &w.flxSummary[8]);
}

// ---- Captions of the pages ---------------------------------------------------------------------

TEST_F(MainWindowTest, ButtonsFramesAndLabelsCarryTheirCaptions) {
    struct Case {
        // Holds the caption as a string of its own. Entries carry no control name, because on a
        // mismatch the two printed texts are enough to find the control.
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {w.cmdUpdateSpecies.caption(), "Update species list"},
        {w.cmdUpdateHabitatTypes.caption(), "Update habitat list"},
        {w.cmdUpdateJurisUnits.caption(), "Update mng. zone list"},
        {w.cmdUpdateLandUses.caption(), "Update human act. list"},
        {w.cmdUpdateBins.caption(), "Update breakpoints"},
        {w.cmdUpdateFunctions.caption(), "Update function list"},
        {w.cmdRemoveSpecies.caption(), "Remove species no.:"},
        {w.cmdRemoveHabitatType.caption(), "Remove habitat no.:"},
        {w.cmdRemoveJurisUnit.caption(), "Remove mng. zone no.:"},
        {w.cmdRemoveLandUse.caption(), "Remove human act. no.:"},
        {w.cmdRemoveBin.caption(), "Remove breakpoint no:"},
        {w.cmdRemoveFunction.caption(), "Remove function no.:"},
        {w.lblAddSpecies.caption(), "Add"},
        {w.lblNewSpecies.caption(), "new species"},
        {w.lblNewHabitatTypes.caption(), "new habitats"},
        {w.lblNewJurisUnits.caption(), "new mng. zones"},
        {w.lblNewLandUses.caption(), "new human act."},
        {w.lblNewBins.caption(), "new breakpoints"},
        {w.lblNewFunctions.caption(), "new functions"},
        {w.cmdComplement.caption(), "Select Tarvel"},
        {w.cmdExportResults.caption(), "Export the results"},
        {w.fraLandscapeCharacteristics.caption(), "Enter data for:"},
        {w.fraLandCharInfo[2].caption(), "Major human activities"},
        {w.fraLandCharInfo[3].caption(), "Home range definition using"},
        {w.fraScoreDisplay.caption(), "Display scores as"},
        {w.optLandChar[3].caption(), "Home range definition"},
        {w.optHomeRangeType[1].caption(),
         "Default bins (0-1, 1-10, 10-25, 25-50, 50-100, 100+ square kilometers)"},
        {w.optScoreDisplay[1].caption(), "Original values"},
        {w.optCompResults[2].caption(), "Management zones covered"},
        {w.chkAllowSummaryEdit.caption(), "Allow summary table editing"},
        {w.chkShowGraphs.caption(), "Display results graphically"},
        {w.chkShowAggregateScore.caption(), "Show aggregate scores"},
        {w.lblCurrentSpecies.caption(), "Current candidate species:"},
        {w.lblCCS.caption(), "Current Conservation Status:"},
        {w.lblDataQuality.caption(), "Data Quality:"},
        {w.lblDispersalYN.caption(), "Evidence of long dispersal distances (>10 kilometers)?"},
        {w.lblConnectivity.caption(), "Does connectivity matter?"},
        {w.lblContinuousHR.caption(), "Continuous Home range value (in square kilometers):"},
        {w.lblDefaultBinsHR.caption(), "Select the home range default bin:"},
        {w.lblUserDefBinsHR.caption(), "Select the home range user-defined bin:"},
        {w.lblPropOccupied.caption(), "Proportion of landscape occupied:"},
        {w.lblErrorMargin.caption(), "Margin of Error:"},
        {w.lblPercent.caption(), "%"},
        {w.lblThreatRep.caption(), "Threat Representation:"},
        {w.lblCCSRep.caption(), "Conservation Status Representation:"},
        {w.lblCompResults.caption(), "Complementarity results:"},
        {w.lblTarvel.caption(), "Tarvel:"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// ---- The function list's rule and the view switches the load and New rely on -------------------

TEST_F(MainWindowTest, RenamingAFunctionCopiesItAndMarksTheProjectChanged) {
    // Writing to the cell is the whole action; the window has to pick up the change by itself.
    // Function 3 is in row 3, so its new name must appear in row 3 of the entry view and at the
    // head of column 3 in the summary.
    w.flxFunctions.setText(3, 1, "Nitrogen fixation");
    EXPECT_EQ(w.flxFunctionality.text(3, 0), "Nitrogen fixation");
    EXPECT_EQ(w.FunctionalitySummary.text(0, 3), "Nitrogen fixation");
    EXPECT_TRUE(w.mProjectChanged);
}

TEST_F(MainWindowTest, NumberColumnAndHeaderWritesOfTheFunctionListAreNoEdits) {
    struct Case {
        int row, col;
    };
    // The cases cover the number column of a function row, the header above the names, and the
    // corner cell. None of them is a function name, so none may start the copying or mark the
    // project.
    for (const Case c : {Case{2, 0}, Case{0, 1}, Case{0, 0}}) {
        // Cleared for each case so that the check speaks for this write alone; a flag left set by
        // one case would make the later ones fail as well.
        w.mProjectChanged = false;
        w.flxFunctions.setText(c.row, c.col, "x");
        EXPECT_FALSE(w.mProjectChanged) << c.row << "," << c.col;
    }
    // An unchanged flag is not enough, since the "x" could still have been copied. Row 2 and
    // column 1 are where the first two writes would have landed, and both must keep their default
    // names.
    EXPECT_EQ(w.flxFunctionality.text(2, 0), "Seed dispersal");
    EXPECT_EQ(w.FunctionalitySummary.text(0, 1), "Predation");
}

TEST_F(MainWindowTest, CriterionTabsSwitchFramesAndTheStatusBox) {
    struct Case {
        int tab;
        bool statusShown;
    };
    // Tab 3 is visited twice, once from the start page and once after the box was hidden, so the
    // status box must also come back. Moving from 2 to 5 checks that it stays hidden between two
    // pages without it.
    for (const Case c : {Case{3, true}, Case{2, false}, Case{5, false}, Case{3, true}, Case{1, false}}) {
        w.tabCriteria.userSelect(c.tab);
        EXPECT_EQ(w.mCurrentCriteriaTab, c.tab);
        // Braces give a list with the single value c.tab - 1; parentheses would give that many
        // zeros. Tab 3, for instance, must show frame 2 and nothing else.
        EXPECT_EQ(visibleMembers(w.fraCriteria), std::vector<int>{c.tab - 1});
        EXPECT_EQ(w.txtCCS.visible(), c.statusShown) << c.tab;
        EXPECT_EQ(w.lblCCS.visible(), c.statusShown) << c.tab;
        // No species exists in this test, so there is no grade to show and the box must stay
        // without a choice on each page visited.
        EXPECT_EQ(w.cbxDataQuality.listIndex(), -1);
    }
}

TEST_F(MainWindowTest, AreaPageShowsTheHomeRangeControlOfTheTypeInForce) {
    // Type 0 comes last because it is the start value: tested first, it would pass even if nothing
    // ever switched the controls.
    for (int type : {1, 2, 0}) {
        w.tabCriteria.userSelect(1);
        // The field is written directly, without clicking an option, so the controls can only
        // follow when the area page is entered. Tab 1 is selected beforehand to make the selection
        // of tab 2 a real change of page.
        w.mHomeRangeType = type;
        w.tabCriteria.userSelect(2);
        EXPECT_EQ(w.txtContinuousHR.visible(), type == 0);
        EXPECT_EQ(w.lblContinuousHR.visible(), type == 0);
        EXPECT_EQ(w.cbxDefaultBinsHR.visible(), type == 1);
        EXPECT_EQ(w.lblDefaultBinsHR.visible(), type == 1);
        EXPECT_EQ(w.cbxUserDefBinsHR.visible(), type == 2);
        EXPECT_EQ(w.lblUserDefBinsHR.visible(), type == 2);
    }
}

TEST_F(MainWindowTest, CriterionTabShowsTheSpeciesGradeOrNoneForAnInvalidOne) {
    // Sets up one species by hand: the count, a second row in both tables next to the header, and
    // the current index. Index 1 stands for row 1, as row 0 holds the headings.
    // VulnerabilitySummary needs the row too, because leaving tab 3 stores the status box there.
    state.gNumSpecies = 1;
    for (plat::Grid* t : {&w.VulnerabilitySummary, &w.DataQualitySummary}) t->setRows(2);
    w.mCurrentSpeciesIndex = 1;
    struct Case {
        int tab;
        const char* grade;
        int position;
    };
    // Grades count from 1 and list positions from 0, so "4" selects position 3 and "6" the last
    // one, 5. An empty grade, a number beyond the six items and plain text must all give -1. A
    // valid grade comes last, after the invalid ones, to show that the box recovers.
    const Case cases[] = {{2, "4", 3}, {3, "", -1}, {4, "9", -1}, {5, "abc", -1}, {1, "6", 5}};
    // All grades are written before the first tab switch, and the column of a grade equals its tab
    // number. Each switch therefore has to read its own column; reading a neighbouring one would
    // give a different position.
    for (const Case& c : cases) w.DataQualitySummary.setText(1, c.tab, c.grade);
    for (const Case& c : cases) {
        w.tabCriteria.userSelect(c.tab);
        EXPECT_EQ(w.cbxDataQuality.listIndex(), c.position) << c.grade;
    }
    // Grades that can't be used are treated as no choice and must not end the application.
    EXPECT_FALSE(sys.terminated());
}

TEST_F(MainWindowTest, LeavingTheVulnerabilityPageStoresTheStatusBox) {
    state.gNumSpecies = 1;
    for (plat::Grid* t : {&w.VulnerabilitySummary, &w.DataQualitySummary}) t->setRows(2);
    w.mCurrentSpeciesIndex = 1;
    // The order is what is being tested: enter the page first, type the value, then leave.
    // Entering may refill the box, so text typed beforehand would prove nothing, and the table is
    // read only after the move to tab 4.
    w.tabCriteria.userSelect(3);
    w.txtCCS.setText("0.25");
    w.tabCriteria.userSelect(4);
    EXPECT_EQ(w.VulnerabilitySummary.text(1, 1), "0.25");
    // The heading must survive, which shows that the value went to the row of the current species
    // and not to row 0.
    EXPECT_EQ(w.VulnerabilitySummary.text(0, 1), "CCS");
}

TEST_F(MainWindowTest, LandCharacteristicOptionsShowOneSubPage) {
    // The repeated 1 clicks an option that is already selected, which must leave its sub-page
    // showing. Ending on 0 checks the way back to the first page.
    for (int option : {3, 1, 1, 4, 0}) {
        w.optLandChar[static_cast<std::size_t>(option)].userClick();
        EXPECT_EQ(w.mCurrentLandCharOption, option);
        EXPECT_EQ(visibleMembers(w.fraLandCharInfo), std::vector<int>{option});
    }
}

TEST_F(MainWindowTest, SummarySubPagesShowTheirTablesAndLockTheEditBoxOnDetailedLists) {
    struct Case {
        int tab;
        std::vector<int> tables;
        bool boxEnabled;
    };
    // The first two tabs show a pair of tables each; from tab 3 on, tab t shows table t + 1, as
    // with 5 and 6 or 9 and 10. The edit box is locked on tabs 2 and 5, whose tables 2, 3 and 6
    // are the ones that never open for editing. Tab 1 is selected twice to cover choosing the
    // current page again.
    const Case cases[] = {{2, {2, 3}, false}, {3, {4}, true},    {5, {6}, false},  {9, {10}, true},
                          {6, {7}, true},     {1, {0, 1}, true}, {1, {0, 1}, true}};
    for (const Case& c : cases) {
        w.tabCriteriaSummary.userSelect(c.tab);
        EXPECT_EQ(w.mCurrentSummaryTab, c.tab);
        EXPECT_EQ(visibleMembers(w.flxSummary), c.tables) << c.tab;
        EXPECT_EQ(w.chkAllowSummaryEdit.enabled(), c.boxEnabled) << c.tab;
    }
}

TEST_F(MainWindowTest, AllowingSummaryEditingOpensExactlyTheEditableTables) {
    // Tables 2, 3 and 6 are left out on purpose: they are the detailed lists on the tabs that lock
    // the edit box. The two sets of expectations have to change together.
    const std::set<int> editable = {0, 1, 4, 5, 7, 8, 9, 10};
    // tick is the state expected after the click, not a value that is set. The box starts
    // unticked, so the first click opens the tables and the second closes them again.
    for (int tick : {1, 0}) {
        w.chkAllowSummaryEdit.userClick();
        for (int i = 0; i <= 10; ++i) {
            // The conjunction binds tighter than the conditional, so 2 is expected only when the
            // box is ticked and the table is in the set; in the other cases the table must be
            // closed with 0. Hidden tables are checked too, as the tick applies beyond the current
            // tab.
            const int expected = tick == 1 && editable.count(i) ? 2 : 0;
            EXPECT_EQ(w.flxSummary[static_cast<std::size_t>(i)].editable(), expected) << i;
        }
    }
}

TEST_F(MainWindowTest, GraphTabsShowOneChart) {
    // Tab 6 is chosen twice in a row, so selecting the current tab must not hide its chart. The
    // last step returns to the first tab.
    for (int tab : {3, 6, 6, 8, 1}) {
        w.tabGraphSummary.userSelect(tab);
        EXPECT_EQ(w.mCurrentGraphTab, tab);
        EXPECT_EQ(visibleMembers(w.chtSummary), std::vector<int>{tab - 1});
    }
}

TEST_F(MainWindowTest, ScoreDisplayControlsShowExactlyOneView) {
    // Views: 0, 1 the sorted tables; 2, 3, 4 the normalised, original and criterion charts.
    auto shownView = [&] {
        // Gathers everything visible from both sets instead of stopping at the first hit. A table
        // left on beside a chart gives two numbers, and a switch that hides everything gives none,
        // so both mistakes fail the comparison.
        std::vector<int> shown;
        for (int i : visibleMembers(w.flxScoresSort)) shown.push_back(i);
        for (int i : visibleMembers(w.chtScores)) shown.push_back(i == 0 ? 2 : i == 1 ? 3 : 4);
        return shown;
    };
    struct Step {
        const char* action;
        std::vector<int> view;
        bool aggregateEnabled;
    };
    // The steps build on each other, so their order can't be changed freely. Graphs open on chart
    // 2 because the aggregate box starts ticked; unticking it gives chart 4. Original values give
    // chart 3 with or without the tick. Ticking again and going back to normalised gives 2, and
    // once graphs are off, only the sorted tables 0 and 1 alternate and the aggregate box is
    // disabled.
    const Step steps[] = {
        {"graphs", {2}, true},    {"aggregate", {4}, true},   {"original", {3}, true},
        {"aggregate", {3}, true}, {"normalized", {2}, true},  {"graphs", {0}, false},
        {"original", {1}, false}, {"normalized", {0}, false},
    };
    for (const Step& s : steps) {
        const std::string action = s.action;
        // Clicking a check box toggles it, so the same action name has opposite effects on its
        // first and second use; clicking an option button selects it.
        if (action == "graphs") w.chkShowGraphs.userClick();
        if (action == "aggregate") w.chkShowAggregateScore.userClick();
        if (action == "original") w.optScoreDisplay[1].userClick();
        if (action == "normalized") w.optScoreDisplay[0].userClick();
        EXPECT_EQ(shownView(), s.view) << s.action;
        EXPECT_EQ(w.chkShowAggregateScore.enabled(), s.aggregateEnabled) << s.action;
    }
    EXPECT_EQ(w.mScoreDisplayOption, 0);
    // The unsorted score tables are not part of the views collected above, so they are checked
    // separately and must still be hidden after the whole sequence.
    EXPECT_TRUE(w.flxScores[0].visible() == false && w.flxScores[1].visible() == false);
}

TEST_F(MainWindowTest, ResultOptionShowsItsTableAlone) {
    // Option 0 is the start value, so it is set after 2 and 3 to make it a real change.
    for (int option : {2, 3, 0, 1}) {
        // The value is set from code and not by a click, because these buttons start disabled.
        // Setting it must be enough to switch the table.
        w.optCompResults[static_cast<std::size_t>(option)].setValue(true);
        EXPECT_EQ(visibleMembers(w.flxCompResults), std::vector<int>{option});
    }
}

}  // namespace
}  // namespace quarnel
