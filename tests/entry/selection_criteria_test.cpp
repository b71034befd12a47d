/*
 * Drives the Selection Criteria page as a user would and reads the results in the project's
 * tables. A test typically builds and rates a project, opens the page and picks a species; that
 * sets mCurrentSpeciesIndex and loads the controls from that species' rows, and later edits go
 * back to the same rows. Values meant to be loaded are therefore written to the tables before the
 * species is picked. Showing a species must store nothing, which is checked by comparing
 * projectDataGeneration before and after; leaving the Vulnerability sub-page does store the status
 * shown.
 */
#include "entry/selection_criteria.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/navigation.h"
#include "common/validation_utilities.h"
#include "support/pages_fixture.h"

namespace quarnel {
namespace {

using testing::PagesTest;

class SelectionCriteriaTest : public PagesTest {
protected:
    // A project of `nS` rated species with 2 habitat types, 2 zones and 2 activities, shown on
    // the Selection Criteria page.
    void openPage(int nS = 3) {
        buildProject(nS, 2, 2, 2);
        // Later tests count on what this leaves: status 0.5 for each species, dispersal Y for the
        // first, a 1 for the second species' first function, and no data quality grade for
        // criterion 2.
        rateAllSpecies();
        goTo(kSelectionCriteria);
    }

