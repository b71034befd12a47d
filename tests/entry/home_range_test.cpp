// How home ranges are given, and what a change of that choice does to the stored home ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_fixture.h"
#include "entry/home_range.h"

namespace quarnel::testing {
namespace {

// Drives the option buttons that choose how home ranges are given and checks the type held, the
// entry control shown, the breakpoint panel and the home range column of AreaSummary. A click on
// another option asks before it discards stored home ranges, so a test that has some registers the
// expected question and its answer before the click. The helpers turn the visible and enabled
// states of the window into values that one comparison can check.
const char* const kQuestion =
    "You will lose all previously entered home range data by changing the home range type. Do you wish to "
    "proceed?";

class HomeRangeTest : public MainWindowTest {
protected:
    // Which of the three entry controls (and their labels) is shown, "0", "1" or "2".
    std::string shownControl() {
        // Collects the digit of each pair that is fully visible, so exactly one shown pair gives
        // "1", two give "01" and none gives "". A label shown without its box, or the reverse,
        // adds "?", which no expected value contains.
        std::string shown;
        const plat::Control* pairs[3][2] = {{&f->lblContinuousHR, &f->txtContinuousHR},
                                            {&f->lblDefaultBinsHR, &f->cbxDefaultBinsHR},
                                            {&f->lblUserDefBinsHR, &f->cbxUserDefBinsHR}};
        for (int k = 0; k < 3; ++k) {
            if (pairs[k][0]->visible() && pairs[k][1]->visible()) shown += std::to_string(k);
            if (pairs[k][0]->visible() != pairs[k][1]->visible()) shown += "?";
        }
        return shown;
    }
    // One entry per control, seven in all; the tests compare with seven equal flags, so a control
    // added here changes that number in them too.
    std::vector<bool> breakpointPanelEnabled() {
        std::vector<bool> enabled;
        for (const plat::Control* c : std::vector<const plat::Control*>{
                 &f->lblAddBins, &f->lblNewBins, &f->txtTotalBins, &f->cmdUpdateBins, &f->cmdRemoveBin,
                 &f->txtRemoveBinIndex, &f->flxBins}) {
            enabled.push_back(c->enabled());
        }
        return enabled;
    }
};

TEST_F(HomeRangeTest, ClickingTheOptionInForceChangesNothing) {
    f->optHomeRangeType[0].userClick();
    EXPECT_EQ(f->mHomeRangeType, 0);
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_EQ(shownControl(), "0");
}

TEST_F(HomeRangeTest, WithoutHomeRangesTheTypeChangesAtOnce) {
    AddSpecies(*f, 2);
    // Three spaces count as no home range: no question is expected and the type changes at once.
    f->AreaSummary.setText(1, 3, "   ");

    f->optHomeRangeType[1].userClick();

    EXPECT_EQ(f->mHomeRangeType, 1);
    EXPECT_TRUE(f->mProjectChanged);
    EXPECT_EQ(shownControl(), "1");
    EXPECT_EQ(breakpointPanelEnabled(), std::vector<bool>(7, false));
}

TEST_F(HomeRangeTest, AnsweringNoKeepsTypeHomeRangesAndOption) {
    AddSpecies(*f, 2);
    f->AreaSummary.setText(2, 3, "12");
    // Adding species has set the flag; clearing it lets the last checks show that a refused change
    // does not set it.
    f->mProjectChanged = false;
    dialogs().expectQuestion("Delete home range data", kQuestion, false);

    f->optHomeRangeType[2].userClick();

    EXPECT_EQ(f->mHomeRangeType, 0);
    // The click itself had selected option 2, so answering no must select the option of the type
    // in force again.
    EXPECT_TRUE(f->optHomeRangeType[0].value());
    EXPECT_FALSE(f->optHomeRangeType[2].value());
    EXPECT_EQ(f->AreaSummary.text(2, 3), "12");
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_EQ(shownControl(), "0");
}

TEST_F(HomeRangeTest, AnsweringYesEmptiesEveryHomeRangeAndShowsTheNewControl) {
    AddSpecies(*f, 3);
    f->AreaSummary.setText(1, 3, "12");
    f->AreaSummary.setText(3, 3, "0.5");
    f->AreaSummary.setText(3, 4, "0.25");
    dialogs().expectQuestion("Delete home range data", kQuestion, true);

    f->optHomeRangeType[1].userClick();

    EXPECT_EQ(f->mHomeRangeType, 1);
    EXPECT_EQ(f->AreaSummary.text(1, 3), "");
    EXPECT_EQ(f->AreaSummary.text(3, 3), "");
    // Only column 3 holds home ranges; column 4 of the same row survives the emptying.
    EXPECT_EQ(f->AreaSummary.text(3, 4), "0.25");
    EXPECT_EQ(shownControl(), "1");
    EXPECT_TRUE(f->mProjectChanged);
}

TEST_F(HomeRangeTest, UserDefinedBinsEnableTheBreakpointPanelAndLeavingKeepsTheBreakpoints) {
    // No species exist yet, so there is nothing to lose and no question comes up.
    f->optHomeRangeType[2].userClick();
    EXPECT_EQ(breakpointPanelEnabled(), std::vector<bool>(7, true));
    EXPECT_EQ(shownControl(), "2");
    addBins(*f, 2);
    f->flxBins.setText(1, 1, "5");

    f->optHomeRangeType[0].userClick();

    EXPECT_EQ(breakpointPanelEnabled(), std::vector<bool>(7, false));
    // Leaving user-defined bins only disables the panel; the count and the typed breakpoint stay
    // for a later return to type 2.
    EXPECT_EQ(g.gNumBins, 2);
    EXPECT_EQ(f->flxBins.text(1, 1), "5");
    EXPECT_EQ(shownControl(), "0");
}

TEST_F(HomeRangeTest, AnUnknownTypeChangesOnlyTheTypeHeld) {
    // Called directly because no option button stands for 7; the type is stored, while the
    // controls stay as type 0 left them.
    UpdateHRInfo(*f, 7);
    EXPECT_EQ(f->mHomeRangeType, 7);
    EXPECT_EQ(shownControl(), "0");
    EXPECT_EQ(breakpointPanelEnabled(), std::vector<bool>(7, false));
}

TEST_F(HomeRangeTest, HomeRangeDataExistsWhenAnyHomeRangeIsNotBlank) {
    EXPECT_FALSE(HRDataExists(*f));
    AddSpecies(*f, 2);
    EXPECT_FALSE(HRDataExists(*f));
    // The text is no plain number, yet it counts as data: the test is for a cell that is not
    // blank, not for a valid value.
    f->AreaSummary.setText(2, 3, " 1 - 10 km2 ");
    EXPECT_TRUE(HRDataExists(*f));
}

}  // namespace
}  // namespace quarnel::testing
