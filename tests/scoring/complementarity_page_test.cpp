// The Complementarity page's own controls: threshold boxes, result options, column tooltips, and the
// colours of the suite members.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/validation_utilities.h"
#include "platform/numbers.h"
#include "scoring/complementarity_coverage.h"
#include "scoring/complementarity_fixture.h"

namespace quarnel::testing {
namespace {

// The colour depends on the member number alone: 1 to 9 pick from a fixed list, and anything
// outside that range, 0 and negatives included, gets the same pale yellow. A tenth and a 250th
// member therefore look alike.
TEST(GetCellColor, GivesNineDistinctColoursThenOnePaleYellow) {
    const std::vector<plat::Bgr> expected = {0x0032C8, 0x0096FF, 0x0064C8, 0x64FFFF, 0x32FFC8,
                                             0x329632, 0xAFC864, 0xFF9696, 0xC80096};
    for (int m = 1; m <= 9; ++m) EXPECT_EQ(GetCellColor(m), expected[static_cast<std::size_t>(m - 1)]) << m;
    for (int m : {10, 11, 250, 0, -1}) EXPECT_EQ(GetCellColor(m), 0xC8FFFFu) << m;
    // Bgr keeps red in its lowest byte, so 0x0032C8 reads as blue 0x00, green 0x32 = 50, red 0xC8
    // = 200. Comparing through toRgb catches a table entry written in the usual red-first order.
    EXPECT_EQ(plat::toRgb(GetCellColor(1)), (plat::Rgb{200, 50, 0}));
    EXPECT_EQ(plat::toRgb(GetCellColor(7)), (plat::Rgb{100, 200, 175}));
}

using ComplementarityPageTest = MainWindowTest;

// The box is named by a function rather than a pointer because the cases are built when the suite
// is registered, before a test has a window to point into. The test calls the function with its
// own window.
struct BoxCase {
    plat::TextBox& (*box)(frmQuarnel&);
    std::string typed;
    std::string result;
    std::string message;  // "" when the text is quietly corrected
};

plat::TextBox& Margin(frmQuarnel& w) {
    return w.txtErrorMargin;
}
plat::TextBox& threatRep(frmQuarnel& w) {
    return w.txtThreatRep;
}
plat::TextBox& statusRep(frmQuarnel& w) {
    return w.txtCCSRep;
}

class ThresholdBox : public ComplementarityPageTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ThresholdBox, KeepsItsValueInRange) {
    const BoxCase& c = GetParam();
    // The expected box is registered before the text goes in, because the message comes up while
    // userSetText is still running.
    if (!c.message.empty()) dialogs().expectMessage("Invalid value", c.message);
    plat::TextBox& box = c.box(*f);
    box.userSetText(c.typed);
    EXPECT_EQ(box.text(), c.result);
}

// Numbers above the maximum are cut without a message, 100 for the margin and 1 for the two
// others. Empty text becomes 0 in all three boxes, but unreadable text resets to the box's own
// default, which is 0 for the margin and threat boxes and 1 for the status box.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ThresholdBox,
    ::testing::Values(
        BoxCase{Margin, "150", "100", ""}, BoxCase{Margin, "", "0", ""}, BoxCase{Margin, "12.5", "12.5", ""},
        BoxCase{Margin, "x", "0", "Number of margin of error is invalid. Resetting value to 0."},
        BoxCase{threatRep, "2", "1", ""}, BoxCase{threatRep, "", "0", ""},
        BoxCase{threatRep, "0.25", "0.25", ""},
        BoxCase{threatRep, "a", "0",
                "Number of score level for threat representation is invalid. Resetting value to 0."},
        BoxCase{statusRep, "3", "1", ""}, BoxCase{statusRep, "", "0", ""},
        BoxCase{statusRep, "a", "1", "Number of conservation status is invalid. Resetting value to 1."}));

// The boxes for values from 0 to 1 under both kinds of locale: a group separator before fewer
// than three digits makes no number, so it never turns a fraction into a whole number that is
// then quietly cut to the maximum.
struct FractionCase {
    const char* name;
    char decimal;
    plat::TextBox& (*box)(frmQuarnel&);
    std::string pasted;
    std::string result;
    std::string message;  // "" when the text stays or is quietly corrected
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FractionCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const FractionCase& c, std::ostream* os) {
    *os << c.name;
}

plat::TextBox& statusBox(frmQuarnel& w) {
    return w.txtCCS;
}
plat::TextBox& occupiedBox(frmQuarnel& w) {
    return w.txtPropOccupied;
}

class FractionBox : public ComplementarityPageTest, public ::testing::WithParamInterface<FractionCase> {};

TEST_P(FractionBox, AGroupSeparatorNeverMakesAFractionWhole) {
    const FractionCase& c = GetParam();
    // The group separator is whichever of point and comma is not the decimal sign. The scope
    // object must outlive userSetText, since the text is parsed and corrected under the locale in
    // force at that moment.
    const plat::LocaleScope locale(plat::Locale(c.decimal, c.decimal == ',' ? "." : ","));
    if (!c.message.empty()) dialogs().expectMessage("Invalid value", c.message);
    plat::TextBox& box = c.box(*f);
    box.userSetText(c.pasted);
    EXPECT_EQ(box.text(), c.result);
}

