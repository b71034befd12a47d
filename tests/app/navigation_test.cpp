/*
 * Moves a headless main window from page to page and checks what a page change does on its way.
 * The gate of the page being left comes first and may refuse the change; after it come the leave
 * action of the old page and the calculations of the page entered. Tests set up data through the
 * fixture, script expected dialogs before the step that raises them, and then read the window's
 * controls and project globals. To learn which calculations ran, they overwrite cells with
 * sentinels and look whether these survive. The later tests cover when edits made after a scoring
 * run cause another one before the selection page.
 */
#include "app/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pages_fixture.h"

namespace quarnel {
namespace {

using testing::PagesTest;

// observe() takes this colour as proof that a cell was not repainted, so a calculation that
// painted it itself would go unnoticed.
constexpr plat::Bgr kSentinelColor = 0x123456;
// Not a number, so no computed score can be mistaken for it.
const char* const kSentinelScore = "not recalculated";

// The two questions differ in wording, which lets a test tell which gate asked.
const char* const kBlankSpeciesQuestion =
    "Select 'Yes' to delete those rows with blank species common names or 'No' to enter a value into "
    "each row with missing names before proceeding.";
const char* const kBlankHabitatQuestion =
    "Select 'Yes' to delete those rows with blank habitat names or 'No' to enter a value into each row "
    "with missing names before proceeding.";

// Adds to the shared pages fixture a rated project, a check of the page state and the sentinel
// pair plantSentinels() and observe().
class NavigationTest : public PagesTest {
protected:
    // Three species and two entries in the other lists, with all species rated so that scoring
    // passes its completeness check. Tests that need the check to fail rate just part of the
    // species instead.
    void ratedProject() {
        buildProject(3, 2, 2, 2);
        rateAllSpecies();
    }

    // Turns frame positions into page numbers: frames count from 0, pages from 1, so
    // fraTabContents[3] being visible yields 4. All visible frames are collected, not just the
    // first, so that two pages shown at once are noticed.
    std::vector<int> visiblePages() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < f->fraTabContents.size(); ++i) {
            if (f->fraTabContents[i].visible()) shown.push_back(static_cast<int>(i) + 1);
        }
        return shown;
    }

    // The page field, the tab strip and the frames are separate state that must agree. Comparing
    // with a one-element list fails both when no frame is visible and when an old frame stayed
    // visible beside the new one.
    void expectOnPage(int page) {
        EXPECT_EQ(f->mCurrentMainTab, page);
        EXPECT_EQ(f->tabQuarnel.selectedIndex(), page);
        EXPECT_EQ(visiblePages(), std::vector<int>{page});
    }

    // Marks what each calculation rewrites with values it never writes itself: the colour of a
    // totals-band cell of the use matrix and of the threat table, a score cell, and the charts'
    // refresh counts. None of them is project data.
    void plantSentinels() {
        plat::Grid& use = f->HabitatHeterogeneitySummary;
        // The colour goes to the selected cell, so the selection has to move first; planting
        // therefore also changes the current cell of both tables.
        use.select(use.rows() - 1, 1);
        use.setCellBackColor(kSentinelColor);
        plat::Grid& threats = f->VulnerabilitySummary;
        threats.select(threats.rows() - 1, 3);
        threats.setCellBackColor(kSentinelColor);
        // Before the first scoring the table has no row 1 to mark. observe() tests the row count
        // as well and then reports the scores as not run.
        if (f->OriginalScores.rows() > 1) f->OriginalScores.setText(1, 1, kSentinelScore);
        // A refresh count cannot be overwritten with a sentinel, so its present value is kept for
        // comparison.
        refreshes_ = f->chtSummary[0].refreshCount();
    }

    // observe() fills this by position, so the order of the fields must match the order of its
    // return list.
    struct Ran {
        bool totals, threats, scores, charts;
    };
    // Call it after plantSentinels(). It reads the last row as it is now, so the two tables must
    // keep their row counts in between; otherwise it looks at another cell than the one marked. It
    // changes nothing and can be called repeatedly.
    Ran observe() const {
        const plat::Grid& use = f->HabitatHeterogeneitySummary;
        const plat::Grid& threats = f->VulnerabilitySummary;
        return {use.cellBackColorAt(use.rows() - 1, 1) != kSentinelColor,
                threats.cellBackColorAt(threats.rows() - 1, 3) != kSentinelColor,
                f->OriginalScores.rows() > 1 && f->OriginalScores.text(1, 1) != kSentinelScore,
                f->chtSummary[0].refreshCount() != refreshes_};
    }

