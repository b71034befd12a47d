/*
 * Shows the main window on a headless platform, resizes it as a user would and compares the
 * resulting rectangles, in twips, with numbers written out or recomputed from neighbouring
 * controls. Text widths come from a process-wide TextMetrics pointer: the fixture installs one
 * with known widths, and tests that swap in another must put the fixture's back before their own
 * goes out of scope. Tables are placed first and then fitted to their columns, so placement checks
 * leave their widths out and separate tests cover the fitting. The last group calls the panel
 * routines directly, on controls with and without a frame, to pin down which failures are
 * swallowed and which are passed on.
 */
#include "app/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "tables/flex_grid_utilities.h"

namespace quarnel {
namespace {

struct Rect {
    plat::Twips left, top, width, height;
    // Lets a single EXPECT_EQ compare all four numbers of a control.
    bool operator==(const Rect&) const = default;
};

// GoogleTest uses this to print the rectangles that differ; without it a failure would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

Rect rectOf(const plat::Control& c) {
    return {c.left(), c.top(), c.width(), c.height()};
}

// Metrics as narrow as the font the designed sizes were drawn for: every caption fits them, so
// the layout places everything exactly by its rules.
class DesignFontMetrics : public plat::TextMetrics {
public:
    plat::Twips textWidth(const plat::Font& font, std::string_view line) const override {
        plat::Twips chars = 0;
        // Counts characters and not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped, so a two-byte letter counts once. Ten characters at 8.25 points are 750 twips
        // wide, at 16.5 points 1500.
        for (char ch : line) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        return static_cast<plat::Twips>(chars * 75 * font.points / 8.25);
    }
    plat::Twips lineHeight(const plat::Font& font) const override {
        return static_cast<plat::Twips>(195 * font.points / 8.25);
    }
};

class WindowLayoutTest : public ::testing::Test {
protected:
    // The metrics must be current before show, because showing lays out the window and measures
    // captions. The window opens maximised, and only in the Normal state does the layout apply the
    // minimum size and the home position, hence the change of state.
    WindowLayoutTest() {
        plat::TextMetrics::setCurrent(&metrics);
        w.window.show();
        w.window.setWindowState(plat::WindowState::Normal);
    }
    // The current metrics are held by pointer and metrics is a member, so the pointer is cleared
    // here, before the members are destroyed.
    ~WindowLayoutTest() override { plat::TextMetrics::setCurrent(nullptr); }

    void sizeWindow(plat::Twips width, plat::Twips height) { w.window.userResize(width, height); }

