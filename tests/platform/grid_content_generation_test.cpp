/*
 * Checks that a grid's content counter grows when its texts or its shape change, and stays put for
 * cursor moves, styling, column settings and dropped edits. Both tests walk a table of named
 * changes, apply each to a freshly filled grid and compare the counter read before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/grid.h"

namespace plat {
namespace {

// Three rows of data under a header, in a column of their own.
std::unique_ptr<Grid> filledGrid() {
    auto grid = std::make_unique<Grid>(nullptr, "grid");
    grid->setCols(3);
    grid->setRows(4);
    grid->setText(1, 1, "a");
    grid->setText(2, 1, "b");
    grid->setText(3, 1, "c");
    return grid;
}

// One change to try; what labels the failure message, so a failing entry can be told apart in the
// loop.
struct Case {
    const char* what;
    std::function<void(Grid&)> change;
};

TEST(GridContentGenerationTest, GrowsOnEveryChangeOfContents) {
    const Case cases[] = {
        {"a cell's text", [](Grid& g) { g.setText(1, 2, "x"); }},
        {"a header's text", [](Grid& g) { g.setText(0, 1, "Name"); }},
        {"the row count", [](Grid& g) { g.setRows(6); }},
        {"fewer rows", [](Grid& g) { g.setRows(2); }},
        {"the column count", [](Grid& g) { g.setCols(5); }},
        {"an inserted row", [](Grid& g) { g.addItem(2); }},
        {"a removed row", [](Grid& g) { g.removeItem(1); }},
        {"a sort that reorders rows",
         [](Grid& g) {
             // A one-cell selection on the header makes the sort cover the data rows; descending
             // turns a, b, c into c, b, a, so the order really changes.
             g.select(0, 1);
             g.sort(SortMode::GenericDescending);
         }},
        {"a user's committed edit",
         [](Grid& g) {
             g.setEditable(2);
             // A failed ASSERT leaves only this lambda, and the loop still goes on to compare the
             // counters.
             ASSERT_TRUE(g.userBeginEdit(2, 2));
             g.userSetEditText("typed");
             ASSERT_TRUE(g.userCommitEdit());
         }},
    };
    for (const Case& c : cases) {
        auto grid = filledGrid();
        // Read after the filling, which moves the counter itself.
        const unsigned long before = grid->contentGeneration();
        c.change(*grid);
        EXPECT_GT(grid->contentGeneration(), before) << c.what;
    }
}

TEST(GridContentGenerationTest, StaysWhenNothingTheTableHoldsChanges) {
    const Case cases[] = {
        {"the same text written again", [](Grid& g) { g.setText(1, 1, "a"); }},
        {"the same row count", [](Grid& g) { g.setRows(4); }},
        {"a cursor move", [](Grid& g) { g.select(2, 2); }},
        {"a colour and bold",
         [](Grid& g) {
             g.select(1, 1);
             g.setCellBackColor(0xC0FFC0);
             g.setCellFontBold(true);
         }},
        {"a hidden column and a width",
         [](Grid& g) {
             g.setColHidden(2, true);
             g.setColWidth(1, 2000);
         }},
        {"a cancelled edit",
         [](Grid& g) {
             g.setEditable(2);
             ASSERT_TRUE(g.userBeginEdit(1, 1));
             // The typed text stays in the editor until a commit, so the cell keeps its text a.
             g.userSetEditText("dropped");
             g.userCancelEdit();
         }},
        {"a pick list and the editing mode",
         [](Grid& g) {
             g.comboList = "0|1";
             g.setEditable(2);
         }},
    };
    for (const Case& c : cases) {
        auto grid = filledGrid();
        const unsigned long before = grid->contentGeneration();
        c.change(*grid);
        EXPECT_EQ(grid->contentGeneration(), before) << c.what;
    }
}

}  // namespace
}  // namespace plat