const char* const kThreatRepInvalid =
    "Number of score level for threat representation is invalid. Resetting value to 0.";

// With a decimal point, "1,50" has two digits after the comma and is refused, so the box resets to
// 0. "1,500" is a proper group of three, reads as 1500 and is cut to 1 without a message. The
// comma locale mirrors this: "0,5" stays as typed, "0.25" is refused and "1.500" becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Locales, FractionBox,
    ::testing::Values(
        FractionCase{"PointThreatRepHalfWithComma", '.', threatRep, "0,5", "0", kThreatRepInvalid},
        FractionCase{"PointThreatRepOneAndAHalfWithComma", '.', threatRep, "1,5", "0", kThreatRepInvalid},
        FractionCase{"PointThreatRepTwoDecimalsAfterComma", '.', threatRep, "1,50", "0", kThreatRepInvalid},
        FractionCase{"PointThreatRepGroupedThousand", '.', threatRep, "1,500", "1", ""},
        FractionCase{"PointThreatRepThreeQuarters", '.', threatRep, "0.75", "0.75", ""},
        FractionCase{"PointStatusRepHalfWithComma", '.', statusRep, "0,5", "1",
                     "Number of conservation status is invalid. Resetting value to 1."},
        FractionCase{"PointStatusHalfWithComma", '.', statusBox, "0,5", "1",
                     "Number of current conservation status is invalid. Resetting value to 1."},
        FractionCase{"PointOccupiedHalfWithComma", '.', occupiedBox, "0,5", "0",
                     "Number of proportion occupied is invalid. Resetting value to 0."},
        FractionCase{"CommaThreatRepHalf", ',', threatRep, "0,5", "0,5", ""},
        FractionCase{"CommaStatusRepHalf", ',', statusRep, "0,25", "0,25", ""},
        FractionCase{"CommaOccupiedHalf", ',', occupiedBox, "0,5", "0,5", ""},
        FractionCase{"CommaThreatRepQuarterWithPoint", ',', threatRep, "0.25", "0", kThreatRepInvalid},
        FractionCase{"CommaThreatRepGroupedThousand", ',', threatRep, "1.500", "1", ""}),
    [](const ::testing::TestParamInfo<FractionCase>& info) { return std::string(info.param.name); });

TEST_F(ComplementarityPageTest, ThresholdBoxesTakeUnsignedDecimalsOnlyAndSelectAllOnFocus) {
    for (plat::TextBox* box : {&f->txtErrorMargin, &f->txtThreatRep, &f->txtCCSRep}) {
        // The filter hands back the key it accepts and 0 for one it swallows. It judges single
        // keys, so text that is still no number has to be caught later by the range check of the
        // box.
        for (int key : {int{'7'}, int{'.'}, int{'+'}, kKeyBackspace})
            EXPECT_EQ(box->userFilterKey(key), key) << box->name();
        // The beep counter runs on across the three boxes, so the count is taken afresh for each
        // one. Three refused keys must then add exactly three beeps.
        const int beeps = sys.beepCount();
        for (int key : {int{'a'}, int{'-'}, int{'%'}}) EXPECT_EQ(box->userFilterKey(key), 0) << box->name();
        EXPECT_EQ(sys.beepCount(), beeps + 3);

        box->setText("0.75");
        // The caret is put in the middle first, so that a selection starting at 0 with length 4,
        // the whole of "0.75", can come only from the focus handler.
        box->setSelStart(2);
        box->userFocus();
        EXPECT_EQ(box->selStart(), 0);
        EXPECT_EQ(box->selLength(), 4);
    }
}

TEST_F(ComplementarityPageTest, AResultOptionShowsItsTableAlone) {
    // The options start out disabled, and a click on a disabled option has no effect, so they are
    // enabled by hand here instead of through a whole run.
    for (plat::OptionButton& option : f->optCompResults) option.setEnabled(true);
    // Table 0 is the one shown at the start, so beginning with 2 makes the first click change
    // something. The order must end with 1, because the last check of this test expects table 1 to
    // be still visible.
    for (int k : {2, 3, 0, 1}) {
        f->optCompResults[static_cast<std::size_t>(k)].userClick();
        for (int i = 0; i <= 3; ++i)
            EXPECT_EQ(f->flxCompResults[static_cast<std::size_t>(i)].visible(), i == k);
    }
    // There is no fifth option to click, so the handler is called directly. The valid indexes are
    // 0 to 3.
    f->optCompResults_Click(4);  // outside the set: nothing changes
    EXPECT_TRUE(f->flxCompResults[1].visible());
}

TEST_F(ComplementarityPageTest, ResultOptionsAreDisabledBeforeTheFirstRun) {
    f->optCompResults[2].userClick();
    EXPECT_TRUE(f->flxCompResults[0].visible());
    EXPECT_FALSE(f->flxCompResults[2].visible());
}