    DesignFontMetrics metrics;
    plat::HeadlessSystem sys;
    ProjectState state;
    // Declared last because it is built from sys and state; it is also destroyed first, while both
    // still exist.
    frmQuarnel w{sys, state};
};

// Walks the control tree depth first and leaves out the root itself. The name is the key, so of
// two controls with the same name only the one visited later would be kept.
void collectGeometry(const plat::Control& root, std::map<std::string, Rect>& out) {
    for (const plat::Control* child : root.children()) {
        out[child->name()] = rectOf(*child);
        collectGeometry(*child, out);
    }
}

plat::Twips columnSum(const plat::Grid& grid) {
    plat::Twips sum = 0;
    for (int c = 0; c < grid.cols(); ++c) sum += grid.colWidth(c);
    return sum;
}

// ---- Placement at two window sizes -------------------------------------------------------------

struct SizeCase {
    const char* name;
    plat::Twips width, height;
    // Tables carry a width of 0 here, to match what withoutWidth returns.
    Rect tabQuarnel, page, species, addLabel, countBox, addedLabel, update, remove, removeIndex, up, down;
    Rect habitatTypes, bins, tabCriteria, criteria;
    // The left edge is half the criteria frame plus 25: 11650 / 2 + 25 = 5850. The heights are a
    // half and two thirds of that frame's height: 6100 gives 3050 and, rounded, 4067.
    plat::Twips jurisHeteroLeft, functionalityHeight, socioEconHeight;
    Rect tabCriteriaSummary;
    // On a narrow window the nine summary tabs take the page's width, the check box goes under them.
    plat::Twips allowEditLeft, allowEditTop, rightSummaryLeft;
    Rect chart;
    plat::Twips showGraphsLeft, showAggregateLeft;
    Rect results;
};

// The rectangles follow from each other. For Small, the tab strip is 12000 - 150 = 11850 by 8000 -
// 700 = 7300, a page is 100 narrower and 350 lower, which gives 11750 x 6950, and the button
// column starts at 11750 - 2000 - 50 = 9700. The summary strip takes three quarters of the page
// where its tabs fit, so Large has 20750 * 3 / 4 = 15562.5, entered as 15563. Small needs more
// than that and gets the page's width less 150, 11600.
const SizeCase kSizes[] = {
    {"Small",
     12000,
     8000,
     /*tabQuarnel*/ {0, 0, 11850, 7300},
     /*page*/ {50, 300, 11750, 6950},
     /*species*/ {50, 150, 0, 6750},
     /*addLabel*/ {9700, 400, 300, 200},
     /*countBox*/ {10100, 300, 400, 300},
     /*addedLabel*/ {10600, 400, 1200, 200},
     /*update*/ {9700, 700, 2000, 400},
     /*remove*/ {9700, 1200, 2000, 400},
     /*removeIndex*/ {10500, 1650, 400, 300},
     /*up*/ {10275, 2150, 400, 400},
     /*down*/ {10725, 2150, 400, 400},
     /*habitatTypes*/ {50, 250, 0, 5900},
     /*bins*/ {50, 1300, 0, 4850},
     /*tabCriteria*/ {50, 150, 5875, 350},
     /*criteria*/ {50, 800, 11650, 6100},
     5850,
     3050,
     4067,
     /*tabCriteriaSummary*/ {50, 150, 11600, 400},
     11650 - 2600,
     550 + 25,
     5900,
     /*chart*/ {50, 850, 11650, 6050},
     5775,
     8425,
     /*results*/ {50, 3565, 0, 3335}},
    {"Large",
     21000,
     13000,
     {0, 0, 20850, 12300},
     {50, 300, 20750, 11950},
     {50, 150, 0, 11750},
     {18700, 400, 300, 200},
     {19100, 300, 400, 300},
     {19600, 400, 1200, 200},
     {18700, 700, 2000, 400},
     {18700, 1200, 2000, 400},
     {19500, 1650, 400, 300},
     {19275, 2150, 400, 400},
     {19725, 2150, 400, 400},
     {50, 250, 0, 10900},
     {50, 1300, 0, 9850},
     {50, 150, 10375, 350},
     {50, 800, 20650, 11100},
     10350,
     5550,
     7400,
     {50, 150, 15563, 400},
     15713,
     250,
     10400,
     {50, 850, 20650, 11050},
     10275,
     12925,
     {50, 3565, 0, 8335}},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class WindowLayoutSizeTest : public WindowLayoutTest, public ::testing::WithParamInterface<SizeCase> {};

// Tables are fitted after they are placed, so their widths are checked by the fitting tests.
Rect withoutWidth(const plat::Control& c) {
    return {c.left(), c.top(), 0, c.height()};
}

TEST_P(WindowLayoutSizeTest, ControlsArePlacedFromTheWindowSize) {
    const SizeCase& s = GetParam();
    sizeWindow(s.width, s.height);

    EXPECT_EQ(rectOf(w.tabQuarnel), s.tabQuarnel);
    // Pages that are not on screen are checked too: their placement does not wait until they are
    // shown.
    for (const plat::Frame& page : w.fraTabContents) EXPECT_EQ(rectOf(page), s.page) << page.name();

    EXPECT_EQ(withoutWidth(w.flxCandidateSpecies), s.species);
    EXPECT_EQ(rectOf(w.lblAddSpecies), s.addLabel);
    EXPECT_EQ(rectOf(w.txtTotalSpecies), s.countBox);
    EXPECT_EQ(rectOf(w.lblNewSpecies), s.addedLabel);
    EXPECT_EQ(rectOf(w.cmdUpdateSpecies), s.update);
    EXPECT_EQ(rectOf(w.cmdRemoveSpecies), s.remove);
    EXPECT_EQ(rectOf(w.txtRemoveSpeciesIndex), s.removeIndex);
    EXPECT_EQ(rectOf(w.cmdSpeciesMove[0]), s.up);
    EXPECT_EQ(rectOf(w.cmdSpeciesMove[1]), s.down);

    EXPECT_EQ(withoutWidth(w.flxHabitatTypes), s.habitatTypes);
    EXPECT_EQ(w.cmdUpdateFunctions.left(), s.update.left);
    EXPECT_EQ(withoutWidth(w.flxBins), s.bins);
    // The top is built up step by step: the panel starts at 1300, its label row takes 200 and a
    // gap of 100, the update button 400 and another gap of 200, which gives 2200.
    EXPECT_EQ(rectOf(w.cmdRemoveBin), (Rect{2200, 1300 + 200 + 100 + 400 + 200, 2000, 400}));
    EXPECT_EQ(rectOf(w.optHomeRangeType[2]), (Rect{100, 900, 6500, 200}));

    EXPECT_EQ(rectOf(w.tabCriteria), s.tabCriteria);
    for (const plat::Frame& f : w.fraCriteria) EXPECT_EQ(rectOf(f), s.criteria) << f.name();
    EXPECT_EQ(w.flxJurisUnitHetero.left(), s.jurisHeteroLeft);
    EXPECT_EQ(w.flxFunctionality.height(), s.functionalityHeight);
    EXPECT_EQ(w.flxSocioEcon.height(), s.socioEconHeight);

    EXPECT_EQ(rectOf(w.tabCriteriaSummary), s.tabCriteriaSummary);
    EXPECT_EQ(w.chkAllowSummaryEdit.left(), s.allowEditLeft);
    EXPECT_EQ(w.chkAllowSummaryEdit.top(), s.allowEditTop);
    EXPECT_EQ(w.flxSummary[1].left(), s.rightSummaryLeft);
    EXPECT_EQ(w.flxSummary[3].left(), s.rightSummaryLeft);
    for (int k = 0; k <= 7; ++k) EXPECT_EQ(rectOf(w.chtSummary[static_cast<std::size_t>(k)]), s.chart) << k;

    EXPECT_EQ(w.chkShowGraphs.left(), s.showGraphsLeft);
    EXPECT_EQ(w.chkShowAggregateScore.left(), s.showAggregateLeft);
    EXPECT_EQ(w.optScoreDisplay[1].left(), w.optScoreDisplay[0].right() + 50);

    for (const plat::Grid& r : w.flxCompResults) EXPECT_EQ(withoutWidth(r), s.results) << r.name();
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowLayoutSizeTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WindowLayoutTest, SpeciesPickerIsAtMost5000WideAndTheStatusControlsFollowIt) {
    sizeWindow(21000, 13000);
    // The label's width comes from its measured caption, so the controls to its right are checked
    // relative to it and not against fixed numbers.
    const plat::Twips labelWidth = w.lblCurrentSpecies.width();
    EXPECT_EQ(rectOf(w.lblCurrentSpecies), (Rect{100, 500, labelWidth, 200}));
    const plat::Twips pickerRight = 100 + labelWidth + 5000;
    EXPECT_EQ(w.cbxSpeciesName.left(), 100 + labelWidth);
    EXPECT_EQ(w.cbxSpeciesName.width(), 5000);
    EXPECT_EQ(w.lblCCS.left(), pickerRight + 400);
    EXPECT_EQ(w.txtCCS.left(), w.lblCCS.right());
    // The data quality label ends where the picker ends, and its box starts 50 further right, so
    // the label is pinned by its right edge whatever its caption's width.
    EXPECT_EQ(w.lblDataQuality.right(), pickerRight);
    EXPECT_EQ(w.lblDataQuality.top(), 200);
    EXPECT_EQ(w.cbxDataQuality.left(), pickerRight + 50);
    EXPECT_EQ(w.cbxDataQuality.top(), 150);
    EXPECT_EQ(w.lblPropOccupHint.left(), w.lblPropOccupied.left());
    EXPECT_EQ(w.lblPropOccupHint.top(), w.lblPropOccupied.bottom() + 150);
    EXPECT_EQ(w.lblPropOccupHint.width(), w.lblPropOccupied.width());
    EXPECT_EQ(w.lblPropOccupHint.height(), 3600);
}

TEST_F(WindowLayoutTest, ComplementarityControlsStandRightOfTheSuite) {
    sizeWindow(12000, 8000);
    // The suite's width results from fitting its columns, so the whole column beside it is
    // measured from this edge.
    const plat::Twips suiteRight = w.flxKTSuite.right();
    const plat::Twips line = metrics.lineHeight(plat::Font{});
    EXPECT_EQ(w.flxKTSuite.top(), 400);
    EXPECT_EQ(rectOf(w.cmdComplement), (Rect{suiteRight + 50, 150, 3000, 400}));
    EXPECT_EQ(rectOf(w.txtErrorMargin), (Rect{suiteRight + 2700, 650, 400, 300}));
    EXPECT_EQ(w.txtThreatRep.top(), 1000);
    EXPECT_EQ(w.txtCCSRep.top(), 1350);
    // Each label stands centred on the text line of its box.
    for (auto [label, box] :
         {std::pair{&w.lblErrorMargin, &w.txtErrorMargin}, std::pair{&w.lblPercent, &w.txtErrorMargin},
          std::pair{&w.lblThreatRep, &w.txtThreatRep}, std::pair{&w.lblCCSRep, &w.txtCCSRep}}) {
        // Half the difference in height goes above the label. A label 195 high in a box 300 high
        // starts 52 below the box's top; one of two lines, 390 high, starts 45 above it.
        EXPECT_EQ(label->top(), box->top() + (box->height() - label->height()) / 2) << label->name();
    }
    EXPECT_EQ(w.lblErrorMargin.left(), suiteRight + 50);
    EXPECT_EQ(w.lblErrorMargin.height(), line);
    // The box starts at 2700 and is 400 wide, so the percent sign follows 50 after its end.
    EXPECT_EQ(w.lblPercent.left(), suiteRight + 3150);
    // The status caption takes two lines of its 2600 twips; the next label starts under them.
    EXPECT_EQ(w.lblCCSRep.width(), 2600);
    EXPECT_EQ(w.lblCCSRep.height(), 2 * line);
    EXPECT_EQ(w.lblCompResults.top(), w.lblCCSRep.bottom() + 100);
    // The options a line and their indicators' room apart.
    for (int i = 0; i < 4; ++i) {
        const plat::OptionButton& option = w.optCompResults[static_cast<std::size_t>(i)];
        EXPECT_EQ(option.left(), w.cmdComplement.left());
        // With a line of 195 the options are 255 apart, and their tops lie 30, 285, 540 and 795
        // below the caption.
        EXPECT_EQ(option.top(), w.lblCompResults.bottom() + (line + 60) * i + 30);
        EXPECT_EQ(option.height(), line + 60);
    }
    EXPECT_EQ(rectOf(w.cmdExportResults),
              (Rect{suiteRight + 50, w.optCompResults[3].bottom() + 100, 3000, 400}));
    // The suite reaches down to the column's end, 3000 twips at least, and the results start
    // under both.
    EXPECT_EQ(w.flxKTSuite.bottom(), std::max(3400, w.cmdExportResults.bottom()));
    EXPECT_EQ(w.OverallComplementarity.top(), w.flxKTSuite.bottom() + 25);
}

// With captions that fit the designed sizes, the column keeps the designed 3000-twip suite.
TEST_F(WindowLayoutTest, ComplementarityColumnWithinTheSuiteKeepsItsDesignedHeight) {
    // Even narrower and lower than the fixture's metrics, so that the status caption fits on one
    // line and the column ends above the suite's designed bottom.
    struct Short : plat::TextMetrics {
        plat::Twips textWidth(const plat::Font&, std::string_view line) const override {
            return static_cast<plat::Twips>(line.size() * 60);
        }
        plat::Twips lineHeight(const plat::Font&) const override { return 160; }
    } narrow;
    plat::TextMetrics::setCurrent(&narrow);
    sizeWindow(12000, 8000);
    EXPECT_EQ(w.flxKTSuite.height(), 3000);
    EXPECT_EQ(w.lblCCSRep.height(), 160);
    // The designed 1750 acts as a lower limit. A label 160 high, centred in a box 300 high at
    // 1350, would end at 1580, and 100 below that is only 1680.
    EXPECT_EQ(w.lblCompResults.top(), 1750);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.optCompResults[static_cast<std::size_t>(i)].top(), 1750 + 160 + 220 * i + 30);
    }
    // The last option starts at 1750 + 160 + 660 + 30 = 2600 and is 220 high. The button then runs
    // from 2920 to 3320, inside the suite, which ends at 400 + 3000 = 3400.
    EXPECT_LE(w.cmdExportResults.bottom(), w.flxKTSuite.bottom());
    // The local metrics are about to go out of scope, so the fixture's must be current again. The
    // checks above are EXPECT and not ASSERT, because an early return would skip this line.
    plat::TextMetrics::setCurrent(&metrics);
}

TEST_F(WindowLayoutTest, ScoreChartsTakeThePlaceOfTheFittedScoreTable) {
    sizeWindow(12000, 8000);
    for (const plat::Grid* t : {&w.flxScoresSort[0], &w.flxScoresSort[1], &w.flxScores[0], &w.flxScores[1]}) {
        // The height is what the page leaves below the top edge, less 25: 6950 - 675 - 25 = 6250.
        EXPECT_EQ(withoutWidth(*t), (Rect{50, 675, 0, 6250})) << t->name();
    }
    for (const plat::Chart& chart : w.chtScores) {
        // Compares the width as well, so a chart has to take its size from the table after its
        // columns have been fitted, not before.
        EXPECT_EQ(rectOf(chart), rectOf(w.flxScores[0])) << chart.name();
    }
}

// ---- The window's own size and place -----------------------------------------------------------

struct NormalCase {
    const char* name;
    plat::Twips width, height, expectedWidth, expectedHeight;
};

class NormalWindowTest : public WindowLayoutTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(NormalWindowTest, IsMovedHomeAndKeptAtLeastAtTheMinimumSize) {
    const NormalCase& c = GetParam();
    // Moves the window away first, so that a position of 500, 500 can only come from the layout.
    w.window.setLeft(3000);
    w.window.setTop(2000);
    sizeWindow(c.width, c.height);
    EXPECT_EQ(w.window.width(), c.expectedWidth);
    EXPECT_EQ(w.window.height(), c.expectedHeight);
    EXPECT_EQ(w.window.left(), 500);
    EXPECT_EQ(w.window.top(), 500);
    // The controls must follow the corrected size and not the requested one: a request for 9000
    // gives a strip of 11000 - 150 = 10850.
    EXPECT_EQ(w.tabQuarnel.width(), c.expectedWidth - 150);
    EXPECT_EQ(w.tabQuarnel.height(), c.expectedHeight - 700);
}

// Width and height are limited separately, at 11000 and 7000: Narrow has only its width raised,
// Low only its height, and Small both. A size exactly at the minimum stays as it is.
INSTANTIATE_TEST_SUITE_P(Sizes, NormalWindowTest,
                         ::testing::Values(NormalCase{"Narrow", 9000, 9000, 11000, 9000},
                                           NormalCase{"Low", 14000, 5000, 14000, 7000},
                                           NormalCase{"Small", 6000, 4000, 11000, 7000},
                                           NormalCase{"WideAtMinimumHeight", 25000, 7000, 25000, 7000},
                                           NormalCase{"Large", 16000, 9500, 16000, 9500}),
                         [](const ::testing::TestParamInfo<NormalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(MaximisedWindowTest, IsNeitherMovedNorSizedAndLaysOutToTheScreen) {
    plat::HeadlessSystem sys;
    ProjectState state;
    // Built without the fixture, which would switch the window to the Normal state.
    frmQuarnel w(sys, state);
    w.window.screenWidth = 19200;
    w.window.screenHeight = 10800;
    w.window.show();
    // The same margins as for a normal window, taken from the screen: 19200 - 150 and 10800 - 700.
    EXPECT_EQ(rectOf(w.tabQuarnel), (Rect{0, 0, 19050, 10100}));
    w.window.setLeft(0);
    w.window.setTop(0);
    // Below the minimum in both directions. A normal window would be enlarged to 11000 x 7000 and
    // moved to 500, 500; here the size stands and the controls follow it.
    w.window.userResize(9000, 6000);
    EXPECT_EQ(w.window.left(), 0);
    EXPECT_EQ(w.window.top(), 0);
    EXPECT_EQ(w.window.width(), 9000);
    EXPECT_EQ(w.window.height(), 6000);
    EXPECT_EQ(rectOf(w.tabQuarnel), (Rect{0, 0, 8850, 5300}));
}

TEST_F(WindowLayoutTest, MinimisingChangesNoControl) {
    sizeWindow(15000, 9000);
    std::map<std::string, Rect> before, after;
    collectGeometry(w.window, before);
    // A minimised window must not be laid out, or the controls would be squeezed to its tiny size.
    // The snapshots before and after cover the whole tree.
    w.window.setWindowState(plat::WindowState::Minimized);
    collectGeometry(w.window, after);
    EXPECT_EQ(before, after);
}

TEST_F(WindowLayoutTest, LayingOutKeepsTheChosenViews) {
    w.chkShowGraphs.userClick();
    w.optScoreDisplay[1].userClick();
    // No results are computed in this test, so it enables the options itself before it clicks one.
    for (plat::OptionButton& option : w.optCompResults) option.setEnabled(true);
    w.optCompResults[2].userClick();
    // Tabs are counted from 1 and charts from 0, so tab 4 brings up chtSummary[3].
    w.tabGraphSummary.userSelect(4);
    // Two resizes, one larger and one smaller, because laying out touches the same controls that
    // the chosen views show and hide.
    sizeWindow(17000, 11000);
    sizeWindow(12000, 8000);
    EXPECT_TRUE(w.OriginalScoresChart.visible());
    EXPECT_FALSE(w.NormalizedScoresChart.visible());
    EXPECT_FALSE(w.SortedNormalizedScores.visible());
    EXPECT_EQ(w.mScoreDisplayOption, 1);
    EXPECT_TRUE(w.flxCompResults[2].visible());
    EXPECT_FALSE(w.flxCompResults[0].visible());
    EXPECT_TRUE(w.chtSummary[3].visible());
    EXPECT_FALSE(w.chtSummary[0].visible());
}

// ---- Column fitting ----------------------------------------------------------------------------

TEST_F(WindowLayoutTest, FittedTablesEndTenTwipsWiderThanTheirColumns) {
    sizeWindow(13000, 9000);
    for (const plat::Grid* t :
         {&w.flxCandidateSpecies, &w.flxHabitatTypes, &w.flxJurisUnits, &w.flxLandUses, &w.flxFunctions,
          &w.flxBins, &w.flxHabitatHetero, &w.flxJurisUnitHetero, &w.flxLandUsesVulnerability,
          &w.flxFunctionality, &w.flxSocioEcon, &w.flxSummary[2], &w.flxSummary[6], &w.flxSummary[10],
          &w.flxScoresSort[0], &w.flxScores[1], &w.flxKTSuite}) {
        // The width is the border, the columns and 10 spare twips: columns of 3000, 2000 and 2000
        // give the border plus 7010.
        EXPECT_EQ(t->width(), plat::Grid::kBorder + columnSum(*t) + 10) << t->name();
    }
}

TEST_F(WindowLayoutTest, DataColumnsShareTheWidthThatTheirTextsLeave) {
    sizeWindow(13000, 9000);
    const plat::Grid& list = w.flxCandidateSpecies;
    // The list leaves room for the 2000 wide button column and 300 of gaps. At 13000 the page is
    // 12750 wide, which leaves 10450 for the table.
    const plat::Twips placed = w.fraTabContents[0].width() - 2000 - 300;
    // The first column keeps its own width, and the other two split the rest evenly. The tolerance
    // of 1 below allows for rounding.
    const plat::Twips share = (placed - plat::Grid::kBorder - list.colWidth(0)) / 2;
    EXPECT_NEAR(list.colWidth(1), share, 1);
    EXPECT_NEAR(list.colWidth(2), share, 1);
}

TEST_F(WindowLayoutTest, UseMatricesKeepTheirTotalAndCountColumnsAtTheirFittedWidth) {
    // Three habitat types, then the blank, total and count columns of the totals band.
    plat::Grid& matrix = w.HabitatHeterogeneitySummary;
    matrix.setCols(7);
    matrix.setRows(4);
    const char* headers[] = {"Common Name", "1", "2", "3", "", "Total by species", "No. habitats"};
    for (int c = 0; c < 7; ++c) matrix.setText(0, c, headers[c]);
    matrix.setText(1, 0, "Pine marten");
    matrix.setText(1, 5, "6");

    // Fits the columns to their texts, which gives the widths that the total and count columns
    // must still have after the resize. Columns 1 to 4, the blank one included, share what is left
    // over and grow beyond this width.
    matrix.autoSize(1, 6);
    const plat::Twips unit = matrix.colWidth(1), total = matrix.colWidth(5), count = matrix.colWidth(6);
    sizeWindow(14000, 9000);

    EXPECT_EQ(matrix.colWidth(5), total);
    EXPECT_EQ(matrix.colWidth(6), count);
    for (int c = 2; c <= 4; ++c) EXPECT_NEAR(matrix.colWidth(c), matrix.colWidth(1), 1) << c;
    EXPECT_GT(matrix.colWidth(1), unit);
    EXPECT_EQ(matrix.width(), plat::Grid::kBorder + columnSum(matrix) + 10);
}

// Rows added while a list is shown bring its vertical bar: its columns are fitted again to the
// width the bar leaves; rows removed take the bar away and the columns its room back.
TEST_F(WindowLayoutTest, AListShownRefitsItsColumnsWhenItsRowsBringOrTakeTheVerticalBar) {
    sizeWindow(13000, 9000);
    plat::Grid& list = w.flxCandidateSpecies;
    // Only a list that is on screen is refitted as soon as its rows change; the second half of the
    // test shows the opposite case.
    ASSERT_TRUE(list.shownOnScreen());
    const plat::Twips placed = list.width();
    int rows = 1;
    // Adds one row at a time and stops at the first count that needs the bar, so that removing a
    // single row later takes it away again.
    while (!list.rowsNeedScrollBar()) {
        UpdateFlexGrid(list, 1, state.gNumSpecies, true);
        // Ends the test if the bar never appears; the loop would otherwise not stop.
        ASSERT_LT(++rows, 500);
    }
    // Fitted as the layout fits: the columns fill what the bar leaves, the table as wide as before.
    EXPECT_EQ(columnSum(list) + 10, list.clientWidth());
    EXPECT_EQ(list.width(), placed);
    UpdateFlexGrid(list, -1, state.gNumSpecies, true);
    ASSERT_FALSE(list.rowsNeedScrollBar());
    // The same check as with the bar, but clientWidth now includes the bar's room, so the columns
    // must have grown while the table's outer width stayed the same.
    EXPECT_EQ(columnSum(list) + 10, list.clientWidth());
    EXPECT_EQ(list.width(), placed);

    // A table on a page not shown is fitted when its page is shown.
    plat::Grid& hidden = w.flxHabitatTypes;
    ASSERT_FALSE(hidden.shownOnScreen());
    // Taken before the rows are added: the bar becomes necessary, yet the columns must keep this
    // sum while the page is hidden.
    const plat::Twips hiddenWide = columnSum(hidden);
    UpdateFlexGrid(hidden, 200, state.gNumHabitatTypes, true);
    ASSERT_TRUE(hidden.rowsNeedScrollBar());
    EXPECT_EQ(columnSum(hidden), hiddenWide);
}

TEST_F(WindowLayoutTest, EveryResizeRefitsColumnsToTheirCurrentTexts) {
    sizeWindow(11000, 7000);
    UpdateFlexGrid(w.flxCandidateSpecies, 1, state.gNumSpecies, true);
    // In a font of 8.25 points, 120 characters need 9000 twips. That is far more than an even
    // share of a list 9450 wide, so the text and not the share must set the column's width.
    const std::string name(120, 'W');
    w.flxCandidateSpecies.setText(1, 1, name);
    sizeWindow(12000, 7500);
    const plat::Twips needed =
        plat::TextMetrics::current().textWidth(w.flxCandidateSpecies.font, name) + plat::Grid::kCellPadding;
    EXPECT_EQ(w.flxCandidateSpecies.colWidth(1), needed);
}

// ---- Captions wider than the designed sizes -----------------------------------------------------

// In a wider font the list panels move left into the gap beside their tables, as far as their
// captions need and never nearer than 50 twips to the table; the summary tabs widen their strip.
TEST_F(WindowLayoutTest, WideCaptionsMoveThePanelsAndWidenTheSummaryStrip) {
    plat::FixedTextMetrics wide;  // 105 twips a character: "new mng. zones" needs 1470
    plat::TextMetrics::setCurrent(&wide);
    sizeWindow(21000, 13000);
    const plat::Frame& zones = w.fraLandCharInfo[1];
    // Where the button column would start with captions that fit: the frame's width less 2000 for
    // the buttons and 50 for the margin.
    const plat::Twips column = zones.width() - 2000 - 50;
    // The table ends 200 left of the column, and 50 of that must stay free, so the panel can move
    // by 150 at most.
    EXPECT_EQ(w.cmdUpdateJurisUnits.left(), column - 150);
    EXPECT_EQ(w.flxJurisUnits.left(), 50);
    EXPECT_EQ(w.lblAddJurisUnits.left(), w.cmdUpdateJurisUnits.left());
    EXPECT_GE(w.lblNewJurisUnits.width(), wide.textWidth(plat::Font{}, "new mng. zones"));
    // "Update mng. zone list" needs more than 2000: the buttons widen by what the move gave.
    EXPECT_EQ(w.cmdUpdateJurisUnits.width(), 2150);
    // The right edge stays where it was: the button starts 150 further left and is 150 wider.
    EXPECT_EQ(w.cmdRemoveJurisUnit.right(), column + 2000);
    // The box stays centred under the widened button. Its usual offset is 800, and half of the
    // extra 150 adds 75: 875 + 200 is the middle of 2150.
    EXPECT_EQ(w.txtRemoveJurisUnitIndex.left(), w.cmdRemoveJurisUnit.left() + 800 + 75);

    // Three quarters of the page cannot hold the nine tabs.
    const plat::Frame& page = w.fraTabContents[3];
    EXPECT_GT(w.tabCriteriaSummary.width(), 3 * page.width() / 4);
    // The strip takes the width its tabs need plus 60, but stops 150 short of the page's width.
    EXPECT_EQ(w.tabCriteriaSummary.width(),
              std::min(page.width() - 150, w.tabCriteriaSummary.tabsWidth() + 60));
    EXPECT_EQ(w.chkAllowSummaryEdit.top(), w.tabCriteriaSummary.bottom() + 25);
    EXPECT_EQ(w.chkAllowSummaryEdit.right(), w.tabCriteriaSummary.right());
    // The check box has moved under the strip and must still end above the tables.
    EXPECT_LT(w.chkAllowSummaryEdit.bottom(), w.flxSummary[0].top());
    // Puts the fixture's metrics back before the local ones are destroyed.
    plat::TextMetrics::setCurrent(&metrics);
}

// ---- The panel routines' failures --------------------------------------------------------------

struct LoosePanel {
    // The controls have no parent, so there is no frame from which the panel routines could take
    // their sizes.
    plat::Grid table{nullptr, "table"};
    plat::Label add{nullptr, "add"}, added{nullptr, "added"};
    plat::TextBox count{nullptr, "count"}, index{nullptr, "index"};
    plat::CommandButton update{nullptr, "update"}, remove{nullptr, "remove"}, up{nullptr, "up"},
        down{nullptr, "down"};
};

TEST(ListPanelTest, ArrangingAPanelOutsideAFrameEndsSilentlyAndMovesNothing) {
    LoosePanel p;
    // A recognisable position, so that an untouched button can be told from one that was placed.
    p.update.move(1, 2, 3, 4);
    EXPECT_NO_THROW(ArrangeFrameContents(p.table, p.add, p.count, p.added, p.update, p.remove, p.index, p.up,
                                         p.down, 100.0f, 0.0f, 0.0f));
    EXPECT_EQ(rectOf(p.update), (Rect{1, 2, 3, 4}));
    // Even the table has not moved: without a frame the routine ends before it places anything.
    EXPECT_EQ(rectOf(p.table), (Rect{0, 0, 0, 0}));
}

// Measuring a caption fails with `thrown`; the panel's table is placed before the first caption is
// measured, its labels and buttons after.
template <class Thrown>
class FailingMetrics : public plat::FixedTextMetrics {
public:
    // The template argument is deduced from the exception that is passed in, so the same class can
    // raise an AppError or bad_alloc.
    explicit FailingMetrics(Thrown thrown) : thrown_(std::move(thrown)) {}
    // Throws a copy of the stored exception, so measuring can fail again in the same way.
    plat::Twips textWidth(const plat::Font&, std::string_view) const override { throw thrown_; }

private:
    Thrown thrown_;
};

// The same controls as LoosePanel, but inside a frame with a size, so that arranging gets past the
// table and reaches the first caption. The frame is declared first because the other controls are
// built with its address.
struct FramedPanel {
    FramedPanel() {
        frame.move(0, 0, 9000, 6000);
        update.move(1, 2, 3, 4);
    }
    void arrange() {
        // 6950 is the frame's 9000 less 2000 and 50, the same sum as for the button column in the
        // test with wide captions.
        ArrangeFrameContents(table, add, count, added, update, remove, index, up, down, 6950.0f, 0.0f,
                             100.0f);
    }
    plat::Frame frame{nullptr, "frame"};
    plat::Grid table{&frame, "table"};
    plat::Label add{&frame, "add"}, added{&frame, "added"};
    plat::TextBox count{&frame, "count"}, index{&frame, "index"};
    plat::CommandButton update{&frame, "update"}, remove{&frame, "remove"}, up{&frame, "up"},
        down{&frame, "down"};
};

TEST(ListPanelTest, AControlThatCannotBePlacedEndsThePanelSilently) {
    FramedPanel p;
    FailingMetrics metrics(plat::AppError(plat::kInternal, plat::kPlatformSource, "Internal error"));
    plat::TextMetrics::setCurrent(&metrics);
    EXPECT_NO_THROW(p.arrange());
    // Cleared before metrics goes out of scope, since the current metrics are held by pointer. The
    // EXPECT macros above do not end the test, so this line is reached even when one fails.
    plat::TextMetrics::setCurrent(nullptr);
    // The table was placed before the failure and stays there, at 6700 x 5700; nothing is rolled
    // back.
    EXPECT_EQ(rectOf(p.table), (Rect{50, 250, 9000 - 2000 - 300, 6000 - 200 - 100}));
    EXPECT_EQ(rectOf(p.update), (Rect{1, 2, 3, 4})) << "the rest of the panel keeps its place";
}

TEST(ListPanelTest, RunningOutOfMemoryIsNotTakenForALayoutFailure) {
    FramedPanel p;
    FailingMetrics metrics{std::bad_alloc()};
    plat::TextMetrics::setCurrent(&metrics);
    // The routine swallows an AppError but must let bad_alloc through. A handler that caught
    // everything would turn a lack of memory into a panel that is silently only half arranged.
    EXPECT_THROW(p.arrange(), std::bad_alloc);
    plat::TextMetrics::setCurrent(nullptr);
}

TEST(ListPanelTest, ArrangingTheBreakpointPanelOutsideAFrameIsReported) {
    LoosePanel p;
    // Unlike ArrangeFrameContents, this routine passes its failure on, with its own name as the
    // source. Only AppError is caught here, so an exception of another type would fail the test as
    // well.
    try {
        ArrangeHRFrameContents(p.table, p.add, p.count, p.added, p.update, p.remove, p.index, 1300.0f);
        FAIL() << "nothing reported";
    } catch (const plat::AppError& e) {
        EXPECT_EQ(e.source, "Quarnel.GeneralUtilities.ArrangeHRFrameContents");
    }
}

TEST(ListPanelTest, BreakpointPanelStandsBesideItsTable) {
    plat::Frame frame(nullptr, "frame");
    frame.move(0, 0, 9000, 6000);
    plat::Grid table(&frame, "table");
    plat::Label add(&frame, "add"), added(&frame, "added");
    // The label widths are set by hand because the controls that follow line up on them: the count
    // box starts at 2200 + 400 + 100 = 2700 and the second label at 2700 + 400 + 100 = 3200.
    add.setWidth(400);
    added.setWidth(1400);
    plat::TextBox count(&frame, "count"), index(&frame, "index");
    plat::CommandButton update(&frame, "update"), remove(&frame, "remove");
    ArrangeHRFrameContents(table, add, count, added, update, remove, index, 1300.0f);
    // The table has a fixed width of 2000 and reaches down to 50 above the frame's bottom, so the
    // frame's width plays no part in it.
    EXPECT_EQ(rectOf(table), (Rect{50, 1300, 2000, 6000 - 1300 - 50}));
    EXPECT_EQ(rectOf(add), (Rect{2200, 1300, 400, 200}));
    EXPECT_EQ(rectOf(count), (Rect{2700, 1200, 400, 300}));
    EXPECT_EQ(rectOf(added), (Rect{3200, 1300, 1400, 200}));
    EXPECT_EQ(rectOf(update), (Rect{2200, 1600, 2000, 400}));
    EXPECT_EQ(rectOf(remove), (Rect{2200, 2200, 2000, 400}));
    // Centred under the 2000 wide button, 2200 + 800 = 3000, and 50 below its bottom edge at 2600.
    EXPECT_EQ(rectOf(index), (Rect{3000, 2650, 400, 300}));
}

}  // namespace
}  // namespace quarnel
