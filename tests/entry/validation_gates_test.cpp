// The page gates and the completeness check that runs before scoring.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entry/entry_fixture.h"
#include "entry/validation_gates.h"

namespace quarnel::testing {
namespace {

using Rows = std::vector<std::string>;

// The blank-entry questions are matched word for word, title included, so a change to the wording
// in the gates has to be repeated here. The endings differ on purpose: lists of names ask for "a
// value" and speak of "missing names", while urgency, probability and breakpoint name the quantity
// and speak of "missing values".
const char* const kBlankSpecies =
    "Select 'Yes' to delete those rows with blank species common names or 'No' to enter a value into each "
    "row "
    "with missing names before proceeding.";
const char* const kBlankActivity =
    "Select 'Yes' to delete those rows with blank human activity names or 'No' to enter a value into each "
    "row "
    "with missing names before proceeding.";
const char* const kBlankUrgency =
    "Select 'Yes' to delete those rows with blank urgency values or 'No' to enter an urgency value into each "
    "row with missing values before proceeding.";
const char* const kBlankProbability =
    "Select 'Yes' to delete those rows with blank probability values or 'No' to enter a probability into "
    "each "
    "row with missing values before proceeding.";
const char* const kBlankHabitat =
    "Select 'Yes' to delete those rows with blank habitat names or 'No' to enter a value into each row with "
    "missing names before proceeding.";
const char* const kBlankZone =
    "Select 'Yes' to delete those rows with blank management zone names or 'No' to enter a value into each "
    "row "
    "with missing names before proceeding.";
const char* const kBlankBreakpoint =
    "Select 'Yes' to delete those rows with blank breakpoint values or 'No' to enter a breakpoint into each "
    "row with missing values before proceeding.";
const char* const kBlankFunction =
    "Select 'Yes' to delete those rows with blank function names or 'No' to enter a value into each row with "
    "missing names before proceeding.";
// Told when an activity breaks the rule tying the two columns together. It only informs: the gate
// then writes 1 into the probability cell itself and lets the page go, as UrgencyGateTest shows.
const char* const kUrgencyMessage = "With a value of 3 for Urgency the Probability of Occurrence must be 1.";

class PageGatesTest : public MainWindowTest {
protected:
    // Adds one row per name and then fills column 1 from row 1, row 0 being the heading. The rows
    // are written from the top, so call it while the species list is still empty. An empty or
    // all-blank name leaves a row for the gate to ask about.
    void nameSpecies(const std::vector<std::string>& names) {
        AddSpecies(*f, static_cast<int>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) {
            f->flxCandidateSpecies.setText(static_cast<int>(i) + 1, 1, names[i]);
        }
    }
    // Each inner list is name, urgency, probability, for columns 1 to 3. It needs at least three
    // strings, because the index is not checked. The values are written by the program, so a pair
    // such as urgency 3 with probability 0.5 can be set up without the message that ties them
    // together.
    void Activities(const std::vector<std::vector<std::string>>& rows) {
        AddActivities(*f, static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (int c = 1; c <= 3; ++c) f->flxLandUses.setText(static_cast<int>(i) + 1, c, rows[i][c - 1]);
        }
    }
};

// Rows 2 and 4 are blank. Deleting row 2 first would move the second blank up to row 3 and Elk to
// row 4, so a loop going down with fixed row numbers would hit the wrong species. Going up,
// removing row 4 leaves row 2 where it was.
TEST_F(PageGatesTest, YesDeletesTheBlankSpeciesFromTheBottomUp) {
    nameSpecies({"Fox", "", "Owl", "", "Elk"});
    AddHabitats(*f, 1);
    dialogs().expectQuestion("Invalid value", kBlankSpecies, true);

    // The one habitat type is unnamed as well, yet no question about it is lined up: page 1
    // answers for the species list alone.
    EXPECT_TRUE(ValidateMainTab(*f, 1));

    // The survivors are renumbered 1 to 3. The detailed table holds one row per species and
    // habitat type, here 3 x 1, and its rows must go along with their species or the later names
    // would sit against the wrong values.
    EXPECT_EQ(dataRows(f->flxCandidateSpecies), (Rows{"1|Fox|", "2|Owl|", "3|Elk|"}));
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"Fox||", "Owl||", "Elk||"}));
    EXPECT_EQ(g.gNumSpecies, 3);
}

