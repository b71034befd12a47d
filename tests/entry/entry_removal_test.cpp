// Removal of one entry: the list and every table that follows it keep their block layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "entry/entry_fixture.h"
#include "entry/entry_removal.h"
#include "entry/entry_tables.h"
#include "entry/selection_criteria.h"
#include "tables/table_schemas.h"

namespace quarnel::testing {
namespace {

using Rows = std::vector<std::string>;

// Fills the tables with texts that tell where they came from, removes an entry by its number and
// compares whole rows, so a row or column that shifts wrongly shows up at once. The linked tables
// follow several layouts: one row per species, one column per unit, and blocks of units per
// species or of species per activity. Most tests press the panel buttons of one window. The last
// one sets up two windows alike and checks that removing several species at once gives the same
// result as removing them singly from the highest number down.
class EntryRemovalTest : public MainWindowTest {
protected:
    // nS species "Sp1".., nH habitat types "H1".. and every species' level of use "s.h".
    void speciesAndHabitats(int nS, int nH) {
        // Both kinds of entry have to exist before the levels are written, since the loops address
        // rows and columns that the two panels create.
        AddSpecies(*f, nS);
        nameRows(f->flxCandidateSpecies, "Sp");
        AddHabitats(*f, nH);
        nameRows(f->flxHabitatTypes, "H");
        for (int s = 1; s <= nS; ++s) {
            for (int h = 1; h <= nH; ++h) {
                const std::string level = std::to_string(s) + "." + std::to_string(h);
                // Each species owns nH consecutive rows here: with nH = 2, species 2 and habitat
                // type 1 meet in row (2 - 1) * 2 + 1 = 3, and the level reads "2.1".
                f->HabitatHeterogeneityDetailedSummary.setText((s - 1) * nH + h, 2, level);
                // The matrix holds the same level with one row per species and one column per
                // habitat type.
                f->HabitatHeterogeneitySummary.setText(s, h, level);
            }
        }
    }
    void nameActivities() {
        for (int t = 1; t < f->flxLandUses.rows(); ++t) {
            f->flxLandUses.setText(t, 1, "A" + std::to_string(t));
            // Urgency 3 goes with probability 1, the pair that the urgency rule asks for.
            f->flxLandUses.setText(t, 2, "3");
            f->flxLandUses.setText(t, 3, "1");
        }
    }
};

TEST_F(EntryRemovalTest, SpeciesLosesItsBlockAndItsRowInEveryPerSpeciesTable) {
    speciesAndHabitats(3, 2);
    for (int s = 1; s <= 3; ++s) f->DataQualitySummary.setText(s, 1, "q" + std::to_string(s));

    // Takes rows 3 and 4 out of the detailed list and row 2 out of the per-species tables.
    removeSpeciesNo(*f, 2);

    // Only the first row of a block carries the species name, so a removal that was off by one row
    // would show as a misplaced or missing name.
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary),
              (Rows{"Sp1|H1|1.1", "|H2|1.2", "Sp3|H1|3.1", "|H2|3.2"}));
    EXPECT_EQ(dataRows(f->HabitatHeterogeneitySummary), (Rows{"Sp1|1.1|1.2", "Sp3|3.1|3.2"}));
    // The number in column 0 is the position in the list, so Sp3 becomes number 2.
    EXPECT_EQ(dataRows(f->flxCandidateSpecies), (Rows{"1|Sp1|", "2|Sp3|"}));
    EXPECT_EQ(f->DataQualitySummary.text(2, 1), "q3");
    for (plat::Grid* table : {&f->AreaSummary, &f->VulnerabilitySummary, &f->FunctionalitySummary,
                              &f->SocioEconSummary, &f->DataQualitySummary,
                              &f->ManagZonesHeterogeneitySummary, &f->NormalizedScores, &f->OriginalScores}) {
        // The header and the two species left.
        EXPECT_EQ(table->rows(), 3) << table->name();
        EXPECT_EQ(table->text(2, 0), "Sp3") << table->name();
    }
    EXPECT_EQ(g.gNumSpecies, 2);
    EXPECT_FALSE(dialogs().shown().size());
}

