// Column-header tooltips of the entry tables.
#include <gtest/gtest.h>

#include <string>

#include "entry/entry_fixture.h"

namespace quarnel::testing {
namespace {

// Moves a simulated mouse over the column headers and checks the tooltip each grid then shows. A
// grid sets the tip when the mouse enters a header cell, leaves it alone while the mouse stays
// there, and clears it when the mouse goes into the data rows. To tell a tip that was set again
// from one left in place, the tests overwrite it with a marker text and repeat the move.
class EntryTooltipsTest : public MainWindowTest {};

struct TipCase {
    const char* table;
    int col;
    const char* text;
};

TEST_F(EntryTooltipsTest, EveryHeaderCellExplainsItsColumn) {
    AddSpecies(*f, 1);
    AddHabitats(*f, 1);
    // Tips are compared in full, so a changed word in the program needs the same change here.
    // Neighbouring string literals join into one text, which is how the long tips run over several
    // lines.
    const TipCase cases[] = {
        {"flxCandidateSpecies", 0, "Unique identifier number for the candidate species"},
        {"flxCandidateSpecies", 2, "Scientific name of the candidate species"},
        {"flxHabitatTypes", 3, "Level of use required to cover the habitat type"},
        {"flxJurisUnits", 2, "Surface area of the management zone"},
        {"flxLandUses", 2,
         "Urgency in terms of timescale associated with each human activity: 0 = not within next 10 years, 1 "
         "= "
         "within 3-10 years, 2 = within 1-3 years, 3 = currently happening"},
        {"flxLandUses", 3, "Probability (0-1) of occurence associated with the human activity"},
        {"flxBins", 1, "Breakpoint value used to define the home range intervals"},
        {"flxFunctions", 0, "Unique identifier number for the function"},
        {"flxHabitatHetero", 1, "Select a level of use for the species for this habitat type"},
        {"flxJurisUnitHetero", 1, "Select level of use for the species for the management zone"},
        {"flxLandUsesVulnerability", 1,
         "Severity in terms of the effects of the human activity on the species: 0 = none or positive, 1 = "
         "little, 2 = some, 3 = serious"},
        {"flxLandUsesVulnerability", 2,
         "Time it would take the species to recover from the threat: 0 = Immediate or less than a year, 1 = "
         "1-10 years, 2 = 10-100 years, 3 = more than 100 years or never"},
        {"flxLandUsesVulnerability", 3,
         "Proportion of the species' local distribution affected by the threat: 1 = .01-.1, 2 = .1-.25, 3 = "
         ".25-.5, 4 = >.5"},
        {"flxFunctionality", 1,
         "The significance of the functional role played by each species: 0 = no role, 1 = suspected or weak "
         "effect, 2 = clear effects, 3 = strong effects"},
        {"flxSocioEcon", 0, "Description of the socio-economic indicator"},
        {"flxSocioEcon", 1,
         "Significance of the species with respect to the socioeconomic category: 0 = no significance, 1 = "
         "some "
         "significance, 2 = strong significance"},
    };
    plat::Grid* tables[] = {&f->flxCandidateSpecies,
                            &f->flxHabitatTypes,
                            &f->flxJurisUnits,
                            &f->flxLandUses,
                            &f->flxBins,
                            &f->flxFunctions,
                            &f->flxHabitatHetero,
                            &f->flxJurisUnitHetero,
                            &f->flxLandUsesVulnerability,
                            &f->flxFunctionality,
                            &f->flxSocioEcon};
    // The breakpoint grid is enabled directly, without choosing a home-range option; its header is
    // enough here, so no breakpoint is added.
    f->flxBins.setEnabled(true);
    for (const TipCase& c : cases) {
        plat::Grid* grid = nullptr;
        for (plat::Grid* t : tables) {
            if (t->name() == c.table) grid = t;
        }
        ASSERT_NE(grid, nullptr) << c.table;
        // Row 0 is the header row.
        grid->userMouseMove(0, c.col);
        EXPECT_EQ(grid->toolTipText(), c.text) << c.table << " column " << c.col;
    }
}

// The order of moves matters, because each check depends on the cell the mouse was in just before.
TEST_F(EntryTooltipsTest, TheTipIsSetOncePerVisitToAHeaderCell) {
    AddHabitats(*f, 2);
    plat::Grid& grid = f->flxHabitatTypes;

    grid.userMouseMove(0, 1);
    ASSERT_EQ(grid.toolTipText(), "Name of the habitat type");
    // Staying in the cell sets nothing again.
    grid.setToolTipText("marker");
    grid.userMouseMove(0, 1);
    EXPECT_EQ(grid.toolTipText(), "marker");

    // Into the rows the tip goes; back on the header it comes again.
    grid.userMouseMove(2, 1);
    EXPECT_EQ(grid.toolTipText(), "");
    grid.userMouseMove(0, 1);
    EXPECT_EQ(grid.toolTipText(), "Name of the habitat type");

    // Going straight from one header cell to the next is a new visit, with no stop in the rows
    // between.
    grid.userMouseMove(0, 2);
    EXPECT_EQ(grid.toolTipText(), "Surface area of the habitat type");
    // Past the last column the tip stays as it was.
    grid.userMouseMove(0, 9);
    EXPECT_EQ(grid.toolTipText(), "Surface area of the habitat type");
}

// Both grids are visited at the same row and column. With one shared memory, the visit to
// flxFunctionality would look like staying in the cell and its tip would not be set.
TEST_F(EntryTooltipsTest, EachTableRemembersItsOwnLastCell) {
    f->flxFunctions.userMouseMove(0, 1);
    f->flxFunctions.setToolTipText("marker");
    f->flxFunctionality.userMouseMove(0, 1);
    // Returning to the first grid counts as staying, since its own last cell has not changed, so
    // the marker survives the visit to the other grid.
    f->flxFunctions.userMouseMove(0, 1);
    EXPECT_EQ(f->flxFunctions.toolTipText(), "marker");
    EXPECT_EQ(f->flxFunctionality.toolTipText(),
              "The significance of the functional role played by each species: 0 = no role, 1 = suspected or "
              "weak effect, 2 = clear effects, 3 = strong effects");
}

}  // namespace
}  // namespace quarnel::testing