    // Refresh count of the first summary chart when the sentinels were planted; any other value
    // later means that the charts were redrawn.
    unsigned long refreshes_ = 0;
};

// ---- Gates -------------------------------------------------------------------------------------

TEST_F(NavigationTest, ClickingTheShownPageDoesNothingNotEvenItsGate) {
    AddSpecies(2);
    // The blank name would make the gate ask if it ran. No answer is scripted, and the picker
    // staying empty shows that the leave action was skipped too.
    f->flxCandidateSpecies.setText(2, 1, "");
    f->tabQuarnel.userSelect(kCandidateSpecies);
    expectOnPage(kCandidateSpecies);
    EXPECT_EQ(f->cbxSpeciesName.listCount(), 0);
}

TEST_F(NavigationTest, ARefusedGateKeepsTheOldPageWithItsTabAndFrame) {
    struct Case {
        const char* what;
        int page;
        const char* question;
    };
    const Case cases[] = {
        {"Candidate Species with a blank common name", kCandidateSpecies, kBlankSpeciesQuestion},
        {"Parameter Specifications with a blank habitat name", kParameterSpecifications,
         kBlankHabitatQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new window, so a refused change in the first cannot affect the
        // second.
        restart();
        buildProject(2, 2, 1, 1);
        goTo(c.page);
        // Both lists get a blank name in both cases, so the question shows that the gate checks
        // the list of the page being left and not the other one. Two spaces in the habitat name
        // count as blank.
        f->flxCandidateSpecies.setText(2, 1, "");
        f->flxHabitatTypes.setText(1, 1, "  ");
        const int speciesBefore = f->g.gNumSpecies;
        const int habitatsBefore = f->g.gNumHabitatTypes;
        dialogs().expectQuestion("Invalid value", c.question, /*yes=*/false);

        goTo(kSummaryTables);

        expectOnPage(c.page);
        EXPECT_EQ(f->g.gNumSpecies, speciesBefore);
        EXPECT_EQ(f->g.gNumHabitatTypes, habitatsBefore);
        // Nothing of the page change ran: no totals band was built.
        EXPECT_EQ(f->HabitatHeterogeneitySummary.rows(), speciesBefore + 1);
    }
}

TEST_F(NavigationTest, AnsweringYesDeletesTheBlankRowsAndChangesThePage) {
    AddSpecies(3);
    f->flxCandidateSpecies.setText(2, 1, "");
    // Row 2 of three is removed, so the third species moves up and becomes item 1 of the picker,
    // whose items count from 0.
    dialogs().expectQuestion("Invalid value", kBlankSpeciesQuestion, /*yes=*/true);
    goTo(kSelectionCriteria);
    expectOnPage(kSelectionCriteria);
    EXPECT_EQ(f->g.gNumSpecies, 2);
    ASSERT_EQ(f->cbxSpeciesName.listCount(), 2);
    EXPECT_EQ(f->cbxSpeciesName.item(1), speciesName(3));
}

TEST_F(NavigationTest, ARefusedSubPageGateChecksTheOldOptionAgain) {
    buildProject(1, 2, 1, 1);
    goTo(kParameterSpecifications);
    f->flxHabitatTypes.setText(2, 1, "");
    dialogs().expectQuestion("Invalid value", kBlankHabitatQuestion, /*yes=*/false);
    // The click itself already sets option 2 before the gate can refuse. The refusal has to set
    // option 0 again, or the option buttons would disagree with the visible frame and with
    // mCurrentLandCharOption.
    f->optLandChar[2].userClick();
    EXPECT_EQ(f->mCurrentLandCharOption, 0);
    EXPECT_TRUE(f->optLandChar[0].value());
    EXPECT_FALSE(f->optLandChar[2].value());
    EXPECT_TRUE(f->fraLandCharInfo[0].visible());
    EXPECT_FALSE(f->fraLandCharInfo[2].visible());
}

// ---- Every page change -------------------------------------------------------------------------

TEST_F(NavigationTest, EveryPageChangeShowsExactlyTheNewPageAndRewritesTheStatusHeader) {
    ratedProject();
    // Covers single steps forward, jumps across the whole strip in both directions and steps back.
    // The window starts on page 1, so every entry is a real change.
    for (int page : {2, 3, 4, 5, 6, 7, 1, 7, 4, 3}) {
        // The header is spoiled before every change, so finding "CCS" afterwards proves that this
        // change wrote it and not an earlier one.
        f->VulnerabilitySummary.setText(0, 1, "x");
        goTo(page);
        expectOnPage(page);
        EXPECT_EQ(f->VulnerabilitySummary.text(0, 1), "CCS") << "page " << page;
    }
}

// ---- Leave actions -----------------------------------------------------------------------------

TEST_F(NavigationTest, LeavingCandidateSpeciesRefillsThePicker) {
    AddSpecies(2);
    goTo(kSummaryTables);
    ASSERT_EQ(f->cbxSpeciesName.listCount(), 2);
    EXPECT_EQ(f->cbxSpeciesName.item(0), speciesName(1));
    // The refill also picks the first species rather than leaving the list without a choice.
    EXPECT_EQ(f->cbxSpeciesName.listIndex(), 0);
}

TEST_F(NavigationTest, LeavingParameterSpecificationsTotalsTheAreas) {
    struct Case {
        const char* areas[3];
        double total;
        bool given;
    };
    // With three habitat types, 10 + 20 + 30 gives 60 and the areas count as given. In the other
    // two cases the total is 3, and a total of 3 is what the code reads as "no areas".
    const Case cases[] = {
        {{"10", "20", "30"}, 60, true},
        {{"10", "", "30"}, 3, false},  // a blank area gives the count
        {{"1", "1", "1"}, 3, false},   // a total equal to the count reads as no areas
    };
    for (const Case& c : cases) {
        restart();
        buildProject(1, 3, 2, 0);
        for (int h = 1; h <= 3; ++h) f->flxHabitatTypes.setText(h, 2, c.areas[h - 1]);
        goTo(kParameterSpecifications);
        goTo(kCandidateSpecies);
        EXPECT_EQ(f->g.gHabitatAreaTotal, c.total) << c.areas[1];
        EXPECT_EQ(f->g.gHabitatAreasGiven, c.given) << c.areas[1];
        // The list keeps one entry per habitat type even when an area is blank.
        EXPECT_EQ(f->g.gHabitatAreas.size(), 3u);
        // The units have their own total and flag. They stay at 10 and true in all cases, so a
        // blank habitat area must not disturb them.
        EXPECT_EQ(f->g.gJurisUnitAreaTotal, 10);
        EXPECT_TRUE(f->g.gJurisUnitAreasGiven);
    }
}

TEST_F(NavigationTest, AnUnreadableAreaCountsAsNoAreasInsteadOfFailingThePageChange) {
    // Neither a word nor a lone space can be read as a number. Both make the total fall back to
    // the count of habitat types, 3, while the units' areas still count as given.
    for (const char* area : {"Area", " "}) {
        restart();
        buildProject(1, 3, 1, 0);
        f->flxHabitatTypes.setText(2, 2, area);
        goTo(kParameterSpecifications);
        goTo(kCandidateSpecies);
        expectOnPage(kCandidateSpecies);
        EXPECT_EQ(f->g.gHabitatAreaTotal, 3) << '"' << area << '"';
        EXPECT_FALSE(f->g.gHabitatAreasGiven) << '"' << area << '"';
        EXPECT_TRUE(f->g.gJurisUnitAreasGiven);
    }
}

TEST_F(NavigationTest, WithoutUnitsTheAreasCountAsNotGivenAndTheTotalStays) {
    // The project is empty here. The values are preset to the opposite of what an untouched state
    // would show: the flags must be cleared by the leave action, while 42 must survive because no
    // total is computed.
    f->g.gHabitatAreaTotal = 42;
    f->g.gHabitatAreasGiven = true;
    f->g.gJurisUnitAreasGiven = true;
    goTo(kParameterSpecifications);
    goTo(kCandidateSpecies);
    EXPECT_FALSE(f->g.gHabitatAreasGiven);
    EXPECT_FALSE(f->g.gJurisUnitAreasGiven);
    EXPECT_EQ(f->g.gHabitatAreaTotal, 42);
}

TEST_F(NavigationTest, LeavingParameterSpecificationsWithUserBinsBuildsTheIntervals) {
    goTo(kParameterSpecifications);
    // Sets the state directly instead of through the option button. The grid has a heading row and
    // two breakpoints, and gNumBins has to agree with it.
    f->mHomeRangeType = 2;
    f->flxBins.setRows(3);
    f->flxBins.setText(1, 1, "0");
    f->flxBins.setText(2, 1, "10");
    f->g.gNumBins = 2;
    // Must vanish: the list is rebuilt, not appended to.
    f->cbxUserDefBinsHR.addItem("stale");
    goTo(kCandidateSpecies);
    // Each breakpoint opens an interval that ends at the next one, and the last stays open. So 0
    // and 10 give two labels, not one.
    const std::vector<std::string> expected = {"0 - 10 km2", "10+ km2"};
    EXPECT_EQ(f->g.gUserDefBinLabels, expected);
    ASSERT_EQ(f->cbxUserDefBinsHR.listCount(), 2);
    EXPECT_EQ(f->cbxUserDefBinsHR.item(0), expected[0]);
    EXPECT_EQ(f->cbxUserDefBinsHR.item(1), expected[1]);
    EXPECT_EQ(f->mBreakpoints, (std::vector<std::string>{"0", "10"}));
}

// One breakpoint opens one interval, "5+ km2"; leaving the page builds it like any larger set.
TEST_F(NavigationTest, LeavingParameterSpecificationsWithOneBreakpointBuildsItsInterval) {
    AddSpecies(1);
    goTo(kParameterSpecifications);
    // Option 3 and home range type 2 are clicked as a user would do it, so the real handlers
    // prepare the breakpoint list before a row is added.
    f->optLandChar[3].userClick();
    f->optHomeRangeType[2].userClick();
    Add(f->txtTotalBins, f->cmdUpdateBins, 1);
    ASSERT_TRUE(f->flxBins.userBeginEdit(1, 1));
    f->flxBins.userSetEditText("5");
    ASSERT_TRUE(f->flxBins.userCommitEdit());
    ASSERT_EQ(f->g.gNumBins, 1);

    goTo(kSelectionCriteria);

    EXPECT_EQ(f->mBreakpoints, std::vector<std::string>{"5"});
    EXPECT_EQ(f->g.gUserDefBinLabels, std::vector<std::string>{"5+ km2"});
    ASSERT_EQ(f->cbxUserDefBinsHR.listCount(), 1);
    EXPECT_EQ(f->cbxUserDefBinsHR.item(0), "5+ km2");
    // Picking the interval on the criteria page must carry its label into column 3 of the species'
    // row in AreaSummary, which shows that the rebuilt list is usable and not just filled.
    f->tabCriteria.userSelect(2);
    ASSERT_TRUE(f->cbxUserDefBinsHR.visible());
    f->cbxUserDefBinsHR.userSelect(0);
    EXPECT_EQ(f->AreaSummary.text(1, 3), "5+ km2");
}

TEST_F(NavigationTest, IntervalsStayWithoutBreakpointsOrWithAnotherHomeRangeType) {
    struct Case {
        int type;
        int breakpoints;
    };
    // The first case has the right home range type but no breakpoints; the other two have
    // breakpoints but another type. Both conditions are needed before the intervals are rebuilt.
    for (const Case& c : {Case{2, 0}, Case{0, 2}, Case{1, 2}}) {
        restart();
        goTo(kParameterSpecifications);
        f->mHomeRangeType = c.type;
        f->flxBins.setRows(1 + c.breakpoints);
        for (int r = 1; r <= c.breakpoints; ++r) f->flxBins.setText(r, 1, std::to_string(r));
        // No build produces this label, so finding it proves that neither the globals nor the list
        // was touched.
        f->g.gUserDefBinLabels = {"kept"};
        f->cbxUserDefBinsHR.addItem("kept");
        goTo(kCandidateSpecies);
        EXPECT_EQ(f->g.gUserDefBinLabels, std::vector<std::string>{"kept"}) << c.type;
        EXPECT_EQ(f->cbxUserDefBinsHR.listCount(), 1) << c.type;
    }
}

TEST_F(NavigationTest, LeavingAggregateScoresPutsBothSortedTablesBackInSpeciesOrder) {
    ratedProject();
    goTo(kAggregateScores);
    ASSERT_TRUE(f->g.gScoresCalculated);
    for (plat::Grid* table : {&f->SortedNormalizedScores, &f->SortedOriginalScores}) {
        // Sorting works on the column of the selected cell, here the common names in column 0.
        table->select(0, 0);
        table->sort(plat::SortMode::GenericDescending);
    }
    // Confirms that the order was really reversed. Without it the loop below would also pass if
    // the sort had done nothing.
    ASSERT_EQ(f->SortedOriginalScores.text(1, 0), speciesName(3));
    goTo(kSummaryGraphs);
    for (int s = 1; s <= 3; ++s) {
        // Column 8 of the normalized table and column 6 of the original one hold the species
        // number, which should run 1, 2, 3 again with the names beside it.
        EXPECT_EQ(f->SortedNormalizedScores.text(s, 8), std::to_string(s));
        EXPECT_EQ(f->SortedNormalizedScores.text(s, 0), speciesName(s));
        EXPECT_EQ(f->SortedOriginalScores.text(s, 6), std::to_string(s));
        EXPECT_EQ(f->SortedOriginalScores.text(s, 0), speciesName(s));
    }
}

// ---- Enter actions: which calculations each page change runs ----------------------------------

TEST_F(NavigationTest, EachPageChangeRunsTheCalculationsOfThePageEntered) {
    struct Case {
        int from, to;
        bool totals, scores, charts;
    };
    // Page 4 runs the totals, 5 the charts and 6 the scores; 5 and 6 run the totals as well unless
    // the change comes from 4, where they were just built. Page 7 computes totals and scores when
    // entered from 1 to 3, but nothing from 4 to 6 as long as the scored data are unchanged. Going
    // to 1, 2 or 3 runs nothing.
    const Case cases[] = {
        {3, 4, true, false, false},  {5, 4, true, false, false},  {6, 4, true, false, false},
        {4, 5, false, false, true},  {3, 5, true, false, true},   {6, 5, true, false, true},
        {4, 6, false, true, false},  {5, 6, true, true, false},   {7, 6, true, true, false},
        {1, 7, true, true, false},   {2, 7, true, true, false},   {3, 7, true, true, false},
        {4, 7, false, false, false}, {5, 7, false, false, false}, {6, 7, false, false, false},
        {4, 1, false, false, false}, {4, 2, false, false, false}, {4, 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.to));
        restart();
        ratedProject();
        // A completed scoring run first, so every table that a calculation writes exists.
        goTo(kAggregateScores);
        ASSERT_TRUE(f->g.gScoresCalculated);
        goTo(c.from);
        // Planted after reaching the starting page, so that the calculations run on the way there
        // are not counted.
        plantSentinels();

        goTo(c.to);

        const Ran ran = observe();
        EXPECT_EQ(ran.totals, c.totals);
        // The threat table has no column of its own in the cases because it is recalculated
        // together with the totals.
        EXPECT_EQ(ran.threats, c.totals);
        EXPECT_EQ(ran.scores, c.scores);
        EXPECT_EQ(ran.charts, c.charts);
    }
}

