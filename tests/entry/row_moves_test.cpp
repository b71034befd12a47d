// Moving entries up and down their lists, with every per-species value following its entry.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "entry/entry_fixture.h"

namespace quarnel::testing {
namespace {

using Rows = std::vector<std::string>;

// Works on a project whose value cells are distinct and compares records looked up by name, so an
// entry's values can be checked wherever a move puts it.
class RowMovesTest : public MainWindowTest {
protected:
    // 3 species, 3 habitat types, 2 zones, 3 activities; a distinct value in every value cell.
    void buildProject() {
        AddSpecies(*f, 3);
        nameRows(f->flxCandidateSpecies, "Sp");
        AddHabitats(*f, 3);
        nameRows(f->flxHabitatTypes, "H");
        AddZones(*f, 2);
        nameRows(f->flxJurisUnits, "Z");
        AddActivities(*f, 3);
        for (int t = 1; t <= 3; ++t) {
            f->flxLandUses.setText(t, 1, "A" + std::to_string(t));
            f->flxLandUses.setText(t, 2, std::to_string(t));
            f->flxLandUses.setText(t, 3, "0." + std::to_string(t));
        }
        // Shared by reference across the calls of put, so the numbering runs on: the first table
        // gets v0 to v8, the next starts at v9. No two cells filled this way are equal, so a value
        // in the wrong place cannot match by chance.
        int k = 0;
        auto put = [&](plat::Grid& t, int r1, int r2, int c1, int c2) {
            for (int r = r1; r <= r2; ++r) {
                for (int c = c1; c <= c2; ++c) t.setText(r, c, "v" + std::to_string(k++));
            }
        };
        put(f->HabitatHeterogeneitySummary, 1, 3, 1, 3);
        put(f->ManagZonesHeterogeneitySummary, 1, 3, 1, 2);
        // Detailed tables have one row for each pair: 3 species by 3 habitat types make 9 rows,
        // and 3 by 2 zones make 6 below. Only column 2 is filled, as the columns before it carry
        // names.
        put(f->HabitatHeterogeneityDetailedSummary, 1, 9, 2, 2);
        put(f->ManagZonesHeterogeneityDetailedSummary, 1, 6, 2, 2);
        put(f->AreaSummary, 1, 3, 1, 4);
        put(f->VulnerabilitySummary, 1, 3, 1, 5);
        put(f->VulnerabilityBySpeciesSummary, 1, 9, 4, 6);
        put(f->VulnerabilityByThreatSummary, 1, 9, 2, 4);
        put(f->FunctionalitySummary, 1, 3, 1, 6);
        put(f->SocioEconSummary, 1, 3, 1, 5);
        put(f->DataQualitySummary, 1, 3, 1, 5);
        put(f->NormalizedScores, 1, 3, 1, 7);
        put(f->OriginalScores, 1, 3, 1, 5);
        // Columns 1 to 7 are filled and column 8 is left alone; a test that needs the species
        // number there writes it itself.
        put(f->SortedNormalizedScores, 1, 3, 1, 7);
        put(f->SortedOriginalScores, 1, 3, 1, 5);
        f->mProjectChanged = false;
    }

    // Everything stored for the species named `name`, found by its name in the list.
    std::string speciesRecord(const std::string& name) {
        // The name must occur once: with duplicates the last match wins, and without a match s
        // stays 0, which is the header row.
        int s = 0;
        for (int r = 1; r < f->flxCandidateSpecies.rows(); ++r) {
            if (f->flxCandidateSpecies.text(r, 1) == name) s = r;
        }
        std::string rec;
        for (plat::Grid* t :
             {&f->HabitatHeterogeneitySummary, &f->ManagZonesHeterogeneitySummary, &f->AreaSummary,
              &f->VulnerabilitySummary, &f->FunctionalitySummary, &f->SocioEconSummary,
              &f->DataQualitySummary, &f->NormalizedScores, &f->OriginalScores}) {
            rec += rowText(*t, s) + ";";
        }
        // Row of a pair in species blocks: species 2 with habitat type 3 is (2 - 1) * 3 + 3 = 6.
        for (int h = 1; h <= 3; ++h)
            rec += rowText(f->HabitatHeterogeneityDetailedSummary, (s - 1) * 3 + h) + ";";
        for (int z = 1; z <= 2; ++z)
            rec += rowText(f->ManagZonesHeterogeneityDetailedSummary, (s - 1) * 2 + z) + ";";
        // Column 0 of these holds the head of the other list's block, which stays by position.
        for (int t = 1; t <= 3; ++t) {
            // The same pair sits in two layouts, by species and by activity: species 2 with
            // activity 3 is row (2 - 1) * 3 + 3 = 6 here and row (3 - 1) * 3 + 2 = 8 in the next
            // table.
            rec += rowTextFrom(f->VulnerabilityBySpeciesSummary, (s - 1) * 3 + t, 1) + ";";
            rec += rowTextFrom(f->VulnerabilityByThreatSummary, (t - 1) * 3 + s, 1) + ";";
        }
        return rec;
    }