TEST_F(EntryRemovalTest, FirstHabitatTypeGoesAndEachBlockKeepsItsSpeciesName) {
    speciesAndHabitats(2, 3);

    // The rows that go, 1 and 4, are the ones that carry the species names. Each name has to pass
    // to the H2 row below it, or the block would no longer say whose it is.
    removeHabitatNo(*f, 1);

    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary),
              (Rows{"Sp1|H2|1.2", "|H3|1.3", "Sp2|H2|2.2", "|H3|2.3"}));
    // The headers are running numbers and not names, so they close up to 1 and 2 while the levels
    // of H2 and H3 move left under them.
    EXPECT_EQ(allRows(f->HabitatHeterogeneitySummary),
              (Rows{"Common Name|1|2", "Sp1|1.2|1.3", "Sp2|2.2|2.3"}));
    EXPECT_EQ(dataRows(f->flxHabitatTypes), (Rows{"1|H2||2", "2|H3||2"}));
    EXPECT_EQ(dataRows(f->flxHabitatHetero), (Rows{"H2|", "H3|"}));
}

TEST_F(EntryRemovalTest, LastHabitatTypeLeavesOneTemplateRowPerSpecies) {
    speciesAndHabitats(2, 1);
    plat::Grid& matrix = f->HabitatHeterogeneitySummary;
    // Makes the matrix larger than its data, which is 2 columns by 3 rows. The removal has to cut
    // it back to its proper size and not just take one column away.
    matrix.setCols(5);  // a totals band
    matrix.setRows(6);

    removeHabitatNo(*f, 1);

    // With no habitat type left a block would have no rows and the species names would be lost, so
    // one row per species stays, with its old level cleared.
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"Sp1||", "Sp2||"}));
    EXPECT_EQ(allRows(matrix), (Rows{"Common Name", "Sp1", "Sp2"}));
    // The next habitat type takes those rows again.
    AddHabitats(*f, 1);
    // Still two rows and not four: the first habitat type fills the waiting rows instead of adding
    // its own.
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"Sp1||", "Sp2||"}));
}

TEST_F(EntryRemovalTest, MiddleFunctionTakesItsNameAndRatingsAlong) {
    // A new window has six functions. Removing the highest number first leaves the other numbers
    // as they are; after these two calls four functions remain.
    removeFunctionNo(*f, 6);
    removeFunctionNo(*f, 5);
    AddSpecies(*f, 1);
    // Writes 10, 20, 30 and 40, so removing function 2 must take the 20 away and leave 10, 30 and
    // 40 under their own names.
    for (int c = 1; c <= 4; ++c) f->FunctionalitySummary.setText(1, c, std::to_string(c * 10));

    removeFunctionNo(*f, 2);

    EXPECT_EQ(allRows(f->FunctionalitySummary),
              (Rows{"Common Name|Predation|Seed predation|Pollination", "|10|30|40"}));
    EXPECT_EQ(dataRows(f->flxFunctions), (Rows{"1|Predation", "2|Seed predation", "3|Pollination"}));
    EXPECT_EQ(dataRows(f->flxFunctionality), (Rows{"Predation|", "Seed predation|", "Pollination|"}));
}

TEST_F(EntryRemovalTest, LastSpeciesLeavesTheActivityTemplateRows) {
    AddActivities(*f, 2);
    nameActivities();
    AddSpecies(*f, 1);
    nameRows(f->flxCandidateSpecies, "Sp");
    // Ratings of the species about to go. They belong to the pair of species and activity, so they
    // must not survive in the rows that stay behind.
    f->VulnerabilityBySpeciesSummary.setText(1, 4, "2");
    f->VulnerabilityByThreatSummary.setText(1, 2, "2");

    removeSpeciesNo(*f, 1);

    // Name, urgency and probability belong to the activity and stay. The species name and the
    // rating of 2 are gone.
    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary), (Rows{"|A1|3|1|||", "|A2|3|1|||"}));
    EXPECT_EQ(dataRows(f->VulnerabilityByThreatSummary), (Rows{"A1||||", "A2||||"}));
    // The activity columns 1 and 2 remain although there is no species row beneath them.
    EXPECT_EQ(allRows(f->VulnerabilitySummary), (Rows{"Common Name|CCS||1|2"}));
    // The next species copies the activities from the template rows.
    AddSpecies(*f, 1);
    // The new species has no name yet, so its block looks just like the template rows it took
    // over; a wrong copy would show as extra rows or lost activity values.
    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary), (Rows{"|A1|3|1|||", "|A2|3|1|||"}));
}

