// Edit rules of the entry tables: pick lists, refused keys and texts, and the two cross-cell rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/edit_rules.h"
#include "entry/entry_fixture.h"
#include "platform/numbers.h"

namespace quarnel::testing {
namespace {

// Opens cells of the entry grids, types, pastes and moves the cursor as a person does, then checks
// what the grid refuses, what it corrects and what reaches the linked summary tables. The entries
// are added through the panels first, since a cell in row 1 or 2 can be edited only once that row
// exists. Plain tests walk a table of cases in one window, while the parameterised ones get a new
// fixture for each case, so their beep counts start from nothing. A refusal shows as one beep and
// an unchanged cell; a correction shows as a message or as filled cells.
class EditRulesTest : public MainWindowTest {};

// ---- Pick lists -----------------------------------------------------------------------------

struct PickCase {
    // Compared with the grid's own name(); a name that matches no grid in the test's lookup array
    // stops the test at ASSERT_NE.
    const char* table;
    int col;
    const char* list;
};

TEST_F(EditRulesTest, EachCellOffersItsPickListAndOtherCellsAreFreeText) {
    // These four calls give the grids below a row 1 to open. flxFunctionality needs no such call
    // for functions, because a window starts with some in place.
    AddHabitats(*f, 1);
    AddZones(*f, 1);
    AddActivities(*f, 1);
    AddSpecies(*f, 1);
    const PickCase cases[] = {
        {"flxHabitatTypes", 1, ""},
        {"flxHabitatTypes", 2, ""},
        {"flxHabitatTypes", 3, "0|1|2|3"},
        {"flxJurisUnits", 3, "0|1|2|3"},
        {"flxJurisUnits", 1, ""},
        {"flxLandUses", 1, ""},
        {"flxLandUses", 2, "0|1|2|3"},
        {"flxLandUses", 3, ""},
        {"flxHabitatHetero", 1, "0|1|2|3"},
        {"flxJurisUnitHetero", 1, "0|1|2|3"},
        {"flxLandUsesVulnerability", 1, "0|1|2|3"},
        {"flxLandUsesVulnerability", 2, "0|1|2|3"},
        {"flxLandUsesVulnerability", 3, "0|1|2|3|4"},
        {"flxFunctionality", 1, "0|1|2|3"},
        {"flxSocioEcon", 1, "0|1|2"},
    };
    plat::Grid* tables[] = {&f->flxHabitatTypes,  &f->flxJurisUnits,      &f->flxLandUses,
                            &f->flxHabitatHetero, &f->flxJurisUnitHetero, &f->flxLandUsesVulnerability,
                            &f->flxFunctionality, &f->flxSocioEcon};
    for (const PickCase& c : cases) {
        plat::Grid* grid = nullptr;
        for (plat::Grid* t : tables) {
            if (t->name() == c.table) grid = t;
        }
        ASSERT_NE(grid, nullptr) << c.table;
        // A leftover list shows that opening a cell sets the list each time. If free-text cells
        // were simply skipped, they would still offer the choices of the cell edited before them.
        grid->comboList = "stale";
        ASSERT_TRUE(grid->userBeginEdit(1, c.col)) << c.table << " " << c.col;
        // Read while the edit is open, since the list is chosen for the cell being opened and not
        // for the whole grid: flxLandUses has one in column 2 and none in columns 1 and 3.
        EXPECT_EQ(grid->comboList, c.list) << c.table << " column " << c.col;
        grid->userCancelEdit();
    }
}

// ---- Keys -----------------------------------------------------------------------------------

struct KeyCase {
    const char* table;
    int col;
    int key;
    // True means the key comes back unchanged without a beep; false means it comes back as 0 with
    // one beep.
    bool passes;
};

TEST_F(EditRulesTest, NameCellsRefuseTheFileSeparatorsAndNumberCellsTakeOnlyNumberKeys) {
    AddSpecies(*f, 1);
    AddHabitats(*f, 1);
    AddZones(*f, 1);
    AddActivities(*f, 1);
    f->optHomeRangeType[2].userClick();
    // Gives flxBins the row 1 that its two cases open; flxFunctions already has rows.
    addBins(*f, 1);
    // 13 and 10 are carriage return and line feed, refused in name cells together with the comma,
    // while a semicolon or a hyphen passes. In the number cells digits and the point pass, and
    // letters and the minus sign do not.
    const KeyCase cases[] = {
        {"flxCandidateSpecies", 1, ',', false},
        {"flxCandidateSpecies", 2, ',', false},
        {"flxCandidateSpecies", 1, 13, false},
        {"flxCandidateSpecies", 2, 10, false},
        {"flxCandidateSpecies", 1, 'a', true},
        {"flxCandidateSpecies", 1, ';', true},
        {"flxHabitatTypes", 1, ',', false},
        {"flxHabitatTypes", 1, 10, false},
        {"flxHabitatTypes", 1, '-', true},
        {"flxHabitatTypes", 2, 'a', false},
        {"flxHabitatTypes", 2, '5', true},
        {"flxHabitatTypes", 2, '.', true},
        {"flxHabitatTypes", 2, '-', false},
        {"flxJurisUnits", 1, ',', false},
        {"flxJurisUnits", 2, 'x', false},
        {"flxLandUses", 1, ',', false},
        {"flxLandUses", 1, 13, false},
        {"flxLandUses", 3, 'x', false},
        {"flxLandUses", 3, '1', true},
        {"flxBins", 1, 'x', false},
        {"flxBins", 1, '7', true},
        {"flxFunctions", 1, ',', false},
        {"flxFunctions", 1, 13, false},
        {"flxFunctions", 1, 'z', true},
    };
    plat::Grid* tables[] = {&f->flxCandidateSpecies, &f->flxHabitatTypes, &f->flxJurisUnits,
                            &f->flxLandUses,         &f->flxBins,         &f->flxFunctions};
    for (const KeyCase& c : cases) {
        plat::Grid* grid = nullptr;
        for (plat::Grid* t : tables) {
            if (t->name() == c.table) grid = t;
        }
        ASSERT_NE(grid, nullptr) << c.table;
        // Taken anew for each case, because beeps of earlier refusals add up in the same window.
        const int beeps = sys.beepCount();
        ASSERT_TRUE(grid->userBeginEdit(1, c.col));
        // Only the filter runs here, and its result is the key that would go on to the cell. For
        // ',' in a species name it is 0, for 'a' it is 'a' itself.
        const int survived = grid->userFilterKey(c.key);
        grid->userCancelEdit();
        EXPECT_EQ(survived, c.passes ? c.key : 0) << c.table << " column " << c.col << " key " << c.key;
        EXPECT_EQ(sys.beepCount(), beeps + (c.passes ? 0 : 1)) << c.table << " key " << c.key;
    }
}

// Here the refusal is per key: of the eight keys in "Fox, red" the comma is dropped with one beep
// and the other seven, the space included, make up "Fox red". The commit then has nothing left to
// refuse.
TEST_F(EditRulesTest, TypedCommaNeverReachesASpeciesName) {
    AddSpecies(*f, 1);
    ASSERT_TRUE(f->flxCandidateSpecies.userBeginEdit(1, 1));
    for (char key : std::string("Fox, red")) f->flxCandidateSpecies.userKey(key);
    ASSERT_TRUE(f->flxCandidateSpecies.userCommitEdit());
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 1), "Fox red");
    // The committed name is also carried to the species' row in the summary table, so that table
    // must show the filtered text too.
    EXPECT_EQ(f->AreaSummary.text(1, 0), "Fox red");
    EXPECT_EQ(sys.beepCount(), 1);
}

