/*
 * Drives the summary tables as a person would, by choosing sub-pages, ticking the editing box,
 * typing into cells and moving the mouse, then reads back texts, colours, pick lists, tooltips and
 * beeps. The tables are reached by name or by position in flxSummary, and both ways lead to the
 * same grids, so a test can edit through one and check through the other. Most behaviour depends
 * on two pieces of shared state, the sub-page shown and the editing box, and the tests set these
 * first. Direct setText calls stand for writes by the program, in contrast to edits typed by a
 * user.
 */
#include "presentation/summary_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pages_fixture.h"

namespace quarnel {
namespace {

using testing::PagesTest;

// Planted in a cell to find out whether a recalculation repainted it. This works as long as the
// recalculation does not itself paint this colour.
constexpr plat::Bgr kSentinelColor = 0x123456;

// 3 rated species, 2 habitat types, 2 zones and 2 human activities, shown on the Summary Tables
// page with editing allowed when asked.
class SummaryTablesTest : public PagesTest {
protected:
    // The ratings are entered before the page is opened, so the tables have levels and scores to
    // show. The click toggles the box, so it allows editing only from an unticked start; a test
    // that opens the page twice has to restart in between.
    void openPage(bool editing) {
        buildProject(3, 2, 2, 2);
        rateAllSpecies();
        goTo(kSummaryTables);
        if (editing) f->chkAllowSummaryEdit.userClick();
    }

    // Sub-pages are numbered from 1, whereas flxSummary is indexed from 0.
    void subPage(int k) { f->tabCriteriaSummary.userSelect(k); }

    // A person's edit of one cell; false when the table refused to open it or to take the text.
    bool Edit(plat::Grid& table, int r, int c, const std::string& text) {
        // A refused opening ends here, so no text is typed into a cell that has no open editor.
        if (!table.userBeginEdit(r, c)) return false;
        table.userSetEditText(text);
        // The value checks take effect at the commit. When the text is refused, the cell keeps
        // what it held before.
        return table.userCommitEdit();
    }

