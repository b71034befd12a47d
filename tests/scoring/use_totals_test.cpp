// Totals bands of the use matrices and the proportion-of-landscape hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/numbers.h"
#include "scoring/scoring_colors.h"
#include "scoring/scoring_fixture.h"
#include "scoring/use_totals.h"

namespace quarnel::testing {
namespace {

// Both matrices share one layout: names in column 0, n units in columns 1 to n, a blank column,
// the total in n + 2 and the count in n + 3. Rows follow the same pattern below the nS species,
// with totals in nS + 2 and counts in nS + 3.
class UseTotalsTest : public ScoringTest {
protected:
    plat::Grid& habitats() { return f->HabitatHeterogeneitySummary; }
    plat::Grid& zones() { return f->ManagZonesHeterogeneitySummary; }
};

TEST_F(UseTotalsTest, LeavesTheMatrixAloneWithoutSpeciesOrUnits) {
    struct Case {
        int species, habitats;
    } cases[] = {{0, 2}, {2, 0}, {0, 0}};
    for (const Case& c : cases) {
        buildProject({.species = 2, .habitats = 2});
        // The counts are overridden once the matrix has its size, so an unchanged 3 by 3 matrix
        // shows that the run stopped at the counts.
        g.gNumSpecies = c.species;
        g.gNumHabitatTypes = c.habitats;
        CalculateHabitatUse(*f);
        EXPECT_EQ(habitats().rows(), 3) << c.species << " species, " << c.habitats << " habitats";
        EXPECT_EQ(habitats().cols(), 3);
        // Without habitats the label of the totals would fall into column 0 + 2, so this cell
        // would show a band written by mistake.
        EXPECT_EQ(habitats().text(0, 2), "");
    }
}

TEST_F(UseTotalsTest, SumsAndCountsSpeciesAndHabitats) {
    // Both habitats add up to 3 but are used by one and by two species, so a sum and a count that
    // were mixed up would show. A level of 0 and a blank one are both unused.
    buildProject({.species = 3, .habitats = 2});
    setHabitatLevel(1, 1, "3");
    setHabitatLevel(2, 1, "");
    setHabitatLevel(3, 1, "0");
    setHabitatLevel(1, 2, "2");
    setHabitatLevel(2, 2, "");
    setHabitatLevel(3, 2, "1");
    CalculateHabitatUse(*f);

    // 2 habitats: blank column 3, totals in 4 and 5; 3 species: blank row 4, totals in 5 and 6.
    ASSERT_EQ(habitats().cols(), 6);
    ASSERT_EQ(habitats().rows(), 7);
    EXPECT_EQ(habitats().text(1, 4), "5");
    EXPECT_EQ(habitats().text(1, 5), "2");
    EXPECT_EQ(habitats().text(2, 4), "0");  // all levels blank
    EXPECT_EQ(habitats().text(2, 5), "0");
    EXPECT_EQ(habitats().text(3, 4), "1");
    EXPECT_EQ(habitats().text(3, 5), "1");
    EXPECT_EQ(habitats().text(5, 1), "3");
    EXPECT_EQ(habitats().text(6, 1), "1");
    EXPECT_EQ(habitats().text(5, 2), "3");
    EXPECT_EQ(habitats().text(6, 2), "2");
}

TEST_F(UseTotalsTest, RoundsLevelsToWholeNumbersHalvesToEven) {
    // A level is rounded first and counted afterwards, so 0.5 becomes 0 and is not counted. Threat
    // scores differ: there a value shown as 0 can still count.
    struct Case {
        const char* level;
        const char* total;
        const char* count;
    } cases[] = {
        {"2.5", "2", "1"},
        {"3.5", "4", "1"},
        {"0.4", "0", "0"},
        {"0.5", "0", "0"},
        {"1.5", "2", "1"},
        {" 2 ", "2", "1"},
        {"   ", "0", "0"},
        {"", "0", "0"},
        // Only a hand-edited file brings text; it counts as unused instead of failing the page.
        {"high", "0", "0"},
        // Or a level beyond any whole number, likewise; large ones that fit are summed.
        {"1e300", "0", "0"},
        {"-1e300", "0", "0"},
        {"2147483647", "2147483647", "1"},
    };
    for (const Case& c : cases) {
        buildProject({.species = 1, .habitats = 1});
        setHabitatLevel(1, 1, c.level);
        CalculateHabitatUse(*f);
        // With one species and one habitat the same level makes up the totals in column 3 and row
        // 3, and the same count stands in column 4 and row 4, so both directions are checked for
        // each case.
        EXPECT_EQ(habitats().text(1, 3), c.total) << "level '" << c.level << "'";
        EXPECT_EQ(habitats().text(1, 4), c.count) << "level '" << c.level << "'";
        EXPECT_EQ(habitats().text(3, 1), c.total) << "level '" << c.level << "'";
        EXPECT_EQ(habitats().text(4, 1), c.count) << "level '" << c.level << "'";
    }
}

// Each level fits a 32-bit int, whose limit is 2147483647, but the sum of two does not. The sums
// need a wider type than the levels.
TEST_F(UseTotalsTest, SumsOfLargeLevelsDoNotOverflow) {
    buildProject({.species = 2, .habitats = 2});
    for (int s = 1; s <= 2; ++s) {
        for (int h = 1; h <= 2; ++h) setHabitatLevel(s, h, "2000000000");
    }
    CalculateHabitatUse(*f);
    EXPECT_EQ(habitats().text(1, 4), "4000000000");
    EXPECT_EQ(habitats().text(4, 1), "4000000000");
}

// Checks the one band of a matrix with nS species and n units: labels, bold, colours, and the
// blank row, blank column and corner cells left empty.
void expectOneBand(const plat::Grid& m, int nS, int n, const std::string& totalRowLabel,
                   const std::string& countColLabel) {
    // A failed ASSERT leaves only this function, not the test that called it. It keeps the loops
    // below from running over a matrix of the wrong size.
    ASSERT_EQ(m.cols(), n + 4);
    ASSERT_EQ(m.rows(), nS + 4);
    // R and C are the last row and column, which hold the counts; the totals stand just before
    // them.
    const int R = nS + 3, C = n + 3;
    EXPECT_EQ(m.text(0, C - 1), "Total by species");
    EXPECT_EQ(m.text(0, C), countColLabel);
    EXPECT_EQ(m.text(R - 1, 0), totalRowLabel);
    EXPECT_EQ(m.text(R, 0), "No. species");
    for (int r = R - 1; r <= R; ++r) {
        for (int c = C - 1; c <= C; ++c) EXPECT_EQ(m.text(r, c), "") << "corner " << r << "," << c;
    }
    // The blank column and row must be empty along their whole length, header and band cells
    // included. A band added twice or moved by a changed count would leave text there.
    for (int r = 0; r <= R; ++r) EXPECT_EQ(m.text(r, n + 1), "") << "blank column, row " << r;
    for (int c = 0; c <= C; ++c) EXPECT_EQ(m.text(nS + 1, c), "") << "blank row, column " << c;

    for (int r = 0; r <= R; ++r) {
        for (int c = 0; c <= C; ++c) {
            const bool label = (r == 0 && c >= C - 1) || (c == 0 && r >= R - 1);
            EXPECT_EQ(m.cellBoldAt(r, c), label) << r << "," << c;
            // Header cells, the band's labels among them, keep the grid's own colour.
            if (r == 0 || c == 0) {
                EXPECT_EQ(m.cellBackColorAt(r, c), plat::kDefaultCellBack) << r << "," << c;
                continue;
            }
            // The blank row and column have the band's colour only where they cross it; outside it
            // they are white like the cells of the levels.
            const bool band = c >= C - 1 || r >= R - 1;
            EXPECT_EQ(m.cellBackColorAt(r, c), band ? kTotalsBandCell : kWhiteCell) << r << "," << c;
        }
    }
}

TEST_F(UseTotalsTest, RepeatedRunsKeepOneBandWithTheLatestValues) {
    // The two matrices get different widths, 3 and 2 units, so a count taken from the wrong list
    // would put the band in the wrong columns.
    buildProject({.species = 2, .habitats = 3, .zones = 2});
    CalculateHabitatUse(*f);
    CalculateJurisUnitUse(*f);
    setHabitatLevel(1, 1, "3");
    setZoneLevel(2, 2, "0");
    CalculateHabitatUse(*f);
    CalculateJurisUnitUse(*f);

    expectOneBand(habitats(), 2, 3, "Total by habitat", "No. habitats");
    expectOneBand(zones(), 2, 2, "Total by MZ", "No. Manag. zones");
    // Species 1 now has 3 + 1 + 1 = 5 and habitat 1 has 3 + 1 = 4. In the zones, the level set to
    // 0 lowers both the sum and the count.
    EXPECT_EQ(habitats().text(1, 5), "5");
    EXPECT_EQ(habitats().text(4, 1), "4");
    EXPECT_EQ(zones().text(2, 4), "1");
    EXPECT_EQ(zones().text(2, 5), "1");
    EXPECT_EQ(zones().text(5, 2), "1");
}

TEST_F(UseTotalsTest, AfterAUnitIsAddedOnlyTheColumnsOfTheBandReturn) {
    buildProject({.species = 2, .habitats = 2});
    CalculateHabitatUse(*f);
    ASSERT_EQ(habitats().cols(), 6);
    ASSERT_EQ(habitats().rows(), 6);

    // The list upkeep gives a grown unit list n + 1 columns and keeps the band rows.
    g.gNumHabitatTypes = 3;
    // Four columns cut off the old total and count, and the old blank column 3 becomes the third
    // habitat. The band rows are still there, so the run must add columns but no rows.
    habitats().setCols(4);
    // The levels are written straight into the matrix because setHabitatLevel still reckons with 2
    // habitats per species: for species 1 and habitat 3 it would hit detailed row 3, which belongs
    // to species 2.
    habitats().setText(1, 3, "2");
    habitats().setText(2, 3, "3");
    CalculateHabitatUse(*f);

    expectOneBand(habitats(), 2, 3, "Total by habitat", "No. habitats");
    EXPECT_EQ(habitats().text(4, 3), "5");
    EXPECT_EQ(habitats().text(5, 3), "2");
    // Species 1 has 1 + 1 from before and 2 in the new column.
    EXPECT_EQ(habitats().text(1, 5), "4");
}

TEST_F(UseTotalsTest, AfterSpeciesAreAddedOnlyTheRowsOfTheBandReturn) {
    buildProject({.species = 2, .habitats = 2});
    CalculateHabitatUse(*f);
    g.gNumSpecies = 3;
    // Four rows cut off the old totals and counts, and the old blank row 3 becomes the third
    // species. This time the band columns remain and only rows may be added.
    habitats().setRows(4);
    habitats().setText(3, 1, "2");
    CalculateHabitatUse(*f);

    expectOneBand(habitats(), 3, 2, "Total by habitat", "No. habitats");
    // The second habitat of the new species was never filled and adds nothing, so the total is 2
    // with one habitat used. Habitat 1 comes to 1 + 1 + 2 = 4.
    EXPECT_EQ(habitats().text(3, 4), "2");
    EXPECT_EQ(habitats().text(3, 5), "1");
    EXPECT_EQ(habitats().text(5, 1), "4");
    EXPECT_EQ(habitats().text(6, 1), "3");
}

// ---- The proportion-of-landscape hint -------------------------------------------------------

class PropOccupHintTest : public ScoringTest {
protected:
    void SetUp() override {
        ScoringTest::SetUp();
        buildProject({.species = 1, .habitats = 4, .zones = 2});
        // buildProject sets every level to 1, which would count as used, so each test starts from
        // 0 and marks its own units.
        for (int h = 1; h <= 4; ++h) setHabitatLevel(1, h, "0");
        for (int z = 1; z <= 2; ++z) setZoneLevel(1, z, "0");
        // Without areas, the totals are set to the numbers of units, 4 and 2.
        givenAreas(false, 4, {}, false, 2, {});
    }
    void givenAreas(bool habitatGiven, double habitatTotal, std::vector<double> habitatAreas, bool zoneGiven,
                    double zoneTotal, std::vector<double> zoneAreas) {
        g.gHabitatAreasGiven = habitatGiven;
        g.gHabitatAreaTotal = habitatTotal;
        g.gHabitatAreas = std::move(habitatAreas);
        g.gJurisUnitAreasGiven = zoneGiven;
        g.gJurisUnitAreaTotal = zoneTotal;
        g.gJurisUnitAreas = std::move(zoneAreas);
    }
};

// The shares are 150 / 600 = 0.25 and 20 / 30 = 0.667. With areas the first sentence says "habitat
// types", without them "habitats".
TEST_F(PropOccupHintTest, WithAreasTellsTheUsedAreaAndItsShare) {
    givenAreas(true, 600, {100, 50, 200, 250}, true, 30, {10, 20});
    setHabitatLevel(1, 1, "2");
    setHabitatLevel(1, 2, "1");
    setZoneLevel(1, 2, "3");
    EXPECT_EQ(CalculatePropOccup(*f, 1),
              "Hint: \r\nWith 2 habitat types (Area = 150) out of 4 (Area = 600) used or required the "
              "proportion of the landscape occupied according to habitats is 0.25 or less.\r\n"
              " With 1 management zones (Area = 20) out of 2 (Area = 30) used or required the proportion "
              "of the landscape occupied according to management zone is 0.667 or less.");
}

TEST_F(PropOccupHintTest, WithoutAreasTellsTheShareOfUnitsUsed) {
    struct Case {
        std::vector<const char*> levels;
        const char* habitatSentence;
    } cases[] = {
        {{"1", "0", "0", "0"},
         "With 1 habitats out of 4 used or required the proportion of the landscape "
         "occupied according to habitats is 0.25 or less."},
        {{"0", "", "0", "0"},
         "With 0 habitats out of 4 used or required the proportion of the landscape "
         "occupied according to habitats is 0 or less."},
        // Any text but empty (blanks alone are empty too) or a number equal to 0 counts as used.
        {{"2.5", "0.0", " ", "x"},
         "With 2 habitats out of 4 used or required the proportion of the "
         "landscape occupied according to habitats is 0.5 or less."},
    };
    for (const Case& c : cases) {
        for (int h = 1; h <= 4; ++h) setHabitatLevel(1, h, c.levels[static_cast<std::size_t>(h - 1)]);
        EXPECT_EQ(
            CalculatePropOccup(*f, 1),
            std::string("Hint: \r\n") + c.habitatSentence +
                "\r\n With 0 management zones out of 2 used or required the proportion of the landscape "
                "occupied according to management zone is 0 or less.");
    }
}

TEST_F(PropOccupHintTest, RoundsTheShareToThreeDecimals) {
    // Building again sets the levels back to 1, so all three are written below. With no zones, the
    // second sentence and its line break are left out.
    buildProject({.species = 1, .habitats = 3, .zones = 0});
    givenAreas(false, 3, {}, false, 0, {});
    setHabitatLevel(1, 1, "1");
    setHabitatLevel(1, 2, "0");
    setHabitatLevel(1, 3, "0");
    EXPECT_EQ(CalculatePropOccup(*f, 1),
              "Hint: \r\nWith 1 habitats out of 3 used or required the proportion of the landscape occupied "
              "according to habitats is 0.333 or less.");
    setHabitatLevel(1, 2, "3");
    EXPECT_EQ(CalculatePropOccup(*f, 1),
              "Hint: \r\nWith 2 habitats out of 3 used or required the proportion of the landscape occupied "
              "according to habitats is 0.667 or less.");
}

TEST_F(PropOccupHintTest, NoUnitUsedWithAreasGivesZeroArea) {
    // The zone total of 0 removes the zone sentence. No used habitat is a different case: its
    // sentence stays, with 0 / 600 as the share.
    givenAreas(true, 600, {100, 50, 200, 250}, true, 0, {});
    EXPECT_EQ(CalculatePropOccup(*f, 1),
              "Hint: \r\nWith 0 habitat types (Area = 0) out of 4 (Area = 600) used or required the "
              "proportion of the landscape occupied according to habitats is 0 or less.");
}

TEST_F(PropOccupHintTest, AreasGivenButTotalZeroDropsOnlyThatSentence) {
    // A total of 0 cannot be divided by, so the habitat sentence goes. The zone sentence keeps its
    // own leading space even when it comes first.
    givenAreas(true, 0, {0, 0, 0, 0}, false, 2, {});
    setZoneLevel(1, 1, "1");
    EXPECT_EQ(CalculatePropOccup(*f, 1),
              "Hint: \r\n With 1 management zones out of 2 used or required the proportion of the landscape "
              "occupied according to management zone is 0.5 or less.");
}

TEST_F(PropOccupHintTest, AUsedUnitBeyondTheStoredAreasAddsNoArea) {
    // Areas are stored for habitats 1 and 2 only. Habitat 4 still counts among the 2 used but adds
    // no area, so the share is 50 / 600 = 0.083.
    givenAreas(true, 600, {100, 50}, false, 2, {});
    setHabitatLevel(1, 2, "1");
    setHabitatLevel(1, 4, "1");
    const std::string hint = CalculatePropOccup(*f, 1);
    EXPECT_NE(hint.find("With 2 habitat types (Area = 50) out of 4 (Area = 600)"), std::string::npos) << hint;
    EXPECT_NE(hint.find("is 0.083 or less."), std::string::npos) << hint;
}

TEST_F(PropOccupHintTest, WithoutUnitsTheHintIsItsLeadAlone) {
    // The area totals are still 4 and 2 from SetUp, so it is the number of units that drops both
    // sentences, along with the line break after the lead.
    g.gNumHabitatTypes = 0;
    g.gNumJurisUnits = 0;
    EXPECT_EQ(CalculatePropOccup(*f, 1), "Hint: ");
}

TEST_F(PropOccupHintTest, WritesNumbersInTheLocaleForm) {
    plat::LocaleScope comma(plat::Locale(',', "."));
    // The area is written with its fraction, and the share 100.5 / 600 = 0.1675 is rounded to
    // 0,168.
    givenAreas(true, 600, {100.5, 50, 200, 250}, true, 0, {});
    setHabitatLevel(1, 1, "1");
    EXPECT_EQ(CalculatePropOccup(*f, 1),
              "Hint: \r\nWith 1 habitat types (Area = 100,5) out of 4 (Area = 600) used or required the "
              "proportion of the landscape occupied according to habitats is 0,168 or less.");
}

}  // namespace
}  // namespace quarnel::testing