// A name made of spaces counts as blank, just as an empty one does. Answering No makes the gate
// return false, which holds the person on the page, and leaves the count at 3 so the name can
// still be entered.
TEST_F(PageGatesTest, NoKeepsEverySpeciesAndThePage) {
    nameSpecies({"Fox", "  ", "Owl"});
    dialogs().expectQuestion("Invalid value", kBlankSpecies, false);
    EXPECT_FALSE(ValidateMainTab(*f, 1));
    EXPECT_EQ(g.gNumSpecies, 3);
}

TEST_F(PageGatesTest, CompleteListsPassWithoutAQuestion) {
    nameSpecies({"Fox"});
    EXPECT_TRUE(ValidateMainTab(*f, 1));
    // Page 2 is left out because its result depends on the sub-page showing. Its sub-pages are
    // gone through one by one below.
    for (int page = 3; page <= 7; ++page) EXPECT_TRUE(ValidateMainTab(*f, page));
    // The default functions are complete and the other sub-pages are empty.
    for (int option = 0; option <= 5; ++option) EXPECT_TRUE(ValidateLandChar(*f, option)) << option;
}

// Page 2 has no check of its own list: it hands over to the gate of the current sub-page. Here
// that is the zone list, whose two rows were added without names, so the refusal there becomes the
// refusal of the whole page.
TEST_F(PageGatesTest, ParameterPageGatesTheCheckedSubPage) {
    AddZones(*f, 2);
    // Leaving the (empty) habitat sub-page passes its gate.
    f->optLandChar[1].userClick();
    // Stops the test if the click did not switch the sub-page, since the next call would then be
    // testing the empty habitat list instead of the zones.
    ASSERT_EQ(f->mCurrentLandCharOption, 1);
    dialogs().expectQuestion("Invalid value", kBlankZone, false);
    EXPECT_FALSE(ValidateMainTab(*f, 2));
}

// Row 1 lacks a name and row 2 an urgency. Yes to the first question deletes row 1, so Logging
// moves up to row 1 before the urgencies are looked at, and No to the second ends the check with
// false. The deletion already made is not taken back: two rows remain, with Logging's urgency
// still blank.
TEST_F(PageGatesTest, ActivityChecksRunInOrderOnTheListThePreviousOneLeft) {
    Activities({{"", "1", "0.5"}, {"Logging", "", "0.5"}, {"Fire", "2", "0.1"}});
    dialogs().expectQuestion("Invalid value", kBlankActivity, true);
    dialogs().expectQuestion("Invalid value", kBlankUrgency, false);

    EXPECT_FALSE(ValidateLandChar(*f, 2));

    EXPECT_EQ(dataRows(f->flxLandUses), (Rows{"1|Logging||0.5", "2|Fire|2|0.1"}));
}

// Names and urgencies are complete, so the first two checks stay quiet and the third asks. After
// Yes the gate returns true, because the list that is left, Fire alone, has nothing missing.
TEST_F(PageGatesTest, BlankProbabilityIsAskedAboutAfterNamesAndUrgencies) {
    Activities({{"Logging", "1", ""}, {"Fire", "2", "0.1"}});
    dialogs().expectQuestion("Invalid value", kBlankProbability, true);
    EXPECT_TRUE(ValidateLandChar(*f, 2));
    EXPECT_EQ(dataRows(f->flxLandUses), (Rows{"1|Fire|2|0.1"}));
}

// One position of the cursor in the activity list. The column is 1 for the name, 2 for urgency and
// 3 for probability; `told` says whether leaving the sub-page from there brings up the urgency
// message and the correction that goes with it.
struct CursorCase {
    const char* name;
    int col;
    bool told;
};

class UrgencyGateTest : public PageGatesTest, public ::testing::WithParamInterface<CursorCase> {};

