// The snapshot taken before a list grows holds every table the growth can reach, and puts the
// project back exactly.
#include "entry/list_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "entry/entry_fixture.h"
#include "files/data_exchange.h"
#include "files/exchange_fixture.h"
#include "files/project_writer.h"

namespace quarnel::testing {
namespace {

// Depth-first walk of the control tree. A grid is recorded and its children are then searched too,
// so nested tables are found; the vector is passed by reference so that all levels of the
// recursion append to one list.
void collectGrids(plat::Control& control, std::vector<plat::Grid*>& grids) {
    if (control.kind() == plat::ControlKind::Grid) grids.push_back(static_cast<plat::Grid*>(&control));
    for (plat::Control* child : control.children()) collectGrids(*child, grids);
}

std::vector<plat::Grid*> everyGrid(frmQuarnel& f) {
    std::vector<plat::Grid*> grids;
    collectGrids(f.window, grids);
    return grids;
}

// Records each table's content generation, so a later reading that differs marks the table as
// changed without comparing cells.
std::map<plat::Grid*, unsigned long> generations(frmQuarnel& f) {
    std::map<plat::Grid*, unsigned long> m;
    for (plat::Grid* g : everyGrid(f)) m[g] = g->contentGeneration();
    return m;
}

struct ListCase {
    EntryList list;
    std::int32_t importNumber;
    // Tab-separated fields without a line end; the tests append CR LF themselves, once or twice,
    // to make files of one or two rows.
    const char* line;  // a line of an import file
};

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

plat::CommandButton& updateButton(frmQuarnel& f, EntryList list) {
    switch (list) {
        case EntryList::Species:
            return f.cmdUpdateSpecies;
        case EntryList::HabitatTypes:
            return f.cmdUpdateHabitatTypes;
        case EntryList::JurisUnits:
            return f.cmdUpdateJurisUnits;
        case EntryList::LandUses:
            return f.cmdUpdateLandUses;
        case EntryList::Bins:
            return f.cmdUpdateBins;
        default:
            return f.cmdUpdateFunctions;
    }
}

plat::TextBox& countBox(frmQuarnel& f, EntryList list) {
    switch (list) {
        case EntryList::Species:
            return f.txtTotalSpecies;
        case EntryList::HabitatTypes:
            return f.txtTotalHabitatTypes;
        case EntryList::JurisUnits:
            return f.txtTotalJurisUnits;
        case EntryList::LandUses:
            return f.txtTotalLandUses;
        case EntryList::Bins:
            return f.txtTotalBins;
        default:
            return f.txtTotalFunctions;
    }
}

class ListSnapshotTest : public ExchangeTest, public ::testing::WithParamInterface<ListCase> {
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
        ASSERT_EQ(g.gNumBins, 2);
        f->flxBins.setText(1, 1, "5");
        f->HabitatHeterogeneitySummary.setText(1, 1, "3");
        // With two land uses per species, row 2 is species 1 with land use 2; column 4 is the
        // first of the rating columns.
        f->VulnerabilityBySpeciesSummary.setText(2, 4, "2");
    }

    // Every table that changed during `change`, among all the tables of the window.
    std::vector<std::string> changedOutsideSnapshot(EntryList list, const std::function<void()>& change) {
        const auto before = generations(*f);
        change();
        const std::vector<plat::Grid*> kept = tablesFollowing(*f, list);
        // Names are collected rather than a count, so that a failed comparison with the empty
        // vector prints the tables that were missed.
        std::vector<std::string> outside;
        for (const auto& [grid, generation] : before) {
            // A table counts as outside only if it changed and is not followed; a followed table
            // that stayed the same is allowed, so the set may be larger than one change needs.
            if (grid->contentGeneration() != generation &&
                std::find(kept.begin(), kept.end(), grid) == kept.end())
                outside.push_back(grid->name());
        }
        return outside;
    }
};

TEST_P(ListSnapshotTest, HoldsEveryTableAnUpdatePressChanges) {
    const ListCase& c = GetParam();
    EXPECT_EQ(changedOutsideSnapshot(c.list,
                                     [&] {
                                         // The number is typed inside the measured change, so
                                         // tables touched by the text box's own handler count as
                                         // well as those touched by the press.
                                         countBox(*f, c.list).userSetText("3");
                                         updateButton(*f, c.list).userClick();
                                     }),
              std::vector<std::string>{});
}

TEST_P(ListSnapshotTest, HoldsEveryTableAnImportChanges) {
    const ListCase& c = GetParam();
    // Both rows are the same, so the import also meets a repeated entry. The file is written
    // before the measured change begins.
    const std::string file = writeFile("rows.txt", std::string(c.line) + "\r\n" + c.line + "\r\n");
    expectImportSummary();
    EXPECT_EQ(changedOutsideSnapshot(c.list, [&] { ImportData(*f, c.importNumber, file, false); }),
              std::vector<std::string>{});
}

TEST_P(ListSnapshotTest, PutsTheProjectBackExactly) {
    const ListCase& c = GetParam();
    // SetUp has already changed the project; the flag starts from false so that the last check can
    // tell whether restoring brings it back.
    f->mProjectChanged = false;
    std::map<plat::Grid*, std::vector<std::string>> before;
    for (plat::Grid* grid : everyGrid(*f)) before[grid] = allRows(*grid);
    const std::string projectBefore = buildProjectText(*f);
    const ProjectState stateBefore = g;
    {
        // One snapshot spans two changes, an import and then an update press, so restoring has to
        // undo both and not just the latest.
        ListChangeSnapshot snapshot(*f, c.list);
        const std::string file = writeFile("rows.txt", std::string(c.line) + "\r\n");
        expectImportSummary();
        ImportData(*f, c.importNumber, file, false);
        countBox(*f, c.list).userSetText("2");
        updateButton(*f, c.list).userClick();
        // Without a real difference at this point the comparisons after the block would pass even
        // if restore did nothing.
        ASSERT_NE(buildProjectText(*f), projectBefore);
        snapshot.restore();
    }
    // All tables of the window are compared, not just the followed ones, so an effect on a table
    // the snapshot does not hold shows up here.
    for (plat::Grid* grid : everyGrid(*f)) EXPECT_EQ(allRows(*grid), before[grid]) << grid->name();
    EXPECT_EQ(buildProjectText(*f), projectBefore);
    EXPECT_EQ(g.gNumSpecies, stateBefore.gNumSpecies);
    EXPECT_EQ(g.gNumHabitatTypes, stateBefore.gNumHabitatTypes);
    EXPECT_EQ(g.gNumJurisUnits, stateBefore.gNumJurisUnits);
    EXPECT_EQ(g.gNumLandUses, stateBefore.gNumLandUses);
    EXPECT_EQ(g.gNumBins, stateBefore.gNumBins);
    EXPECT_EQ(g.gNumFunctions, stateBefore.gNumFunctions);
    EXPECT_FALSE(f->mProjectChanged);
}

// Three tests times six lists make eighteen runs; a row added to kLists is covered by all three.
INSTANTIATE_TEST_SUITE_P(EveryList, ListSnapshotTest, ::testing::ValuesIn(kLists));

}  // namespace
}  // namespace quarnel::testing