// Replacing the whole edit text sends no single keys, so the key filter never sees these
// separators and the check at commit has to catch them. Unlike typing, which loses just the comma,
// the entire text is turned down.
TEST_F(EditRulesTest, PastedSeparatorsAreRefusedWhenTheEditEnds) {
    AddSpecies(*f, 1);
    AddActivities(*f, 1);
    // A real name makes the last check meaningful: the summary must still show "Fox" after six
    // refused edits of the species row.
    f->flxCandidateSpecies.setText(1, 1, "Fox");
    const std::pair<plat::Grid*, int> cells[] = {{&f->flxCandidateSpecies, 1},
                                                 {&f->flxCandidateSpecies, 2},
                                                 {&f->flxLandUses, 1},
                                                 {&f->flxFunctions, 1}};
    for (auto [grid, col] : cells) {
        for (const char* text : {"Fox, red", "Fox\r\nred", "Fox\nred"}) {
            // Read before each attempt, since some of these cells start with a text that the test
            // did not write.
            const std::string old = grid->text(1, col);
            EXPECT_FALSE(typeInto(*grid, 1, col, text)) << grid->name() << " " << col;
            EXPECT_EQ(grid->text(1, col), old);
        }
    }
    // Four cells times three texts, with one beep for each refusal. A refusal that beeped twice,
    // or an edit that failed without a beep, would change the total.
    EXPECT_EQ(sys.beepCount(), 12);
    EXPECT_EQ(f->AreaSummary.text(1, 0), "Fox");
}