// Row 2 holds urgency 3 with probability 0.5, which the rule forbids. The check looks at the cell
// under the cursor, not at the whole list: from column 2 or 3 the message appears and 0.5 becomes
// 1, while from the name column the pair is left alone. The gate returns true in all three cases,
// so the rule never holds the person on the sub-page.
TEST_P(UrgencyGateTest, TheCellHoldingTheCursorIsCheckedWhenTheSubPageIsLeft) {
    Activities({{"Logging", "2", "0.2"}, {"Fire", "3", "0.5"}});
    f->flxLandUses.select(2, GetParam().col);
    if (GetParam().told) dialogs().expectMessage("Invalid value", kUrgencyMessage);

    EXPECT_TRUE(ValidateLandChar(*f, 2));

    EXPECT_EQ(f->flxLandUses.text(2, 3), GetParam().told ? "1" : "0.5");
}

INSTANTIATE_TEST_SUITE_P(Cells, UrgencyGateTest,
                         ::testing::Values(CursorCase{"Urgency", 2, true}, CursorCase{"Probability", 3, true},
                                           CursorCase{"Name", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first breakpoint is blank throughout. With home range type 0 checked the gate passes without
// asking, since the bins are not in use; with type 2 checked it asks about the same row. The bins
// outlive the switch to type 0 and back, so the 5 typed for row 2 is still there and becomes row 1
// after the deletion.
TEST_F(PageGatesTest, BreakpointsAreCheckedOnlyForUserDefinedBins) {
    f->optHomeRangeType[2].userClick();
    addBins(*f, 2);
    f->flxBins.setText(2, 1, "5");
    f->optHomeRangeType[0].userClick();
    EXPECT_TRUE(ValidateLandChar(*f, 3));

    f->optHomeRangeType[2].userClick();
    dialogs().expectQuestion("Invalid value", kBlankBreakpoint, true);
    EXPECT_TRUE(ValidateLandChar(*f, 3));
    EXPECT_EQ(dataRows(f->flxBins), (Rows{"1|5"}));
}

// Deleting through a gate must clear the dependent tables too, as removing a row by hand would.
// Only the middle habitat type has a name, so rows 1 and 3 go and Marsh becomes row 1. Its empty
// area is not a reason to delete it. The detailed table shrinks to 1 species x 1 habitat type.
TEST_F(PageGatesTest, HabitatAndFunctionGatesDeleteWithTheirRemovals) {
    AddSpecies(*f, 1);
    AddHabitats(*f, 3);
    f->flxHabitatTypes.setText(2, 1, "Marsh");
    dialogs().expectQuestion("Invalid value", kBlankHabitat, true);
    EXPECT_TRUE(ValidateLandChar(*f, 0));
    EXPECT_EQ(dataRows(f->flxHabitatTypes), (Rows{"1|Marsh||2"}));
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"|Marsh|"}));

    // The functions come filled in by default, six of them, so one is emptied here to make a
    // blank. Five remain, and the functionality table has 6 columns: the species name and one per
    // function.
    f->flxFunctions.setText(5, 1, "");
    dialogs().expectQuestion("Invalid value", kBlankFunction, true);
    EXPECT_TRUE(ValidateLandChar(*f, 4));
    EXPECT_EQ(g.gNumFunctions, 5);
    EXPECT_EQ(f->FunctionalitySummary.cols(), 6);
}

// The click has already moved the mark to option 2 when the gate refuses, so the program has to
// put it back. Option, frame and mCurrentLandCharOption must agree afterwards; if the number moved
// on alone, the next gate would check a sub-page that is not showing.
TEST_F(PageGatesTest, RefusedSubPageKeepsItsOptionChecked) {
    AddHabitats(*f, 1);
    dialogs().expectQuestion("Invalid value", kBlankHabitat, false);

    f->optLandChar[2].userClick();

    EXPECT_EQ(f->mCurrentLandCharOption, 0);
    EXPECT_TRUE(f->optLandChar[0].value());
    EXPECT_FALSE(f->optLandChar[2].value());
    EXPECT_TRUE(f->fraLandCharInfo[0].visible());
    EXPECT_FALSE(f->fraLandCharInfo[2].visible());
}

