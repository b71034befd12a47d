/*
 * Drives the table through its public calls and compares cells, styles, widths and raised events
 * with expected values, in places with plain vectors changed the same way. The basic fixture gives
 * its tests a fresh grid whose CellChanged handler writes to a log, and fill clears that log so
 * that a test sees the events of its own steps. The editing fixture adds the other handlers with
 * switches that cancel them. The sizing fixture installs text metrics of known widths through a
 * static call and takes them out again before they are destroyed. The journal tests compare whole
 * table states before and after random changes.
 */
#include "platform/grid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/grid_changes.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace plat {
namespace {

// Deterministic widths that also count how often they are asked: 100 twips per byte,
// 150 in bold. With boundSlack >= 0 the bound is not the width: texts of odd length get that much
// more, as a window system's bound would for some texts.
struct CountingMetrics : TextMetrics {
    // Mutable because the measuring overrides are const. Tests set it back to 0 just before the
    // stretch whose measuring they want to limit.
    mutable int calls = 0;
    int boundSlack = -1;
    // Gives the same width without counting, for the bounds below and for the full measure that
    // checks the tracked widths.
    Twips width(const Font& font, std::string_view line) const {
        return static_cast<Twips>(line.size()) * (font.bold ? 150 : 100);
    }
    Twips textWidth(const Font& font, std::string_view line) const override {
        ++calls;
        return width(font, line);
    }
    Twips textWidthBound(const Font& font, std::string_view line) const override {
        // With no slack the bound is the width and counts as a call. With slack, bounds are free
        // and calls holds exact measurements alone. At a slack of 100, "abc" in plain has a width
        // of 300 and a bound of 400, while "abcd" has 400 for both.
        if (boundSlack < 0) return textWidth(font, line);
        return width(font, line) + (line.size() % 2 == 1 ? boundSlack : 0);
    }
    // A slack of 0 still answers false: the bound then equals the width, but the table is not told
    // so and has to go the way it goes for inexact bounds.
    bool boundIsWidth() const override { return boundSlack < 0; }
    Twips lineHeight(const Font&) const override { return 200; }
};

// Counts how often the table reports a change, which is how a test sees reports held back while
// redraw is off.
struct CountingView : View {
    int count = 0;
    void changed(Control&) override { ++count; }
};

// Returns the number of the AppError that f raises, or 0 when it raises none. An exception of
// another type passes through and fails the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number;
    }
    return 0;
}

// A grid with the shape every table gets: a header row, a number column, events logged.
class GridTest : public ::testing::Test {
protected:
    Grid g{nullptr, "flx"};
    std::vector<std::string> log;

    void SetUp() override {
        // The handler reads the cell back from the grid instead of being handed the text, so a log
        // entry also proves that the new text was stored before the event ran.
        g.onCellChanged = [this](int r, int c) {
            log.push_back(cell("CellChanged", r, c) + "=" + g.text(r, c));
        };
    }
    static std::string cell(const char* what, int r, int c) {
        return std::string(what) + "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    }
    // The column count comes from the first row, so there must be at least one row and none may be
    // longer than the first. The grid is sized before the cells are written, because a write
    // outside the table raises an error. The writes raise CellChanged, hence the clearing at the
    // end.
    void fill(const std::vector<std::vector<std::string>>& rows) {
        g.setRows(static_cast<int>(rows.size()));
        g.setCols(static_cast<int>(rows[0].size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                g.setText(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
            }
        }
        log.clear();
    }
    // Reads a column from top to bottom, header row included.
    std::vector<std::string> column(int c) const {
        std::vector<std::string> out;
        for (int r = 0; r < g.rows(); ++r) out.push_back(g.text(r, c));
        return out;
    }
};

// ---------------------------------------------------------------------------------------------
// Shape and cells

TEST_F(GridTest, StartsWithOneFixedCell) {
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.cols(), 1);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.text(0, 0), "");
    EXPECT_EQ(g.editable(), 0);
}

TEST_F(GridTest, RowsAndColsKeepRemainingCellsAndRaiseNothing) {
    fill({{"h0", "h1", "h2"}, {"1", "a", "b"}, {"2", "c", "d"}});
    g.setRows(5);
    g.setCols(4);
    EXPECT_EQ(g.text(2, 2), "d");
    EXPECT_EQ(g.text(4, 3), "");
    // Cuts away "b", "c" and "d". Widening to 3 columns below must not bring the old "b" back into
    // row 1.
    g.setRows(2);
    g.setCols(2);
    EXPECT_EQ(g.text(1, 1), "a");
    EXPECT_EQ(errorNumber([&] { g.text(2, 0); }), kGridIndex);
    g.setCols(3);
    EXPECT_EQ(g.text(1, 2), "");  // dropped cells come back empty
    EXPECT_TRUE(log.empty());
}

TEST_F(GridTest, CellOutsideTheTableRaisesTheGridIndexError) {
    fill({{"a", "b"}, {"c", "d"}});
    // One step before the first row and column, one step past the last in each direction, and a
    // cell far outside both.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {5, 5}};
    for (auto [r, c] : outside) {
        EXPECT_EQ(errorNumber([&] { g.text(r, c); }), kGridIndex) << r << "," << c;
        EXPECT_EQ(errorNumber([&] { g.setText(r, c, "x"); }), kGridIndex) << r << "," << c;
        EXPECT_EQ(errorNumber([&] { g.cellBackColorAt(r, c); }), kGridIndex) << r << "," << c;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(GridTest, WriteRaisesCellChangedBeforeReturningAndOnlyOnARealChange) {
    fill({{"", ""}, {"1", ""}});
    // The number in each log line tells when the event ran. "after 0" means inside the first
    // setText, before it returned. The second write stores the same text and logs nothing, so the
    // fixed cell's event comes "after 2".
    int returned = 0;  // writes that have returned when the event runs
    g.onCellChanged = [&](int r, int c) {
        log.push_back(cell("CellChanged", r, c) + "=" + g.text(r, c) + " after " + std::to_string(returned));
    };
    g.setText(1, 1, "x");
    ++returned;
    g.setText(1, 1, "x");
    ++returned;
    g.setText(0, 0, "CCS");  // fixed cells too
    ++returned;
    EXPECT_EQ(log, (std::vector<std::string>{"CellChanged(1,1)=x after 0", "CellChanged(0,0)=CCS after 2"}));
}

TEST_F(GridTest, WritesInsideCellChangedNest) {
    fill({{"", "", ""}, {"1", "", ""}});
    g.onCellChanged = [&](int r, int c) {
        log.push_back(cell("in", r, c));
        // The test on column 1 ends the nesting: the inner write changes column 2, whose own event
        // writes nothing. The inner in/out pair therefore sits between the outer one.
        if (c == 1) g.setText(r, 2, g.text(r, 1) + "!");
        log.push_back(cell("out", r, c));
    };
    g.setText(1, 1, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"in(1,1)", "in(1,2)", "out(1,2)", "out(1,1)"}));
    EXPECT_EQ(g.text(1, 2), "a!");
}

TEST_F(GridTest, CellChangedFiresWithRedrawOffAndOnHiddenColumns) {
    fill({{"", ""}, {"1", ""}});
    g.setColHidden(1, true);
    g.setRedraw(false);
    g.setText(1, 1, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"CellChanged(1,1)=x"}));
    EXPECT_EQ(g.text(1, 1), "x");
}