    // Positions come out in ascending order, so the result can be compared directly with a written
    // list such as {2, 3}.
    std::vector<int> visibleTables() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < f->flxSummary.size(); ++i) {
            if (f->flxSummary[i].visible()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    // Cell (1, 3) is the threat score of species 1 for activity 1. The cell must be selected
    // first, because the colour goes to the selection.
    void markThreatScores() {
        f->VulnerabilitySummary.select(1, 3);
        f->VulnerabilitySummary.setCellBackColor(kSentinelColor);
    }
    // Looks at the repainting and not at the number, so a recalculation that arrives at the same
    // score is still noticed.
    bool threatScoresRecalculated() const {
        return f->VulnerabilitySummary.cellBackColorAt(1, 3) != kSentinelColor;
    }
};

// ---- Sub-pages and the editing switch ----------------------------------------------------------

TEST_F(SummaryTablesTest, EachSubPageShowsItsOwnTables) {
    openPage(false);
    // Entry k - 1 belongs to sub-page k. The first two sub-pages show a pair of tables; from
    // sub-page 3 on it is the single table k + 1, so sub-page 4 shows table 5.
    const std::vector<std::vector<int>> expected = {{0, 1}, {2, 3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}};
    // Two neighbours are never equal, because choosing the sub-page already shown does nothing.
    // Sub-page 1 comes after 9, so its two tables have to be brought back by a real change.
    for (int k : {3, 2, 9, 1, 4, 5, 6, 7, 8}) {
        subPage(k);
        EXPECT_EQ(f->mCurrentSummaryTab, k);
        EXPECT_EQ(visibleTables(), expected[static_cast<std::size_t>(k - 1)]) << "sub-page " << k;
        // Sub-pages 2 and 5 hold tables 2, 3 and 6, which never become editable, so the box has
        // nothing to switch there.
        EXPECT_EQ(f->chkAllowSummaryEdit.enabled(), k != 2 && k != 5) << "sub-page " << k;
    }
}

TEST_F(SummaryTablesTest, ClickingTheShownSubPageDoesNothing) {
    openPage(true);
    subPage(4);
    // Marked after the first entry: entering with editing allowed recalculates and would wipe the
    // mark at once.
    markThreatScores();
    // Hidden by hand as a second probe. If the repeated click set the sub-page up again, the table
    // would reappear.
    f->flxSummary[5].setVisible(false);
    subPage(4);
    EXPECT_FALSE(f->flxSummary[5].visible());
    EXPECT_FALSE(threatScoresRecalculated());
}

TEST_F(SummaryTablesTest, TheVulnerabilitySubPageRecalculatesThreatScoresOnlyWhileEditingIsAllowed) {
    for (bool editing : {false, true}) {
        // Starts the second pass with a new window and an unticked box, which the toggle in
        // openPage relies on.
        restart();
        openPage(editing);
        // The mark must be in place before sub-page 4 is entered, since the entry is what triggers
        // the recalculation.
        markThreatScores();
        subPage(4);
        EXPECT_EQ(threatScoresRecalculated(), editing) << editing;
    }
}

TEST_F(SummaryTablesTest, ThreatScoresFollowByActivityEditsWhenTheVulnerabilitySubPageIsEntered) {
    openPage(true);
    const std::string before = f->VulnerabilitySummary.text(1, 3);
    subPage(6);
    // Activity 1, species 1: severity 0 takes its threat score to 0.
    ASSERT_TRUE(Edit(f->VulnerabilityByThreatSummary, 1, 2, "0"));
    // The edit on sub-page 6 leaves the threat score stale on purpose; it catches up when sub-page
    // 4 is entered.
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 3), before);
    subPage(4);
    EXPECT_EQ(f->VulnerabilitySummary.text(1, 3), "0");
}

TEST_F(SummaryTablesTest, TheEditingSwitchMakesExactlyEightTablesEditable) {
    openPage(false);
    // The whole array is checked before the click, so a table that was editable from the start
    // cannot pass as switched on.
    for (const plat::Grid& table : f->flxSummary) EXPECT_EQ(table.editable(), 0) << table.name();
    f->chkAllowSummaryEdit.userClick();
    for (int i = 0; i <= 10; ++i) {
        // Eleven tables less these three give the eight in the test's name. An editable table
        // reports 2, a locked one 0.
        const bool editable = i != 2 && i != 3 && i != 6;
        EXPECT_EQ(f->flxSummary[static_cast<std::size_t>(i)].editable(), editable ? 2 : 0) << i;
    }
    // Disabled on a detailed sub-page, the box keeps its tick and the tables their editing.
    subPage(2);
    subPage(1);
    EXPECT_EQ(f->chkAllowSummaryEdit.value(), 1);
    EXPECT_EQ(f->HabitatHeterogeneitySummary.editable(), 2);
    // The second click unticks the box and must lock the same eight tables again.
    f->chkAllowSummaryEdit.userClick();
    for (const plat::Grid& table : f->flxSummary) EXPECT_EQ(table.editable(), 0) << table.name();
}

// ---- Edit bounds and pick lists ----------------------------------------------------------------

TEST_F(SummaryTablesTest, EditsAreBoundedToTheCellsEachTableAllowsWithTheirPickLists) {
    // Use matrices: data columns 1-2, blank column 3, total 4, count 5; data rows 1-3, blank
    // row 4, total 5, count 6. VulnerabilitySummary: status 1, blank 2, threats 3-4, band 5-7.
    struct Case {
        // index is the position in flxSummary; row and col include the header row and the name
        // column, so data starts at 1.
        int index, row, col;
        bool opens;
        const char* pickList;  // nullptr: the table's pick list is left as it was
    };
    // A refused column and a refused row leave different pick lists. In table 0, column 3 is no
    // data column and clears the list, while row 4 in data column 1 is refused after the list for
    // that column has been set. Changing the order of those two steps would break the cases for
    // rows 4 to 6.
    const Case cases[] = {
        {0, 1, 2, true, "0|1|2|3"},   {0, 3, 1, true, "0|1|2|3"},
        {0, 1, 3, false, ""},         {0, 1, 4, false, ""},
        {0, 2, 5, false, ""},         {0, 4, 1, false, "0|1|2|3"},
        {0, 5, 2, false, "0|1|2|3"},  {0, 6, 1, false, "0|1|2|3"},
        {1, 2, 2, true, "0|1|2|3"},   {1, 1, 4, false, ""},
        {4, 1, 1, true, "Y|N"},       {4, 3, 2, true, "Y|N"},
        {4, 2, 3, true, ""},          {4, 1, 4, true, ""},
        {5, 1, 1, true, nullptr},     {5, 2, 3, false, nullptr},
        {5, 1, 6, false, nullptr},    {5, 5, 1, false, nullptr},
        {7, 1, 2, true, "0|1|2|3"},   {7, 6, 3, true, "0|1|2|3"},
        {7, 4, 4, true, "0|1|2|3|4"}, {7, 2, 1, false, ""},
        {8, 1, 1, true, "0|1|2|3"},   {8, 2, 6, true, "0|1|2|3"},
        {9, 3, 5, true, "0|1|2"},     {10, 1, 5, true, "1|2|3|4|5|6"},
    };
    openPage(true);
    for (const Case& c : cases) {
        plat::Grid& table = f->flxSummary[static_cast<std::size_t>(c.index)];
        // A planted text tells a list that was cleared to an empty one from a list that was never
        // touched, the nullptr cases.
        table.comboList = "before";
        const int beeps = sys.beepCount();
        const bool opened = table.userBeginEdit(c.row, c.col);
        EXPECT_EQ(opened, c.opens) << table.name() << " (" << c.row << ", " << c.col << ")";
        // A refusal beeps exactly once and an opening not at all, so a check that runs twice would
        // show up here.
        EXPECT_EQ(sys.beepCount(), beeps + (c.opens ? 0 : 1)) << table.name();
        EXPECT_EQ(table.comboList, c.pickList ? c.pickList : "before")
            << table.name() << " (" << c.row << ", " << c.col << ")";
        // Closes the editor without storing anything, so the next case starts with no open cell
        // and unchanged data.
        if (opened) table.userCancelEdit();
    }
}

TEST_F(SummaryTablesTest, TheHomeRangePickListOffersTheIntervalsOfTheTypeInForce) {
    struct Case {
        int type, numBins;
        const char* pickList;
    };
    // Type 0 offers no list, type 1 the fixed intervals, and type 2 the user's labels. For type 2
    // the list is limited by the bin count as well as by the labels: 0 bins give an empty list
    // although two labels exist, and 3 bins give only the two labels there are.
    const Case cases[] = {
        {0, 0, ""},
        {1, 0, "0 - 1 km2|1 - 10 km2|10 - 25 km2|25 - 50 km2|50 - 100 km2|100+ km2"},
        {2, 0, ""},
        {2, 2, "0 - 5 km2|5+ km2"},
        {2, 3, "0 - 5 km2|5+ km2"},  // a breakpoint without a label yet is left out
    };
    openPage(true);
    subPage(3);
    // Two labels stay in place for the whole loop, so the bin count alone makes the difference
    // between the type 2 cases.
    f->g.gUserDefBinLabels = {"0 - 5 km2", "5+ km2"};
    for (const Case& c : cases) {
        f->mHomeRangeType = c.type;
        f->g.gNumBins = c.numBins;
        // The list is built when the cell opens. The type and bin count must therefore be set
        // before this call, and one cell can serve all the cases.
        ASSERT_TRUE(f->AreaSummary.userBeginEdit(2, 3));
        EXPECT_EQ(f->AreaSummary.comboList, c.pickList) << c.type << "/" << c.numBins;
        f->AreaSummary.userCancelEdit();
    }
}

TEST_F(SummaryTablesTest, ByActivityEditsAreRefusedWhileThereIsNoSpecies) {
    // openPage is not used because it builds three species. Here two activities exist but no
    // species to rate.
    buildProject(0, 1, 1, 2);
    goTo(kSummaryTables);
    f->chkAllowSummaryEdit.userClick();
    subPage(6);
    // No row of the by-activity list belongs to a species, so an accepted edit would have no
    // by-species row to be copied to.
    EXPECT_FALSE(Edit(f->VulnerabilityByThreatSummary, 1, 2, "1"));
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(1, 2), "");
}