// The counterpart of the refusal: with the name filled in no question is asked, even though the
// area is still empty, and the number and the visible frame move together from 0 to 2.
TEST_F(PageGatesTest, AcceptedSubPageChangeShowsTheNewSubPage) {
    AddHabitats(*f, 1);
    f->flxHabitatTypes.setText(1, 1, "Marsh");
    f->optLandChar[2].userClick();
    EXPECT_EQ(f->mCurrentLandCharOption, 2);
    EXPECT_TRUE(f->fraLandCharInfo[2].visible());
    EXPECT_FALSE(f->fraLandCharInfo[0].visible());
}

// ---- The completeness check ---------------------------------------------------------------------

class CompletenessTest : public MainWindowTest {
protected:
    // Two species, two habitat types, one zone, one activity, every value the scores need.
    void SetUp() override {
        // The lists come first because adding to them creates the rows of the summary tables,
        // which are filled afterwards. Urgency and probability are entered in the activity list
        // only and reach columns 2 and 3 of the by-species table from there, which is why the loop
        // below starts at column 4. Data quality is left empty, since the check does not read it.
        MainWindowTest::SetUp();
        AddSpecies(*f, 2);
        nameRows(f->flxCandidateSpecies, "Sp");
        AddHabitats(*f, 2);
        nameRows(f->flxHabitatTypes, "Hab");
        AddZones(*f, 1);
        nameRows(f->flxJurisUnits, "Zone");
        AddActivities(*f, 1);
        f->flxLandUses.setText(1, 1, "Logging");
        f->flxLandUses.setText(1, 2, "2");
        f->flxLandUses.setText(1, 3, "0.5");
        // Two species x two habitat types give four rows, species by species: rows 1 and 2 belong
        // to Sp1, rows 3 and 4 to Sp2. Habitat type h of species s is in row (s - 1) * 2 + h.
        for (int r = 1; r <= 4; ++r) f->HabitatHeterogeneityDetailedSummary.setText(r, 2, "1");
        for (int r = 1; r <= 2; ++r) {
            f->ManagZonesHeterogeneityDetailedSummary.setText(r, 2, "2");
            // Dispersal, connectivity, home range and landscape occupied, in column order.
            const char* area[] = {"Y", "N", "12", "0.5"};
            for (int c = 1; c <= 4; ++c) f->AreaSummary.setText(r, c, area[c - 1]);
            for (int c = 4; c <= 6; ++c) f->VulnerabilityBySpeciesSummary.setText(r, c, "1");
            for (int c = 1; c <= 6; ++c) f->FunctionalitySummary.setText(r, c, "1");
            for (int c = 1; c <= 5; ++c) f->SocioEconSummary.setText(r, c, "0");
            f->VulnerabilitySummary.setText(r, 1, "0.5");
        }
    }
};

TEST_F(CompletenessTest, ACompleteProjectPasses) {
    EXPECT_TRUE(ValidateScoreValues(*f));
}

// An activity and a zone are each required. In the second half the activity added back has no
// urgency or severity yet, and still no message is expected for them: the missing zone ends the
// check before the values are read.
TEST_F(CompletenessTest, AnEmptyListFailsWithoutAMessage) {
    removeActivityNo(*f, 1);
    EXPECT_FALSE(ValidateScoreValues(*f));
    AddActivities(*f, 1);
    removeZoneNo(*f, 1);
    EXPECT_FALSE(ValidateScoreValues(*f));
}

// One change to the complete project and what the check says about it. The name becomes part of
// the test's name, so it must be unique and made of letters and digits. The change is a
// std::function so that plain lambdas and those returned by Cell, which carry captured values, fit
// in the same list.
struct Incomplete {
    const char* name;
    std::function<void(frmQuarnel&)> change;
    const char* message;  // "" when the check passes
};

class IncompleteValueTest : public CompletenessTest, public ::testing::WithParamInterface<Incomplete> {};

TEST_P(IncompleteValueTest, IsNamedInItsMessage) {
    const Incomplete& c = GetParam();
    // The change is made after SetUp, so it is the single difference from a project known to pass,
    // and the message can be put down to it.
    c.change(*f);
    if (*c.message) {
        dialogs().expectMessage("Invalid value", c.message);
        EXPECT_FALSE(ValidateScoreValues(*f));
    } else {
        EXPECT_TRUE(ValidateScoreValues(*f));
    }
}