TEST_F(NavigationTest, EnteringComplementarityDisablesExportAndEnablesSelectionAfterScoring) {
    ratedProject();
    goTo(kComplementarity);
    EXPECT_TRUE(f->g.gScoresCalculated);
    EXPECT_TRUE(f->cmdComplement.enabled());
    EXPECT_FALSE(f->cmdExportResults.enabled());

    // Enabled by hand so that the second entry has something to disable. No data changed in
    // between, so that entry scores nothing; the button is disabled by entering the page, not by
    // scoring.
    f->cmdExportResults.setEnabled(true);
    goTo(kAggregateScores);
    goTo(kComplementarity);
    EXPECT_FALSE(f->cmdExportResults.enabled());
}

TEST_F(NavigationTest, SelectionStaysDisabledWhenTheLastScoringFoundValuesMissing) {
    buildProject(2, 1, 1, 1);
    // Species 2 stays unrated, so the completeness check ends the scoring with a message.
    rateSpecies(1);
    dialogs().expectMessage("Invalid value");
    goTo(kComplementarity);
    EXPECT_FALSE(f->g.gScoresCalculated);
    EXPECT_FALSE(f->cmdComplement.enabled());
    EXPECT_FALSE(f->cmdExportResults.enabled());
}

TEST_F(NavigationTest, EnteringSelectionCriteriaShowsThePickedSpecies) {
    ratedProject();
    goTo(kSelectionCriteria);
    // Item 1 of the picker is species 2, since items count from 0 and mCurrentSpeciesIndex from 1.
    f->cbxSpeciesName.userSelect(1);
    // Written straight into the table behind the page's back; the box can show 0.125 only if
    // entering the page reads the row again.
    f->AreaSummary.setText(2, 4, "0.125");
    goTo(kSummaryTables);
    goTo(kSelectionCriteria);
    EXPECT_EQ(f->mCurrentSpeciesIndex, 2);
    EXPECT_EQ(f->txtPropOccupied.text(), "0.125");
}

