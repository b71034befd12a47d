// The column tooltips of a set of tables: set once per header cell, again in another table of the
// set or after the pointer left the cell, and emptied off the header.
#include "tables/tooltip_memory.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/controls.h"
#include "platform/grid.h"

namespace quarnel {
namespace {

class ColumnTips : public ::testing::Test {
protected:
    void SetUp() override {
        for (plat::Grid& table : tables) {
            table.setRows(3);
            table.setCols(4);
        }
    }
    // A pass of the pointer over cell (r, c) of table `index`; the text reports which column it
    // was asked for.
    void pass(int index, int r, int c) {
        plat::Grid& table = tables[static_cast<std::size_t>(index)];
        table.userMouseMove(r, c);
        showColumnTip(memory, table, index, [](int col) { return "column " + std::to_string(col); });
    }
    const std::string& tip(int index) const { return tables[static_cast<std::size_t>(index)].toolTipText(); }

    plat::Window window{"frmTest"};
    std::array<plat::Grid, 2> tables{plat::Grid(&window, "flxA"), plat::Grid(&window, "flxB")};
    ToolTipMemory memory;
};

TEST_F(ColumnTips, AHeaderCellSetsItsTipOnceAndOtherCellsEmptyIt) {
    pass(0, 0, 2);
    EXPECT_EQ(tip(0), "column 2");
    tables[0].setToolTipText("kept");
    pass(0, 0, 2);
    EXPECT_EQ(tip(0), "kept") << "the same cell again changes nothing";
    pass(0, 0, 3);
    EXPECT_EQ(tip(0), "column 3");
    pass(0, 1, 3);
    EXPECT_EQ(tip(0), "");
    pass(0, 0, 3);
    EXPECT_EQ(tip(0), "column 3") << "back in the header after leaving it";
    pass(0, 0, 0);
    EXPECT_EQ(tip(0), "") << "the label column has no tip";
    pass(0, 0, 9);
    EXPECT_EQ(tip(0), "") << "right of the last column";
}

TEST_F(ColumnTips, AnotherTableOfTheSetGetsItsOwnTipOverTheSameColumn) {
    pass(0, 0, 1);
    pass(1, 0, 1);
    EXPECT_EQ(tip(1), "column 1");
    tables[0].setToolTipText("kept");
    pass(0, 0, 1);
    EXPECT_EQ(tip(0), "column 1");
}

TEST(ToolTipMemoryRecord, RemembersTheLastCellOfTheLastTable) {
    ToolTipMemory memory;
    EXPECT_FALSE(memory.isLastCell(-1, -1)) << "before the first pass no cell is the last";
    memory.remember(2, 0, 4);
    EXPECT_TRUE(memory.isLastCell(0, 4));
    memory.enterTable(2);
    EXPECT_TRUE(memory.isLastCell(0, 4));
    memory.enterTable(1);
    EXPECT_FALSE(memory.isLastCell(0, 4));
}

}  // namespace
}  // namespace quarnel
