// The count and row-number boxes of the six list panels.
#include <gtest/gtest.h>

#include <string>

#include "entry/entry_fixture.h"

namespace quarnel::testing {
namespace {

// Checks the number boxes beside the lists: what a typed, pasted or emptied text turns into, and
// what the buttons then do with it. Keystrokes are filtered one at a time, while a text set at
// once becomes a number from 0 to the box's upper bound, or is reset with a message when it is no
// number. The bound is 1000 for the count boxes and the current list length for the species
// row-number box. EnableBreakpoints has to run before a test uses the boxes of the breakpoint
// panel.
class ListPanelsTest : public MainWindowTest {
protected:
    void EnableBreakpoints() { f->optHomeRangeType[2].userClick(); }
};

// One case for CountBoxTest. The name becomes the suffix of the test's name, so it must be unique
// and made of letters, digits or underscores; text goes in, shown must come out.
struct Typed {
    const char* name;
    const char* text;
    const char* shown;
};

class CountBoxTest : public ListPanelsTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(CountBoxTest, HoldsAWholeNumberFromZeroToOneThousand) {
    f->txtTotalSpecies.userSetText(GetParam().text);
    EXPECT_EQ(f->txtTotalSpecies.text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountBoxTest,
                         ::testing::Values(Typed{"LeadingZeros", "007", "7"},
                                           Typed{"AboveTheMaximum", "2000", "1000"},
                                           Typed{"Maximum", "1000", "1000"}, Typed{"Empty", "", "0"},
                                           Typed{"PastedFraction", "12.5", "12"},
                                           Typed{"PastedGrouping", "1,000", "1000"}, Typed{"Zero", "0", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListPanelsTest, EveryCountBoxStopsAtOneThousandAndShowsZeroWhenEmptied) {
    EnableBreakpoints();
    for (plat::TextBox* box : {&f->txtTotalSpecies, &f->txtTotalHabitatTypes, &f->txtTotalJurisUnits,
                               &f->txtTotalLandUses, &f->txtTotalBins, &f->txtTotalFunctions}) {
        box->userSetText("2000");
        EXPECT_EQ(box->text(), "1000") << box->name();
        box->userSetText("");
        EXPECT_EQ(box->text(), "0") << box->name();
    }
    // Bounding and emptying are silent; a message is kept for text that is no number.
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ListPanelsTest, EveryCountBoxRefusesAnythingButDigits) {
    EnableBreakpoints();
    for (plat::TextBox* box :
         {&f->txtTotalSpecies, &f->txtTotalHabitatTypes, &f->txtTotalJurisUnits, &f->txtTotalLandUses,
          &f->txtTotalBins, &f->txtTotalFunctions, &f->txtRemoveSpeciesIndex, &f->txtRemoveHabitatIndex,
          &f->txtRemoveJurisUnitIndex, &f->txtRemoveLandUseIndex, &f->txtRemoveBinIndex,
          &f->txtRemoveFunctionIndex}) {
        box->userFocus();
        // Focus selects the "0" the box holds, which is why the first digit typed further down
        // replaces it.
        EXPECT_EQ(box->selLength(), 1) << box->name();
        // The count runs on across the loop, so the start is taken anew for this box; the letter
        // and Enter (13) must add one beep each.
        const int beeps = sys.beepCount();
        box->userKey('a');
        box->userKey(13);
        EXPECT_EQ(box->text(), "0") << box->name();
        EXPECT_EQ(sys.beepCount(), beeps + 2) << box->name();
    }
    f->txtTotalSpecies.userFocus();
    f->txtTotalSpecies.userKey('4');
    f->txtTotalSpecies.userKey('2');
    EXPECT_EQ(f->txtTotalSpecies.text(), "42");
    // 8 is Backspace, which the digit filter lets through.
    f->txtTotalSpecies.userKey(8);
    EXPECT_EQ(f->txtTotalSpecies.text(), "4");
}

struct Pasted {
    const char* box;
    const char* word;
};

TEST_F(ListPanelsTest, APastedNonNumberIsResetWithTheBoxsOwnWord) {
    EnableBreakpoints();
    const Pasted cases[] = {
        {"txtTotalSpecies", "species"},
        {"txtTotalHabitatTypes", "habitat types"},
        {"txtTotalJurisUnits", "management zones"},
        {"txtTotalLandUses", "human activities"},
        {"txtTotalBins", "bins"},
        {"txtTotalFunctions", "functions"},
        {"txtRemoveSpeciesIndex", "remove species index"},
        {"txtRemoveHabitatIndex", "remove habitat index"},
        {"txtRemoveJurisUnitIndex", "remove management zone index"},
        {"txtRemoveLandUseIndex", "remove human activity index"},
        {"txtRemoveBinIndex", "remove bin index"},
        {"txtRemoveFunctionIndex", "remove function index"},
    };
    plat::TextBox* boxes[] = {
        &f->txtTotalSpecies,       &f->txtTotalHabitatTypes,  &f->txtTotalJurisUnits,
        &f->txtTotalLandUses,      &f->txtTotalBins,          &f->txtTotalFunctions,
        &f->txtRemoveSpeciesIndex, &f->txtRemoveHabitatIndex, &f->txtRemoveJurisUnitIndex,
        &f->txtRemoveLandUseIndex, &f->txtRemoveBinIndex,     &f->txtRemoveFunctionIndex};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The two arrays are walked in parallel, so their order is checked before the word is
        // used.
        ASSERT_EQ(boxes[i]->name(), cases[i].box);
        // The row-number boxes use the same sentence, as in "Number of remove bin index is
        // invalid. Resetting value to 0."; the message must be registered before the text is set.
        dialogs().expectMessage("Invalid value", std::string("Number of ") + cases[i].word +
                                                     " is invalid. Resetting value to 0.");
        boxes[i]->userSetText("x");
        EXPECT_EQ(boxes[i]->text(), "0") << cases[i].box;
    }
}

TEST_F(ListPanelsTest, RowNumberBoxIsBoundedByTheListAsItIsAtEachChange) {
    AddSpecies(*f, 3);
    f->txtRemoveSpeciesIndex.userSetText("5");
    EXPECT_EQ(f->txtRemoveSpeciesIndex.text(), "3");
    // The box keeps its number after the removal until it is edited again.
    f->cmdRemoveSpecies.userClick();
    EXPECT_EQ(g.gNumSpecies, 2);
    EXPECT_EQ(f->txtRemoveSpeciesIndex.text(), "3");
    // The text 03 is read as 3 and then held to the list's present length, 2.
    f->txtRemoveSpeciesIndex.userSetText("03");
    EXPECT_EQ(f->txtRemoveSpeciesIndex.text(), "2");
}

TEST_F(ListPanelsTest, UpdateAppendsTheTypedNumberOfNumberedRows) {
    AddSpecies(*f, 2);
    // The number is how many to add, not the new total: 2 + 3 gives 5.
    AddSpecies(*f, 3);
    EXPECT_EQ(g.gNumSpecies, 5);
    EXPECT_EQ(f->flxCandidateSpecies.text(5, 0), "5");
    // The disabled breakpoint panel takes no press.
    AddBins(*f, 2);
    EXPECT_EQ(g.gNumBins, 0);
    EnableBreakpoints();
    AddBins(*f, 2);
    EXPECT_EQ(DataRows(f->flxBins), (std::vector<std::string>{"1|", "2|"}));
}

}  // namespace
}  // namespace quarnel::testing