// ---- Scores after later edits ------------------------------------------------------------------

TEST_F(NavigationTest, ASpeciesAddedAfterScoringIsScoredBeforeTheSelectionPage) {
    ratedProject();
    goTo(kComplementarity);
    ASSERT_TRUE(f->cmdComplement.enabled());

    goTo(kCandidateSpecies);
    AddSpecies(1);
    rateSpecies(4);
    // The detour matters: from Summary Tables to page 7 nothing is scored while the data are
    // unchanged, so it is the added species that must trigger the run.
    goTo(kSummaryTables);
    goTo(kComplementarity);

    EXPECT_TRUE(f->g.gScoresCalculated);
    EXPECT_TRUE(f->cmdComplement.enabled());
    // One heading row and four species.
    ASSERT_EQ(f->NormalizedScores.rows(), 5);
    EXPECT_EQ(f->NormalizedScores.text(4, 0), speciesName(4));
    EXPECT_FALSE(f->NormalizedScores.text(4, 1).empty()) << "the new species has a rank";
    EXPECT_EQ(f->g.gSpeciesRankOrder.size(), 4u);
}

TEST_F(NavigationTest, AnUnratedSpeciesAddedAfterScoringDisablesTheSelection) {
    ratedProject();
    goTo(kAggregateScores);
    ASSERT_TRUE(f->g.gScoresCalculated);

    goTo(kCandidateSpecies);
    AddSpecies(1);
    // The same path as with a rated species, but now the new run fails. The earlier success must
    // not keep the selection enabled.
    goTo(kSummaryTables);
    dialogs().expectMessage("Invalid value");
    goTo(kComplementarity);

    EXPECT_FALSE(f->g.gScoresCalculated);
    EXPECT_FALSE(f->cmdComplement.enabled());
}