    // Species count from 1 and picker positions from 0, so Show(3) selects position 2.
    void Show(int s) { f->cbxSpeciesName.userSelect(s - 1); }
    void Criterion(int k) { f->tabCriteria.userSelect(k); }
};

// ---- The picker --------------------------------------------------------------------------------

TEST_F(SelectionCriteriaTest, RefillingThePickerSelectsAgainByItsRules) {
    struct Case {
        const char* what;
        int itemsBefore, selectedBefore, speciesAfter, expected;
    };
    const Case cases[] = {
        {"the last one stays last", 5, 4, 6, 5},
        {"a middle position stays", 5, 2, 6, 2},
        {"a position past the new end goes to the first", 5, 4, 3, 0},
        {"nothing selected goes to the first", 5, -1, 6, 0},
        {"an empty picker selects the first", 0, -1, 2, 0},
        {"the last of an unchanged list stays last", 3, 2, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        AddSpecies(c.speciesAfter);
        // The picker as an earlier refill left it; those names need not exist any more.
        const plat::Handler<> click = f->cbxSpeciesName.onClick;
        // Selecting an item runs the click handler, which would load a species for a name left
        // over from before. It is taken off while the old state is built and put back before the
        // refill, since the last check needs the refill's own click to load the species.
        f->cbxSpeciesName.onClick = nullptr;
        for (int i = 0; i < c.itemsBefore; ++i) f->cbxSpeciesName.addItem("old " + std::to_string(i));
        f->cbxSpeciesName.setListIndex(c.selectedBefore);
        f->cbxSpeciesName.onClick = click;

        UpdateSpeciesList(*f);

        ASSERT_EQ(f->cbxSpeciesName.listCount(), c.speciesAfter);
        for (int s = 1; s <= c.speciesAfter; ++s) EXPECT_EQ(f->cbxSpeciesName.item(s - 1), speciesName(s));
        // Position 4 of 5 was the last, so with 6 species the new last, 5, is expected; with only
        // 3 species left the same position no longer exists and 0 is expected.
        EXPECT_EQ(f->cbxSpeciesName.listIndex(), c.expected);
        // The selection loads its species.
        EXPECT_EQ(f->mCurrentSpeciesIndex, c.expected + 1);
    }
}

TEST_F(SelectionCriteriaTest, AddingASpeciesWhileTheLastIsShownShowsTheNewLast) {
    openPage(5);
    Show(5);
    // The picker is refilled on coming back to the page: species 5 was last at position 4, so the
    // new last, position 5, is selected.
    goTo(kCandidateSpecies);
    AddSpecies(1);
    goTo(kSelectionCriteria);
    EXPECT_EQ(f->cbxSpeciesName.listIndex(), 5);
    EXPECT_EQ(f->cbxSpeciesName.text(), speciesName(6));
    EXPECT_EQ(f->mCurrentSpeciesIndex, 6);
}

TEST_F(SelectionCriteriaTest, AnEmptySpeciesListLeavesThePickerEmptyAndShowsNothing) {
    f->cbxSpeciesName.addItem("gone");
    std::vector<int> clicks;
    // Replaces the page's handler with a recorder, so a click raised for an empty list would be
    // noticed even if it loaded nothing.
    f->cbxSpeciesName.onClick = [&] { clicks.push_back(f->cbxSpeciesName.listIndex()); };
    UpdateSpeciesList(*f);
    EXPECT_EQ(f->cbxSpeciesName.listCount(), 0);
    EXPECT_EQ(f->cbxSpeciesName.listIndex(), -1);
    EXPECT_TRUE(clicks.empty());
}

// ---- Showing a species -------------------------------------------------------------------------

TEST_F(SelectionCriteriaTest, WithoutSpeciesThePageShowsItsDefaultsAndStoresNothing) {
    buildProject(0, 2, 2, 2);
    // Leftovers are put in the view and controls first, so the expected defaults show that
    // entering the page resets them.
    f->flxHabitatHetero.setText(1, 1, "3");
    f->txtCCS.setText("0.4");
    f->cbxDataQuality.setListIndex(2);
    f->mProjectChanged = false;
    // Read after the leftovers are in place, so only what entering the page does can alter it.
    const unsigned long before = projectDataGeneration(*f);

    goTo(kSelectionCriteria);

    EXPECT_EQ(f->mCurrentSpeciesIndex, 0);
    EXPECT_EQ(f->flxHabitatHetero.text(1, 1), "");
    EXPECT_EQ(f->cbxDispersalYN.text(), "N/A");
    EXPECT_EQ(f->cbxConnectivity.text(), "N/A");
    EXPECT_EQ(f->cbxDefaultBinsHR.listIndex(), -1);
    EXPECT_EQ(f->txtContinuousHR.text(), "0");
    EXPECT_EQ(f->txtPropOccupied.text(), "0");
    EXPECT_EQ(f->lblPropOccupHint.caption(), "HINT:");
    EXPECT_EQ(f->txtCCS.text(), "1");
    EXPECT_EQ(f->cbxDataQuality.listIndex(), -1);
    EXPECT_FALSE(f->mProjectChanged);
    EXPECT_EQ(projectDataGeneration(*f), before);
}

TEST_F(SelectionCriteriaTest, ShowingASpeciesFillsEveryViewAndControlFromTheStore) {
    // Opening shows species 1, so the rows of species 2 can be altered before they are loaded.
    // With 2 habitat types and 2 activities, the second pair of species 2 is row (2 - 1) * 2 + 2 =
    // 4.
    openPage();
    f->HabitatHeterogeneityDetailedSummary.setText(4, 2, "3");  // species 2, habitat 2
    f->AreaSummary.setText(2, 1, "n");
    f->AreaSummary.setText(2, 3, "42");
    f->AreaSummary.setText(2, 4, "0.75");
    f->VulnerabilitySummary.setText(2, 1, "0.25");
    f->VulnerabilityBySpeciesSummary.setText(4, 6, "4");  // species 2, activity 2, proportion
    f->FunctionalitySummary.setText(2, 3, "0");
    f->SocioEconSummary.setText(2, 5, "2");
    f->DataQualitySummary.setText(2, 1, "5");

    Show(2);

    EXPECT_EQ(f->mCurrentSpeciesIndex, 2);
    EXPECT_EQ(f->flxHabitatHetero.text(2, 1), "3");
    EXPECT_EQ(f->cbxDispersalYN.text(), "N");
    EXPECT_EQ(f->cbxConnectivity.text(), "N");
    EXPECT_EQ(f->txtContinuousHR.text(), "42");
    EXPECT_EQ(f->txtPropOccupied.text(), "0.75");
    EXPECT_EQ(f->txtCCS.text(), "0.25");
    EXPECT_EQ(f->flxLandUsesVulnerability.text(2, 3), "4");
    EXPECT_EQ(f->flxFunctionality.text(3, 1), "0");
    EXPECT_EQ(f->flxSocioEcon.text(5, 1), "2");
    EXPECT_EQ(f->cbxDataQuality.listIndex(), 4);
    EXPECT_NE(f->lblPropOccupHint.caption(), "HINT:") << "the hint is computed for the species";
}

// The first species is the one shown when the page is entered: its own function and socio-economic
// ratings fill the two views, not those of another species or none.
TEST_F(SelectionCriteriaTest, TheFirstSpeciesShowsItsFunctionAndSocioEconomicRatings) {
    // openPage is not used here because the ratings have to be in the tables before the page is
    // entered for the first time.
    buildProject(3, 2, 2, 2);
    rateAllSpecies();
    const std::vector<std::string> functions = {"3", "0", "2", "1", "3", "2"};
    const std::vector<std::string> socioEcon = {"2", "0", "1", "2", "0"};
    ASSERT_EQ(f->g.gNumFunctions, static_cast<int>(functions.size()));
    for (int k = 1; k <= 6; ++k) f->FunctionalitySummary.setText(1, k, functions[k - 1]);
    for (int k = 1; k <= 5; ++k) f->SocioEconSummary.setText(1, k, socioEcon[k - 1]);
    auto expectFirstSpecies = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(f->mCurrentSpeciesIndex, 1);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(f->flxFunctionality.text(k, 1), functions[k - 1]) << k;
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(f->flxSocioEcon.text(k, 1), socioEcon[k - 1]) << k;
    };

    goTo(kSelectionCriteria);
    expectFirstSpecies("entering the page");
    Show(2);
    // Species 2 shows 1 where species 1 holds 3 and 2, so the views did change before the first
    // species is picked again.
    EXPECT_EQ(f->flxFunctionality.text(1, 1), "1");
    EXPECT_EQ(f->flxSocioEcon.text(1, 1), "1");
    Show(1);
    expectFirstSpecies("picking it again");
}

TEST_F(SelectionCriteriaTest, TheAreaPageHintFollowsLevelsRatedOnTheHeterogeneityPage) {
    // The species are left unrated, so the one level typed below makes the sole habitat type in
    // use and no zone counts.
    buildProject(2, 2, 1, 1);
    goTo(kParameterSpecifications);  // areas 10 and 10 taken in when the page is left
    goTo(kSelectionCriteria);
    ASSERT_EQ(f->mCurrentSpeciesIndex, 1);
    ASSERT_TRUE(f->flxHabitatHetero.userBeginEdit(1, 1));
    f->flxHabitatHetero.userSetEditText("3");
    ASSERT_TRUE(f->flxHabitatHetero.userCommitEdit());

    Criterion(2);

    // One habitat type of area 10 out of 20 gives 0.5; no zone, area 0 out of 5, gives 0.
    EXPECT_EQ(
        f->lblPropOccupHint.caption(),
        "Hint: \r\nWith 1 habitat types (Area = 10) out of 2 (Area = 20) used or required the proportion "
        "of the landscape occupied according to habitats is 0.5 or less.\r\n With 0 management zones "
        "(Area = 0) out of 1 (Area = 5) used or required the proportion of the landscape occupied "
        "according to management zone is 0 or less.");
}

TEST_F(SelectionCriteriaTest, ShowingASpeciesStoresNothingItDidNotLoad) {
    struct Case {
        const char* what;
        int homeRangeType;
        const char* homeRange;
        const char* occupied;
        const char* status;
        const char* quality;
    };
    // Values the controls cannot show as they stand or would correct if typed: a label missing
    // from the intervals, empty numbers, a status above 1, a grade that is no item. Writing back
    // what the control shows would lose them.
    const Case cases[] = {
        {"a default-bins home range that matches no interval", 1, "7 - 9 km2", "0.5", "0.5", "2"},
        {"a user-bins home range of another breakpoint set", 2, "0 - 1 km2", "0.5", "0.5", "2"},
        {"an empty occupied share and status", 0, "", "", "", ""},
        {"a status above 1 and an odd grade", 0, "12", "0.5", "5", "2.5"},
        {"a grade outside the scale", 1, "1 - 10 km2", "1", "1", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        openPage();
        f->mHomeRangeType = c.homeRangeType;
        f->g.gUserDefBinLabels = {"0 - 5 km2", "5+ km2"};
        f->g.gNumBins = 2;
        f->cbxUserDefBinsHR.clear();
        for (const std::string& label : f->g.gUserDefBinLabels) f->cbxUserDefBinsHR.addItem(label);
        // Both boxes hold a choice before species 3 is shown, so a stale item stored for that
        // species would change its home range cell.
        f->cbxDefaultBinsHR.setListIndex(1);
        f->cbxUserDefBinsHR.setListIndex(1);
        f->AreaSummary.setText(3, 3, c.homeRange);
        f->AreaSummary.setText(3, 4, c.occupied);
        f->VulnerabilitySummary.setText(3, 1, c.status);
        f->DataQualitySummary.setText(3, 1, c.quality);
        const unsigned long before = projectDataGeneration(*f);

        Show(3);

        EXPECT_EQ(projectDataGeneration(*f), before);
        EXPECT_EQ(f->AreaSummary.text(3, 3), c.homeRange);
        EXPECT_EQ(f->AreaSummary.text(3, 4), c.occupied);
        EXPECT_EQ(f->VulnerabilitySummary.text(3, 1), c.status);
        EXPECT_EQ(f->DataQualitySummary.text(3, 1), c.quality);
    }
}

TEST_F(SelectionCriteriaTest, AnUnmatchedHomeRangeShowsNoIntervalUntilTheUserPicksOne) {
    openPage();
    f->mHomeRangeType = 1;
    f->AreaSummary.setText(2, 3, "3 - 4 km2");
    f->cbxDefaultBinsHR.setListIndex(4);
    Show(2);
    EXPECT_EQ(f->cbxDefaultBinsHR.listIndex(), -1);
    EXPECT_EQ(f->AreaSummary.text(2, 3), "3 - 4 km2");

    f->cbxDefaultBinsHR.userSelect(3);
    EXPECT_EQ(f->AreaSummary.text(2, 3), "25 - 50 km2");
}

TEST_F(SelectionCriteriaTest, TheBinsBoxesStoreNothingWhileNoItemIsChosen) {
    openPage();
    f->mHomeRangeType = 1;
    Show(1);
    f->cbxDefaultBinsHR.userSelect(2);
    ASSERT_EQ(f->AreaSummary.text(1, 3), "10 - 25 km2");
    // With no item chosen there is no label to store, so the interval picked before must survive.
    f->cbxDefaultBinsHR.setListIndex(-1);
    EXPECT_EQ(f->AreaSummary.text(1, 3), "10 - 25 km2");

    // Refilling the user-defined intervals (leaving Parameter Specifications) empties the box.
    f->mHomeRangeType = 2;
    f->g.gUserDefBinLabels = {"0 - 5 km2", "5+ km2"};
    f->g.gNumBins = 2;
    for (const std::string& label : f->g.gUserDefBinLabels) f->cbxUserDefBinsHR.addItem(label);
    f->cbxUserDefBinsHR.userSelect(1);
    ASSERT_EQ(f->AreaSummary.text(1, 3), "5+ km2");
    f->cbxUserDefBinsHR.setListIndex(-1);
    f->cbxUserDefBinsHR.clear();
    EXPECT_EQ(f->AreaSummary.text(1, 3), "5+ km2");
}

// ---- The conservation status -------------------------------------------------------------------

TEST_F(SelectionCriteriaTest, ASpeciesWithoutStatusShowsOneAndKeepsItsEmptyCellUntilTyped) {
    openPage();
    // An empty cell means no status yet. The box then shows the default 1, but the cell stays
    // empty until something is typed or the sub-page is left.
    f->VulnerabilitySummary.setText(2, 1, "");
    Criterion(3);
    Show(2);
    EXPECT_EQ(f->txtCCS.text(), "1");
    EXPECT_EQ(f->VulnerabilitySummary.text(2, 1), "");

    f->txtCCS.userSetText("0.5");
    EXPECT_EQ(f->VulnerabilitySummary.text(2, 1), "0.5");
}

// Leaving the page itself from the Vulnerability sub-page stores the status the box shows, as
// leaving the sub-page does: the default 1 of a species that had none becomes its stored status.
TEST_F(SelectionCriteriaTest, LeavingThePageFromTheVulnerabilitySubPageStoresTheStatusShown) {
    // Three destinations, to show that the storing belongs to leaving the page and not to where
    // the user goes.
    for (int page : {kSummaryTables, kCandidateSpecies, kComplementarity}) {
        SCOPED_TRACE(page);
        restart();
        openPage();
        f->VulnerabilitySummary.setText(2, 1, "");
        // Species 3 is emptied too and never shown, so it tells whether the store is limited to
        // the species on the page.
        f->VulnerabilitySummary.setText(3, 1, "");
        Show(2);
        Criterion(3);
        ASSERT_EQ(f->txtCCS.text(), "1");
        ASSERT_EQ(f->VulnerabilitySummary.text(2, 1), "");

        goTo(page);

        EXPECT_EQ(f->mCurrentMainTab, page);
        EXPECT_EQ(f->VulnerabilitySummary.text(2, 1), "1");
        EXPECT_EQ(f->VulnerabilitySummary.text(3, 1), "") << "only the species shown";
        EXPECT_EQ(f->VulnerabilitySummary.text(1, 1), "0.5");
    }
}

TEST_F(SelectionCriteriaTest, LeavingAnotherSubPageStoresNoStatus) {
    openPage();
    f->VulnerabilitySummary.setText(2, 1, "");
    Show(2);
    // Sub-page 3, the one whose leaving stores the status, is not entered on this path.
    Criterion(2);
    Criterion(4);
    goTo(kSummaryTables);
    EXPECT_EQ(f->VulnerabilitySummary.text(2, 1), "");
}

TEST_F(SelectionCriteriaTest, TheSuppressionFlagKeepsAStatusChangeFromBeingStored) {
    openPage();
    Show(1);
    // While the flag is set, a change of the text is shown but not stored, which lets code fill
    // the box without writing to the project. Resetting it makes the same call store again.
    f->mSuppressCCSChange = true;
    f->txtCCS.setText("0.9");
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 1), "0.5");
    f->mSuppressCCSChange = false;
    f->txtCCS.setText("0.8");
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 1), "0.8");
}