// Builds a change that writes one cell. It takes a function that finds the table instead of the
// table itself, because the parameter list is built before a test has its form. The text is kept
// as a pointer, so pass string literals, which live as long as the program.
std::function<void(frmQuarnel&)> Cell(plat::Grid& (*table)(frmQuarnel&), int r, int c, const char* text) {
    return [=](frmQuarnel& f) { table(f).setText(r, c, text); };
}

// These small functions pick a table from whichever form they are given, for use with Cell. The
// last two return entry lists, where column 3 is the required level of use; the others return
// summary tables.
plat::Grid& detailed(frmQuarnel& f) {
    return f.HabitatHeterogeneityDetailedSummary;
}
plat::Grid& zoneDetailed(frmQuarnel& f) {
    return f.ManagZonesHeterogeneityDetailedSummary;
}
plat::Grid& Area(frmQuarnel& f) {
    return f.AreaSummary;
}
plat::Grid& bySpecies(frmQuarnel& f) {
    return f.VulnerabilityBySpeciesSummary;
}
plat::Grid& Status(frmQuarnel& f) {
    return f.VulnerabilitySummary;
}
plat::Grid& Functions(frmQuarnel& f) {
    return f.FunctionalitySummary;
}
plat::Grid& SocioEcon(frmQuarnel& f) {
    return f.SocioEconSummary;
}
plat::Grid& Quality(frmQuarnel& f) {
    return f.DataQualitySummary;
}
plat::Grid& habitatList(frmQuarnel& f) {
    return f.flxHabitatTypes;
}
plat::Grid& zoneList(frmQuarnel& f) {
    return f.flxJurisUnits;
}