struct TipCase {
    int table, col;
    std::string tip;
};

class ResultTooltip : public ComplementarityPageTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ResultTooltip, NamesTheColumnUnderThePointer) {
    plat::Grid& t = f->flxCompResults[static_cast<std::size_t>(GetParam().table)];
    // The old text makes the empty expectations meaningful: over a column without a tip the
    // handler has to clear the tooltip, not just leave it alone.
    t.setToolTipText("stale");
    t.userMouseMove(0, GetParam().col);
    EXPECT_EQ(t.toolTipText(), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ResultTooltip,
    ::testing::Values(
        TipCase{0, 0, ""}, TipCase{0, 1, "Rank of the species based on the recalculated aggregate score"},
        TipCase{0, 2, "Recalculated aggregate score"}, TipCase{0, 3, "Recalculated heterogeneity score"},
        TipCase{0, 4, "Original area score"}, TipCase{0, 5, "Recalculated vulnerability score"},
        TipCase{0, 6, "Original functionality score"}, TipCase{0, 7, "Original socio-economic score"},
        TipCase{0, 8, "Additional habitats represented by the species"},
        TipCase{0, 9, "Additional management zones represented by the species"},
        TipCase{0, 10, "Additional threats represented by the species"}, TipCase{0, 11, ""},
        TipCase{1, 1, "The number of the candidate species covering the habitat type"},
        TipCase{2, 1, "The number of the candidate species covering the management zone"},
        TipCase{3, 1, "The number of the candidate species covering the threat"}, TipCase{3, 0, ""}));

TEST_F(ComplementarityPageTest, ATooltipIsSetOncePerCellAndEveryTableGetsItsOwn) {
    plat::Grid& overall = f->OverallComplementarity;
    plat::Grid& habitats = f->HabitatsCovered;
    // A second row is needed so that the pointer can rest on a data cell below the header.
    overall.setRows(2);
    overall.userMouseMove(0, 4);
    EXPECT_EQ(overall.toolTipText(), "Original area score");

    overall.setToolTipText("kept");
    overall.userMouseMove(0, 4);  // the same cell: nothing changes
    EXPECT_EQ(overall.toolTipText(), "kept");

    overall.userMouseMove(1, 4);  // a data cell
    EXPECT_EQ(overall.toolTipText(), "");
    overall.userMouseMove(0, 4);
    EXPECT_EQ(overall.toolTipText(), "Original area score");

    // The same header column of another table after this one.
    overall.userMouseMove(0, 1);
    // Row 0 and column 1 are the same numbers as in the move just before. A handler that
    // remembered the last cell without its table would take this for the same cell and leave the
    // habitat table without its tip.
    habitats.userMouseMove(0, 1);
    EXPECT_EQ(habitats.toolTipText(), "The number of the candidate species covering the habitat type");
}

TEST_F(ComplementarityPageTest, SuiteTooltipsNameItsColumns) {
    plat::Grid& suite = f->flxKTSuite;
    const std::vector<std::string> tips = {"", "Tarvel name",
                                           "Additional habitat types covered by the tarvel",
                                           "Additional management zones covered by the tarvel",
                                           "Additional potential threats covered by the tarvel"};
    // The loop has to end on column 4, since the "kept" check after it relies on the pointer
    // already being on that cell.
    for (int c = 0; c <= 4; ++c) {
        suite.setToolTipText("stale");
        suite.userMouseMove(0, c);
        EXPECT_EQ(suite.toolTipText(), tips[static_cast<std::size_t>(c)]) << c;
    }
    suite.setToolTipText("kept");
    suite.userMouseMove(0, 4);
    EXPECT_EQ(suite.toolTipText(), "kept");
    suite.setRows(2);
    suite.userMouseMove(1, 1);
    EXPECT_EQ(suite.toolTipText(), "");
}

TEST_F(ComplementarityPageTest, InitComplementarityLeavesOneNumberedBlankSuiteRowAndEmptyResults) {
    fillLandscape(*f, heathLandscape());
    dialogs().expectMessage("Species Omitted").expectMessage("Selection Report");
    f->cmdComplement.userClick();
    // Table 2 is brought to the front so that the reset has to switch back to table 0 and its
    // option, which otherwise would be showing anyway.
    f->optCompResults[2].userClick();

    f->InitComplementarity();

    // The suite keeps one row, numbered 1 and otherwise blank, while the four result tables shrink
    // to their header row.
    EXPECT_EQ(Rows(f->flxKTSuite), (std::vector<std::vector<std::string>>{{"1", "", "", "", ""}}));
    for (std::size_t k = 0; k <= 3; ++k) {
        EXPECT_EQ(f->flxCompResults[k].rows(), 1);
        EXPECT_FALSE(f->optCompResults[k].enabled());
        EXPECT_EQ(f->flxCompResults[k].visible(), k == 0);
    }
    EXPECT_TRUE(f->optCompResults[0].value());
}

}  // namespace
}  // namespace quarnel::testing