TEST_F(SelectionCriteriaTest, LeavingTheVulnerabilitySubPageStoresTheShownStatus) {
    openPage();
    f->VulnerabilitySummary.setText(2, 1, "");
    Show(2);
    Criterion(3);
    Criterion(4);
    // The default shown for a species without a status is stored on the way out.
    EXPECT_EQ(f->VulnerabilitySummary.text(2, 1), "1");
}

TEST_F(SelectionCriteriaTest, LeavingTheVulnerabilitySubPageWithoutAShownSpeciesWritesNothing) {
    openPage();
    Criterion(3);
    // No species shown, as after a project that could not be read.
    f->cbxSpeciesName.setListIndex(-1);
    // Index 0 means no species. Row 0 of the table is its header, so a status stored for index 0
    // would overwrite the text CCS; both ways out, another sub-page and another page, are tried.
    ASSERT_EQ(f->mCurrentSpeciesIndex, 0);
    const unsigned long before = projectDataGeneration(*f);

    Criterion(1);
    EXPECT_EQ(f->VulnerabilitySummary.text(0, 1), "CCS");
    EXPECT_EQ(projectDataGeneration(*f), before);

    Criterion(3);
    goTo(kSummaryTables);
    EXPECT_EQ(f->VulnerabilitySummary.text(0, 1), "CCS");
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(f->VulnerabilitySummary.text(s, 1), "0.5");
}