    // The level of use of every species for the habitat type named `name`.
    std::string habitatRecord(const std::string& name) {
        int h = 0;
        for (int r = 1; r < f->flxHabitatTypes.rows(); ++r) {
            if (f->flxHabitatTypes.text(r, 1) == name) h = r;
        }
        std::string rec = rowTextFrom(f->flxHabitatTypes, h, 1) + ";" + f->flxHabitatHetero.text(h, 0) + ";";
        for (int s = 1; s <= 3; ++s) {
            // Takes the level from both places it is stored, the detailed row and the matrix
            // column h, so the record differs if one of them fails to follow.
            rec += f->HabitatHeterogeneityDetailedSummary.text((s - 1) * 3 + h, 1) + "=" +
                   f->HabitatHeterogeneityDetailedSummary.text((s - 1) * 3 + h, 2) + "," +
                   f->HabitatHeterogeneitySummary.text(s, h) + ";";
        }
        return rec;
    }

    std::string activityRecord(const std::string& name) {
        int t = 0;
        for (int r = 1; r < f->flxLandUses.rows(); ++r) {
            if (f->flxLandUses.text(r, 1) == name) t = r;
        }
        std::string rec =
            rowTextFrom(f->flxLandUses, t, 1) + ";" + f->flxLandUsesVulnerability.text(t, 0) + ";";
        for (int s = 1; s <= 3; ++s) {
            rec += rowTextFrom(f->VulnerabilityBySpeciesSummary, (s - 1) * 3 + t, 1) + ";";
            // Column 0 is included here because the head of this table's block is the activity
            // itself and has to move along; the row above skips it, since there it names the
            // species.
            rec += rowText(f->VulnerabilityByThreatSummary, (t - 1) * 3 + s) + ";";
            // Activity columns start at 3, so activity 1 is in column 3 and activity 3 in column
            // 5.
            rec += f->VulnerabilitySummary.text(s, t + 2) + ";";
        }
        return rec;
    }
};

TEST_F(RowMovesTest, MovingASpeciesTakesAllItsValuesAlong) {
    buildProject();
    std::map<std::string, std::string> before;
    for (const char* name : {"Sp1", "Sp2", "Sp3"}) before[name] = speciesRecord(name);
    // The entries are species numbers, so the move has to renumber them and not reorder them:
    // swapping 1 and 2 turns {2, 3, 1} into {1, 3, 2}.
    g.gSpeciesRankOrder = {2, 3, 1};

    f->flxCandidateSpecies.select(1, 2);
    // Button 1 moves down and button 0 up. The selection goes with the entry, from row 1 to row 2,
    // and keeps its column.
    f->cmdSpeciesMove[1].userClick();

    EXPECT_EQ(dataRows(f->flxCandidateSpecies), (Rows{"1|Sp2|", "2|Sp1|", "3|Sp3|"}));
    EXPECT_EQ(f->flxCandidateSpecies.row(), 2);
    EXPECT_EQ(f->flxCandidateSpecies.col(), 2);
    for (const char* name : {"Sp1", "Sp2", "Sp3"}) {
        // The name heads the species' block wherever it now stands.
        std::string record = before[name];
        EXPECT_EQ(speciesRecord(name), record) << name;
    }
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(1, 0), "Sp2");
    EXPECT_EQ(f->HabitatHeterogeneityDetailedSummary.text(4, 0), "Sp1");
    EXPECT_EQ(g.gSpeciesRankOrder, (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(f->mProjectChanged);
}

TEST_F(RowMovesTest, SortedScoreRowsFollowTheirSpecies) {
    buildProject();
    // Rank order after a scoring run: each row names its species in the hidden column.
    const int order[] = {2, 3, 1};
    for (int r = 1; r <= 3; ++r) {
        f->SortedNormalizedScores.setText(r, 0, "Sp" + std::to_string(order[r - 1]));
        f->SortedNormalizedScores.setText(r, 2, "agg" + std::to_string(order[r - 1]));
        f->SortedNormalizedScores.setText(r, 8, std::to_string(order[r - 1]));
    }

    const Rows before = dataRows(f->SortedNormalizedScores);

    f->flxCandidateSpecies.select(3, 1);
    f->cmdSpeciesMove[0].userClick();  // Sp3 up to 2, Sp2 down to 3

    // The rows keep their place and contents; species 2 and 3 changed numbers.
    const Rows after = dataRows(f->SortedNormalizedScores);
    // The row text ends in the one-digit species number of column 8, so only its last character is
    // replaced: 2 becomes 3 here and 3 becomes 2 in the next row.
    EXPECT_EQ(after[0], before[0].substr(0, before[0].size() - 1) + "3");
    EXPECT_EQ(after[1], before[1].substr(0, before[1].size() - 1) + "2");
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(f->SortedNormalizedScores.text(1, 0), "Sp2");
    EXPECT_EQ(f->SortedNormalizedScores.text(2, 0), "Sp3");
}

TEST_F(RowMovesTest, UnnumberedSortedRowsChangePlacesWithTheirSpecies) {
    buildProject();
    // buildProject writes no species number to these rows, so there is nothing to renumber; rows 1
    // and 2 are exchanged whole, as in the unsorted tables.
    const Rows before = dataRows(f->SortedOriginalScores);

    f->flxCandidateSpecies.select(1, 1);
    f->cmdSpeciesMove[1].userClick();

    const Rows after = dataRows(f->SortedOriginalScores);
    EXPECT_EQ(after[0], before[1]);
    EXPECT_EQ(after[1], before[0]);
    EXPECT_EQ(after[2], before[2]);
}

TEST_F(RowMovesTest, MovingAHabitatTypeMovesEverySpeciesLevelForIt) {
    buildProject();
    f->flxHabitatTypes.setText(2, 2, "12.5");
    f->flxHabitatTypes.setText(2, 3, "1");
    std::map<std::string, std::string> before;
    for (const char* name : {"H1", "H2", "H3"}) before[name] = habitatRecord(name);

    f->flxHabitatTypes.select(2, 3);
    f->cmdHabitatMove[1].userClick();

    EXPECT_EQ(dataRows(f->flxHabitatTypes), (Rows{"1|H1||2", "2|H3||2", "3|H2|12.5|1"}));
    EXPECT_EQ(f->flxHabitatTypes.row(), 3);
    EXPECT_EQ(f->flxHabitatTypes.col(), 3);
    for (const char* name : {"H1", "H2", "H3"}) EXPECT_EQ(habitatRecord(name), before[name]) << name;
    // The matrix heads its habitat columns with numbers, not names, so the header stays as it is
    // while the values below change columns.
    EXPECT_EQ(rowText(f->HabitatHeterogeneitySummary, 0), "Common Name|1|2|3");
}

TEST_F(RowMovesTest, MovingAZoneMovesEverySpeciesLevelForIt) {
    buildProject();
    // With 2 zones per species, species 2 has rows 3 and 4; after the move zone 1 stands second,
    // hence row 4 and matrix column 2 below.
    const std::string zone1 = f->ManagZonesHeterogeneityDetailedSummary.text(3, 2);  // species 2, zone 1
    const std::string matrix1 = f->ManagZonesHeterogeneitySummary.text(2, 1);

    f->flxJurisUnits.select(1, 1);
    f->cmdJurisUnitMove[1].userClick();

    EXPECT_EQ(f->flxJurisUnits.text(2, 1), "Z1");
    EXPECT_EQ(f->ManagZonesHeterogeneityDetailedSummary.text(4, 1), "Z1");
    EXPECT_EQ(f->ManagZonesHeterogeneityDetailedSummary.text(4, 2), zone1);
    EXPECT_EQ(f->ManagZonesHeterogeneitySummary.text(2, 2), matrix1);
    EXPECT_EQ(f->flxJurisUnitHetero.text(2, 0), "Z1");
}

TEST_F(RowMovesTest, MovingAnActivityMovesEverySpeciesRatingsAndItsBlock) {
    buildProject();
    std::map<std::string, std::string> before;
    for (const char* name : {"A1", "A2", "A3"}) before[name] = activityRecord(name);

    f->flxLandUses.select(1, 1);
    f->cmdLandUseMove[1].userClick();

    EXPECT_EQ(dataRows(f->flxLandUses), (Rows{"1|A2|2|0.2", "2|A1|1|0.1", "3|A3|3|0.3"}));
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(1, 0), "A2");
    EXPECT_EQ(f->VulnerabilityByThreatSummary.text(4, 0), "A1");
    for (const char* name : {"A1", "A2", "A3"}) EXPECT_EQ(activityRecord(name), before[name]) << name;
}

TEST_F(RowMovesTest, MovingAFunctionMovesItsNameAndEverySpeciesRating) {
    buildProject();
    // Function k has column k, so the rating of function 4 is expected in column 3 after one step
    // up.
    const std::string rating = f->FunctionalitySummary.text(2, 4);

    f->flxFunctions.select(4, 1);
    f->cmdFunctionMove[0].userClick();

    EXPECT_EQ(f->flxFunctions.text(3, 1), "Pollination");
    EXPECT_EQ(f->flxFunctions.text(4, 1), "Seed predation");
    // Here the header holds names, so it has to change along with the list.
    EXPECT_EQ(f->FunctionalitySummary.text(0, 3), "Pollination");
    EXPECT_EQ(f->FunctionalitySummary.text(0, 4), "Seed predation");
    EXPECT_EQ(f->FunctionalitySummary.text(2, 3), rating);
    EXPECT_EQ(f->flxFunctionality.text(3, 0), "Pollination");
}

struct Refusal {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int rows;  // list entries
    // Where the cursor stands before the press, and the button: 0 for up, 1 for down.
    int row, col, button;
};

class MoveRefusedTest : public RowMovesTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MoveRefusedTest, ChangesNothing) {
    const Refusal& c = GetParam();
    AddHabitats(*f, c.rows);
    nameRows(f->flxHabitatTypes, "H");
    f->mProjectChanged = false;
    const Rows before = dataRows(f->flxHabitatTypes);
    f->flxHabitatTypes.select(c.row, c.col);