TEST_F(EntryRemovalTest, OnlyActivityGoesAndBothListsKeepOneRowPerSpecies) {
    AddSpecies(*f, 3);
    nameRows(f->flxCandidateSpecies, "Sp");
    AddActivities(*f, 1);
    nameActivities();
    // With a single activity each block is one row long, so row s belongs to species s.
    for (int s = 1; s <= 3; ++s) f->VulnerabilityBySpeciesSummary.setText(s, 5, "1");

    removeActivityNo(*f, 1);

    // The species names stay, while the activity's name, urgency, probability and the rating
    // written above are cleared.
    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary), (Rows{"Sp1||||||", "Sp2||||||", "Sp3||||||"}));
    EXPECT_EQ(dataRows(f->VulnerabilityByThreatSummary), (Rows{"|Sp1|||", "|Sp2|||", "|Sp3|||"}));
    // Three columns come before the activity columns, and with no activity these are what is left.
    EXPECT_EQ(f->VulnerabilitySummary.cols(), 3);
}

TEST_F(EntryRemovalTest, FirstActivityGoesAndItsBlockWithIt) {
    AddSpecies(*f, 2);
    nameRows(f->flxCandidateSpecies, "Sp");
    AddActivities(*f, 2);
    nameActivities();

    // In the list by activity this removes the whole first block, rows 1 and 2. In the list by
    // species it removes the first row of each block, rows 1 and 3.
    removeActivityNo(*f, 1);

    EXPECT_EQ(dataRows(f->VulnerabilityByThreatSummary), (Rows{"A2|Sp1|||", "|Sp2|||"}));
    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary), (Rows{"Sp1|A2|3|1|||", "Sp2|A2|3|1|||"}));
    // The column header is a running number, so A2 now stands under 1.
    EXPECT_EQ(rowText(f->VulnerabilitySummary, 0), "Common Name|CCS||1");
}

TEST_F(EntryRemovalTest, OnlyBreakpointTakesItsIntervalAlong) {
    f->optHomeRangeType[2].userClick();
    addBins(*f, 1);
    // Put into the picker by hand, so the test does not depend on when the program fills it. One
    // breakpoint goes with one interval, and the picker must end up empty.
    f->cbxUserDefBinsHR.addItem("5+ km2");

    removeBinNo(*f, 1);

    EXPECT_EQ(f->cbxUserDefBinsHR.listCount(), 0);
    EXPECT_EQ(g.gNumBins, 0);
}

TEST_F(EntryRemovalTest, EntryNumberZeroChangesNothingOnAnyPanel) {
    speciesAndHabitats(2, 2);
    AddZones(*f, 1);
    AddActivities(*f, 1);
    std::vector<std::vector<std::string>> before;
    // Taken before the bin is added, so the comparison at the end also requires that adding a bin
    // leaves these tables alone.
    for (const plat::Grid& table : f->flxSummary) before.push_back(allRows(table));
    f->optHomeRangeType[2].userClick();
    addBins(*f, 1);

    removeSpeciesNo(*f, 0);
    removeHabitatNo(*f, 0);
    removeZoneNo(*f, 0);
    removeActivityNo(*f, 0);
    removeBinNo(*f, 0);
    removeFunctionNo(*f, 0);

    for (std::size_t k = 0; k < f->flxSummary.size(); ++k) EXPECT_EQ(allRows(f->flxSummary[k]), before[k]);
    // Two species, two habitat types, one zone, one activity and one bin make 7. The functions are
    // checked on their own because they start at six.
    EXPECT_EQ(g.gNumSpecies + g.gNumHabitatTypes + g.gNumJurisUnits + g.gNumLandUses + g.gNumBins, 7);
    EXPECT_EQ(g.gNumFunctions, 6);
    for (plat::TextBox* box :
         {&f->txtRemoveSpeciesIndex, &f->txtRemoveHabitatIndex, &f->txtRemoveJurisUnitIndex,
          &f->txtRemoveLandUseIndex, &f->txtRemoveBinIndex, &f->txtRemoveFunctionIndex}) {
        EXPECT_EQ(box->text(), "0");
    }
}

TEST_F(EntryRemovalTest, PressingRemoveAgainAfterTheLastRowWentOnlyResetsTheBox) {
    AddActivities(*f, 2);
    removeActivityNo(*f, 2);
    ASSERT_EQ(g.gNumLandUses, 1);
    EXPECT_EQ(f->txtRemoveLandUseIndex.text(), "2");
    // Clicks without typing a number, unlike the helper, because the test is about the 2 still
    // standing in the box. With one activity left, 2 is out of range: nothing is removed and the
    // box goes to 0.
    f->cmdRemoveLandUse.userClick();
    EXPECT_EQ(f->txtRemoveLandUseIndex.text(), "0");
    EXPECT_EQ(g.gNumLandUses, 1);
}