// The cases fall into missing values, text where a number is needed, and numbers outside their
// scale, with passing neighbours beside them to mark the borders. A home range written "0" counts
// as not entered while "0.0" passes, so that comparison is made on the text. Scales differ by
// column: recovery 4 is refused against 0 to 3, proportion affected 4 is the top of its own.
INSTANTIATE_TEST_SUITE_P(
    Checks, IncompleteValueTest,
    ::testing::Values(
        Incomplete{"HabitatUsedAtLevelZeroBySomeSpecies",
                   [](frmQuarnel& f) {
                       // Rows 2 and 4 are Hab2 for the first and the second species. A level of 0
                       // is still an entry, so one species with 0 is enough for the habitat type
                       // to count as used.
                       f.HabitatHeterogeneityDetailedSummary.setText(2, 2, "0");
                       f.HabitatHeterogeneityDetailedSummary.setText(4, 2, "");
                   },
                   ""},
        Incomplete{
            "HabitatUsedByNoSpecies",
            [](frmQuarnel& f) {
                // With both rows empty no species has an entry for Hab2. The message gives the
                // name from the habitat list, so the person knows which row to fill in or remove.
                f.HabitatHeterogeneityDetailedSummary.setText(2, 2, "");
                f.HabitatHeterogeneityDetailedSummary.setText(4, 2, "");
            },
            "The 'Hab2' habitat type is not used by any candidate species. Either select or remove this "
            "habitat type."},
        Incomplete{
            "HabitatWithBlanksAloneUsedByNoSpecies",
            [](frmQuarnel& f) {
                // Spaces count as no entry here too, whatever their number; otherwise a habitat
                // type would pass as used on the strength of a cell that looks empty.
                f.HabitatHeterogeneityDetailedSummary.setText(2, 2, " ");
                f.HabitatHeterogeneityDetailedSummary.setText(4, 2, "   ");
            },
            "The 'Hab2' habitat type is not used by any candidate species. Either select or remove this "
            "habitat type."},
        Incomplete{
            "ZoneUsedByNoSpecies",
            [](frmQuarnel& f) {
                // With one zone each species has a single row in this table, so rows 1 and 2 cover
                // both species.
                f.ManagZonesHeterogeneityDetailedSummary.setText(1, 2, "");
                f.ManagZonesHeterogeneityDetailedSummary.setText(2, 2, "");
            },
            "The 'Zone1' management zone is not used by any candidate species. Either select or remove "
            "this management zone."},
        Incomplete{"DispersalEmpty", Cell(Area, 2, 1, " "),
                   "Enter a dispersion value for each species before proceeding."},
        Incomplete{"DispersalNotApplicable", Cell(Area, 1, 1, "n/a"),
                   "Enter a dispersion value for each species before proceeding."},
        Incomplete{"ConnectivityNotApplicable", Cell(Area, 1, 2, "N/A"),
                   "Enter a connectivity value for each species before proceeding."},
        Incomplete{"HomeRangeZero", Cell(Area, 2, 3, "0"),
                   "Enter a home range value for each species before proceeding."},
        Incomplete{"HomeRangeZeroWrittenWithDecimals", Cell(Area, 2, 3, "0.0"), ""},
        Incomplete{"LandscapeOccupiedEmpty", Cell(Area, 1, 4, ""),
                   "Enter propotion of the landscape occupied by each species before proceeding."},
        Incomplete{"SeverityEmpty", Cell(bySpecies, 2, 4, ""),
                   "Enter a severity value for each human activity by species before proceeding."},
        Incomplete{"RecoveryEmpty", Cell(bySpecies, 1, 5, ""),
                   "Enter a recovery value for each human activity by species before proceeding."},
        Incomplete{"ProportionEmpty", Cell(bySpecies, 1, 6, " "),
                   "Enter a proportion affected value for each human activity by species before proceeding."},
        Incomplete{"FunctionRatingEmpty", Cell(Functions, 2, 6, ""),
                   "Enter function values for each species before proceeding."},
        Incomplete{"SocioEconomicRatingEmpty", Cell(SocioEcon, 1, 5, ""),
                   "Enter socio-economic values for each species before proceeding."},
        Incomplete{"StatusAndDataQualityNotChecked",
                   [](frmQuarnel& f) {
                       // Neither gap stops the scoring. An empty status has a value it counts as,
                       // and data quality is not looked at even when it is out of range.
                       f.VulnerabilitySummary.setText(1, 1, "");
                       f.DataQualitySummary.setText(1, 1, "");
                   },
                   ""},
        // Values the scores or the selection read as numbers.
        // Blanks alone are an empty value: a level of use counts as 0, a status as 1.
        Incomplete{"LevelOfUseOfBlanksIsEmpty", Cell(detailed, 3, 2, "  "), ""},
        Incomplete{"StatusOfBlanksIsEmpty", Cell(Status, 1, 1, " "), ""},
        // The required levels are the selection's to check (RequiredLevelsAreTheSelectionsToCheck).
        Incomplete{"RequiredLevelEmptyIsNoneOfItsBusiness", Cell(habitatList, 2, 3, ""), ""},
        Incomplete{"RequiredLevelTextIsNoneOfItsBusiness", Cell(zoneList, 1, 3, "high"), ""},
        Incomplete{
            "LevelOfUseText", Cell(detailed, 3, 2, "high"),
            "The value 'high' in row 3, column 'Level of Use' of the 'Heterogeneity by species' (habitat "
            "types) summary table is not a number. Enter a number before proceeding."},
        Incomplete{
            "ZoneLevelOfUseText", Cell(zoneDetailed, 2, 2, "?"),
            "The value '?' in row 2, column 'Level of Use' of the 'Heterogeneity by species' (management "
            "zones) summary table is not a number. Enter a number before proceeding."},
        Incomplete{"ContinuousHomeRangeText", Cell(Area, 1, 3, "12 km2"),
                   "The value '12 km2' in row 1, column 'Home Range' of the 'Area' summary table is not a "
                   "number. Enter a number before proceeding."},
        Incomplete{
            "LandscapeOccupiedText", Cell(Area, 2, 4, "half"),
            "The value 'half' in row 2, column 'Landscape Occupied' of the 'Area' summary table is not a "
            "number. Enter a number before proceeding."},
        Incomplete{
            "StatusText", Cell(Status, 2, 1, "low"),
            "The value 'low' in row 2, column 'CCS' of the 'Vulnerability' summary table is not a number. "
            "Enter a number before proceeding."},
        Incomplete{"UrgencyEmpty", Cell(bySpecies, 2, 2, ""),
                   "Enter an urgency value for each human activity before proceeding."},
        Incomplete{"ProbabilityEmpty", Cell(bySpecies, 1, 3, ""),
                   "Enter a probability value for each human activity before proceeding."},
        Incomplete{"ProbabilityText", Cell(bySpecies, 1, 3, "often"),
                   "The value 'often' in row 1, column 'Probability of occurence' of the 'Vulnerability by "
                   "species' summary table is not a number. Enter a number before proceeding."},
        Incomplete{
            "SeverityText", Cell(bySpecies, 2, 4, "x"),
            "The value 'x' in row 2, column 'Severity' of the 'Vulnerability by species' summary table is "
            "not a number. Enter a number before proceeding."},
        Incomplete{
            "FunctionRatingText", Cell(Functions, 2, 3, "3a"),
            "The value '3a' in row 2, column 'Seed predation' of the 'Functionality' summary table is not "
            "a number. Enter a number before proceeding."},
        // Numbers outside their scale, as a file made elsewhere may hold them.
        Incomplete{"RequiredLevelOutsideItsScaleIsNoneOfItsBusiness", Cell(habitatList, 1, 3, "4"), ""},
        Incomplete{
            "LevelOfUseOutsideItsScale", Cell(detailed, 3, 2, "-1"),
            "The value '-1' in row 3, column 'Level of Use' of the 'Heterogeneity by species' (habitat "
            "types) summary table is outside 0 to 3. Enter a value from 0 to 3 before proceeding."},
        Incomplete{"ContinuousHomeRangeOutsideItsScale", Cell(Area, 2, 3, "20000000"),
                   "The value '20000000' in row 2, column 'Home Range' of the 'Area' summary table is "
                   "outside 0 to 10000000. Enter a value from 0 to 10000000 before proceeding."},
        Incomplete{"StatusOutsideItsScale", Cell(Status, 1, 1, "1.5"),
                   "The value '1.5' in row 1, column 'CCS' of the 'Vulnerability' summary table is outside "
                   "0 to 1. Enter a value from 0 to 1 before proceeding."},
        Incomplete{"RecoveryOutsideItsScale", Cell(bySpecies, 2, 5, "4"),
                   "The value '4' in row 2, column 'Recovery' of the 'Vulnerability by species' summary "
                   "table is outside 0 to 3. Enter a value from 0 to 3 before proceeding."},
        Incomplete{"ProportionAtTheTopOfItsScale", Cell(bySpecies, 2, 6, "4"), ""},
        Incomplete{"DataQualityOutsideItsScaleNotChecked", Cell(Quality, 1, 1, "7"), ""},
        Incomplete{
            "SocioEconomicRatingOutsideItsScale", Cell(SocioEcon, 2, 1, "3"),
            "The value '3' in row 2, column 'Potential flagship species' of the 'Socio-economics' summary "
            "table is outside 0 to 2. Enter a value from 0 to 2 before proceeding."},
        // The first and the last column of every range that is checked.
        Incomplete{"UrgencyText", Cell(bySpecies, 1, 2, "soon"),
                   "The value 'soon' in row 1, column 'Urgency' of the 'Vulnerability by species' summary "
                   "table is not a number. Enter a number before proceeding."},
        Incomplete{"ProportionText", Cell(bySpecies, 1, 6, "most"),
                   "The value 'most' in row 1, column 'Proportion affected' of the 'Vulnerability by "
                   "species' summary table is not a number. Enter a number before proceeding."},
        Incomplete{"FirstFunctionRatingText", Cell(Functions, 1, 1, "a"),
                   "The value 'a' in row 1, column 'Predation' of the 'Functionality' summary table is not a "
                   "number. Enter a number before proceeding."},
        Incomplete{"LastFunctionRatingText", Cell(Functions, 1, 6, "b"),
                   "The value 'b' in row 1, column 'Competitive interactions' of the 'Functionality' summary "
                   "table is not a number. Enter a number before proceeding."},
        Incomplete{"FirstSocioEconomicRatingText", Cell(SocioEcon, 2, 1, "c"),
                   "The value 'c' in row 2, column 'Potential flagship species' of the 'Socio-economics' "
                   "summary table is not a number. Enter a number before proceeding."},
        Incomplete{"LastSocioEconomicRatingText", Cell(SocioEcon, 2, 5, "d"),
                   "The value 'd' in row 2, column 'Positive economic value' of the 'Socio-economics' "
                   "summary table is not a number. Enter a number before proceeding."},
        Incomplete{
            "SocioEconomicRatingText", Cell(SocioEcon, 1, 2, "yes"),
            "The value 'yes' in row 1, column 'Positive local cultural value' of the 'Socio-economics' "
            "summary table is not a number. Enter a number before proceeding."}),
    [](const auto& info) { return std::string(info.param.name); });

