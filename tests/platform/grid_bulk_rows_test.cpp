// Inserting and removing many rows in one pass gives the table that one-at-a-time calls give.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/grid.h"

namespace plat {
namespace {

// Puts a bar after each cell, so text that slid into a neighbouring column gives a different
// string.
std::vector<std::string> Texts(const Grid& g) {
    std::vector<std::string> texts;
    for (int r = 0; r < g.rows(); ++r) {
        std::string row;
        for (int c = 0; c < g.cols(); ++c) row += g.text(r, c) + "|";
        texts.push_back(row);
    }
    return texts;
}

void Fill(Grid& g, int rows) {
    g.setCols(3);
    g.setRows(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 3; ++c) g.setText(r, c, std::to_string(r) + "." + std::to_string(c));
    }
    // A table with only its header has no row 1, so the select below would raise the index error.
    if (rows < 2) return;
    // One styled cell, which must travel with its row.
    g.select(1, 1);
    g.setCellBackColor(0x00FF00);
}

TEST(GridBulkRowsTest, InsertingMatchesAddItemAtEachPositionInTurn) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const int rows = std::uniform_int_distribution<int>(1, 8)(rng);
        Grid bulk(nullptr, "bulk"), single(nullptr, "single");
        Fill(bulk, rows);
        Fill(single, rows);
        std::vector<int> at;
        int total = rows;
        // Positions rise strictly and count against the table as it grows; p may equal total,
        // which appends. With 1 row, picking 1 makes total 2, so 2 is then allowed. Later inserts
        // land lower, so each p is also the new row's final index.
        for (int p = 1; p <= rows + 6; ++p) {
            if (p < total + 1 && std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
                at.push_back(p);
                ++total;
            }
        }
        for (int p : at) single.addItem(p);
        bulk.insertRows(at);
        ASSERT_EQ(Texts(bulk), Texts(single)) << "round " << round;
        for (int r = 0; r < bulk.rows(); ++r)
            ASSERT_EQ(bulk.cellBackColorAt(r, 1), single.cellBackColorAt(r, 1));
    }
}

TEST(GridBulkRowsTest, RemovingMatchesRemoveItemFromTheBottomUp) {
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        const int rows = std::uniform_int_distribution<int>(2, 9)(rng);
        Grid bulk(nullptr, "bulk"), single(nullptr, "single");
        Fill(bulk, rows);
        Fill(single, rows);
        std::vector<int> which;
        for (int r = 1; r < rows; ++r) {
            if (std::uniform_int_distribution<int>(0, 1)(rng)) which.push_back(r);
        }
        // The list holds indexes from before any removal, so going from the bottom keeps those
        // still to come valid.
        for (auto it = which.rbegin(); it != which.rend(); ++it) single.removeItem(*it);
        bulk.removeRows(which);
        ASSERT_EQ(Texts(bulk), Texts(single)) << "round " << round;
        // Fill left the cursor on row 1; when all data rows go, it must fall back to the header.
        EXPECT_LT(bulk.row(), bulk.rows());
    }
}

TEST(GridBulkRowsTest, PositionsOutsideTheTableOrOutOfOrderRaiseTheIndexError) {
    Grid g(nullptr, "g");
    Fill(g, 4);
    const auto before = Texts(g);
    // With 4 rows, 0 is the header and 6 lies past the end. In the last list the first four
    // inserts would give 8 rows, so 9 is still too far, and the valid ones before it must not be
    // applied.
    for (const std::vector<int>& at :
         std::vector<std::vector<int>>{{0}, {6}, {2, 2}, {3, 2}, {1, 2, 3, 4, 9}}) {
        EXPECT_THROW(g.insertRows(at), AppError);
    }
    for (const std::vector<int>& which : std::vector<std::vector<int>>{{0}, {4}, {2, 1}, {1, 1}}) {
        EXPECT_THROW(g.removeRows(which), AppError);
    }
    EXPECT_EQ(Texts(g), before);
    g.insertRows({});
    g.removeRows({});
    EXPECT_EQ(Texts(g), before);
}

TEST(GridBulkRowsTest, BulkChangesRaiseNoCellEventAndCountAsAStructureChange) {
    Grid g(nullptr, "g");
    Fill(g, 3);
    int events = 0;
    g.onCellChanged = [&](int, int) { ++events; };
    const unsigned long layout = g.layoutGeneration();
    g.insertRows({1, 4});
    g.removeRows({2});
    EXPECT_EQ(events, 0);
    // Each bulk call adds one, however many rows it moves. Position 4 appends, because the insert
    // at 1 has already made 3 rows into 4.
    EXPECT_EQ(g.layoutGeneration(), layout + 2);
    EXPECT_EQ(g.rows(), 4);
}

}  // namespace
}  // namespace plat