TEST_F(NavigationTest, ASummaryTableEditAfterScoringIsScoredBeforeTheSelectionPage) {
    ratedProject();
    goTo(kAggregateScores);
    goTo(kSummaryTables);
    f->chkAllowSummaryEdit.userClick();
    f->tabCriteriaSummary.userSelect(3);
    ASSERT_TRUE(f->AreaSummary.userBeginEdit(1, 4));
    f->AreaSummary.userSetEditText("0.9");
    ASSERT_TRUE(f->AreaSummary.userCommitEdit());
    plantSentinels();

    goTo(kComplementarity);

    EXPECT_TRUE(observe().scores);
    // Leaving Summary Tables runs no totals for unchanged data, so this shows that the rescoring
    // brings them along.
    EXPECT_TRUE(observe().totals);
    EXPECT_TRUE(f->cmdComplement.enabled());
}

// Two kinds of edit after a scoring run, an area retyped on Parameter Specifications (an entry
// list) and a level of use edited on Summary Tables (the store), each change tables of their own;
// together they are a change, and the way from Summary Tables to Complementarity scores again.
TEST_F(NavigationTest, AnAreaRetypedAndALevelEditedAfterScoringAreScoredBeforeTheSelection) {
    ratedProject();
    goTo(kAggregateScores);
    ASSERT_TRUE(f->g.gScoresCalculated);
    // Heterogeneity: twice the habitat levels plus the zone levels, 2 each.
    ASSERT_EQ(f->OriginalScores.text(1, 1), "12");

    goTo(kParameterSpecifications);
    ASSERT_TRUE(f->flxHabitatTypes.userBeginEdit(1, 2));
    f->flxHabitatTypes.userSetEditText("30");
    ASSERT_TRUE(f->flxHabitatTypes.userCommitEdit());
    goTo(kSummaryTables);
    f->chkAllowSummaryEdit.userClick();
    ASSERT_TRUE(f->HabitatHeterogeneitySummary.userBeginEdit(1, 1));
    f->HabitatHeterogeneitySummary.userSetEditText("3");
    ASSERT_TRUE(f->HabitatHeterogeneitySummary.userCommitEdit());
    plantSentinels();

    goTo(kComplementarity);

    EXPECT_TRUE(observe().scores);
    // Before the edits 2 x (2 + 2) + (2 + 2) = 12. With one habitat level raised to 3 it is 2 x (3
    // + 2) + 4 = 14. Species 2 was not edited and keeps 12, so the retyped area does not enter
    // this score.
    EXPECT_EQ(f->OriginalScores.text(1, 1), "14");
    EXPECT_EQ(f->OriginalScores.text(2, 1), "12");
    EXPECT_TRUE(f->cmdComplement.enabled());
}