// ---- Value checks ------------------------------------------------------------------------------

TEST_F(SummaryTablesTest, OccupiedShareAndStatusMustBeEmptyOrANumberFromZeroToOne) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // Both ends of the range are allowed. A comma and an exponent are refused as forms, whatever
    // their value.
    const Case cases[] = {
        {"0.25", true}, {"1", true},    {"0", true},    {"", true},   {"1.5", false}, {"-0.1", false},
        {"abc", false}, {"0,5", false}, {"1e1", false}, {".5", true}, {"  ", true},  // blanks alone are an
                                                                                     // empty value
    };
    openPage(true);
    struct Cell {
        plat::Grid& table;
        int subPage, row, col;
    };
    // The occupied share of species 2 and the conservation status of species 3 share one rule, so
    // the same cases run on both cells.
    for (const Cell& cell : {Cell{f->AreaSummary, 3, 2, 4}, Cell{f->VulnerabilitySummary, 4, 3, 1}}) {
        subPage(cell.subPage);
        for (const Case& c : cases) {
            // Restores a valid value that is not among the cases. A refused text must leave
            // exactly this 0.5 behind, not the text accepted in an earlier round.
            cell.table.setText(cell.row, cell.col, "0.5");
            const int beeps = sys.beepCount();
            EXPECT_EQ(Edit(cell.table, cell.row, cell.col, c.text), c.accepted)
                << cell.table.name() << " " << c.text;
            // Accepted text is stored as typed: .5 gains no leading zero and two blanks stay two
            // blanks.
            EXPECT_EQ(cell.table.text(cell.row, cell.col), c.accepted ? c.text : "0.5");
            EXPECT_EQ(sys.beepCount(), beeps + (c.accepted ? 0 : 1));
        }
    }
}