TEST_F(SelectionCriteriaTest, StatusBoxRangeChecksWhatIsTyped) {
    openPage();
    Show(1);
    // Typed values are held to 0 through 1: 3 becomes 1, and an empty box becomes 0. The corrected
    // text is what gets stored.
    f->txtCCS.userSetText("3");
    EXPECT_EQ(f->txtCCS.text(), "1");
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 1), "1");
    f->txtCCS.userSetText("");
    EXPECT_EQ(f->txtCCS.text(), "0");
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 1), "0");
}

// ---- The area controls -------------------------------------------------------------------------

TEST_F(SelectionCriteriaTest, YesNoBoxesStoreTheirItemOrTheEmptyText) {
    openPage();
    Show(2);
    // Position 1 is Y and 2 is N; position 0 is stored as the empty text. Connectivity has column
    // 2 and dispersal column 1.
    f->cbxConnectivity.userSelect(1);
    EXPECT_EQ(f->AreaSummary.text(2, 2), "Y");
    f->cbxConnectivity.userSelect(0);
    EXPECT_EQ(f->AreaSummary.text(2, 2), "");
    f->cbxDispersalYN.userSelect(2);
    EXPECT_EQ(f->AreaSummary.text(2, 1), "N");
    EXPECT_EQ(f->AreaSummary.text(1, 1), "Y") << "other species keep theirs";
}