// The same two kinds of change, one cell of each: a record that weighed the entry lists against
// the summary tables would see them cancel out.
TEST_F(NavigationTest, TheScoredDataRecordNoticesAnEntryListAndASummaryTableChangedTogether) {
    ratedProject();
    goTo(kAggregateScores);
    ASSERT_FALSE(scoredDataChanged(*f));
    // Both cells are set directly and no page changes in between, so no calculation can run and
    // the comparison sees exactly these two differences.
    f->flxHabitatTypes.setText(1, 2, "30");
    f->HabitatHeterogeneityDetailedSummary.setText(1, 2, "3");
    EXPECT_TRUE(scoredDataChanged(*f));
}

TEST_F(NavigationTest, ThreatEditsScoredOnlyWithStaleThreatScoresAreScoredAgainBeforeSelection) {
    ratedProject();
    goTo(kComplementarity);
    goTo(kSummaryTables);
    f->chkAllowSummaryEdit.userClick();
    f->tabCriteriaSummary.userSelect(6);
    // Activity 1, species 1: severity 0.
    ASSERT_TRUE(f->VulnerabilityByThreatSummary.userBeginEdit(1, 2));
    f->VulnerabilityByThreatSummary.userSetEditText("0");
    ASSERT_TRUE(f->VulnerabilityByThreatSummary.userCommitEdit());
    // From Summary Tables the scores are computed from the threat scores as they stood.
    goTo(kAggregateScores);
    // Aggregate Scores entered from Summary Tables does not recalculate the threat table, so its
    // cell still shows the score from before the edit. The scores just computed rest on that old
    // value.
    ASSERT_NE(f->VulnerabilitySummary.text(1, 3), "0");
    plantSentinels();

    // From page 6 the selection page normally calculates nothing. Here it has to run the threats
    // before the scores, or the ranking would keep the outdated value.
    goTo(kComplementarity);

    EXPECT_TRUE(observe().threats);
    EXPECT_TRUE(observe().scores);
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 3), "0");
}