TEST_F(EntryRemovalTest, PickerLosesTheSpeciesOnlyWhenItHasAName) {
    AddSpecies(*f, 3);
    f->flxCandidateSpecies.setText(1, 1, "Fox");
    f->flxCandidateSpecies.setText(3, 1, "Owl");
    // The picker gets a blank item for the unnamed species 2, so a removal that searched for an
    // empty name would find one to delete.
    for (const char* name : {"Fox", "", "Owl"}) f->cbxSpeciesName.addItem(name);

    // Species 2 has no name, so the picker keeps its three items, the blank one included.
    removeSpeciesNo(*f, 2);
    EXPECT_EQ(f->cbxSpeciesName.listCount(), 3);

    // Fox has a name and its item goes; the blank item then moves up to the front.
    removeSpeciesNo(*f, 1);
    ASSERT_EQ(f->cbxSpeciesName.listCount(), 2);
    EXPECT_EQ(f->cbxSpeciesName.item(0), "");
}

TEST_F(EntryRemovalTest, SortedScoreTablesLoseTheRowThatNamesTheSpecies) {
    AddSpecies(*f, 4);
    nameRows(f->flxCandidateSpecies, "Sp");
    // As a scoring run leaves them: in rank order, each row naming its species in the hidden column.
    const int order[] = {3, 1, 4, 2};
    // The number after each table is the index of its hidden column, which holds the species'
    // position in the candidate list.
    for (auto [table, hidden] : {std::pair<plat::Grid*, int>{&f->SortedNormalizedScores, 8},
                                 std::pair<plat::Grid*, int>{&f->SortedOriginalScores, 6}}) {
        for (int r = 1; r <= 4; ++r) {
            table->setText(r, 0, "Sp" + std::to_string(order[r - 1]));
            table->setText(r, 1, "score" + std::to_string(order[r - 1]));
            table->setText(r, hidden, std::to_string(order[r - 1]));
        }
    }

    // Species 1 stands in row 2 of these tables, so the row has to be found by the hidden number.
    // That row goes, the rank order of the rest is kept, and each higher number drops by one: 3,
    // 4, 2 become 2, 3, 1.
    removeSpeciesNo(*f, 1);

    EXPECT_EQ(dataRows(f->SortedNormalizedScores),
              (Rows{"Sp3|score3|||||||2", "Sp4|score4|||||||3", "Sp2|score2|||||||1"}));
    EXPECT_EQ(dataRows(f->SortedOriginalScores),
              (Rows{"Sp3|score3|||||2", "Sp4|score4|||||3", "Sp2|score2|||||1"}));
    // Renaming finds the species' row by its number, wherever the sort put it.
    f->flxCandidateSpecies.setText(1, 1, "Bear");
    // Species 1 is now the former Sp2, which the sort had put in row 3.
    EXPECT_EQ(f->SortedNormalizedScores.text(3, 0), "Bear");
    EXPECT_EQ(f->SortedOriginalScores.text(3, 0), "Bear");
}

// Removing the last entry writes no cell of any table, yet a save would write the project without it.
TEST_F(EntryRemovalTest, RemovingTheLastEntryMarksTheProjectChanged) {
    AddSpecies(*f, 3);
    AddActivities(*f, 2);
    // Cleared after the setup, so that a flag found set afterwards can come only from the removal.
    f->mProjectChanged = false;
    removeSpeciesNo(*f, 3);
    EXPECT_TRUE(f->mProjectChanged);
    f->mProjectChanged = false;
    removeActivityNo(*f, 2);
    EXPECT_TRUE(f->mProjectChanged);
    f->mProjectChanged = false;
    // Number 0 names no entry, so the project must not count as changed.
    removeActivityNo(*f, 0);  // no entry
    EXPECT_FALSE(f->mProjectChanged);
}

// Every table of the window and the species picker as text, for comparing two windows.
void collect(const plat::Control& c, std::vector<std::string>& out) {
    if (c.kind() == plat::ControlKind::Grid) {
        const auto& grid = static_cast<const plat::Grid&>(c);
        // The name goes in front of the rows, so a difference in the output can be traced to its
        // table.
        out.push_back(grid.name());
        for (const std::string& row : allRows(grid)) out.push_back(row);
    } else if (c.kind() == plat::ControlKind::ComboBox) {
        const auto& combo = static_cast<const plat::ComboBox&>(c);
        // Includes the selected index, since both ways of removing must leave the same item chosen
        // and not just the same items.
        out.push_back(combo.name() + "@" + std::to_string(combo.listIndex()));
        for (int i = 0; i < combo.listCount(); ++i) out.push_back(combo.item(i));
    }
    // Descends into the children, so grids and pickers inside containers are collected as well.
    for (const plat::Control* child : c.children()) collect(*child, out);
}