TEST_F(SummaryTablesTest, AContinuousHomeRangeMustBeEmptyOrANumberInItsRange) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // Ten million is still accepted and twenty million is not, so the upper limit lies at the
    // first or between the two. A number followed by its unit is refused.
    const Case cases[] = {
        {"12.5", true},    {"", true},    {" ", true},         {"10000000", true},
        {"12 km2", false}, {"-3", false}, {"20000000", false},
    };
    openPage(true);
    subPage(3);
    for (const Case& c : cases) {
        // Gives a refused text a known value to fall back to, independent of the case before.
        f->AreaSummary.setText(1, 3, "7");
        EXPECT_EQ(Edit(f->AreaSummary, 1, 3, c.text), c.accepted) << c.text;
        EXPECT_EQ(f->AreaSummary.text(1, 3), c.accepted ? c.text : "7");
    }
    // With bins the cell takes a chosen interval.
    f->mHomeRangeType = 1;
    // The number check must not run for this type, because an interval such as this one would fail
    // it just as 12 km2 does above.
    EXPECT_TRUE(Edit(f->AreaSummary, 1, 3, "1 - 10 km2"));
}

// ---- Live totals -------------------------------------------------------------------------------

TEST_F(SummaryTablesTest, AUseMatrixEditRewritesItsTotalsAndTheLevelInTheDetailedList) {
    openPage(true);
    plat::Grid& use = f->HabitatHeterogeneitySummary;
    // Seven rows are the header, three species, a blank, the total and the count. Six columns are
    // the name, two habitats, a blank, the total and the count. The fixed positions below hold for
    // this size only.
    ASSERT_EQ(use.rows(), 7);
    ASSERT_EQ(use.cols(), 6);

    ASSERT_TRUE(Edit(use, 1, 2, "3"));
    EXPECT_EQ(use.text(5, 2), "7");  // 3 + 2 + 2
    EXPECT_EQ(use.text(6, 2), "3");
    EXPECT_EQ(use.text(1, 4), "5");  // 2 + 3
    EXPECT_EQ(use.text(1, 5), "2");
    // The detailed list has one row per species and unit, at (s - 1) x 2 + u. Species 1 with
    // habitat 2 is row 2, and species 2 with habitat 1, edited next, is row 3.
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(2, 2), "3");

    // A level of 0 lowers the counts as well as the sums: habitat 1 becomes 2 + 0 + 2 = 4 with two
    // users, and species 2 keeps 0 + 2 = 2 from one habitat.
    ASSERT_TRUE(Edit(use, 2, 1, "0"));
    EXPECT_EQ(use.text(5, 1), "4");
    EXPECT_EQ(use.text(6, 1), "2");
    EXPECT_EQ(use.text(2, 4), "2");
    EXPECT_EQ(use.text(2, 5), "1");
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(3, 2), "0");

    plat::Grid& zones = f->ManagZonesHeterogeneitySummary;
    // The zones table follows the same rules with its own detailed list, where species 3 with zone
    // 2 is row (3 - 1) x 2 + 2 = 6.
    ASSERT_TRUE(Edit(zones, 3, 2, "1"));
    EXPECT_EQ(zones.text(5, 2), "5");
    EXPECT_EQ(zones.text(3, 4), "3");
    EXPECT_EQ(f->ManagZonesHeterogeneityDetailedSummary.text(6, 2), "1");
}