// A scoring attempt fails its completeness check; the data are completed on Summary Tables; the
// way to Complementarity then leads through another page, or none.
TEST_F(NavigationTest, DataCompletedAfterAFailedScoringAreScoredOnTheWayToSelectionFromEveryPage) {
    // Going to kSummaryTables is no page change, because the loop is already there: that is the
    // direct way. Through kAggregateScores the scoring happens on that page; the other ways must
    // leave it to the last step.
    for (int via : {kCandidateSpecies, kParameterSpecifications, kSelectionCriteria, kSummaryTables,
                    kSummaryGraphs, kAggregateScores}) {
        SCOPED_TRACE("through page " + std::to_string(via));
        restart();
        buildProject(2, 1, 1, 1);
        rateSpecies(1);
        // One message is scripted for the failed run. After species 2 is rated, the second run
        // must finish without any.
        dialogs().expectMessage("Invalid value");
        goTo(kComplementarity);
        ASSERT_FALSE(f->cmdComplement.enabled());

        goTo(kSummaryTables);
        rateSpecies(2);
        goTo(via);
        goTo(kComplementarity);

        EXPECT_TRUE(f->g.gScoresCalculated);
        EXPECT_TRUE(f->cmdComplement.enabled());
        EXPECT_EQ(f->NormalizedScores.text(2, 0), speciesName(2));
        EXPECT_FALSE(f->NormalizedScores.text(2, 2).empty()) << "the completed species has an aggregate";
    }
}