TEST_F(GridTest, InsertAndRemoveMoveRowsAndRaiseNothing) {
    fill({{"h"}, {"a"}, {"b"}, {"c"}});
    // The new row takes the given index and pushes the old row 2 down. Passing rows() appends, as
    // does passing nothing, so the table goes from 4 rows to 7.
    g.addItem(2);
    EXPECT_EQ(column(0), (std::vector<std::string>{"h", "a", "", "b", "c"}));
    g.addItem(g.rows());
    g.addItem();
    EXPECT_EQ(g.rows(), 7);
    g.removeItem(1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"h", "", "b", "c", "", ""}));
    EXPECT_TRUE(log.empty());
    // With 6 rows left, row 0 is the fixed header and can be neither displaced nor removed. Index
    // 6 is refused for removal because the last row is 5.
    for (int bad : {0, -2, 8}) EXPECT_EQ(errorNumber([&] { g.addItem(bad); }), kGridIndex) << bad;
    for (int bad : {0, -1, 6}) EXPECT_EQ(errorNumber([&] { g.removeItem(bad); }), kGridIndex) << bad;
}

// Rows that come to need the vertical scroll bar, or no longer need it, say so once; a change
// of the table's own size does not (whoever sizes a table fits it).
TEST_F(GridTest, RowsThatBringOrTakeTheVerticalBarSaySoOnce) {
    g.setCols(2);
    // The height holds exactly 5 rows inside the border, header included. The fifth row still fits
    // and the sixth brings the bar.
    g.move(0, 0, 3000, Grid::kBorder + 5 * g.rowHeight());
    int changes = 0;
    g.onScrollBarChange = [&] { ++changes; };
    g.setRows(5);
    EXPECT_FALSE(g.rowsNeedScrollBar());
    EXPECT_EQ(changes, 0);
    const Twips wide = g.clientWidth();
    g.addItem();
    EXPECT_TRUE(g.rowsNeedScrollBar());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.clientWidth(), wide - Grid::kScrollBarWidth);
    // Runs up to 16 rows and then 19, all of them needing the bar already, so nothing is reported.
    // Removing 13 leaves 6, which still needs it; the removal after that leaves 5 and reports the
    // second change.
    for (int i = 0; i < 10; ++i) g.addItem();
    g.insertRows({1, 2, 3});
    EXPECT_EQ(changes, 1);
    g.removeRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(changes, 1);
    g.removeItem(5);
    EXPECT_FALSE(g.rowsNeedScrollBar());
    EXPECT_EQ(changes, 2);
    // Taller and shorter again: the size decides without a word.
    g.setRows(7);
    EXPECT_EQ(changes, 3);
    g.setHeight(Grid::kBorder + 10 * g.rowHeight());
    g.setHeight(Grid::kBorder + 5 * g.rowHeight());
    EXPECT_EQ(changes, 3);
    g.setRows(8);
    EXPECT_EQ(changes, 3) << "still scrolls, as it did at its last size";
    g.setRows(1);
    EXPECT_EQ(changes, 4);
}

TEST_F(GridTest, StylesTravelWithTheirRows) {
    fill({{"h", "h"}, {"a", "1"}, {"b", "2"}, {"c", "3"}});
    g.select(2, 0, 2, 1);
    g.setCellBackColor(0xC0FFC0);
    g.setCellFontBold(true);
    // The insertion moves the styled row from 2 to 3, and the row that takes its old place must
    // not inherit the color. Removing row 1 brings the style back to row 2 together with its text
    // "b".
    g.addItem(1);
    EXPECT_EQ(g.cellBackColorAt(3, 1), 0xC0FFC0u);
    EXPECT_TRUE(g.cellBoldAt(3, 0));
    EXPECT_EQ(g.cellBackColorAt(2, 1), kDefaultCellBack);
    g.removeItem(1);
    EXPECT_EQ(g.text(2, 0), "b");
    EXPECT_EQ(g.cellBackColorAt(2, 0), 0xC0FFC0u);
    EXPECT_EQ(g.cellBackColorAt(1, 0), kDefaultCellBack);
}

// ---------------------------------------------------------------------------------------------
// Selection and cell settings

TEST_F(GridTest, SelectMovesTheCursorAndTheSelection) {
    fill({{"", "", ""}, {"", "", ""}, {"", "", ""}});
    g.select(2, 1);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(g.colSel(), 1);
    // The first pair is the cursor and the second the opposite end of the selection, even when
    // that end lies above and to the left. Neither the pairs nor their order are rearranged.
    g.select(1, 2, 0, 0);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.colSel(), 0);
    // Moving the row alone also pulls the selection's row end along, from 0 to 2.
    g.setRow(2);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(errorNumber([&] { g.select(3, 0); }), kGridIndex);
    EXPECT_EQ(errorNumber([&] { g.setRow(3); }), kGridIndex);
}

