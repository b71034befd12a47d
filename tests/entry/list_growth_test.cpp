// Growth of the tables that follow the entry lists: block layouts, template blocks, matrices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_fixture.h"
#include "entry/list_growth.h"

namespace quarnel::testing {
namespace {

using Rows = std::vector<std::string>;

// Grows the entry lists and compares the dependent tables row by row, each row written as its
// cells joined by "|". Tables that pair two lists are laid out in blocks, one block per entry of
// the first list with one row per entry of the second. While the second list is empty a block
// still has one row, and while the first is empty one template block stands ready for its first
// entry. The order in which a test adds and names entries therefore decides which rows are reused,
// moved or filled in. The later tests cover the totals band of the matrices, direct calls of the
// growth procedures and the changed flag.
class ListGrowthTest : public MainWindowTest {};

TEST_F(ListGrowthTest, FirstSpeciesTakeTheTemplateBlockAndNewBlocksRepeatTheHabitatNames) {
    AddHabitats(*f, 2);
    nameRows(f->flxHabitatTypes, "H");
    // With no species yet, the two habitat types already occupy a template block of two rows. The
    // first species takes it over, so three species end with 3 x 2 = 6 rows and not 8.
    ASSERT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"|H1|", "|H2|"}));

    AddSpecies(*f, 3);

    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary),
              (Rows{"|H1|", "|H2|", "|H1|", "|H2|", "|H1|", "|H2|"}));
    EXPECT_EQ(g.gNumSpecies, 3);
    EXPECT_EQ(dataRows(f->flxCandidateSpecies), (Rows{"1||", "2||", "3||"}));
}

TEST_F(ListGrowthTest, SpeciesWithoutHabitatTypesGetOneTemplateRowEach) {
    AddSpecies(*f, 3);
    // An empty habitat list counts as one row per block, so the row count follows the species
    // alone.
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"||", "||", "||"}));
    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary).size(), 3u);
    EXPECT_EQ(dataRows(f->VulnerabilityByThreatSummary).size(), 3u);
}

TEST_F(ListGrowthTest, HabitatTypesAddedToEveryBlockAtTheBlockEnd) {
    AddSpecies(*f, 2);
    nameRows(f->flxCandidateSpecies, "Sp");
    AddHabitats(*f, 3);
    nameRows(f->flxHabitatTypes, "H");
    plat::Grid& detailed = f->HabitatHeterogeneityDetailedSummary;
    // Marks each row so that a move shows: L4 is the first row of the second species, at row 4 now
    // and at row 6 once blocks have five rows.
    for (int r = 1; r <= 6; ++r) detailed.setText(r, 2, "L" + std::to_string(r));

    AddHabitats(*f, 2);

    EXPECT_EQ(dataRows(detailed), (Rows{"Sp1|H1|L1", "|H2|L2", "|H3|L3", "||", "||", "Sp2|H1|L4", "|H2|L5",
                                        "|H3|L6", "||", "||"}));
    // The matrix heads its habitat columns with the row numbers of the types, although the first
    // three types have names by now.
    EXPECT_EQ(allRows(f->HabitatHeterogeneitySummary),
              (Rows{"Common Name|1|2|3|4|5", "Sp1|||||", "Sp2|||||"}));
    // Named later, the new habitat types reach rows 4, 5, 9 and 10.
    nameRows(f->flxHabitatTypes, "H", 4);
    EXPECT_EQ(detailed.text(4, 1), "H4");
    EXPECT_EQ(detailed.text(10, 1), "H5");
}

TEST_F(ListGrowthTest, FirstHabitatTypesWhileSpeciesExistTakeTheTemplateRows) {
    AddSpecies(*f, 2);
    nameRows(f->flxCandidateSpecies, "Sp");
    ASSERT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"Sp1||", "Sp2||"}));

    AddHabitats(*f, 2);

    // Each one-row block becomes the first row of a two-row block, so Sp2 moves from row 2 to row
    // 3 and keeps its name.
    EXPECT_EQ(dataRows(f->HabitatHeterogeneityDetailedSummary), (Rows{"Sp1||", "||", "Sp2||", "||"}));
}

