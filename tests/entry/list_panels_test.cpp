// The count and row-number boxes of the six list panels.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entry/entry_fixture.h"

namespace quarnel::testing {
namespace {

class ListPanelsTest : public MainWindowTest {
protected:
    void enableBreakpoints() { f->optHomeRangeType[2].userClick(); }
    // Rows and columns of the entry lists and of tables that follow them.
    std::vector<std::pair<int, int>> tableShapes() const {
        std::vector<std::pair<int, int>> shapes;
        // Takes sizes only: a growth that had begun shows as a changed row or column count, a
        // rewritten cell does not.
        for (const plat::Grid* grid :
             {&f->flxCandidateSpecies, &f->flxHabitatTypes, &f->flxJurisUnits, &f->flxLandUses, &f->flxBins,
              &f->flxFunctions, &f->HabitatHeterogeneityDetailedSummary, &f->VulnerabilityBySpeciesSummary,
              &f->FunctionalitySummary, &f->flxFunctionality}) {
            shapes.emplace_back(grid->rows(), grid->cols());
        }
        return shapes;
    }
};

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores, as googletest demands.
struct Typed {
    const char* name;
    const char* text;
    const char* shown;
};

// ListPanelsTest is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class CountBoxTest : public ListPanelsTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(CountBoxTest, HoldsAWholeNumberFromZeroToOneThousand) {
    // Sets the whole text at once, as a paste does, so characters that the key filter would refuse
    // reach the box's own correction.
    f->txtTotalSpecies.userSetText(GetParam().text);
    EXPECT_EQ(f->txtTotalSpecies.text(), GetParam().shown);
}

// A fraction is cut, not refused: "12.5" gives 12. A grouping comma is read as part of the number,
// so "1,000" gives 1000 and not 1. "2000" is lowered to the maximum.
INSTANTIATE_TEST_SUITE_P(Texts, CountBoxTest,
                         ::testing::Values(Typed{"LeadingZeros", "007", "7"},
                                           Typed{"AboveTheMaximum", "2000", "1000"},
                                           Typed{"Maximum", "1000", "1000"}, Typed{"Empty", "", "0"},
                                           Typed{"PastedFraction", "12.5", "12"},
                                           Typed{"PastedGrouping", "1,000", "1000"}, Typed{"Zero", "0", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListPanelsTest, EveryCountBoxStopsAtOneThousandAndShowsZeroWhenEmptied) {
    enableBreakpoints();
    for (plat::TextBox* box : {&f->txtTotalSpecies, &f->txtTotalHabitatTypes, &f->txtTotalJurisUnits,
                               &f->txtTotalLandUses, &f->txtTotalBins, &f->txtTotalFunctions}) {
        box->userSetText("2000");
        EXPECT_EQ(box->text(), "1000") << box->name();
        box->userSetText("");
        EXPECT_EQ(box->text(), "0") << box->name();
    }
    // Lowering a number and turning an empty box into 0 both happen silently; a message belongs
    // only to text that is no number.
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(ListPanelsTest, EveryCountBoxRefusesAnythingButDigits) {
    enableBreakpoints();
    for (plat::TextBox* box :
         {&f->txtTotalSpecies, &f->txtTotalHabitatTypes, &f->txtTotalJurisUnits, &f->txtTotalLandUses,
          &f->txtTotalBins, &f->txtTotalFunctions, &f->txtRemoveSpeciesIndex, &f->txtRemoveHabitatIndex,
          &f->txtRemoveJurisUnitIndex, &f->txtRemoveLandUseIndex, &f->txtRemoveBinIndex,
          &f->txtRemoveFunctionIndex}) {
        box->userFocus();
        // Focus selects the "0" that the box holds, so the first digit typed replaces it.
        EXPECT_EQ(box->selLength(), 1) << box->name();
        const int beeps = sys.beepCount();
        box->userKey('a');
        // Enter (13) is refused like a letter, with a beep of its own, hence two more beeps per
        // box.
        box->userKey(13);
        EXPECT_EQ(box->text(), "0") << box->name();
        EXPECT_EQ(sys.beepCount(), beeps + 2) << box->name();
    }
    f->txtTotalSpecies.userFocus();
    // The 4 replaces the selected 0 and the 2 is appended, giving "42". Backspace (8) passes the
    // filter although it is no digit, and removes the 2.
    f->txtTotalSpecies.userKey('4');
    f->txtTotalSpecies.userKey('2');
    EXPECT_EQ(f->txtTotalSpecies.text(), "42");
    f->txtTotalSpecies.userKey(8);
    EXPECT_EQ(f->txtTotalSpecies.text(), "4");
}

struct Pasted {
    const char* box;
    const char* word;
};

TEST_F(ListPanelsTest, APastedNonNumberIsResetWithTheBoxsOwnWord) {
    enableBreakpoints();
    // Every message starts with "Number of", for the row-number boxes too, so the word for the
    // first of them gives "Number of remove species index is invalid."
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
    // Runs parallel to the cases above, in the same order. The loop is bounded by the cases alone,
    // so a box added to one array needs its entry in the other.
    plat::TextBox* boxes[] = {
        &f->txtTotalSpecies,       &f->txtTotalHabitatTypes,  &f->txtTotalJurisUnits,
        &f->txtTotalLandUses,      &f->txtTotalBins,          &f->txtTotalFunctions,
        &f->txtRemoveSpeciesIndex, &f->txtRemoveHabitatIndex, &f->txtRemoveJurisUnitIndex,
        &f->txtRemoveLandUseIndex, &f->txtRemoveBinIndex,     &f->txtRemoveFunctionIndex};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Stops at the first pair that does not match; otherwise the wrong box would be checked
        // against another box's word.
        ASSERT_EQ(boxes[i]->name(), cases[i].box);
        dialogs().expectMessage("Invalid value", std::string("Number of ") + cases[i].word +
                                                     " is invalid. Resetting value to 0.");
        boxes[i]->userSetText("x");
        EXPECT_EQ(boxes[i]->text(), "0") << cases[i].box;
    }
}

TEST_F(ListPanelsTest, RowNumberBoxIsBoundedByTheListAsItIsAtEachChange) {
    AddSpecies(*f, 3);
    f->txtRemoveSpeciesIndex.userSetText("5");
    // With three species, 5 is lowered to 3, the last row.
    EXPECT_EQ(f->txtRemoveSpeciesIndex.text(), "3");
    // The box keeps its number after the removal until it is edited again.
    f->cmdRemoveSpecies.userClick();
    EXPECT_EQ(g.gNumSpecies, 2);
    EXPECT_EQ(f->txtRemoveSpeciesIndex.text(), "3");
    // "03" differs from the "3" still shown, so it counts as an edit; its value 3 is now measured
    // against two species and lowered to 2.
    f->txtRemoveSpeciesIndex.userSetText("03");
    EXPECT_EQ(f->txtRemoveSpeciesIndex.text(), "2");
}

TEST_F(ListPanelsTest, UpdateAppendsTheTypedNumberOfNumberedRows) {
    AddSpecies(*f, 2);
    // The typed number is what to add, not the new total: 2 and then 3 make five rows, the last
    // numbered 5.
    AddSpecies(*f, 3);
    EXPECT_EQ(g.gNumSpecies, 5);
    EXPECT_EQ(f->flxCandidateSpecies.text(5, 0), "5");
    // The disabled breakpoint panel takes no press.
    addBins(*f, 2);
    EXPECT_EQ(g.gNumBins, 0);
    // The species have blank home ranges, so the change of type asks nothing and the panel is
    // enabled at once.
    enableBreakpoints();
    addBins(*f, 2);
    EXPECT_EQ(dataRows(f->flxBins), (std::vector<std::string>{"1|", "2|"}));
}

// A growth past the project's size limits. The counts stand for lists that large; the refusal comes
// before any table is touched, so the tables themselves stay small.
struct LimitCase {
    const char* name;
    int ProjectState::*count;  // the list the panel grows
    // The count the list is given before the press, and the one it must still have after the
    // refusal.
    int before;
    int ProjectState::*otherCount;  // a second list, for the block tables
    int other;
    plat::TextBox frmQuarnel::*box;
    plat::CommandButton frmQuarnel::*update;
    // The count box holds at most 1000, so the counts above must lie close enough to a limit for
    // one press to pass it.
    const char* typed;
    // The first part of the message; the test adds the sentence that nothing was added, which all
    // cases share.
    const char* problem;
};

TEST_F(ListPanelsTest, AGrowthPastTheProjectsLimitsIsRefusedBeforeAnythingChanges) {
    // Two limits are tried. One is on a single list: 99500 + 1000 = 100500 entries, over 100000.
    // The other is on a table that pairs two lists: 1999 + 2 = 2001 species times 1000 activities
    // is 2001000 rows, over 2000000, although each list alone is well within its limit.
    const LimitCase cases[] = {
        {"species", &ProjectState::gNumSpecies, 99500, nullptr, 0, &frmQuarnel::txtTotalSpecies,
         &frmQuarnel::cmdUpdateSpecies, "1000",
         "The candidate species list would hold 100500 entries; a project holds at most 100000 in one list."},
        {"species by activities", &ProjectState::gNumSpecies, 1999, &ProjectState::gNumLandUses, 1000,
         &frmQuarnel::txtTotalSpecies, &frmQuarnel::cmdUpdateSpecies, "2",
         "With 2001 species and 1000 human activities a table of the project would need 2001000 rows; a "
         "project holds at most 2000000."},
        {"habitat types", &ProjectState::gNumHabitatTypes, 1500, &ProjectState::gNumSpecies, 1000,
         &frmQuarnel::txtTotalHabitatTypes, &frmQuarnel::cmdUpdateHabitatTypes, "1000",
         "With 1000 species and 2500 habitat types a table of the project would need 2500000 rows; a "
         "project holds at most 2000000."},
        {"management zones", &ProjectState::gNumJurisUnits, 99999, nullptr, 0,
         &frmQuarnel::txtTotalJurisUnits, &frmQuarnel::cmdUpdateJurisUnits, "2",
         "The management zone list would hold 100001 entries; a project holds at most 100000 in one list."},
        {"human activities", &ProjectState::gNumLandUses, 99999, nullptr, 0, &frmQuarnel::txtTotalLandUses,
         &frmQuarnel::cmdUpdateLandUses, "2",
         "The human activity list would hold 100001 entries; a project holds at most 100000 in one list."},
        {"breakpoints", &ProjectState::gNumBins, 99999, nullptr, 0, &frmQuarnel::txtTotalBins,
         &frmQuarnel::cmdUpdateBins, "2",
         "The breakpoint list would hold 100001 entries; a project holds at most 100000 in one list."},
        {"functions", &ProjectState::gNumFunctions, 99999, nullptr, 0, &frmQuarnel::txtTotalFunctions,
         &frmQuarnel::cmdUpdateFunctions, "2",
         "The function list would hold 100001 entries; a project holds at most 100000 in one list."},
    };
    enableBreakpoints();
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts set below do not match the real tables, so the whole state is put back at the
        // end of each case; otherwise one case's counts would enter the sums of the next.
        const ProjectState saved = g;
        g.*c.count = c.before;
        // A null member pointer marks a case that concerns one list only and must not be followed.
        if (c.otherCount) g.*c.otherCount = c.other;
        const std::vector<std::pair<int, int>> shapes = tableShapes();
        (f.get()->*c.box).userSetText(c.typed);
        dialogs().expectMessage("Project size limit",
                                std::string(c.problem) + "\r\n\r\nNothing has been added.");
        (f.get()->*c.update).userClick();
        // Shows that the announced message really appeared; unchanged counts and tables alone
        // would also result from a press that did nothing.
        EXPECT_TRUE(dialogs().allAnswered());
        EXPECT_EQ(g.*c.count, c.before);
        EXPECT_EQ(tableShapes(), shapes) << "no table changed";
        g = saved;
    }
}

}  // namespace
}  // namespace quarnel::testing