TEST_F(GridTest, CellSettingsCoverTheSelectionInEitherOrder) {
    fill({{"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}});
    g.select(3, 3, 2, 1);  // cursor at the far corner
    g.setCellBackColor(0x8080FF);
    g.setCellFontBold(true);
    // Visits all 16 cells, so a setting that spills over the edge of the selected 2 x 3 block is
    // caught as well as one that misses part of it.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            bool inside = r >= 2 && c >= 1;
            EXPECT_EQ(g.cellBackColorAt(r, c), inside ? 0x8080FFu : kDefaultCellBack) << r << "," << c;
            EXPECT_EQ(g.cellBoldAt(r, c), inside) << r << "," << c;
        }
    }
    g.select(2, 2);
    EXPECT_EQ(g.cellBackColor(), 0x8080FFu);
    EXPECT_TRUE(g.cellFontBold());
    g.select(1, 1);
    EXPECT_EQ(g.cellBackColor(), kDefaultCellBack);
}

TEST_F(GridTest, FillStyleZeroTouchesOnlyTheCurrentCell) {
    fill({{"", ""}, {"", ""}});
    // With this value the cursor's cell alone is changed although four cells are selected. Without
    // it, as the test above shows, settings fill the whole selection.
    g.fillStyle = 0;
    g.select(0, 0, 1, 1);
    g.setCellBackColor(0xFFFF80);
    EXPECT_EQ(g.cellBackColorAt(0, 0), 0xFFFF80u);
    EXPECT_EQ(g.cellBackColorAt(1, 1), kDefaultCellBack);
}

TEST_F(GridTest, CellAlignmentOverridesTheColumnsAlignment) {
    fill({{"", ""}, {"", ""}});
    g.setColAlignment(1, 1);
    EXPECT_EQ(g.cellAlignmentAt(1, 1), 1);
    EXPECT_EQ(g.cellAlignmentAt(1, 0), 0);
    // Column 0 gets its alignment cell by cell, and column 1 keeps the alignment set for the whole
    // column. An alignment of 12 is refused with error 380.
    g.select(0, 0, 1, 0);
    g.setCellAlignment(4);
    EXPECT_EQ(g.cellAlignmentAt(1, 0), 4);
    EXPECT_EQ(g.colAlignment(1), 1);
    EXPECT_EQ(errorNumber([&] { g.setCellAlignment(12); }), 380);
}

TEST_F(GridTest, NewRowsAndColumnsAreUnformatted) {
    fill({{"", ""}, {"", ""}});
    // Styles the whole table, so that a new row or column copying the style of its neighbor would
    // show.
    g.select(0, 0, 1, 1);
    g.setCellBackColor(0xFFFFFF);
    g.setRows(3);
    g.setCols(3);
    EXPECT_EQ(g.cellBackColorAt(2, 0), kDefaultCellBack);
    EXPECT_EQ(g.cellBackColorAt(0, 2), kDefaultCellBack);
    EXPECT_EQ(g.cellBackColorAt(1, 1), 0xFFFFFFu);
}

TEST_F(GridTest, RowsOfASortedTableCutAndGrownAgainAreEmptyAndUnformatted) {
    // Many rows, so the dropped rows are kept and handed out again in their own order.
    constexpr int kRows = 300;
    g.setCols(3);
    g.setRows(kRows);
    // 37 and 300 share no factor, so the keys 1 to 299 each occur once, in mixed order: row 1
    // holds 37 and row 9 holds 33. Sorting then really moves the rows about before they are
    // dropped.
    for (int r = 1; r < kRows; ++r) g.setText(r, 1, std::to_string((r * 37) % kRows));
    g.select(5, 0, 200, 2);
    g.setCellBackColor(0xFFFFFF);
    g.setCellFontBold(true);
    g.setCellAlignment(7);
    g.select(0, 1);
    g.sort(SortMode::GenericAscending);
    // Drops every data row at once. They are then regrown with an extra column, first one at a
    // time and then 20 in one go, so both ways of adding rows must hand out cleared cells.
    g.setRows(1);
    g.setCols(4);
    for (int r = 1; r < kRows; ++r) g.addItem();
    g.setRows(kRows + 20);
    for (int r = 1; r < g.rows(); ++r) {
        for (int c = 0; c < 4; ++c) {
            ASSERT_EQ(g.text(r, c), "") << r << "," << c;
            ASSERT_EQ(g.cellBackColorAt(r, c), kDefaultCellBack) << r << "," << c;
            ASSERT_FALSE(g.cellBoldAt(r, c)) << r << "," << c;
            ASSERT_EQ(g.cellAlignmentAt(r, c), g.colAlignment(c)) << r << "," << c;
        }
    }
    g.setText(kRows + 19, 3, "last");
    EXPECT_EQ(g.text(kRows + 19, 3), "last");
}
// A table far larger than its first rooms of cells, changed in every way that moves rows or
// columns, holds what a plain table of texts changed the same way holds.
TEST_F(GridTest, ALargeTableHoldsEveryCellThroughGrowthColumnChangesAndSorts) {
    std::vector<std::vector<std::string>> model;
    // A failed ASSERT leaves this lambda but not the test, so later stages still run. The step
    // name in the message tells which stage went wrong.
    auto check = [&](const char* step) {
        ASSERT_EQ(g.rows(), static_cast<int>(model.size())) << step;
        for (int r = 0; r < g.rows(); ++r) {
            ASSERT_EQ(g.cols(), static_cast<int>(model[static_cast<std::size_t>(r)].size())) << step;
            for (int c = 0; c < g.cols(); ++c)
                ASSERT_EQ(g.text(r, c), model[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                    << step << " " << r << "," << c;
        }
    };
    g.setCols(3);
    model.assign(1, std::vector<std::string>(3));
    for (int r = 1; r < 3000; ++r) {  // one row at a time, past rooms of every size
        g.addItem();
        // Adds a row of 3 empty texts to the model, matching the row the grid has just appended.
        model.emplace_back(3);
        for (int c = 0; c < 3; ++c) {
            // 3001 is a prime, so column 0 holds a different number in each of the 2999 data rows,
            // starting with 1917 in row 1. With no equal keys the sort below has just one right
            // result. Column 2 gets longer texts, so that short and long ones are both moved.
            std::string text =
                std::to_string((r * 7919 + c) % 3001) + (c == 2 ? " a longer text of a cell" : "");
            g.setText(r, c, text);
            model.back()[static_cast<std::size_t>(c)] = text;
        }
    }
    check("grown");
    g.setCols(5);
    for (auto& row : model) row.resize(5);
    g.setText(2999, 4, "end");
    model[2999][4] = "end";
    check("widened");
    g.select(0, 0);
    g.sort(SortMode::GenericDescending);
    // The model is sorted by the number in column 0. It starts at the second row, because the
    // header stays in place and its empty text would make std::stoi throw.
    std::stable_sort(model.begin() + 1, model.end(),
                     [](const auto& a, const auto& b) { return std::stoi(a[0]) > std::stoi(b[0]); });
    check("sorted");
    g.setRows(1700);
    model.resize(1700);
    g.setCols(2);
    for (auto& row : model) row.resize(2);
    check("cut and narrowed");
    // The 800 rows that come back must be empty in both remaining columns, whatever the dropped
    // rows held.
    g.setRows(2500);
    model.resize(2500, std::vector<std::string>(2));
    check("grown again");
}

// Columns widened a few at a time keep room to widen into; a cut leaves that room, and the rows
// dropped meanwhile, empty for the cells widened or added again later.
TEST_F(GridTest, ColumnsWidenedStepByStepAndCutHoldWhatAPlainTableHolds) {
    std::vector<std::vector<std::string>> model(1, std::vector<std::string>(1));
    // A fixed seed makes a failing round repeatable with the same standard library. The grid and
    // the model take the same step in each round and are compared in full after it.
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int step = 0;
    for (int round = 0; round < 400; ++round) {
        const int what = pick(0, 5);
        const int rows = static_cast<int>(model.size()), cols = static_cast<int>(model[0].size());
        if (what == 0) {  // widen a little, as a press of the Update button does
            const int n = cols + pick(1, 40);
            g.setCols(n);
            for (auto& row : model) row.resize(static_cast<std::size_t>(n));
        } else if (what == 1) {  // narrow, as a removal or a growth that drops a totals band does
            const int n = pick(1, cols);
            g.setCols(n);
            for (auto& row : model) row.resize(static_cast<std::size_t>(n));
        } else if (what == 2) {
            const int n = pick(1, 80);
            g.setRows(n);
            model.resize(static_cast<std::size_t>(n),
                         std::vector<std::string>(static_cast<std::size_t>(cols)));
        } else if (what == 3 && rows > 2) {
            g.select(0, pick(0, cols - 1));
            g.sort(SortMode::TextNoCaseAscending);
            // The header row stays out of the model's sort as it does in the grid's. Plain byte
            // order serves as the expected order because the texts are either empty or a
            // lower-case "t" with digits, where ignoring case makes no difference. Both sides
            // compare digits as text, so "t10" comes before "t9".
            std::vector<std::vector<std::string>> data(model.begin() + 1, model.end());
            const auto c = static_cast<std::size_t>(g.col());
            std::stable_sort(data.begin(), data.end(),
                             [&](const auto& a, const auto& b) { return a[c] < b[c]; });
            std::copy(data.begin(), data.end(), model.begin() + 1);
        } else {
            // Reached for the two remaining choices, and also when a sort was drawn for a table of
            // at most 2 rows, where there is nothing to reorder.
            for (int k = 0; k < 30; ++k) {
                const int r = pick(0, rows - 1), c = pick(0, cols - 1);
                const std::string text = "t" + std::to_string(++step);
                g.setText(r, c, text);
                model[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = text;
            }
        }
        ASSERT_EQ(g.rows(), static_cast<int>(model.size())) << round;
        ASSERT_EQ(g.cols(), static_cast<int>(model[0].size())) << round;
        for (int r = 0; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c)
                ASSERT_EQ(g.text(r, c), model[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                    << "round " << round << " cell " << r << "," << c;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Journal

TEST(GridJournal, TakenBackEveryTableIsAsItWasAndKeptItStands) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TwoChangedTables tables(seed);
        auto& [rng, serial, a, b] = tables;
        const GridState a0 = stateOf(a), b0 = stateOf(b);
        // Even seeds take the changes back and odd seeds let them stand, 20 of each.
        const bool takeBack = seed % 2 == 0;
        GridState a1, b1;
        {
            TableJournal journal;
            changeAtRandom(a, rng, 25, serial);
            changeAtRandom(b, rng, 25, serial);
            // Recorded before a possible takeBack. For odd seeds the journal then goes out of
            // scope without takeBack, and the tables must still match these states.
            a1 = stateOf(a);
            b1 = stateOf(b);
            if (takeBack) journal.takeBack();
        }
        ASSERT_EQ(stateOf(a), takeBack ? a0 : a1) << "seed " << seed;
        ASSERT_EQ(stateOf(b), takeBack ? b0 : b1) << "seed " << seed;
        // Rows added afterwards are new rows, and every slot the journal kept aside serves again.
        a.setRows(a.rows() + 150);
        // Checks the 150 added rows alone. Text or color showing up here would have come from a
        // row that the changes or the journal had dropped or set aside.
        for (int r = a.rows() - 150; r < a.rows(); ++r) {
            for (int c = 0; c < a.cols(); ++c) {
                ASSERT_EQ(a.text(r, c), "") << "seed " << seed;
                ASSERT_EQ(a.cellBackColorAt(r, c), kDefaultCellBack) << "seed " << seed;
            }
        }
        // The table must also go through further changes with no journal open; an error raised
        // here fails the test.
        changeAtRandom(a, rng, 30, serial);
    }
}

TEST(GridJournal, OneAtATimeAndATableGoingWithItsRecord) {
    Grid kept(nullptr, "kept");
    kept.setCols(2);
    kept.setRows(3);
    kept.setText(1, 1, "before");
    TableJournal journal;
    // A second journal while the first is open is refused with error 380 from its constructor.
    EXPECT_EQ(errorNumber([] { TableJournal second; }), 380);
    kept.setText(1, 1, "after");
    {
        // This table is created, changed and destroyed while the journal is open. takeBack must
        // restore the surviving table without reaching for the one that is gone.
        Grid passing(nullptr, "passing");
        passing.setRows(5);
    }
    journal.takeBack();
    EXPECT_EQ(kept.text(1, 1), "before");
    // The first journal object still exists at this point, so it is takeBack and not its
    // destructor that makes room for another.
    TableJournal next;  // the first one is closed
}

// ---------------------------------------------------------------------------------------------
// Sorting

struct SortCase {
    const char* name;
    SortMode mode;
    std::vector<std::string> keys;      // column 1 of rows 1..n
    // Both 0, the header row alone, stands for all data rows. Otherwise the rows between the two
    // are sorted, whichever comes first, and a single data row stays where it is. With 2 and 4
    // descending, keys 1 2 3 4 5 become 1 4 3 2 5.
    int r1, r2;                         // Row and RowSel
    std::vector<std::string> expected;  // column 1 of rows 1..n after the sort
};

class GridSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(GridSortTest, SortsTheSelectedRowsByTheCurrentColumn) {
    const SortCase& s = GetParam();
    Grid g(nullptr, "flx");
    g.setCols(3);
    g.setRows(static_cast<int>(s.keys.size()) + 1);
    g.setText(0, 1, "Key");
    for (std::size_t i = 0; i < s.keys.size(); ++i) {
        g.setText(static_cast<int>(i) + 1, 1, s.keys[i]);
        // Labels the row with its original position, so that the check at the end can tell whether
        // whole rows moved and not just the keys.
        g.setText(static_cast<int>(i) + 1, 2, "row" + std::to_string(i + 1));  // follows its row
    }
    int changes = 0;
    // Installed after the cells are filled, so it counts events raised by select and sort alone;
    // none are expected.
    g.onCellChanged = [&](int, int) { ++changes; };
    g.select(s.r1, 1, s.r2, 1);
    g.sort(s.mode);
    std::vector<std::string> got;
    for (int r = 1; r < g.rows(); ++r) got.push_back(g.text(r, 1));
    EXPECT_EQ(got, s.expected);
    EXPECT_EQ(g.text(0, 1), "Key");
    EXPECT_EQ(changes, 0);
    for (int r = 1; r < g.rows(); ++r) {
        // Every row still carries its own second cell.
        int original = std::stoi(g.text(r, 2).substr(3));
        // "row3" names the third key of the case, so the key now beside it must still be that one.
        // Rows with equal keys cannot be told apart here; the stability test covers their order.
        EXPECT_EQ(s.keys[static_cast<std::size_t>(original - 1)], g.text(r, 1));
    }
}

// The cases fix the order of mixed keys: ascending generic sorting puts empty cells first, then
// numbers by value, then text by case. Sorting without case treats digits as text, so "10"
// precedes "9". Descending puts empty cells last but leaves equal keys such as "Ant" and "ant" in
// their former order. The names become part of the test names, so they must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, GridSortTest,
    ::testing::Values(
        SortCase{"numbers_by_value",
                 SortMode::GenericAscending,
                 {"10", "9", "100", "-1", "2.5"},
                 0,
                 0,
                 {"-1", "2.5", "9", "10", "100"}},
        SortCase{"empty_then_numbers_then_text",
                 SortMode::GenericAscending,
                 {"b", "3", "", "a", "1"},
                 0,
                 0,
                 {"", "1", "3", "a", "b"}},
        SortCase{"generic_text_is_case_sensitive",
                 SortMode::GenericAscending,
                 {"b", "B", "a", "A"},
                 0,
                 0,
                 {"A", "B", "a", "b"}},
        SortCase{"descending_puts_empty_last",
                 SortMode::GenericDescending,
                 {"", "5", "x", "12", ""},
                 0,
                 0,
                 {"x", "12", "5", "", ""}},
        SortCase{"no_case_ignores_case",
                 SortMode::TextNoCaseAscending,
                 {"beta", "Alpha", "alpha2", "10", "9"},
                 0,
                 0,
                 {"10", "9", "Alpha", "alpha2", "beta"}},
        SortCase{"no_case_descending_keeps_equal_keys_in_order",
                 SortMode::TextNoCaseDescending,
                 {"bear", "Ant", "dog", "", "Cat", "ant"},
                 0,
                 0,
                 {"dog", "Cat", "bear", "Ant", "ant", ""}},
        SortCase{"only_the_range_moves",
                 SortMode::GenericDescending,
                 {"1", "2", "3", "4", "5"},
                 2,
                 4,
                 {"1", "4", "3", "2", "5"}},
        SortCase{"range_in_either_order",
                 SortMode::GenericAscending,
                 {"9", "8", "7", "6"},
                 3,
                 1,
                 {"7", "8", "9", "6"}},
        SortCase{
            "one_data_row_alone_stays", SortMode::GenericAscending, {"3", "1", "2"}, 2, 2, {"3", "1", "2"}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST_F(GridTest, SortIsStableForEqualKeys) {
    // "2" and "2.0" are equal as numbers, so rows a, c and e share one key and b and d the other.
    // Descending swaps the two groups but not the rows within them, so it is not simply the
    // ascending order reversed.
    fill({{"", "k", "id"}, {"", "2", "a"}, {"", "1", "b"}, {"", "2.0", "c"}, {"", "1", "d"}, {"", "2", "e"}});
    g.select(0, 1);
    g.sort(SortMode::GenericAscending);
    EXPECT_EQ(column(2), (std::vector<std::string>{"id", "b", "d", "a", "c", "e"}));
    g.sort(SortMode::GenericDescending);
    EXPECT_EQ(column(2), (std::vector<std::string>{"id", "a", "c", "e", "b", "d"}));
}

TEST_F(GridTest, SortReadsNumbersInTheLocalesFormat) {
    // Makes the comma the decimal sign and the space the group separator while this object lives.
    // "1 000" must come last as one thousand; compared as text it would stand before "12".
    LocaleScope comma(Locale(',', " "));
    fill({{"", "k"}, {"", "0,5"}, {"", "1 000"}, {"", "0,25"}, {"", "12"}});
    g.select(0, 1);
    g.sort(SortMode::GenericAscending);
    EXPECT_EQ(column(1), (std::vector<std::string>{"k", "0,25", "0,5", "12", "1 000"}));
}

TEST_F(GridTest, SortMovesStylesAndKeepsHiddenColumns) {
    fill({{"", "k", "hidden"}, {"", "2", "x"}, {"", "1", "y"}});
    g.setColHidden(2, true);
    // Styles the row with key "2" across all its columns, the hidden one included. Sorting moves
    // it to row 2, and both the color and the hidden "x" must go with it.
    g.select(1, 0, 1, 2);
    g.setCellBackColor(0xC0FFFF);
    g.select(0, 1);
    g.sort(SortMode::GenericAscending);
    EXPECT_EQ(g.text(2, 2), "x");
    EXPECT_EQ(g.cellBackColorAt(2, 1), 0xC0FFFFu);
    EXPECT_EQ(g.cellBackColorAt(1, 1), kDefaultCellBack);
    EXPECT_TRUE(g.colHidden(2));
}

// ---------------------------------------------------------------------------------------------
// Columns

TEST_F(GridTest, HiddenColumnStaysHiddenThroughGrowthAndResizes) {
    fill({{"a", "b", "c"}});
    g.setColHidden(1, true);
    // Columns added later start visible, while column 1 must stay hidden through growth, fitting
    // and an explicit width. The width of 400 is kept for the hidden column all the same.
    g.setCols(6);
    g.setRows(10);
    g.autoSize(0, 5);
    g.setColWidth(1, 400);
    EXPECT_TRUE(g.colHidden(1));
    EXPECT_FALSE(g.colHidden(5));
    EXPECT_EQ(g.colWidth(1), 400);
    g.setColHidden(1, false);
    EXPECT_FALSE(g.colHidden(1));
}

TEST_F(GridTest, ColumnWidthIsKeptInWholeTwips) {
    fill({{"", "", ""}});
    EXPECT_EQ(g.colWidth(2), 1000);
    // Fractions are rounded to the nearest twip. 1234.5 becomes 1235, so a half goes up here and
    // not to the even neighbor, which would be 1234.
    const std::pair<double, Twips> cases[] = {{1234.4, 1234}, {1234.5, 1235}, {0.49, 0}, {2999.9999, 3000}};
    for (auto [in, out] : cases) {
        g.setColWidth(1, in);
        EXPECT_EQ(g.colWidth(1), out) << in;
    }
    EXPECT_EQ(errorNumber([&] { g.colWidth(3); }), kGridIndex);
}

TEST_F(GridTest, ClientWidthIsTheInsideOfTheBorder) {
    g.setWidth(5000);
    EXPECT_EQ(g.clientWidth(), 5000 - Grid::kBorder);
    // Narrower than the border itself: the inside is then 0 and not a negative width.
    g.setWidth(10);
    EXPECT_EQ(g.clientWidth(), 0);
}

class GridAutoSizeTest : public GridTest {
protected:
    CountingMetrics metrics;
    void SetUp() override {
        // Without the base call the CellChanged handler would be missing. The metrics are
        // installed before a test makes its first measurement, so widths come out at 100 twips a
        // character, or 150 in bold.
        GridTest::SetUp();
        TextMetrics::setCurrent(&metrics);
    }
    // The metrics are a member of the fixture, so the pointer to them has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { TextMetrics::setCurrent(nullptr); }
    Twips fitted(int c) {
        g.autoSize(c);
        return g.colWidth(c);
    }
    void checkTrackedWidthsAgainstFullMeasure(Grid& grid);
};

TEST_F(GridAutoSizeTest, WidthIsTheWidestTextPlusPaddingHeaderIncluded) {
    // "Common Name" and "much longer" both have 11 characters, which gives 1100 twips. In one
    // column the header is the widest text and in the other a data cell.
    fill({{"", "Common Name", "x"}, {"1", "Owl", "much longer"}, {"2", "Lark", ""}});
    g.autoSize(0, 2);
    EXPECT_EQ(g.colWidth(0), 100 + Grid::kCellPadding);
    EXPECT_EQ(g.colWidth(1), 1100 + Grid::kCellPadding);
    EXPECT_EQ(g.colWidth(2), 1100 + Grid::kCellPadding);
}

TEST_F(GridAutoSizeTest, BoldCellsAndLineBreaksAreMeasuredAsShown) {
    // The widest single line counts, not the sum of the lines: "abcdef" gives 600. In bold, "abc"
    // comes to 450 and stays below that, while "abcde" comes to 750 and takes over. Back in plain
    // it is 500, so the width returns to 600.
    fill({{"", "abcd"}, {"", "ab\r\nabcdef\nx"}, {"", "abc"}});
    EXPECT_EQ(fitted(1), 600 + Grid::kCellPadding);
    g.select(2, 1);
    g.setCellFontBold(true);
    EXPECT_EQ(fitted(1), 600 + Grid::kCellPadding);  // 3 bold = 450
    g.setText(2, 1, "abcde");
    EXPECT_EQ(fitted(1), 750 + Grid::kCellPadding);
    g.setCellFontBold(false);
    EXPECT_EQ(fitted(1), 600 + Grid::kCellPadding);
}

TEST_F(GridAutoSizeTest, StaysRightAfterTheWidestCellShrinksOrLeaves) {
    fill({{"", "hd"}, {"", "aaaaaa"}, {"", "bbbbbb"}, {"", "cccc"}, {"", "ddd"}});
    struct Step {
        const char* what;
        std::function<void()> act;
        Twips text;  // widest text after the step
    };
    // The steps build on each other; the table is not refilled between them. After the third row
    // is removed the widest text is "ddd" with 300. The new "eeeee" in row 1 gives 500 and
    // survives the cut to 2 rows, and the last cut leaves the header "hd" with 200.
    const Step steps[] = {
        {"start", [] {}, 600},
        {"one of two widest shrinks", [&] { g.setText(1, 1, "a"); }, 600},
        {"the other shrinks too", [&] { g.setText(2, 1, "b"); }, 400},
        {"widest grows in place", [&] { g.setText(3, 1, "ccccccc"); }, 700},
        {"widest row removed", [&] { g.removeItem(3); }, 300},
        {"new widest in a new row",
         [&] {
             g.addItem(1);
             g.setText(1, 1, "eeeee");
         },
         500},
        {"rows dropped from the end", [&] { g.setRows(2); }, 500},
        {"all rows but the header dropped", [&] { g.setRows(1); }, 200},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(fitted(1), s.text + Grid::kCellPadding) << s.what;
    }
}

TEST_F(GridAutoSizeTest, TrackedWidthsMatchAFullMeasureAfterAnyMixOfChanges) {
    // -1 declares the bound to be the width, 0 gives an equal bound without saying so, and 100 and
    // 250 add one or more characters' worth of slack to odd lengths.
    for (int slack : {-1, 0, 100, 250}) {
        SCOPED_TRACE(slack);
        metrics.boundSlack = slack;
        Grid grid{nullptr, "flx"};  // a table holds on to what the metrics it measured with are
        checkTrackedWidthsAgainstFullMeasure(grid);
    }
}

// A text whose bound stays below the widest text is never measured: only the widest few are.
TEST_F(GridAutoSizeTest, TextsBoundedBelowTheWidestAreNotMeasured) {
    metrics.boundSlack = 100;
    g.setCols(2);
    g.setRows(1);
    // The header is 1100 wide. The texts filled in below have at most 9 characters, so their
    // bounds end at 1000 and none of them can be the widest.
    g.setText(0, 1, "header text");
    g.autoSize(1);
    metrics.calls = 0;
    for (int r = 1; r <= 500; ++r) {
        g.addItem();
        g.setText(r, 1, std::string(static_cast<std::size_t>(r % 9 + 1), 'x'));
    }
    g.setText(250, 1, "the one longest text");
    // Leaves room for measuring the 20-character text and one more. With 500 rows added, measuring
    // the short texts as well would go far past this.
    EXPECT_LE(metrics.calls, 2);
    EXPECT_EQ(fitted(1), 2000 + Grid::kCellPadding);
    g.setText(250, 1, "");  // the widest goes: measured again, still exactly
    EXPECT_EQ(fitted(1), 1100 + Grid::kCellPadding);
}

void GridAutoSizeTest::checkTrackedWidthsAgainstFullMeasure(Grid& grid) {
    std::mt19937 rng(12345);
    // Returns 0 to n - 1, so n must be above 0. Unlike the pickers with two ends, the upper value
    // is left out.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    grid.setCols(3);
    grid.setRows(6);
    // The reference value: goes through every row and line with the bold setting of its cell,
    // using the uncounted width, and adds the padding once. An empty column comes to the padding
    // alone.
    auto brute = [&](int c) {
        Twips widest = 0;
        for (int r = 0; r < grid.rows(); ++r) {
            Font f = grid.font;
            f.bold = grid.cellBoldAt(r, c);
            for (std::string_view line : splitLines(grid.text(r, c))) {
                widest = std::max(widest, line.empty() ? 0 : metrics.width(f, line));
            }
        }
        return widest + Grid::kCellPadding;
    };
    for (int step = 0; step < 3000; ++step) {
        int r = pick(grid.rows()), c = pick(grid.cols());
        switch (pick(8)) {
            case 0:
            case 1:
            case 2:
                grid.setText(r, c, std::string(static_cast<std::size_t>(pick(9)), 'w'));
                break;
            case 3:
                // Positions run from 1 to rows(), so this may also append at the end. The removal
                // below runs from 1 to the last row and is skipped at 2 rows or fewer.
                grid.addItem(1 + pick(grid.rows()));
                break;
            case 4:
                if (grid.rows() > 2) grid.removeItem(1 + pick(grid.rows() - 1));
                break;
            case 5:
                grid.select(r, c);
                grid.setCellFontBold(pick(2) == 1);
                break;
            case 6:
                // Changes the row count by -2 to +2 but keeps at least the header.
                grid.setRows(std::max(1, grid.rows() + pick(5) - 2));
                break;
            case 7:
                grid.select(0, c);
                grid.sort(SortMode::GenericDescending);
                break;
        }
        // Checking one random column on some steps and all columns on others lets a varying number
        // of changes pile up between two fits of the same column.
        if (step % 3 == 0) {
            int col = pick(grid.cols());
            grid.autoSize(col);
            ASSERT_EQ(grid.colWidth(col), brute(col)) << "step " << step;
        }
        if (step % 5 == 0) {  // every column at once, some of them fitted and some not
            grid.autoSize(0, grid.cols() - 1);
            for (int col = 0; col < grid.cols(); ++col)
                ASSERT_EQ(grid.colWidth(col), brute(col)) << "step " << step << ", column " << col;
        }
    }
}

// A column of one-character texts, plain and bold, is fitted to the widest of them and bounds each
// character once per weight, not once per cell.
TEST_F(GridAutoSizeTest, OneCharacterTextsAreBoundedOncePerCharacterAndWeight) {
    g.setCols(3);
    g.setRows(401);
    // Both columns hold 400 cells but few distinct texts. Row 300 has an even number, so the cell
    // made bold below is a "2".
    for (int r = 1; r <= 400; ++r) {
        g.setText(r, 1, r % 2 ? "1" : "2");
        g.setText(r, 2, r % 2 ? "Y" : "N");
    }
    g.select(300, 1);
    g.setCellFontBold(true);  // 100 twips plain, 150 bold
    metrics.calls = 0;
    g.autoSize(1, 2);
    EXPECT_EQ(g.colWidth(1), 150 + Grid::kCellPadding);
    EXPECT_EQ(g.colWidth(2), 100 + Grid::kCellPadding);
    EXPECT_LE(metrics.calls, 5);  // "1", "2", bold "2", "Y", "N"
}

TEST_F(GridAutoSizeTest, UnchangedTableIsNotMeasuredAgain) {
    g.setCols(4);
    g.setRows(200);
    for (int r = 0; r < 200; ++r) {
        // Lengths run from c to c + 6, so column 0 also has empty texts.
        for (int c = 0; c < 4; ++c) g.setText(r, c, std::string(static_cast<std::size_t>(r % 7 + c), 'x'));
    }
    g.autoSize(0, 3);
    metrics.calls = 0;
    g.autoSize(0, 3);
    EXPECT_EQ(metrics.calls, 0);
    // This cell held 7 characters. Other cells of the column have 8, so its widest text stays and
    // there is no need to go through the column again.
    g.setText(5, 2, "y");  // a cell write measures its old and new text only
    g.autoSize(0, 3);
    EXPECT_LE(metrics.calls, 2);
}

TEST_F(GridAutoSizeTest, ATableCutToItsHeadAndFilledAgainNeedsNoMeasuringWhenFitted) {
    g.setCols(3);
    g.setRows(300);
    // Row 0 gets one "x", which survives the cut to the header. The longer texts, up to 11
    // characters, leave with their rows and must not keep the column wide.
    for (int r = 0; r < 300; ++r) g.setText(r, 1, std::string(static_cast<std::size_t>(r % 11 + 1), 'x'));
    g.setText(0, 2, "head");
    g.autoSize(0, 2);
    g.setRows(1);
    for (int r = 1; r <= 100; ++r) {
        g.addItem();
        g.setText(r, 1, std::string(static_cast<std::size_t>(r % 5 + 1), 'y'));
        g.setText(r, 2, r == 40 ? "a longer text" : "ab");
    }
    // Reset after the refill, so whatever measuring the writes needed is already done. The three
    // fits that follow must get by on the tracked widths alone: 5 characters, 13 characters and an
    // empty column.
    metrics.calls = 0;
    EXPECT_EQ(fitted(1), 500 + Grid::kCellPadding);
    EXPECT_EQ(fitted(2), 1300 + Grid::kCellPadding);
    EXPECT_EQ(fitted(0), Grid::kCellPadding);
    EXPECT_EQ(metrics.calls, 0);
    g.setText(40, 2, "");  // the only widest text goes: the column is measured again
    EXPECT_EQ(fitted(2), 400 + Grid::kCellPadding);
}

TEST_F(GridAutoSizeTest, FontChangeRemeasures) {
    fill({{"", "abc"}});
    EXPECT_EQ(fitted(1), 300 + Grid::kCellPadding);
    // The font is a plain member and no method of the grid is called for the change, so the next
    // autoSize has to notice it. The same 3 characters go from 300 to 450.
    g.font.bold = true;
    EXPECT_EQ(fitted(1), 450 + Grid::kCellPadding);
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST_F(GridTest, TabTextHoldsTheWholeTableWithCrLfLines) {
    fill({{"", "Name", "Hidden"}, {"1", "Caf\xC3\xA9", "x"}, {"2", "", "y"}});
    g.setColHidden(2, true);
    // The process number in the name keeps test runs at the same time from writing over each
    // other's file.
    auto path = std::filesystem::temp_directory_path() / ("grid_tab_" + std::to_string(::getpid()) + ".txt");
    g.saveTabText(path.string());
    // Binary mode keeps the line ends as they are on disk. The expected bytes show the hidden
    // column saved too, the accented letter written as the single byte E9, and the last line ended
    // like the others.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path);
    EXPECT_EQ(bytes, "\tName\tHidden\r\n1\tCaf\xE9\tx\r\n2\t\ty\r\n");
}

TEST_F(GridTest, TabTextToABadPathRaises) {
    // Any AppError number will do; 0 would mean that the failure went unreported.
    EXPECT_NE(errorNumber([&] { g.saveTabText("/nonexistent-folder/x/y.txt"); }), 0);
}

// ---------------------------------------------------------------------------------------------
// The user's editing

class GridEditTest : public GridTest {
protected:
    // The handlers read these when an event runs, so a test can switch them after SetUp and
    // between two actions.
    bool cancelBefore = false, cancelValidate = false, cancelMove = false;
    void SetUp() override {
        GridTest::SetUp();
        // Filling comes before the other handlers are set, and fill clears the log, so a test
        // starts with an empty one. Data cells are rows 1 and 2 in columns 1 and 2; row 0 and
        // column 0 are fixed.
        fill({{"", "Name", "Area"}, {"1", "Heath", "10"}, {"2", "Fen", "20"}});
        g.setEditable(2);
        g.onBeforeEdit = [this](int r, int c, bool& cancel) {
            log.push_back(cell("BeforeEdit", r, c));
            cancel = cancelBefore;
        };
        g.onKeyPressEdit = [this](int r, int c, int& key) {
            log.push_back(cell("KeyPressEdit", r, c) + " " + static_cast<char>(key));
            // Setting the key to 0 drops it. Key 8 is the backspace and must pass, or a digit
            // could not be deleted. The key is logged before this test, so dropped keys appear in
            // the log as well.
            if (c == 2 && (key < '0' || key > '9') && key != 8) key = 0;  // digits only
        };
        g.onValidateEdit = [this](int r, int c, bool& cancel) {
            // Logs the editor's text, since the cell still holds its old text while the edit is
            // being validated.
            log.push_back(cell("ValidateEdit", r, c) + " " + g.editText());
            cancel = cancelValidate;
        };
        g.onAfterEdit = [this](int r, int c) { log.push_back(cell("AfterEdit", r, c)); };
        g.onBeforeRowColChange = [this](int r0, int c0, int r1, int c1, bool& cancel) {
            log.push_back(cell("BeforeRowColChange", r0, c0) + "->" + cell("", r1, c1));
            cancel = cancelMove;
        };
    }
};

TEST_F(GridEditTest, CommittedEditRaisesItsEventsInOrder) {
    ASSERT_TRUE(g.userBeginEdit(1, 2));
    EXPECT_TRUE(g.editing());
    EXPECT_EQ(g.editText(), "10");
    // The text goes from "10" to "105", stays so when the x is dropped, returns to "10" with the
    // backspace and ends as "107".
    g.userKey('5');
    g.userKey('x');  // dropped
    g.userKey(8);
    g.userKey('7');
    EXPECT_EQ(g.editText(), "107");
    EXPECT_TRUE(g.userCommitEdit());
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(g.text(1, 2), "107");
    EXPECT_EQ(
        log, (std::vector<std::string>{"BeforeEdit(1,2)", "KeyPressEdit(1,2) 5", "KeyPressEdit(1,2) x",
                                       "KeyPressEdit(1,2) \b", "KeyPressEdit(1,2) 7", "ValidateEdit(1,2) 107",
                                       "CellChanged(1,2)=107", "AfterEdit(1,2)"}));
}

TEST_F(GridEditTest, EditorOpensOnTheCurrentCell) {
    g.select(2, 2);
    // Replaces the logging handler with one that checks the cursor: it must already stand on the
    // edited cell when BeforeEdit runs. As nothing else logs here, an empty log proves that the
    // move raised no BeforeRowColChange.
    g.onBeforeEdit = [this](int r, int c, bool&) {
        EXPECT_EQ(g.row(), r);
        EXPECT_EQ(g.col(), c);
    };
    ASSERT_TRUE(g.userBeginEdit(1, 1));
    EXPECT_EQ(g.editRow(), 1);
    EXPECT_EQ(g.editCol(), 1);
    EXPECT_EQ(g.rowSel(), 1);
    EXPECT_TRUE(log.empty());             // no BeforeRowColChange for it
    EXPECT_FALSE(g.userBeginEdit(2, 1));  // one editor at a time
}

TEST_F(GridEditTest, EditThatLeavesTheTextAloneRaisesNoCellChanged) {
    ASSERT_TRUE(g.userBeginEdit(2, 1));
    // Validation and AfterEdit run even though the text is unchanged; just CellChanged is missing.
    EXPECT_TRUE(g.userCommitEdit());
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeEdit(2,1)", "ValidateEdit(2,1) Fen", "AfterEdit(2,1)"}));
}

TEST_F(GridEditTest, RefusedEditsOpenNoEditor) {
    struct Case {
        const char* what;
        int r, c;
        std::function<void()> setup;
        bool beforeEditRaised;
    };
    // Of these refusals, the last one alone gets as far as BeforeEdit. The others are decided
    // before any event is raised.
    const Case cases[] = {
        {"fixed row", 0, 1, [] {}, false},
        {"fixed column", 1, 0, [] {}, false},
        {"outside", 3, 1, [] {}, false},
        {"read-only", 1, 1, [&] { g.setEditable(0); }, false},
        {"disabled", 1, 1, [&] { g.setEnabled(false); }, false},
        {"cancelled", 1, 1, [&] { cancelBefore = true; }, true},
    };
    for (const Case& k : cases) {
        // Undoes what the previous case set, so that each refusal has its own cause and no other.
        g.setEditable(2);
        g.setEnabled(true);
        cancelBefore = false;
        log.clear();
        k.setup();
        EXPECT_FALSE(g.userBeginEdit(k.r, k.c)) << k.what;
        EXPECT_FALSE(g.editing()) << k.what;
        EXPECT_EQ(log.size(), k.beforeEditRaised ? 1u : 0u) << k.what;
    }
}

TEST_F(GridEditTest, CancelledValidationKeepsTheCellAndSkipsAfterEdit) {
    cancelValidate = true;
    ASSERT_TRUE(g.userBeginEdit(1, 1));
    g.userSetEditText("Bog");
    // A refused validation still closes the editor and discards "Bog"; false tells the caller that
    // nothing was stored.
    EXPECT_FALSE(g.userCommitEdit());
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(g.text(1, 1), "Heath");
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeEdit(1,1)", "ValidateEdit(1,1) Bog"}));
}

TEST_F(GridEditTest, FirstKeyGoesThroughKeyPressEditAndReplacesTheText) {
    // The handler drops the letter, but the editor opens all the same and keeps the cell's text.
    // An accepted first key takes the place of the whole text: '4' leaves "4" and not "104".
    ASSERT_TRUE(g.userBeginEdit(1, 2, 'a'));  // a letter cannot start an area cell
    EXPECT_EQ(g.editText(), "10");
    g.userCancelEdit();
    ASSERT_TRUE(g.userBeginEdit(1, 2, '4'));
    EXPECT_EQ(g.editText(), "4");
    g.userCommitEdit();
    EXPECT_EQ(g.text(1, 2), "4");
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeEdit(1,2)", "KeyPressEdit(1,2) a", "BeforeEdit(1,2)",
                                             "KeyPressEdit(1,2) 4", "ValidateEdit(1,2) 4",
                                             "CellChanged(1,2)=4", "AfterEdit(1,2)"}));
}

TEST_F(GridEditTest, CancelledEditRaisesNothingMore) {
    ASSERT_TRUE(g.userBeginEdit(1, 1));
    g.userKey('s');
    g.userCancelEdit();
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(g.text(1, 1), "Heath");
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeEdit(1,1)", "KeyPressEdit(1,1) s"}));
    // With no editor open there is nothing to commit, which is reported as false and not as an
    // error.
    EXPECT_FALSE(g.userCommitEdit());
}

TEST_F(GridEditTest, CursorMoveCommitsTheEditThenAsksBeforeMoving) {
    g.select(1, 1);
    ASSERT_TRUE(g.userBeginEdit(1, 1));
    g.userSetEditText("Moor");
    // The open edit is finished first, so its events all come before BeforeRowColChange, and a
    // handler for the move already finds "Moor" in the cell.
    EXPECT_TRUE(g.userMoveCursor(2, 1));
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"BeforeEdit(1,1)", "ValidateEdit(1,1) Moor", "CellChanged(1,1)=Moor",
                                        "AfterEdit(1,1)", "BeforeRowColChange(1,1)->(2,1)"}));
}

TEST_F(GridEditTest, CancelledMoveLeavesTheCursor) {
    g.select(1, 1);
    cancelMove = true;
    // A refused move returns false and leaves both coordinates alone. The move to the same cell
    // further down succeeds without asking, so the log holds a single entry.
    EXPECT_FALSE(g.userMoveCursor(2, 2));
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);
    cancelMove = false;
    EXPECT_TRUE(g.userMoveCursor(1, 1));  // staying put is no move
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeRowColChange(1,1)->(2,2)"}));
}

TEST_F(GridEditTest, ProgramCursorMovesRaiseNothing) {
    // The same cursor changes made by program, not by the user, skip BeforeRowColChange
    // altogether.
    g.setRow(2);
    g.setCol(2);
    g.select(1, 1, 2, 2);
    EXPECT_TRUE(log.empty());
}

TEST_F(GridEditTest, MouseSetsTheCellUnderItMinusOneOutside) {
    std::vector<std::string> seen;
    // The handlers read the mouse cell from the grid, so it has to be updated before the event is
    // raised.
    g.onMouseMove = [&](int button, int, Twips, Twips) {
        seen.push_back("move " + std::to_string(button) + " " + std::to_string(g.mouseRow()) + "," +
                       std::to_string(g.mouseCol()));
    };
    g.onMouseDown = [&](int button, int, Twips, Twips) {
        seen.push_back("down " + std::to_string(button) + " " + std::to_string(g.mouseRow()) + "," +
                       std::to_string(g.mouseCol()));
    };
    g.userMouseMove(2, 1);
    // The table has 3 rows and 3 columns. Row and column are judged separately: row 3 is outside
    // and becomes -1, while column 1 is kept.
    g.userMouseMove(3, 1);
    g.userMouseMove(1, -1);
    g.userMouseDown(0, 2);
    g.userMouseDown(1, 3);  // right of the last column
    g.userMouseDown(3, 0);  // below the last row
    EXPECT_EQ(seen, (std::vector<std::string>{"move 0 2,1", "move 0 -1,1", "move 0 1,-1", "down 1 0,2",
                                              "down 1 1,-1", "down 1 -1,0"}));
}

// ---------------------------------------------------------------------------------------------
// Views

TEST_F(GridTest, ViewsWaitWhileRedrawIsOff) {
    CountingView v;
    g.attachView(&v);
    // Told once as it goes off, so that a view keeps the table as it is then.
    g.setRedraw(false);
    EXPECT_EQ(v.count, 1);
    // These five calls would each be a reason to report, but the count stays at 1. Turning redraw
    // on again reports them together as one change, and from then on a write is reported at once.
    g.setRows(10);
    g.setCols(3);
    g.setText(1, 1, "x");
    g.select(0, 0, 9, 2);
    g.setCellBackColor(0xFFFFFF);
    EXPECT_EQ(v.count, 1);
    g.setRedraw(true);
    EXPECT_EQ(v.count, 2);
    g.setText(1, 1, "y");
    EXPECT_EQ(v.count, 3);
}

TEST_F(GridTest, LayoutGenerationCountsStructuralChanges) {
    // The entries run in order on one table and build on each other: the 4 rows come first because
    // the later steps need data rows. All cells are still empty at the sort, which must count as a
    // structural change even though no text moves.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"rows", [&] { g.setRows(4); }},
        {"cols", [&] { g.setCols(3); }},
        {"insert", [&] { g.addItem(1); }},
        {"remove", [&] { g.removeItem(1); }},
        {"hidden", [&] { g.setColHidden(1, true); }},
        {"width", [&] { g.setColWidth(1, 500); }},
        {"sort",
         [&] {
             g.select(0, 1);
             g.sort(SortMode::GenericAscending);
         }},
    };
    for (const auto& [what, act] : changes) {
        unsigned long before = g.layoutGeneration();
        act();
        EXPECT_GT(g.layoutGeneration(), before) << what;
    }
    unsigned long before = g.layoutGeneration();
    g.setText(1, 1, "z");
    // Writing a text changes no structure, so a holder of the number can tell a changed layout
    // from changed contents.
    EXPECT_EQ(g.layoutGeneration(), before);
}

}  // namespace
}  // namespace plat