TEST_F(SummaryTablesTest, BlankAndUnreadableLevelsCountAsZeroInTheTotals) {
    openPage(true);
    plat::Grid& use = f->HabitatHeterogeneitySummary;
    use.setText(2, 1, " ");
    use.setText(3, 1, "lots");  // only a hand-edited file brings such text
    // This typed edit brings the recount. Habitat 1 becomes 1 + 0 + 0 with a single user, and the
    // unreadable text must not stop the sum.
    ASSERT_TRUE(Edit(use, 1, 1, "1"));
    EXPECT_EQ(use.text(5, 1), "1");
    EXPECT_EQ(use.text(6, 1), "1");
}

TEST_F(SummaryTablesTest, WritesOutsideAUserEditOnTheSubPageLeaveTheTotalsAlone) {
    openPage(true);
    plat::Grid& use = f->HabitatHeterogeneitySummary;
    subPage(3);
    use.setText(1, 1, "0");  // as the Selection Criteria page stores it
    // Still the sum of three levels of 2. A recount would have given 4, so the old value shows
    // that none ran.
    EXPECT_EQ(use.text(5, 1), "6");
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(1, 2), "2");
    subPage(1);
    use.setText(0, 1, "9");   // a header
    use.setText(5, 1, "40");  // the band itself
    // Cell (1, 1) still holds the 0 written above, so a recount would give 2 users. The 3 shows
    // that writes to the header and to the band start none, which also keeps the totals from
    // setting themselves off.
    EXPECT_EQ(use.text(6, 1), "3");
}

TEST_F(SummaryTablesTest, EveryChangeOfASummaryCellMarksTheProjectChanged) {
    // Editing stays off, because the mark must not depend on the editing box.
    openPage(false);
    for (plat::Grid& table : f->flxSummary) {
        // Cleared for each table, so one table's mark cannot stand in for the next one's.
        f->mProjectChanged = false;
        table.setText(0, 0, "changed");
        EXPECT_TRUE(f->mProjectChanged) << table.name();
    }
}

// ---- Copies from the by-activity list ----------------------------------------------------------

TEST_F(SummaryTablesTest, ByActivityEditsAreCopiedIntoTheBySpeciesList) {
    struct Case {
        // By-activity columns 2, 3 and 4 match by-species columns 4, 5 and 6. Row 4 is activity 2
        // with species 1, since (2 - 1) x 3 + 1 = 4, and goes to row (1 - 1) x 2 + 2 = 2.
        int row, col;
        int bySpeciesRow, bySpeciesCol;
    };
    // 3 species and 2 activities: by-activity row (t - 1) x 3 + s, by-species row (s - 1) x 2 + t.
    const Case cases[] = {
        {6, 3, 6, 5},  // activity 2, species 3, recovery
        {4, 3, 2, 5},  // activity 2, species 1
        {2, 2, 3, 4},  // activity 1, species 2, severity
        {3, 4, 5, 6},  // activity 1, species 3, proportion affected
    };
    openPage(true);
    subPage(6);
    for (const Case& c : cases) {
        ASSERT_TRUE(Edit(f->VulnerabilityByThreatSummary, c.row, c.col, "0"));
        EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(c.bySpeciesRow, c.bySpeciesCol), "0")
            << "row " << c.row << " col " << c.col;
    }
    // Only the listed cells changed.
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(1, 4), "2");
    // Species 2 with activity 2 is in no case, so its recovery value must still be the original
    // one.
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(4, 5), "1");
}