// The required levels have a check of their own, so each bad level must pass ValidateScoreValues
// and be caught by ValidateRequiredLevels. Missing, non-numeric and out-of-range levels share one
// message, which names the row's habitat type or zone. -0.6 is refused although cutting off its
// decimals would give 0, while 2.5 is accepted.
TEST_F(CompletenessTest, RequiredLevelsAreTheSelectionsToCheck) {
    struct Case {
        plat::Grid& (*list)(frmQuarnel&);
        int row;
        const char* level;
        const char* message;  // "" when every level can be read
    } cases[] = {
        {habitatList, 2, "", "Enter a level of use for the 'Hab2' habitat type before proceeding."},
        {habitatList, 1, " ", "Enter a level of use for the 'Hab1' habitat type before proceeding."},
        {zoneList, 1, "high", "Enter a level of use for the 'Zone1' management zone before proceeding."},
        {habitatList, 1, "4", "Enter a level of use for the 'Hab1' habitat type before proceeding."},
        {zoneList, 1, "-0.6", "Enter a level of use for the 'Zone1' management zone before proceeding."},
        {habitatList, 1, "0", ""},
        {zoneList, 1, "2.5", ""},  // read as the whole number 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        plat::Grid& list = c.list(*f);
        // The old level is put back at the end of the round, so that a bad level cannot spill into
        // the next case and draw its message first.
        const std::string before = list.text(c.row, 3);
        list.setText(c.row, 3, c.level);
        EXPECT_TRUE(ValidateScoreValues(*f));
        // Lined up only after ValidateScoreValues has run, so the message belongs to the second
        // check. The result expected below follows from the same field: an empty message means
        // true.
        if (*c.message) dialogs().expectMessage("Invalid value", c.message);
        EXPECT_EQ(ValidateRequiredLevels(*f), !*c.message);
        list.setText(c.row, 3, before);
    }
}