TEST_F(SelectionCriteriaTest, AContinuousHomeRangeIsStoredOnlyAboveZero) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;
    };
    // Zero is shown but stored as an empty cell, and the upper limit is 10000000. The cases act on
    // one species in turn, so 12.5 followed by 0 also shows that a stored range is cleared.
    const Case cases[] = {
        {"12.5", "12.5", "12.5"},
        {"0", "0", ""},
        {"20000000", "10000000", "10000000"},
        {"", "0", ""},
    };
    openPage();
    Show(1);
    for (const Case& c : cases) {
        f->txtContinuousHR.userSetText(c.typed);
        EXPECT_EQ(f->txtContinuousHR.text(), c.shown) << c.typed;
        EXPECT_EQ(f->AreaSummary.text(1, 3), c.stored) << c.typed;
    }
}

TEST_F(SelectionCriteriaTest, ALeadingMinusInTheHomeRangeIsAnInvalidValue) {
    openPage();
    Show(1);
    // Must be registered before the typing, as the message comes up during it. A lone minus can
    // get into the box because its key filter lets the sign through.
    dialogs().expectMessage("Invalid value",
                            "Number of continuous home range is invalid. Resetting value to 0.");
    f->txtContinuousHR.userSetText("-");
    EXPECT_EQ(f->txtContinuousHR.text(), "0");
    EXPECT_EQ(f->AreaSummary.text(1, 3), "");
}