TEST_F(NavigationTest, AFailedScoringIsNotRepeatedWhileNothingChanged) {
    buildProject(2, 1, 1, 1);
    rateSpecies(1);
    dialogs().expectMessage("Invalid value");
    goTo(kComplementarity);
    EXPECT_EQ(f->flxKTSuite.rows(), 1) << "no run yet: nothing to clear";
    goTo(kSummaryGraphs);
    // The data are as the failed run found them, so another attempt could just repeat the message.
    goTo(kComplementarity);  // no second message
    EXPECT_FALSE(f->cmdComplement.enabled());
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

TEST_F(NavigationTest, WithoutCurrentScoresTheSelectionPageShowsNoEarlierSuite) {
    buildProject(2, 1, 1, 1);
    rateAllSpecies();
    goTo(kComplementarity);
    // The species use every unit alike: the first member covers everything.
    dialogs().expectMessage("Selection Report");
    f->cmdComplement.userClick();
    ASSERT_FALSE(f->flxKTSuite.text(1, 1).empty());
    ASSERT_GT(f->OverallComplementarity.rows(), 1);

    goTo(kCandidateSpecies);
    AddSpecies(1);
    // The new species is unrated, so scoring fails and the suite on display no longer belongs to
    // valid scores.
    dialogs().expectMessage("Invalid value");
    goTo(kComplementarity);

    EXPECT_FALSE(f->cmdComplement.enabled());
    EXPECT_EQ(f->flxKTSuite.text(1, 1), "");
    // The grid may shrink to its heading or keep one blank row.
    EXPECT_LE(f->flxKTSuite.rows(), 2);
    for (std::size_t k = 0; k < f->flxCompResults.size(); ++k) {
        EXPECT_EQ(f->flxCompResults[k].rows(), 1) << "result table " << k;
        EXPECT_FALSE(f->optCompResults[k].enabled()) << "result option " << k;
    }
    // With the results emptied and their options disabled, the overall table is the one left on
    // view.
    EXPECT_TRUE(f->OverallComplementarity.visible());
}

TEST_F(NavigationTest, TheScoredDataRecordNoticesEditsAndAHomeRangeTypeChange) {
    ratedProject();
    goTo(kAggregateScores);
    ASSERT_TRUE(f->g.gScoresCalculated);
    EXPECT_FALSE(scoredDataChanged(*f));

    // Nothing the calculations write themselves counts as a change.
    goTo(kSummaryTables);
    goTo(kSummaryGraphs);
    EXPECT_FALSE(scoredDataChanged(*f));

    f->mHomeRangeType = 1;
    EXPECT_TRUE(scoredDataChanged(*f));
    // Putting the old value back counts as unchanged: the record compares contents and does not
    // merely remember that an edit took place.
    f->mHomeRangeType = 0;
    EXPECT_FALSE(scoredDataChanged(*f));

    f->flxHabitatTypes.setText(1, 3, "3");
    EXPECT_TRUE(scoredDataChanged(*f));
    // Takes the present data as the new reference, so the habitat edit above stops counting as a
    // change.
    recordScoredData(*f);
    EXPECT_FALSE(scoredDataChanged(*f));
}

}  // namespace
}  // namespace quarnel