    f->cmdHabitatMove[static_cast<std::size_t>(c.button)].userClick();

    EXPECT_EQ(dataRows(f->flxHabitatTypes), before);
    EXPECT_EQ(f->flxHabitatTypes.row(), c.row);
    EXPECT_FALSE(f->mProjectChanged);
}

// The cases cover both ends of the list, a list of one entry, the number column and the header
// row. In the last two a neighbouring row exists, so the column or row selected is what refuses
// the move.
INSTANTIATE_TEST_SUITE_P(Cases, MoveRefusedTest,
                         ::testing::Values(Refusal{"FirstRowUp", 3, 1, 1, 0},
                                           Refusal{"LastRowDown", 3, 3, 2, 1},
                                           Refusal{"OneRowUp", 1, 1, 1, 0}, Refusal{"OneRowDown", 1, 1, 3, 1},
                                           Refusal{"NumberColumnDown", 3, 2, 0, 1},
                                           Refusal{"NumberColumnUp", 3, 2, 0, 0},
                                           Refusal{"HeaderRowDown", 3, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowMovesTest, FunctionListMovesOnlyFromItsDescriptionColumn) {
    f->flxFunctions.select(2, 0);
    f->cmdFunctionMove[1].userClick();
    EXPECT_EQ(f->flxFunctions.text(2, 1), "Seed dispersal");
    f->flxFunctions.select(2, 1);
    f->cmdFunctionMove[1].userClick();
    EXPECT_EQ(f->flxFunctions.text(3, 1), "Seed dispersal");
}

TEST_F(RowMovesTest, ThreePressesDownCarryTheFirstEntryToTheLastRow) {
    AddSpecies(*f, 4);
    nameRows(f->flxCandidateSpecies, "Sp");
    f->flxCandidateSpecies.select(1, 1);
    // The row is selected once; every press moves the selection along with the entry, so the next
    // press finds it in rows 2 and 3 in turn.
    for (int i = 0; i < 3; ++i) f->cmdSpeciesMove[1].userClick();
    EXPECT_EQ(dataRows(f->flxCandidateSpecies), (Rows{"1|Sp2|", "2|Sp3|", "3|Sp4|", "4|Sp1|"}));
    EXPECT_EQ(f->flxCandidateSpecies.row(), 4);
    EXPECT_EQ(f->AreaSummary.text(4, 0), "Sp1");
}

}  // namespace
}  // namespace quarnel::testing
