/*
 * Checks that InitializeProject() brings a used window back to the state of a freshly loaded one.
 * A window is written out as a map from names to text, covering its controls, page fields and
 * project globals. The parameterized test prepares a window in one of many states, resets it and
 * compares its map with that of a fresh window, adjusted for the few known differences. Further
 * tests pin down particular outcomes, what the reset keeps, what a failure halfway leaves behind,
 * and how the locale shapes the default texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "common/error_report.h"
#include "entry/function_list.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"
#include "tables/table_schemas.h"

namespace quarnel {
namespace {

// ---- A description of everything a user can see, control by control --------------------------

std::string join(const std::vector<std::string>& parts) {
    // The separator follows each part instead of standing between parts, so an empty list gives ""
    // and a list with one empty string gives "|".
    std::string s;
    for (const std::string& p : parts) s += p + "|";
    return s;
}

// Writes a control's state as one line of text, starting with visibility, enabled state and
// tooltip and adding what its kind holds. A property not written here is not compared by the reset
// tests; cell colours are an example. The static casts rely on kind() naming the real class.
std::string describe(const plat::Control& c) {
    std::string d = std::string(c.visible() ? "shown" : "hidden") + (c.enabled() ? "" : " disabled") +
                    " tip=" + c.toolTipText();
    switch (c.kind()) {
        case plat::ControlKind::Label:
            d += " caption=" + static_cast<const plat::Label&>(c).caption();
            break;
        case plat::ControlKind::Frame:
            d += " caption=" + static_cast<const plat::Frame&>(c).caption();
            break;
        case plat::ControlKind::CommandButton:
            d += " caption=" + static_cast<const plat::CommandButton&>(c).caption();
            break;
        case plat::ControlKind::TextBox:
            d += " text=" + static_cast<const plat::TextBox&>(c).text();
            break;
        // Items and choice are both written, since a list can be refilled correctly and still have
        // the wrong entry picked.
        case plat::ControlKind::ComboBox: {
            const auto& box = static_cast<const plat::ComboBox&>(c);
            std::vector<std::string> items;
            for (int i = 0; i < box.listCount(); ++i) items.push_back(box.item(i));
            d += " items=" + join(items) + " index=" + std::to_string(box.listIndex());
            break;
        }
        case plat::ControlKind::OptionButton:
            d += static_cast<const plat::OptionButton&>(c).value() ? " set" : " clear";
            break;
        case plat::ControlKind::CheckBox:
            d += " value=" + std::to_string(static_cast<const plat::CheckBox&>(c).value());
            break;
        case plat::ControlKind::TabStrip:
            d += " tab=" + std::to_string(static_cast<const plat::TabStrip&>(c).selectedIndex());
            break;
        case plat::ControlKind::Grid: {
            const auto& g = static_cast<const plat::Grid&>(c);
            // The size comes before the cells, so a surplus empty row or column shows up even
            // though it holds no text.
            d += " " + std::to_string(g.rows()) + "x" + std::to_string(g.cols()) +
                 " edit=" + std::to_string(g.editable()) + " hidden=";
            // Lists the hidden columns by number: with columns 2 and 5 hidden this adds "2,5,".
            for (int col = 0; col < g.cols(); ++col) d += g.colHidden(col) ? std::to_string(col) + "," : "";
            for (int r = 0; r < g.rows(); ++r) {
                std::vector<std::string> row;
                for (int col = 0; col < g.cols(); ++col) row.push_back(g.text(r, col));
                d += " [" + join(row) + "]";
            }
            break;
        }
        case plat::ControlKind::Chart: {
            const auto& chart = static_cast<const plat::Chart&>(c);
            d += std::string(chart.showLegend() ? " legend" : " nolegend") + " title=" + chart.title() +
                 " data=";
            for (const auto& row : chart.data()) d += "[" + join(row) + "]";
            break;
        }
        // Other kinds are compared by the common part alone.
        default:
            break;
    }
    return d;
}

// Walks the controls below root depth first; root itself is not described. Entries are keyed by
// name, so a second control with the same name would replace the first and hide it from the
// comparison.
void describeTree(const plat::Control& root, std::map<std::string, std::string>& out) {
    for (const plat::Control* child : root.children()) {
        out[child->name()] = describe(*child);
        describeTree(*child, out);
    }
}

// The window's controls, page state and the project globals a new project resets.
std::map<std::string, std::string> snapshot(const frmQuarnel& w) {
    std::map<std::string, std::string> s;
    describeTree(w.window, s);
    const ProjectState& g = w.g;
    // Numbers and flags share one type so that a single loop can turn them into text; a flag reads
    // "0" or "1".
    const std::pair<const char*, long long> values[] = {
        {"mCurrentMainTab", w.mCurrentMainTab},
        {"mCurrentCriteriaTab", w.mCurrentCriteriaTab},
        {"mCurrentSummaryTab", w.mCurrentSummaryTab},
        {"mCurrentGraphTab", w.mCurrentGraphTab},
        {"mCurrentLandCharOption", w.mCurrentLandCharOption},
        {"mScoreDisplayOption", w.mScoreDisplayOption},
        {"mHomeRangeType", w.mHomeRangeType},
        {"mCurrentSpeciesIndex", w.mCurrentSpeciesIndex},
        {"mSuppressCCSChange", w.mSuppressCCSChange},
        {"mProjectChanged", w.mProjectChanged},
        {"gNumSpecies", g.gNumSpecies},
        {"gNumHabitatTypes", g.gNumHabitatTypes},
        {"gNumJurisUnits", g.gNumJurisUnits},
        {"gNumLandUses", g.gNumLandUses},
        {"gNumFunctions", g.gNumFunctions},
        {"gNumBins", g.gNumBins},
        {"gScoresCalculated", g.gScoresCalculated},
    };
    for (const auto& [name, value] : values) s[name] = std::to_string(value);
    // Totals, labels and lists need their own conversion and are added one by one. A new field
    // that the reset should clear has to be entered here or in the list above, or the comparison
    // will miss it.
    s["gHabitatAreaTotal"] = plat::formatNumber(g.gHabitatAreaTotal);
    s["gJurisUnitAreaTotal"] = plat::formatNumber(g.gJurisUnitAreaTotal);
    s["gProjectVersion"] = g.gProjectVersion;
    s["gUserDefBinLabels"] = join(g.gUserDefBinLabels);
    s["mBreakpoints"] = join(w.mBreakpoints);
    s["mDefaultFunctions"] = join(w.mDefaultFunctions);
    s["mSocioEconCriteria"] = join(w.mSocioEconCriteria);
    s["mCriteriaNames"] = join(w.mCriteriaNames);
    s["gDefaultBinLabels"] = join(g.gDefaultBinLabels);
    return s;
}

// Goes through the expected entries, not the actual ones. A name erased from the expected map is
// therefore ignored, which is how expectedAfterNew() excludes controls. A name absent from the
// actual map is reported as "<missing>" instead of passing unnoticed.
std::vector<std::string> Differences(const std::map<std::string, std::string>& actual,
                                     const std::map<std::string, std::string>& expected) {
    std::vector<std::string> diffs;
    for (const auto& [name, want] : expected) {
        auto it = actual.find(name);
        const std::string got = it == actual.end() ? "<missing>" : it->second;
        if (got != want) diffs.push_back(name + "\n  expected: " + want + "\n  actual:   " + got);
    }
    return diffs;
}

// A shown main window with a system and project of its own. The members are built in the order
// written, so sys and state must stay above w, which is constructed from them.
struct Window {
    Window() { w.window.show(); }
    plat::HeadlessSystem sys;
    ProjectState state;
    frmQuarnel w{sys, state};
};

// The state a new project leaves: that of a freshly loaded window, except that the socio-economic
// view's ratings read "0", every score chart holds the empty chart data, and the status box and
// the proportion hint keep what they showed.
std::map<std::string, std::string> expectedAfterNew() {
    // Built on each call, under whatever locale is in force, so the expectation follows the load
    // code and not a stored copy of its results.
    Window fresh;
    for (int r = 1; r <= 5; ++r) fresh.w.flxSocioEcon.setText(r, 1, "0");
    for (plat::Chart& chart : fresh.w.chtScores) chart.setData({{"", ""}});
    // The reset ends with this flag cleared, whatever the load and the writes above left in it.
    fresh.w.mProjectChanged = false;
    auto expected = snapshot(fresh.w);
    // Dropping the two names makes Differences() skip them. That they keep their text is checked
    // separately in KeepsWhatItDoesNotOwn.
    expected.erase("txtCCS");
    expected.erase("lblPropOccupHint");
    return expected;
}

// Points the main strip and the page field at page k, as navigation would, without running it.
void putOnMainPage(frmQuarnel& w, int k) {
    // The handler is taken out so that select(k) cannot start a real page change with its gates
    // and calculations. It is then set to null explicitly, because moving from a handler need not
    // leave it empty.
    auto click = std::move(w.tabQuarnel.onClick);
    w.tabQuarnel.onClick = nullptr;
    w.tabQuarnel.select(k);
    // Put back before returning, so later selections, among them those made by the reset, meet a
    // normally wired strip.
    w.tabQuarnel.onClick = std::move(click);
    for (plat::Frame& page : w.fraTabContents) page.setVisible(false);
    // k runs from 1 to 7 and the frames from 0, so page 4 is fraTabContents[3].
    w.fraTabContents[static_cast<std::size_t>(k - 1)].setVisible(true);
    w.mCurrentMainTab = k;
}

void AddFunctions(frmQuarnel& w, const std::vector<std::string>& names) {
    // Read before the lists grow, because gNumFunctions has risen by the end of the calls below.
    // The new names must go after the existing ones: with six defaults the first new name lands in
    // row 7, as row 0 is the heading.
    const int before = w.g.gNumFunctions;
    UpdateFlexGrid(w.flxFunctions, static_cast<int>(names.size()), w.g.gNumFunctions, true);
    UpdateOtherFunctionFlexGrids(w, static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        w.flxFunctions.setText(before + 1 + static_cast<int>(i), 1, names[i]);
    }
}

// Puts the window into the state of a user working with own intervals, without the click handlers:
// type, option, enabled controls, visible input, grid, breakpoints and labels have to be set
// together to agree.
void useUserDefinedBins(frmQuarnel& w, const std::vector<std::string>& breakpoints) {
    w.mHomeRangeType = 2;
    w.optHomeRangeType[2].setValue(true);
    // These controls are disabled again by the reset, so they must be enabled here for that to be
    // visible in the comparison.
    for (plat::Control* c :
         std::initializer_list<plat::Control*>{&w.lblAddBins, &w.lblNewBins, &w.txtTotalBins,
                                               &w.cmdUpdateBins, &w.cmdRemoveBin, &w.txtRemoveBinIndex}) {
        c->setEnabled(true);
    }
    // The text box for a continuous home range and the list of intervals take turns; exactly one
    // of them should be on view.
    w.lblContinuousHR.setVisible(false);
    w.txtContinuousHR.setVisible(false);
    w.lblUserDefBinsHR.setVisible(true);
    w.cbxUserDefBinsHR.setVisible(true);
    UpdateFlexGrid(w.flxBins, static_cast<int>(breakpoints.size()), w.g.gNumBins, true);
    UpdateFlexGridCol(w.flxBins, 1, breakpoints);
    w.mBreakpoints = breakpoints;
    // The labels are fixed and fit the breakpoints 0, 5 and 20, which both callers pass. Other
    // breakpoints would need other labels.
    w.g.gUserDefBinLabels = {"0 - 5 km2", "5 - 20 km2", "20+ km2"};
    for (const std::string& label : w.g.gUserDefBinLabels) w.cbxUserDefBinsHR.addItem(label);
    w.cbxUserDefBinsHR.setListIndex(1);
}

// Three species with values, two of each unit, scores, results and charts, viewed on every
// page set's last member.
void fillProject(frmQuarnel& w) {
    ProjectState& g = w.g;
    // The lists grow through their panels, so every dependent table takes their shape.
    const auto grow = [](plat::TextBox& count, plat::CommandButton& update, int n) {
        count.userSetText(std::to_string(n));
        update.userClick();
    };
    grow(w.txtTotalSpecies, w.cmdUpdateSpecies, 3);
    // Possible now that the rows exist; the same holds for the names and areas of the other lists
    // further down.
    UpdateFlexGridCol(w.flxCandidateSpecies, 1, {"Pine marten", "Otter", "Red kite"});
    grow(w.txtTotalHabitatTypes, w.cmdUpdateHabitatTypes, 2);
    grow(w.txtTotalJurisUnits, w.cmdUpdateJurisUnits, 2);
    grow(w.txtTotalLandUses, w.cmdUpdateLandUses, 2);
    for (plat::Grid* list : {&w.flxHabitatTypes, &w.flxJurisUnits, &w.flxLandUses}) {
        UpdateFlexGridCol(*list, 1, {"first", "second"});
        UpdateFlexGridCol(*list, 2, {"10", "20"});
    }
    // The areas are written into the grids without leaving the page, so no leave action totals
    // them; 10 + 20 is entered by hand.
    g.gHabitatAreaTotal = 30;
    g.gJurisUnitAreaTotal = 30;
    for (plat::Grid& table : w.flxSummary) table.setText(1, 1, "3");
    w.VulnerabilitySummary.setText(0, 1, "CCS");
    for (plat::Grid* table :
         {&w.flxScores[0], &w.flxScores[1], &w.flxScoresSort[0], &w.flxScoresSort[1], &w.flxKTSuite,
          &w.flxCompResults[0], &w.flxCompResults[1], &w.flxCompResults[2], &w.flxCompResults[3]}) {
        // A heading and three rows, matching the three species. Results are planted instead of
        // calculated, since the reset has to clear them whatever they say.
        table->setRows(4);
        table->setText(1, 0, "Otter");
    }
    for (int r = 1; r <= 5; ++r) w.flxSocioEcon.setText(r, 1, "2");
    for (int k = 0; k <= 7; ++k) {
        plat::Chart& chart = w.chtSummary[static_cast<std::size_t>(k)];
        chart.setData({{"a", "1"}, {"b", "2"}});
        chart.setShowLegend(true);
    }
    for (plat::Chart& chart : w.chtScores) {
        chart.setData({{"Otter", "0.5", "0.25"}});
        chart.setShowLegend(true);
    }
    // The list is in alphabetical order, unlike the species list. What counts is that index 2 and
    // mCurrentSpeciesIndex 3 name the same position, one counting from 0 and the other from 1.
    for (const char* name : {"Otter", "Pine marten", "Red kite"}) w.cbxSpeciesName.addItem(name);
    w.cbxSpeciesName.setListIndex(2);
    w.mCurrentSpeciesIndex = 3;
    w.cbxDataQuality.setListIndex(4);
    w.cbxDispersalYN.setListIndex(1);
    w.cbxConnectivity.setListIndex(2);
    w.cbxDefaultBinsHR.setListIndex(3);

    // From here on the sub-pages are changed by simulated user input, so the handlers switch
    // frames, tables and options and the reset has more than plain fields to undo.
    w.optLandChar[3].userClick();
    w.tabCriteria.userSelect(3);
    w.tabCriteriaSummary.userSelect(5);
    w.chkAllowSummaryEdit.setValue(1);
    w.tabGraphSummary.userSelect(6);
    w.chkShowGraphs.userClick();
    w.optScoreDisplay[1].userClick();
    // No selection has run in this window, so the result options are enabled by hand before one is
    // clicked.
    for (plat::OptionButton& option : w.optCompResults) option.setEnabled(true);
    w.optCompResults[2].userClick();

    // Pairs a text box with the text to leave in it, so that all boxes can be filled from one
    // list.
    struct Box {
        plat::TextBox& box;
        const char* text;
    };
    // Filled after grow() has used the count boxes. The 7 in txtTotalSpecies is leftover input and
    // not the number of species, which stays 3; the reset must clear such remains as well.
    for (const Box& b :
         {Box{w.txtErrorMargin, "12"}, Box{w.txtThreatRep, "0.8"}, Box{w.txtCCSRep, "0.3"},
          Box{w.txtContinuousHR, "40"}, Box{w.txtPropOccupied, "0.4"}, Box{w.txtTotalSpecies, "7"},
          Box{w.txtTotalHabitatTypes, "3"}, Box{w.txtTotalJurisUnits, "4"}, Box{w.txtTotalLandUses, "5"},
          Box{w.txtTotalBins, "6"}, Box{w.txtTotalFunctions, "2"}, Box{w.txtRemoveSpeciesIndex, "1"},
          Box{w.txtRemoveHabitatIndex, "2"}, Box{w.txtRemoveJurisUnitIndex, "2"},
          Box{w.txtRemoveLandUseIndex, "1"}, Box{w.txtRemoveBinIndex, "3"},
          Box{w.txtRemoveFunctionIndex, "9"}}) {
        b.box.setText(b.text);
    }
    // These two texts survive a reset and are left out of the comparison; they are filled so that
    // the window is complete.
    w.txtCCS.setText("0.7");
    w.lblPropOccupHint.setCaption("HINT: about a third");
    // Left on as if a change were still in progress. The comparison includes the flag, so a reset
    // that forgot it would fail.
    w.mSuppressCCSChange = true;
    g.gScoresCalculated = true;
    g.gProjectVersion = "VERSION2";
    w.mProjectChanged = true;
}

// ---- The reset from many starting points -------------------------------------------------------

struct StartCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* name;
    std::function<void(frmQuarnel&)> prepare;
};

class NewProjectFromTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(NewProjectFromTest, LeavesTheEmptyProjectOfAFreshWindow) {
    Window win;
    GetParam().prepare(win.w);
    win.w.InitializeProject();

    // The snapshot is taken right after the reset, so nothing else can have repaired or changed
    // the window.
    const auto diffs = Differences(snapshot(win.w), expectedAfterNew());
    // Reports each difference as its own failure, so one run names all controls that are off and
    // not just the first.
    for (const std::string& d : diffs) ADD_FAILURE() << d;
    EXPECT_TRUE(win.sys.dialogs.shown().empty()) << "the reset asked something";
    EXPECT_FALSE(win.w.mProjectChanged);
}

// The first case prepares nothing: a reset must also be correct on a window that needs none. The
// others vary one aspect each, such as the page, the sub-page or the display option, and the last
// combines nearly all of them, so a failure in a small case points to its cause.
INSTANTIATE_TEST_SUITE_P(
    Starts, NewProjectFromTest,
    ::testing::Values(StartCase{"FreshWindow", [](frmQuarnel&) {}},
                      StartCase{"ChangedFlagOnly", [](frmQuarnel& w) { w.mProjectChanged = true; }},
                      StartCase{"ParameterPageHomeRangeSubPage",
                                [](frmQuarnel& w) {
                                    // The main page is set first without its handler, then the
                                    // sub-page is chosen with a real click, whose handler runs.
                                    putOnMainPage(w, 2);
                                    w.optLandChar[3].userClick();
                                }},
                      StartCase{"VulnerabilityCriterionPage",
                                [](frmQuarnel& w) {
                                    putOnMainPage(w, 3);
                                    w.tabCriteria.userSelect(3);
                                }},
                      StartCase{"SummaryPageFiveWithEditingAllowed",
                                [](frmQuarnel& w) {
                                    putOnMainPage(w, 4);
                                    w.chkAllowSummaryEdit.userClick();
                                    w.tabCriteriaSummary.userSelect(5);
                                }},
                      StartCase{"GraphPageEight",
                                [](frmQuarnel& w) {
                                    putOnMainPage(w, 5);
                                    w.tabGraphSummary.userSelect(8);
                                }},
                      StartCase{"OriginalScoresAsCharts",
                                [](frmQuarnel& w) {
                                    putOnMainPage(w, 6);
                                    w.optScoreDisplay[1].userClick();
                                    w.chkShowGraphs.userClick();
                                }},
                      StartCase{"ComplementarityResultsShown",
                                [](frmQuarnel& w) {
                                    putOnMainPage(w, 7);
                                    // Enabled by hand, as no selection has been made that would
                                    // offer results.
                                    for (plat::OptionButton& option : w.optCompResults) {
                                        option.setEnabled(true);
                                    }
                                    w.optCompResults[3].userClick();
                                }},
                      StartCase{"NineFunctionsAndUserDefinedBins",
                                [](frmQuarnel& w) {
                                    // Three more than the six defaults, which makes nine. The
                                    // reset has to remove rows here, while in the other small
                                    // cases the function lists already have their final length.
                                    AddFunctions(w, {"Grazing", "Burrowing", "Nutrient cycling"});
                                    useUserDefinedBins(w, {"0", "5", "20"});
                                }},
                      StartCase{"FilledProjectOnTheSummaryPage",
                                [](frmQuarnel& w) {
                                    fillProject(w);
                                    putOnMainPage(w, 4);
                                }}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// ---- Particular outcomes -----------------------------------------------------------------------

class NewProjectTest : public ::testing::Test {
protected:
    NewProjectTest() { w.window.show(); }
    plat::HeadlessSystem sys;
    ProjectState state;
    frmQuarnel w{sys, state};
};

TEST_F(NewProjectTest, NineFunctionsGiveWayToTheSixDefaults) {
    AddFunctions(w, {"Grazing", "Burrowing", "Nutrient cycling"});
    ASSERT_EQ(state.gNumFunctions, 9);
    // One column for the species name and one for each of the nine functions; after the reset it
    // is 1 + 6 = 7.
    ASSERT_EQ(w.FunctionalitySummary.cols(), 10);
    ASSERT_EQ(w.FunctionalitySummary.text(0, 9), "Nutrient cycling");
    // Renames a default as well. Cutting the lists back to six rows would not be enough; the names
    // must be written anew.
    w.flxFunctions.setText(2, 1, "Seed caching");

    w.InitializeProject();

    EXPECT_EQ(state.gNumFunctions, 6);
    ASSERT_EQ(w.flxFunctions.rows(), 7);
    ASSERT_EQ(w.flxFunctionality.rows(), 7);
    ASSERT_EQ(w.FunctionalitySummary.cols(), 7);
    EXPECT_EQ(w.FunctionalitySummary.rows(), 1);
    for (int k = 1; k <= 6; ++k) {
        // The defaults count from 0 and the rows from 1, so row 1 holds kDefaultFunctions[0]. The
        // name must appear in the list, in the rating grid and as a column heading, while the
        // ratings themselves are blank.
        const std::string& name = kDefaultFunctions[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(w.flxFunctions.text(k, 0), std::to_string(k));
        EXPECT_EQ(w.flxFunctions.text(k, 1), name);
        EXPECT_EQ(w.flxFunctionality.text(k, 0), name);
        EXPECT_EQ(w.flxFunctionality.text(k, 1), "");
        EXPECT_EQ(w.FunctionalitySummary.text(0, k), name);
    }
}

TEST_F(NewProjectTest, UserDefinedIntervalsAreForgotten) {
    useUserDefinedBins(w, {"0", "5", "20"});
    w.InitializeProject();
    EXPECT_EQ(w.cbxUserDefBinsHR.listCount(), 0);
    EXPECT_TRUE(state.gUserDefBinLabels.empty());
    EXPECT_TRUE(w.mBreakpoints.empty());
    EXPECT_EQ(state.gNumBins, 0);
    // Just the heading row is left, in line with gNumBins being 0.
    EXPECT_EQ(w.flxBins.rows(), 1);
    EXPECT_EQ(w.mHomeRangeType, 0);
    EXPECT_TRUE(w.optHomeRangeType[0].value());
    EXPECT_TRUE(w.txtContinuousHR.visible());
    EXPECT_FALSE(w.cbxUserDefBinsHR.visible());
    // With a continuous home range the breakpoint controls have no use, so they must be disabled
    // again and not merely emptied.
    EXPECT_FALSE(w.cmdUpdateBins.enabled());
    EXPECT_FALSE(w.txtTotalBins.enabled());
}

TEST_F(NewProjectTest, StripAndPageAgreeFromEveryMainPage) {
    // The same window is reset seven times in a row, so the test also covers a reset that follows
    // another reset.
    for (int page = 1; page <= 7; ++page) {
        putOnMainPage(w, page);
        w.InitializeProject();
        EXPECT_EQ(w.tabQuarnel.selectedIndex(), 1) << page;
        EXPECT_EQ(w.mCurrentMainTab, 1) << page;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(w.fraTabContents[static_cast<std::size_t>(i)].visible(), i == 0) << page;
        }
    }
    // Checked once for all seven resets: none of them may trigger a gate question by moving the
    // strip back to page 1.
    EXPECT_TRUE(sys.dialogs.shown().empty());
}

TEST_F(NewProjectTest, OriginalValuesGiveWayToTheNormalizedTable) {
    // The click swaps the visible table, which the next line confirms; without that the checks
    // after the reset would prove nothing.
    w.optScoreDisplay[1].userClick();
    ASSERT_TRUE(w.SortedOriginalScores.visible());
    w.InitializeProject();
    EXPECT_TRUE(w.optScoreDisplay[0].value());
    EXPECT_EQ(w.mScoreDisplayOption, 0);
    EXPECT_TRUE(w.SortedNormalizedScores.visible());
    EXPECT_FALSE(w.SortedOriginalScores.visible());
}

TEST_F(NewProjectTest, StatusHeaderSurvivesAWideVulnerabilityTable) {
    w.VulnerabilitySummary.setCols(8);
    w.VulnerabilitySummary.setRows(5);
    // Columns 3 to 7 get the headings "1" to "5", as with five activities. The reset cuts the
    // table to three columns, and the first two headings must come through the narrowing intact.
    for (int c = 3; c < 8; ++c) w.VulnerabilitySummary.setText(0, c, std::to_string(c - 2));
    w.InitializeProject();
    ASSERT_EQ(w.VulnerabilitySummary.cols(), 3);
    EXPECT_EQ(w.VulnerabilitySummary.text(0, 0), "Common Name");
    EXPECT_EQ(w.VulnerabilitySummary.text(0, 1), "CCS");
    EXPECT_EQ(w.VulnerabilitySummary.text(0, 2), "");
}

TEST_F(NewProjectTest, KeepsWhatItDoesNotOwn) {
    // These fields are given values that differ from an empty state, so a reset that cleared them
    // would be noticed. The ranking and exclusion fields belong to earlier results and are left as
    // they stand.
    state.gProjectFile = "/home/user/heath.qrl";
    state.gSpeciesRankOrder = {2, 1};
    state.gTopSpecies = 2;
    state.gExcludedSpeciesList = "Owl";
    state.gNumExcludedSpecies = 1;
    // The two texts that expectedAfterNew() leaves out of the general comparison.
    w.txtCCS.setText("0.4");
    w.lblPropOccupHint.setCaption("HINT: about half");
    w.HabitatHeterogeneitySummary.setText(0, 0, "Species");

    w.InitializeProject();

    EXPECT_EQ(state.gProjectFile, "/home/user/heath.qrl");
    EXPECT_EQ(state.gSpeciesRankOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(state.gTopSpecies, 2);
    EXPECT_EQ(state.gNumExcludedSpecies, 1);
    EXPECT_EQ(w.txtCCS.text(), "0.4");
    EXPECT_EQ(w.lblPropOccupHint.caption(), "HINT: about half");
    EXPECT_EQ(w.HabitatHeterogeneitySummary.text(0, 0), "Species");
}

// The old project's areas would otherwise shape the proportion hint of the next one.
TEST_F(NewProjectTest, LeavesTheAreasOfEmptyListsNoneGiven) {
    // Lists, flags and totals are set to agree with each other, 10 + 20 = 30 and 5. All three
    // kinds must be cleared, since a flag left at true would claim areas for lists that are empty.
    state.gHabitatAreas = {10, 20};
    state.gHabitatAreasGiven = true;
    state.gHabitatAreaTotal = 30;
    state.gJurisUnitAreas = {5};
    state.gJurisUnitAreasGiven = true;
    state.gJurisUnitAreaTotal = 5;

    w.InitializeProject();

    EXPECT_TRUE(state.gHabitatAreas.empty());
    EXPECT_FALSE(state.gHabitatAreasGiven);
    EXPECT_EQ(state.gHabitatAreaTotal, 0);
    EXPECT_TRUE(state.gJurisUnitAreas.empty());
    EXPECT_FALSE(state.gJurisUnitAreasGiven);
    EXPECT_EQ(state.gJurisUnitAreaTotal, 0);
}

TEST_F(NewProjectTest, DiffersFromTheLoadOnlyInTheSocioEconomicRatingsAndScoreChartData) {
    // Tests the assumption behind expectedAfterNew(): a loaded window has blank ratings and charts
    // without categories. If the load changes, this test shows it directly.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(w.flxSocioEcon.text(r, 1), "");
    for (const plat::Chart& chart : w.chtScores) EXPECT_EQ(chart.categoryCount(), 0);
    w.InitializeProject();
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(w.flxSocioEcon.text(r, 1), "0");
    for (const plat::Chart& chart : w.chtScores) {
        // One row with an empty label and an empty value, which is not the same as no data at all.
        EXPECT_EQ(chart.data(), (std::vector<std::vector<std::string>>{{"", ""}}));
    }
}

TEST_F(NewProjectTest, AFailingStepEndsTheResetWithItsReport) {
    // Leaves rows 0 to 2, so writing row 3 fails partway through the reset.
    w.flxSocioEcon.setRows(3);  // the reset writes rows 1 to 5
    // These two values mark where the failure falls: gNumSpecies is cleared before the ratings are
    // written, mCurrentSpeciesIndex after them. Moving steps around inside the reset can therefore
    // break this test.
    w.mCurrentSpeciesIndex = 2;
    state.gNumSpecies = 4;
    try {
        w.InitializeProject();
        // FAIL() records the failure and returns from the test; it is not caught by the handler
        // below.
        FAIL() << "no error reported";
    } catch (const plat::AppError& e) {
        // The error must arrive under the application's own number and name the method it came
        // from, not as the raw error of the grid.
        EXPECT_EQ(e.number, plat::kObjectErrorBase + kUnexpectedError);
        EXPECT_EQ(e.source, "Quarnel.Quarnel.InitializeProject");
    }
    // Steps before the failure stay done; later ones did not run.
    EXPECT_EQ(state.gNumSpecies, 0);
    EXPECT_EQ(w.flxFunctions.rows(), 7);
    EXPECT_EQ(w.mCurrentSpeciesIndex, 2);
}

// ---- Locale ------------------------------------------------------------------------------------

struct LocaleCase {
    const char* name;
    char decimal;
    const char* group;
    const char* threatText;
};

// Printed by its fields: gtest's fallback prints the object's bytes, the padding after `decimal`
// among them, which no one has written.
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name << " (decimal '" << c.decimal << "', group \"" << c.group << "\")";
}

class NewProjectLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(NewProjectLocaleTest, ThreatRepresentationIsHalfInTheLocalesFormat) {
    const LocaleCase& c = GetParam();
    // Set before the window is built, so that loading, resetting and reading back all happen under
    // the same locale. It must outlive win, which its place above win ensures.
    plat::LocaleScope scope(plat::Locale(c.decimal, c.group));
    Window win;
    // Replaces the loaded text by 0.9 written in the locale's format, so the 0.5 found later must
    // come from the reset.
    win.w.txtThreatRep.setText("0" + std::string(1, c.decimal) + "9");
    win.w.InitializeProject();
    EXPECT_EQ(win.w.txtThreatRep.text(), c.threatText);
    // Stops here if the text cannot be read under this locale, before the conversion below is
    // tried on it.
    ASSERT_TRUE(plat::isNumeric(win.w.txtThreatRep.text()));
    EXPECT_DOUBLE_EQ(plat::toDouble(win.w.txtThreatRep.text()), 0.5);
    EXPECT_TRUE(win.sys.dialogs.shown().empty());
}

// The two locales swap the roles of point and comma. A default written as a fixed "0.5" would pass
// the first case and fail the second, which expects "0,5".
INSTANTIATE_TEST_SUITE_P(Locales, NewProjectLocaleTest,
                         ::testing::Values(LocaleCase{"DecimalPoint", '.', ",", "0.5"},
                                           LocaleCase{"DecimalComma", ',', ".", "0,5"}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                             // The suffix of the test name; a plain copy of the case's name, which
                             // is made of letters alone.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quarnel