TEST_F(SelectionCriteriaTest, TheOccupiedShareIsStoredAsShown) {
    openPage();
    Show(3);
    f->txtPropOccupied.userSetText("0.35");
    EXPECT_EQ(f->AreaSummary.text(3, 4), "0.35");
    f->txtPropOccupied.userSetText("2");
    EXPECT_EQ(f->AreaSummary.text(3, 4), "1");
}

TEST_F(SelectionCriteriaTest, OnTheAreaSubPageOnlyTheHomeRangeControlOfTheTypeIsShown) {
    const struct {
        int type;
        bool continuous, defaultBins, userBins;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
    openPage();
    for (const auto& c : cases) {
        // The controls are chosen on entering sub-page 2, so each round first leaves it, changes
        // the type and comes back.
        Criterion(1);
        f->mHomeRangeType = c.type;
        Criterion(2);
        EXPECT_EQ(f->lblContinuousHR.visible(), c.continuous) << c.type;
        EXPECT_EQ(f->txtContinuousHR.visible(), c.continuous) << c.type;
        EXPECT_EQ(f->lblDefaultBinsHR.visible(), c.defaultBins) << c.type;
        EXPECT_EQ(f->cbxDefaultBinsHR.visible(), c.defaultBins) << c.type;
        EXPECT_EQ(f->lblUserDefBinsHR.visible(), c.userBins) << c.type;
        EXPECT_EQ(f->cbxUserDefBinsHR.visible(), c.userBins) << c.type;
    }
    Criterion(3);
    EXPECT_TRUE(f->txtCCS.visible());
    EXPECT_TRUE(f->lblCCS.visible());
    Criterion(4);
    EXPECT_FALSE(f->txtCCS.visible());
}

// ---- Data quality ------------------------------------------------------------------------------

TEST_F(SelectionCriteriaTest, EachCriterionShowsAndStoresItsOwnGrade) {
    openPage();
    Show(2);
    Criterion(2);
    EXPECT_EQ(f->cbxDataQuality.listIndex(), -1);
    f->cbxDataQuality.userSelect(3);  // "4 - Bad or incomplete data from site/similar site"
    // The column is the number of the criterion and the grade is the position plus one, so
    // position 3 on criterion 2 is grade 4 in column 2.
    EXPECT_EQ(f->DataQualitySummary.text(2, 2), "4");
    EXPECT_EQ(f->DataQualitySummary.text(1, 2), "");
    EXPECT_EQ(f->DataQualitySummary.text(3, 2), "");

    f->DataQualitySummary.setText(2, 3, "6");
    Criterion(3);
    EXPECT_EQ(f->cbxDataQuality.listIndex(), 5);
    Criterion(4);
    // The 6 shown for criterion 3 must not carry over: an empty cell clears the box, and clearing
    // it stores nothing.
    EXPECT_EQ(f->cbxDataQuality.listIndex(), -1);
    EXPECT_EQ(f->DataQualitySummary.text(2, 4), "") << "no choice stores nothing";
    Criterion(2);
    EXPECT_EQ(f->cbxDataQuality.listIndex(), 3);
}

TEST_F(SelectionCriteriaTest, AStoredGradeThatIsNoWholeNumberFromOneToSixShowsNoChoice) {
    struct Case {
        const char* stored;
        int position;
    };
    // An accepted grade gives its value minus one. Spaces around it and a zero fraction are
    // accepted, while 99999999999 does not fit a 32-bit integer and must give -1 and no wrapped
    // value.
    const Case cases[] = {
        {"1", 0},  {"6", 5},   {" 3 ", 2},  {"4.0", 3},  {"", -1},    {"0", -1},
        {"7", -1}, {"-2", -1}, {"2.5", -1}, {"abc", -1}, {"1e9", -1}, {"99999999999", -1},
    };
    openPage();
    Show(1);
    for (const Case& c : cases) {
        EXPECT_EQ(dataQualityPosition(c.stored), c.position) << '"' << c.stored << '"';
        // On the page: entering the criterion and showing the species.
        Criterion(2);
        // Written while criterion 2 is on screen, so returning to criterion 1 has to load it.
        // Picking another species and coming back then tests the second way of loading.
        f->DataQualitySummary.setText(1, 1, c.stored);
        Criterion(1);
        EXPECT_EQ(f->cbxDataQuality.listIndex(), c.position) << '"' << c.stored << '"';
        Show(2);
        Show(1);
        EXPECT_EQ(f->cbxDataQuality.listIndex(), c.position) << '"' << c.stored << '"';
        EXPECT_EQ(f->DataQualitySummary.text(1, 1), c.stored);
    }
}

// ---- Keys and focus ----------------------------------------------------------------------------

TEST_F(SelectionCriteriaTest, TheNumberBoxesFilterKeysAndSelectAllOnFocus) {
    struct Case {
        plat::TextBox frmQuarnel::*box;
        bool minusAllowed;
    };
    const Case cases[] = {
        {&frmQuarnel::txtCCS, false},
        {&frmQuarnel::txtPropOccupied, false},
        {&frmQuarnel::txtContinuousHR, true},
    };
    openPage();
    Show(1);
    for (const Case& c : cases) {
        plat::TextBox& box = (*f).*c.box;
        const int beeps = sys.beepCount();
        EXPECT_EQ(box.userFilterKey('5'), '5');
        EXPECT_EQ(box.userFilterKey(kKeyBackspace), kKeyBackspace);
        EXPECT_EQ(box.userFilterKey('a'), 0);
        EXPECT_EQ(box.userFilterKey('-'), c.minusAllowed ? '-' : 0);
        // The letter is refused with a beep in all three boxes and the minus in two, hence 2 beeps
        // there and 1 for the home range box; accepted keys are silent.
        EXPECT_EQ(sys.beepCount(), beeps + (c.minusAllowed ? 1 : 2)) << box.name();

        // The selection is emptied first, so the full selection afterwards is the work of the
        // focus.
        box.setSelStart(0);
        box.setSelLength(0);
        box.userFocus();
        EXPECT_EQ(box.selStart(), 0);
        EXPECT_EQ(box.selLength(), static_cast<int>(box.text().size())) << box.name();
    }
}

}  // namespace
}  // namespace quarnel