// ---- Finished numbers -------------------------------------------------------------------------

struct NumberCase {
    const char* name;
    char decimal;  // the locale's decimal separator
    int col;       // 2 area of a habitat type, 3 probability of an activity
    const char* text;
    // When false, the cell must keep its old text and one beep must sound.
    bool accepted;
};

class NumberCellTest : public EditRulesTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberCellTest, ReadsTheNumberAsEveryLaterReaderDoes) {
    const NumberCase& c = GetParam();
    // The second argument is the grouping mark, so the two locales swap the roles of comma and
    // point: "1.500,5" is a number in the first and "12,345.5" in the second.
    const plat::Locale locale = c.decimal == ',' ? plat::Locale(',', ".") : plat::Locale('.', ",");
    plat::LocaleScope scope(locale);
    AddHabitats(*f, 1);
    AddActivities(*f, 1);
    plat::Grid& grid = c.col == 2 ? f->flxHabitatTypes : f->flxLandUses;
    // No case enters "0", so finding it afterwards proves that the old text was kept and finding
    // anything else proves that the new one was stored.
    grid.setText(1, c.col, "0");

    const bool committed = typeInto(grid, 1, c.col, c.text);

    EXPECT_EQ(committed, c.accepted);
    // An accepted text stays as it was entered and is not rewritten in another format: "1,500"
    // remains "1,500", not "1500".
    EXPECT_EQ(grid.text(1, c.col), c.accepted ? c.text : "0");
    EXPECT_EQ(sys.beepCount(), c.accepted ? 0 : 1);
    // An empty probability is allowed but holds no number to compare, so it is left out of the
    // upper bound.
    if (c.accepted && c.col == 3 && *c.text) {
        EXPECT_LE(plat::toDouble(c.text), 1.0);
    }
}