TEST_F(SummaryTablesTest, ByActivityWritesFromOtherSubPagesAreNotCopied) {
    openPage(true);
    // Editing is allowed here too, so the box alone does not bring about a copy.
    subPage(4);
    f->VulnerabilityByThreatSummary.setText(1, 2, "0");
    EXPECT_EQ(f->VulnerabilityBySpeciesSummary.text(1, 4), "2");
}

// ---- Tooltips ----------------------------------------------------------------------------------

TEST_F(SummaryTablesTest, TooltipsNameTheTotalsAndTheUnitBehindEachColumn) {
    struct Case {
        int index, row, col;
        const char* tip;
    };
    // Use matrices 7 x 6; VulnerabilitySummary 7 x 8.
    const Case cases[] = {
        {0, 5, 0, "Habitat level of use total across all species"},
        {0, 6, 0, "Number of species using the habitat"},
        {0, 0, 1, "Habitat 1"},
        {0, 0, 2, "Habitat 2"},
        {0, 0, 3, ""},
        {0, 0, 4, "Summed habitat level of use by the species"},
        {0, 0, 5, "Number of habitats used by the species"},
        {0, 2, 2, ""},
        {0, 0, 0, ""},
        {1, 5, 0, "Management zone level of use total across all species"},
        {1, 6, 0, "Number of species using the management zone"},
        {1, 0, 2, "Zone 2"},
        {1, 0, 4, "Summed management zone level of use by the species"},
        {1, 0, 5, "Number of management zones used by the species"},
        {5, 5, 0, "Total threat score summed by threat"},
        {5, 6, 0, "Number of species affected by the threat"},
        {5, 0, 1, "A species current conservation status"},
        {5, 0, 2, "Human Activity"},
        {5, 0, 4, "Activity 2"},
        {5, 0, 5, ""},
        {5, 0, 6, "Total threat score summed by species"},
        {5, 0, 7, "Number of threats affecting a species"},
        {5, 1, 3, ""},
        {4, 0, 1, ""},
        {10, 0, 2, ""},
    };
    openPage(false);
    // Three leading columns, two activities and three closing columns make 8. The cases for
    // columns 5 to 7 depend on this width.
    ASSERT_EQ(f->VulnerabilitySummary.cols(), 8);
    for (const Case& c : cases) {
        plat::Grid& table = f->flxSummary[static_cast<std::size_t>(c.index)];
        table.setToolTipText("before");
        // Forgets the cell last pointed at, so a move is never skipped as a repeat of an earlier
        // one.
        f->mKept.get<SummaryTablesTip>() = {};
        table.userMouseMove(c.row, c.col);
        EXPECT_EQ(table.toolTipText(), c.tip) << table.name() << " (" << c.row << ", " << c.col << ")";
    }
}

TEST_F(SummaryTablesTest, ATooltipIsSetOncePerCellAndAgainInTheOtherTable) {
    openPage(false);
    plat::Grid& habitats = f->HabitatHeterogeneitySummary;
    plat::Grid& zones = f->ManagZonesHeterogeneitySummary;
    habitats.userMouseMove(0, 1);
    ASSERT_EQ(habitats.toolTipText(), "Habitat 1");
    // Replaces the tip behind the page's back; if the second move to the same cell set it again,
    // this text would be lost.
    habitats.setToolTipText("kept");
    habitats.userMouseMove(0, 1);
    EXPECT_EQ(habitats.toolTipText(), "kept");

    // Same row and column as before but in the other table, so remembering the cell without its
    // table would leave this tip unset.
    zones.userMouseMove(0, 1);
    EXPECT_EQ(zones.toolTipText(), "Zone 1");
    // Coming back counts as a new cell, and the planted text gives way to the real tip.
    habitats.userMouseMove(0, 1);
    EXPECT_EQ(habitats.toolTipText(), "Habitat 1");
}

}  // namespace
}  // namespace quarnel