// The species removal of a gate (all rows at once) leaves the tables that removing the species one
// by one, from the last to the first, leaves.
TEST(SpeciesRowsRemoval, EqualsRemovingTheSpeciesOneByOneFromTheLast) {
    struct Case {
        const char* what;
        int nH, nZ, nT;
        // Row numbers from 1 in ascending order; the loop that removes singly walks them backwards
        // and relies on that order.
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"the last species", 2, 1, 2, {6}},
        {"the first species, which heads every activity block", 2, 1, 2, {1}},
        {"the first species and the next ones", 2, 1, 3, {1, 2, 3}},
        {"rows here and there", 3, 2, 2, {2, 4, 5}},
        {"no units", 0, 0, 0, {1, 3}},
        {"all but one", 1, 1, 1, {1, 2, 3, 4, 5}},
        {"every species", 1, 1, 1, {1, 2, 3, 4, 5, 6}},
    };
    constexpr int kSpecies = 6;
    for (const Case& c : cases) {
        struct Window {
            plat::HeadlessSystem sys;
            ProjectState g;
            // Declared after sys and g because it is built on both, and so it is also destroyed
            // before them.
            frmQuarnel f{sys, g};
        };
        Window one, bulk;
        for (Window* w : {&one, &bulk}) {
            frmQuarnel& f = w->f;
            f.window.show();
            AddSpecies(f, kSpecies);
            if (c.nH) AddHabitats(f, c.nH);
            if (c.nZ) AddZones(f, c.nZ);
            if (c.nT) AddActivities(f, c.nT);
            nameRows(f.flxHabitatTypes, "H");
            nameRows(f.flxJurisUnits, "Z");
            nameRows(f.flxLandUses, "A");
            // Names, with blanks among them as a gate finds them; every cell of the per-species
            // tables a text of its own.
            for (int s = 1; s <= kSpecies; ++s) {
                const bool blank = std::find(c.rows.begin(), c.rows.end(), s) != c.rows.end();
                // The rows to be removed are the blank ones, with an empty text for odd numbers
                // and a space for even ones, so both kinds of blank occur.
                f.flxCandidateSpecies.setText(s, 1, blank ? (s % 2 ? "" : " ") : "Sp" + std::to_string(s));
            }
            // Overwrites the data cells with their own position, such as "3.2", so a cell that
            // ends up in the wrong row or column can be recognised. Row 0 and column 0 keep their
            // headers and names.
            for (plat::Grid& table : f.flxSummary) {
                plat::Grid* t = &table;
                for (int r = 1; r < t->rows(); ++r) {
                    for (int col = 1; col < t->cols(); ++col)
                        t->setText(r, col, std::to_string(r) + "." + std::to_string(col));
                }
            }
            // The sorted score tables in an order of their own: the last species first.
            for (auto [t, hidden] :
                 {std::pair{&f.SortedNormalizedScores, int{SortedNormalizedScoresCol::SpeciesRow}},
                  std::pair{&f.SortedOriginalScores, int{SortedOriginalScoresCol::SpeciesRow}}}) {
                // Reverses the order: with six species there are 7 rows, so row 1 gets 6 and row 6
                // gets 1. A table without the hidden column is passed over.
                for (int r = 1; r < t->rows() && hidden < t->cols(); ++r)
                    t->setText(r, hidden, std::to_string(t->rows() - r));
            }
            UpdateSpeciesList(f);
            // Selects the last item. In the cases that remove species 6 the chosen item itself
            // goes, in the others it has to move up with the list.
            f.cbxSpeciesName.setListIndex(kSpecies - 1);
            f.mProjectChanged = false;
        }
        // Going from the highest number down keeps the lower numbers valid. For rows 2, 4 and 5
        // the order is 5, 4, 2; starting with 2 would turn the old 5 into 4, and the wrong species
        // would go next.
        for (auto it = c.rows.rbegin(); it != c.rows.rend(); ++it) RemoveSpecies(one.f, *it);
        removeSpeciesRows(bulk.f, c.rows);

        std::vector<std::string> expected, actual;
        collect(one.f.window, expected);
        collect(bulk.f.window, actual);
        EXPECT_EQ(actual, expected) << c.what;
        EXPECT_EQ(bulk.g.gNumSpecies, one.g.gNumSpecies) << c.what;
        EXPECT_EQ(bulk.f.mProjectChanged, one.f.mProjectChanged) << c.what;
        EXPECT_FALSE(bulk.sys.terminated()) << c.what << ": " << bulk.sys.fatalDescription();
    }
}

}  // namespace
}  // namespace quarnel::testing