TEST_F(ListGrowthTest, SpeciesAddedToEveryActivityBlockAtItsEnd) {
    AddActivities(*f, 2);
    for (int t = 1; t <= 2; ++t) {
        f->flxLandUses.setText(t, 1, "A" + std::to_string(t));
        // Columns 2 and 3 of the activity list are repeated in the by-species table, where they
        // show as "A1|1|0.5".
        f->flxLandUses.setText(t, 2, std::to_string(t));
        f->flxLandUses.setText(t, 3, "0.5");
    }
    AddSpecies(*f, 2);
    nameRows(f->flxCandidateSpecies, "Sp");
    ASSERT_EQ(dataRows(f->VulnerabilityByThreatSummary),
              (Rows{"A1|Sp1|||", "|Sp2|||", "A2|Sp1|||", "|Sp2|||"}));

    AddSpecies(*f, 2);

    // Blocks grow from two rows to four, so A2 moves from row 3 to row 5. The new rows stay blank
    // because the added species have no names yet.
    EXPECT_EQ(dataRows(f->VulnerabilityByThreatSummary),
              (Rows{"A1|Sp1|||", "|Sp2|||", "||||", "||||", "A2|Sp1|||", "|Sp2|||", "||||", "||||"}));
    // Here the species own the blocks, so the new ones are appended whole: 4 x 2 = 8 rows. They
    // already carry the activities' name and values, with only the species name blank.
    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary),
              (Rows{"Sp1|A1|1|0.5|||", "|A2|2|0.5|||", "Sp2|A1|1|0.5|||", "|A2|2|0.5|||", "|A1|1|0.5|||",
                    "|A2|2|0.5|||", "|A1|1|0.5|||", "|A2|2|0.5|||"}));
}

TEST_F(ListGrowthTest, NewActivityBlocksListTheSpeciesInOrder) {
    AddSpecies(*f, 3);
    nameRows(f->flxCandidateSpecies, "Sp");
    AddActivities(*f, 2);
    // The activities are unnamed, so the first cell of each block is blank, but the species names
    // are filled in when the blocks are made.
    EXPECT_EQ(dataRows(f->VulnerabilityByThreatSummary),
              (Rows{"|Sp1|||", "|Sp2|||", "|Sp3|||", "|Sp1|||", "|Sp2|||", "|Sp3|||"}));
    // Activity columns start at column 3, after the name, CCS and a column with a blank header.
    EXPECT_EQ(allRows(f->VulnerabilitySummary),
              (Rows{"Common Name|CCS||1|2", "Sp1||||", "Sp2||||", "Sp3||||"}));
    // Both species blocks of the by-species list got one row per activity.
    EXPECT_EQ(dataRows(f->VulnerabilityBySpeciesSummary),
              (Rows{"Sp1||||||", "||||||", "Sp2||||||", "||||||", "Sp3||||||", "||||||"}));
}

TEST_F(ListGrowthTest, NewHabitatTypesAndZonesRequireLevelTwoAndOldOnesKeepTheirs) {
    AddHabitats(*f, 3);
    // Levels 0 and 3 differ from the default of 2, so a growth that wrote the default into old
    // rows would show. Row 2 keeps the default it got when it was made.
    f->flxHabitatTypes.setText(1, 3, "0");
    f->flxHabitatTypes.setText(3, 3, "3");
    AddHabitats(*f, 2);
    std::vector<std::string> levels;
    for (int r = 1; r <= 5; ++r) levels.push_back(f->flxHabitatTypes.text(r, 3));
    EXPECT_EQ(levels, (Rows{"0", "2", "3", "2", "2"}));

    AddZones(*f, 2);
    EXPECT_EQ(dataRows(f->flxJurisUnits), (Rows{"1|||2", "2|||2"}));
}

TEST_F(ListGrowthTest, UpdateWithZeroRenumbersAndCutsTheTotalsBand) {
    AddSpecies(*f, 2);
    AddHabitats(*f, 2);
    plat::Grid& matrix = f->HabitatHeterogeneitySummary;
    // What a totals calculation leaves: a blank, a total and a count column and row.
    matrix.setCols(6);
    // Two species and two habitat types need 3 x 3 cells with the headers; 6 x 6 leaves a band of
    // three rows and three columns.
    matrix.setRows(6);
    matrix.setText(1, 4, "5");
    matrix.setText(4, 1, "7");
    f->flxHabitatTypes.setText(1, 3, "1");
    f->flxCandidateSpecies.setText(1, 0, "x");

    // An update with zero still runs the growth: it writes the row number over the "x" and cuts
    // the band's rows. The band's columns are left to the habitat update below.
    AddSpecies(*f, 0);
    EXPECT_EQ(f->flxCandidateSpecies.text(1, 0), "1");
    EXPECT_EQ(matrix.rows(), 3);
    EXPECT_EQ(matrix.cols(), 6);

    AddHabitats(*f, 0);
    EXPECT_EQ(matrix.cols(), 3);
    // No row was added, so the typed level is not replaced by the default of 2.
    EXPECT_EQ(f->flxHabitatTypes.text(1, 3), "1");
    // One header row and 2 x 2 block rows: nothing was added to the block table.
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.rows(), 5);
}