// With the continuous type a text such as "12 km2" is refused as not a number. Type 1 stores the
// label of a bin in the same column, so the number and scale checks have to be skipped for it.
TEST_F(CompletenessTest, BinnedHomeRangesAreLabelsNotNumbers) {
    f->mHomeRangeType = 1;
    f->AreaSummary.setText(1, 3, "10 - 25 km2");
    EXPECT_TRUE(ValidateScoreValues(*f));
}

TEST_F(CompletenessTest, WithNoFunctionsTheFunctionCheckPasses) {
    // The rows below move up after each removal, so taking out number 1 six times empties the
    // list.
    for (int i = 0; i < 6; ++i) removeFunctionNo(*f, 1);
    ASSERT_EQ(g.gNumFunctions, 0);
    EXPECT_TRUE(ValidateScoreValues(*f));
}

// Dispersal and a socio-economic rating are both missing. The check stops at the first gap in its
// order, so the person is given one thing to mend at a time instead of a row of messages.
TEST_F(CompletenessTest, TheFirstFailureIsTheOnlyOneTold) {
    f->AreaSummary.setText(1, 1, "");
    f->SocioEconSummary.setText(1, 1, "");
    dialogs().expectMessage("Invalid value", "Enter a dispersion value for each species before proceeding.");
    EXPECT_FALSE(ValidateScoreValues(*f));
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

}  // namespace
}  // namespace quarnel::testing