// The same text can pass or fail by locale and column. "0,5" is a half under a decimal comma and
// is refused under a decimal point; "12.5" is a fine area, but "1.5" is above the limit of 1 for a
// probability.
INSTANTIATE_TEST_SUITE_P(Cases, NumberCellTest,
                         ::testing::Values(NumberCase{"AreaLetters", '.', 2, "abc", false},
                                           NumberCase{"AreaEmpty", '.', 2, "", true},
                                           NumberCase{"AreaDecimal", '.', 2, "12.5", true},
                                           NumberCase{"AreaGrouped", '.', 2, "1,500", true},
                                           NumberCase{"AreaGroupedWithDecimals", '.', 2, "12,345.5", true},
                                           // A comma before fewer than three digits makes no number.
                                           NumberCase{"AreaCommaInPointLocale", '.', 2, "1,5", false},
                                           NumberCase{"AreaCommaTwoDigits", '.', 2, "1,50", false},
                                           NumberCase{"AreaPointInCommaLocale", ',', 2, "120.75", false},
                                           NumberCase{"AreaGroupedInCommaLocale", ',', 2, "1.500,5", true},
                                           NumberCase{"AreaPastedNegative", '.', 2, "-3", false},
                                           NumberCase{"AreaDecimalComma", ',', 2, "12,5", true},
                                           NumberCase{"AreaTwoDecimalCommas", ',', 2, "1,2,3", false},
                                           NumberCase{"ProbabilityAboveOne", '.', 3, "1.5", false},
                                           NumberCase{"ProbabilityOne", '.', 3, "1", true},
                                           NumberCase{"ProbabilityEmpty", '.', 3, "", true},
                                           NumberCase{"ProbabilityHalf", '.', 3, "0.5", true},
                                           // Read by every later reader as five: refused, not taken as 0.
                                           NumberCase{"ProbabilityCommaInPointLocale", '.', 3, "0,5", false},
                                           NumberCase{"ProbabilityCommaInCommaLocale", ',', 3, "0,5", true},
                                           NumberCase{"ProbabilityPointInCommaLocale", ',', 3, "1.5", false},
                                           NumberCase{"ProbabilityPastedNegative", '.', 3, "-0.5", false},
                                           NumberCase{"ProbabilityLetters", '.', 3, "0.5x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Urgency 3 needs probability 1 ------------------------------------------------------------

struct UrgencyCase {
    const char* name;
    const char* urgency;
    const char* probability;
    // Column of row 2 that the cursor leaves: 1 the name, 2 the urgency, 3 the probability.
    // Leaving 2 or 3 runs the rule, leaving 1 does not.
    int leaveCol;
    bool corrected;
};

class UrgencyRuleTest : public EditRulesTest, public ::testing::WithParamInterface<UrgencyCase> {};

TEST_P(UrgencyRuleTest, LeavingTheRowsUrgencyOrProbability) {
    const UrgencyCase& c = GetParam();
    AddSpecies(*f, 2);
    AddActivities(*f, 2);
    plat::Grid& list = f->flxLandUses;
    list.setText(2, 2, c.urgency);
    list.setText(2, 3, c.probability);
    // Puts the cursor in the cell to be left; the rule is tested by the move further down.
    list.select(2, c.leaveCol);
    if (c.corrected) {
        // Has to be announced before the move, because the message comes up while the cursor is
        // leaving the row. The cases without a correction expect no message.
        dialogs().expectMessage("Invalid value",
                                "With a value of 3 for Urgency the Probability of Occurrence must be 1.");
    }

    // The move goes through even when the probability is corrected: the rule changes the cell and
    // does not hold the cursor back.
    ASSERT_TRUE(list.userMoveCursor(1, 1));

    EXPECT_EQ(list.text(2, 3), c.corrected ? "1" : c.probability);
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(2, 3), c.corrected ? "1" : c.probability);
    // Two activities per species make blocks of two rows, so activity 2 stands in row 2 for the
    // first species and in row 4 for the second. Both copies must follow the list.
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(4, 3), c.corrected ? "1" : c.probability);
    EXPECT_EQ(list.row(), 1);
}

// The urgency is rounded to a whole number before it is compared with 3, with halves going to the
// even side: 2.6 becomes 3 and triggers the rule, 2.5 becomes 2 and does not. A blank probability
// is left blank, and 1e30, far beyond an int, must not upset the conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrgencyRuleTest,
    ::testing::Values(UrgencyCase{"LeavingUrgency", "3", "0.6", 2, true},
                      UrgencyCase{"LeavingProbability", "3", "0.6", 3, true},
                      UrgencyCase{"LeavingTheName", "3", "0.6", 1, false},
                      UrgencyCase{"EmptyProbability", "3", "", 2, false},
                      UrgencyCase{"UrgencyTwo", "2", "0.4", 2, false},
                      UrgencyCase{"ProbabilityOne", "3", "1", 3, false},
                      UrgencyCase{"UrgencyRoundsToThree", "2.6", "0.6", 2, true},
                      UrgencyCase{"UrgencyHalfRoundsToEvenTwo", "2.5", "0.6", 2, false},
                      // Texts from a file or an import that are no numbers leave the row alone.
                      UrgencyCase{"UrgencyText", "high", "0.6", 2, false},
                      UrgencyCase{"ProbabilityText", "3", "likely", 3, false},
                      UrgencyCase{"UrgencyHuge", "1e30", "0.6", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the handler directly with the row and column being left, then the new ones. No message is
// expected and the move must not be cancelled.
TEST_F(EditRulesTest, UrgencyRuleIgnoresTheHeaderRow) {
    AddActivities(*f, 1);
    bool cancel = false;
    flxLandUses_BeforeRowColChange(*f, 0, 2, 1, 1, cancel);
    // One activity gives the rows 0 and 1, so row 5 lies past the end and must not be read.
    flxLandUses_BeforeRowColChange(*f, 5, 2, 1, 1, cancel);
    EXPECT_FALSE(cancel);
}

// ---- Severity 0 fills blanks --------------------------------------------------------------------

struct SeverityCase {
    const char* name;
    const char* severity;
    const char* recovery;
    const char* proportion;
    // 1 is the severity cell, the one whose leaving runs the rule; 2 is the recovery cell beside
    // it.
    int leaveCol;
    const char* recoveryAfter;
    const char* proportionAfter;
};

class SeverityRuleTest : public EditRulesTest, public ::testing::WithParamInterface<SeverityCase> {};

TEST_P(SeverityRuleTest, LeavingTheSeverityCell) {
    const SeverityCase& c = GetParam();
    AddSpecies(*f, 2);
    AddActivities(*f, 2);
    // Chosen before the cells are written, because the view shows one species at a time and its
    // texts are stored for that species. With 2 the expected rows differ from those of the first
    // species.
    f->mCurrentSpeciesIndex = 2;
    plat::Grid& view = f->flxLandUsesVulnerability;
    view.setText(1, 1, c.severity);
    view.setText(1, 2, c.recovery);
    view.setText(1, 3, c.proportion);
    view.select(1, c.leaveCol);

    // Row 2 exists because two activities were added.
    ASSERT_TRUE(view.userMoveCursor(2, 1));

    EXPECT_EQ(view.text(1, 2), c.recoveryAfter);
    EXPECT_EQ(view.text(1, 3), c.proportionAfter);
    // Stored for the species shown, in both vulnerability lists.
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(3, 5), c.recoveryAfter);
    // Species 2 starts after the two activity rows of species 1, so its first activity is in row
    // 3.
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(3, 6), c.proportionAfter);
    // This list is grouped the other way round, by activity with one row per species, so activity
    // 1 and species 2 meet in row 2. It has no urgency and probability columns, which puts both
    // values two columns further left.
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(2, 3), c.recoveryAfter);
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(2, 4), c.proportionAfter);
}

// Severity is read as a whole number, so 0.4 counts as 0 and fills the blanks. Filling touches
// blank cells only: with a proportion of 2 already there, the recovery becomes 0 and the 2 stays.
// A blank or worded severity is not taken for 0.
INSTANTIATE_TEST_SUITE_P(Cases, SeverityRuleTest,
                         ::testing::Values(SeverityCase{"ZeroFillsTheBlankRecovery", "0", "", "2", 1, "0",
                                                        "2"},
                                           SeverityCase{"ZeroFillsBoth", "0", "", "", 1, "0", "0"},
                                           SeverityCase{"OneChangesNothing", "1", "", "", 1, "", ""},
                                           SeverityCase{"LeavingAnotherCell", "0", "", "", 2, "", ""},
                                           SeverityCase{"ReadAsWholeNumber", "0.4", "", "", 1, "0", "0"},
                                           SeverityCase{"TextLeavesTheRowAlone", "none", "", "", 1, "", ""},
                                           SeverityCase{"EmptySeverity", "", "", "", 1, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarnel::testing