TEST_F(ListGrowthTest, GrowingAMatrixEmptiesWhatTheDroppedBandLeftInTheNewCells) {
    AddSpecies(*f, 1);
    AddHabitats(*f, 1);
    plat::Grid& matrix = f->HabitatHeterogeneitySummary;
    matrix.setCols(5);
    matrix.setRows(5);
    // Fills columns 2 to 4, header included. Columns 2 and 3 are about to become habitat columns,
    // so text left in them would pass for data.
    for (int r = 0; r < 5; ++r) {
        for (int c = 2; c < 5; ++c) matrix.setText(r, c, "band");
    }
    matrix.setText(3, 0, "band");

    // One type plus two gives four columns with the name column. The new cells are emptied and
    // their headers numbered, while the surplus rows stay, and with them the "band" in column 0 of
    // row 3.
    AddHabitats(*f, 2);
    EXPECT_EQ(allRows(matrix), (Rows{"Common Name|1|2|3", "|||", "|||", "band|||", "|||"}));

    // Two species leave three rows, so the row that still held "band" is cut off.
    AddSpecies(*f, 1);
    EXPECT_EQ(dataRows(matrix), (Rows{"|||", "|||"}));
}

TEST_F(ListGrowthTest, ReadingSpeciesIntoANewProjectLeavesTheStatusHeaderAndMakesOnlyTemplateRows) {
    // As the project reader does: rows and count first, then the growth.
    f->flxCandidateSpecies.setRows(6);
    g.gNumSpecies = 5;
    UpdateOtherSpeciesFlexGrids(*f, 5, 0);
    // The third header cell stays blank after the growth.
    EXPECT_EQ(rowText(f->VulnerabilitySummary, 0), "Common Name|CCS|");
    for (plat::Grid* table :
         {&f->HabitatHeterogeneityDetailedSummary, &f->ManagZonesHeterogeneityDetailedSummary,
          &f->VulnerabilityBySpeciesSummary, &f->VulnerabilityByThreatSummary, &f->AreaSummary,
          &f->NormalizedScores, &f->SortedOriginalScores}) {
        // Without habitat types, zones or activities each species gets a single row: five and the
        // header.
        EXPECT_EQ(table->rows(), 6) << table->name();
    }
}

TEST_F(ListGrowthTest, GrowthProceduresDoNothingWhileTheirListIsEmpty) {
    const auto before = allRows(f->VulnerabilitySummary);
    // All counts are still zero here, and the procedures go by the list's count, not by the number
    // passed: asking for three rows adds none.
    UpdateOtherSpeciesFlexGrids(*f, 3, 0);
    UpdateOtherHabitatFlexGrids(*f, 3);
    UpdateOtherJurisUnitFlexGrids(*f, 3);
    UpdateOtherLandUseFlexGrids(*f, 3);
    EXPECT_EQ(allRows(f->VulnerabilitySummary), before);
    EXPECT_EQ(f->flxHabitatHetero.rows(), 1);
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.rows(), 1);
    EXPECT_EQ(f->NormalizedScores.rows(), 1);
}

// Empty rows are rows a save writes.
TEST_F(ListGrowthTest, UpdatingAListMarksTheProjectChanged) {
    AddSpecies(*f, 2);
    EXPECT_TRUE(f->mProjectChanged);
    f->mProjectChanged = false;
    AddFunctions(*f, 1);
    EXPECT_TRUE(f->mProjectChanged);
    // The list starts with six functions, so one more makes seven, and the summary has one column
    // more than there are functions.
    EXPECT_EQ(g.gNumFunctions, 7);
    EXPECT_EQ(f->FunctionalitySummary.cols(), 8);
    f->mProjectChanged = false;
    // Adding zero functions leaves nothing new to save, so the flag stays clear.
    AddFunctions(*f, 0);
    EXPECT_FALSE(f->mProjectChanged);
}

}  // namespace
}  // namespace quarnel::testing
