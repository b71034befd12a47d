// A change of the project taken back leaves every table, the project's globals and the unsaved
// changes flag exactly as they were; one kept stands.
#include "entry/project_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "entry/entry_fixture.h"
#include "entry/function_list.h"
#include "entry/list_growth.h"
#include "files/data_exchange.h"
#include "files/exchange_fixture.h"
#include "files/project_writer.h"
#include "tables/flex_grid_utilities.h"

namespace quarnel::testing {
namespace {

void collectGrids(plat::Control& control, std::vector<plat::Grid*>& grids) {
    if (control.kind() == plat::ControlKind::Grid) grids.push_back(static_cast<plat::Grid*>(&control));
    for (plat::Control* child : control.children()) collectGrids(*child, grids);
}

// The order is that of the control tree. The tests use the pointers as map keys, so the tables
// must stay the same objects while a project changes and is taken back.
std::vector<plat::Grid*> everyGrid(frmQuarnel& f) {
    std::vector<plat::Grid*> grids;
    collectGrids(f.window, grids);
    return grids;
}

// Chooses the branch in changeList; the position in its arrays comes from importNumber instead, so
// the two fields of a case must name the same list.
enum class EntryList { Species, HabitatTypes, JurisUnits, LandUses, Bins, Functions };

struct ListCase {
    EntryList list;
    std::int32_t importNumber;
    const char* line;  // a line of an import file
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it
// must stay in the namespace of ListCase.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << "list " << c.importNumber;
}

const ListCase kLists[] = {
    {EntryList::Species, kImportSpecies, "Lynx\tLynx lynx"},
    {EntryList::HabitatTypes, kImportHabitatTypes, "Heath\t12\t1"},
    {EntryList::JurisUnits, kImportJurisUnits, "West\t3\t2"},
    {EntryList::LandUses, kImportLandUses, "Hunting\t2\t0.5"},
    {EntryList::Bins, kImportBins, "15"},
    {EntryList::Functions, kImportFunctions, "Grazing"},
};

class ProjectChangeTest : public ExchangeTest, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        // Every list named and some ratings, so that every write-through has something to reach.
        AddSpecies({"Wolf", "Otter"});
        addHabitatTypes({"Forest", "Lake"});
        addJurisUnits({"North"});
        addLandUses({"Logging", "Roads"});
        f->optHomeRangeType[2].setValue(true);
        addBins(*f, 2);
        // A fatal failure here keeps the test body from running, so no test proceeds on a project
        // without its two bins.
        ASSERT_EQ(g.gNumBins, 2);
        f->flxBins.setText(1, 1, "5");
        f->HabitatHeterogeneitySummary.setText(1, 1, "3");
        f->VulnerabilityBySpeciesSummary.setText(2, 4, "2");
    }
};

// What an import of two rows does to the list: it grows, and the rows are named.
void changeList(frmQuarnel& f, const ListCase& c) {
    // Parallel to counts below: both are indexed by import number minus one, so they need the same
    // order and numbers that start at 1, where 1 gives index 0, the species.
    plat::Grid* lists[] = {&f.flxCandidateSpecies, &f.flxHabitatTypes, &f.flxJurisUnits,
                           &f.flxLandUses,         &f.flxBins,         &f.flxFunctions};
    int* counts[] = {&f.g.gNumSpecies,  &f.g.gNumHabitatTypes, &f.g.gNumJurisUnits,
                     &f.g.gNumLandUses, &f.g.gNumBins,         &f.g.gNumFunctions};
    const auto k = static_cast<std::size_t>(c.importNumber - 1);
    plat::Grid& list = *lists[k];
    // Copied first, because the call below is handed the live count; the loop at the end needs the
    // count from before the growth.
    const int old = *counts[k];
    UpdateFlexGrid(list, 2, *counts[k], true);
    // The list grows first and the tables that follow it second. Only the species call also takes
    // the old count.
    switch (c.list) {
        case EntryList::Species:
            UpdateOtherSpeciesFlexGrids(f, 2, old);
            break;
        case EntryList::HabitatTypes:
            UpdateOtherHabitatFlexGrids(f, 2);
            break;
        case EntryList::JurisUnits:
            UpdateOtherJurisUnitFlexGrids(f, 2);
            break;
        case EntryList::LandUses:
            UpdateOtherLandUseFlexGrids(f, 2);
            break;
        case EntryList::Functions:
            UpdateOtherFunctionFlexGrids(f, 2);
            break;
        // Bins reach this branch: no further update is called for them here.
        default:
            break;
    }
    // Names the two new rows with up to four characters of the line and the row number: two
    // species before give Lynx3 and Lynx4, and the two-character bin line gives 153 and 154.
    for (int r = old + 1; r <= old + 2; ++r)
        list.setText(r, 1, std::string(c.line).substr(0, 4) + std::to_string(r));
}

TEST_P(ProjectChangeTest, TakenBackLeavesTheProjectExactlyAsItWas) {
    const ListCase& c = GetParam();
    f->mProjectChanged = false;
    std::map<plat::Grid*, std::vector<std::string>> before;
    std::map<plat::Grid*, std::pair<int, int>> cursors;
    for (plat::Grid* grid : everyGrid(*f)) {
        before[grid] = allRows(*grid);
        // The selected cell is recorded too, since taking back has to return the cursor as well as
        // the contents.
        cursors[grid] = {grid->row(), grid->col()};
    }
    const std::string projectBefore = buildProjectText(*f);
    const ProjectState stateBefore = g;
    {
        ProjectChange change(*f);
        changeList(*f, c);
        // Proves that there is something to take back; otherwise the comparisons below would hold
        // trivially.
        ASSERT_NE(buildProjectText(*f), projectBefore);
        change.takeBack();
    }
    for (plat::Grid* grid : everyGrid(*f)) {
        EXPECT_EQ(allRows(*grid), before[grid]) << grid->name();
        EXPECT_EQ(std::make_pair(grid->row(), grid->col()), cursors[grid]) << grid->name();
    }
    EXPECT_EQ(buildProjectText(*f), projectBefore);
    EXPECT_EQ(g.gNumSpecies, stateBefore.gNumSpecies);
    EXPECT_EQ(g.gNumHabitatTypes, stateBefore.gNumHabitatTypes);
    EXPECT_EQ(g.gNumJurisUnits, stateBefore.gNumJurisUnits);
    EXPECT_EQ(g.gNumLandUses, stateBefore.gNumLandUses);
    EXPECT_EQ(g.gNumBins, stateBefore.gNumBins);
    EXPECT_EQ(g.gNumFunctions, stateBefore.gNumFunctions);
    EXPECT_FALSE(f->mProjectChanged);

    // The project taken back changes again as one never changed does.
    changeList(*f, c);
    EXPECT_NE(buildProjectText(*f), projectBefore);
}

TEST_P(ProjectChangeTest, KeptStandsAsMade) {
    const ListCase& c = GetParam();
    std::string changed;
    {
        // The block ends without takeBack, and that alone keeps the change; the text is read
        // inside the block and compared once the object is gone.
        ProjectChange change(*f);
        changeList(*f, c);
        changed = buildProjectText(*f);
    }
    EXPECT_EQ(buildProjectText(*f), changed);
    // The rows a kept change dropped serve again.
    changeList(*f, c);
    EXPECT_NE(buildProjectText(*f), changed);
}

INSTANTIATE_TEST_SUITE_P(EveryList, ProjectChangeTest, ::testing::ValuesIn(kLists));

}  // namespace
}  // namespace quarnel::testing
