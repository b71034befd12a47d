// Every grid operation that allocates, with each of its allocations failing in turn: the table
// stays whole, as it was or as the operation leaves it, and serves every later operation.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/grid_changes.h"
#include "platform/services.h"
#include "support/alloc_hook.h"

namespace plat {
namespace {

namespace alloc = quarnel::testing::alloc;

// Widths whose bound is not always the width, so that both measuring paths are taken.
struct SlackMetrics : TextMetrics {
    Twips textWidth(const Font& font, std::string_view line) const override {
        return static_cast<Twips>(line.size()) * (font.bold ? 150 : 100);
    }
    Twips textWidthBound(const Font& font, std::string_view line) const override {
        // Odd lengths get a bound above the width: 3 plain characters are 300 wide with a bound of
        // 340, while 4 are 400 in both. The bound is never below the width.
        return textWidth(font, line) + (line.size() % 2 == 1 ? 40 : 0);
    }
    bool boundIsWidth() const override { return false; }
    Twips lineHeight(const Font&) const override { return 200; }
};

struct CellState {
    std::string text;
    Bgr back;
    bool bold;
    bool operator==(const CellState&) const = default;
};
using Table = std::vector<std::vector<CellState>>;

// Copies what the operations are judged by: text, back color and bold of each cell. Cursor,
// selection and column widths are left out.
Table dump(const Grid& g) {
    Table t(static_cast<std::size_t>(g.rows()));
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c)
            t[static_cast<std::size_t>(r)].push_back(
                {g.text(r, c), g.cellBackColorAt(r, c), g.cellBoldAt(r, c)});
    }
    return t;
}

// Row 3 gets a text too long for the inline buffer of the usual std::string, rows 1 and 2 stay
// short, so cells of both kinds are present.
std::string longText(int r, int c) {
    return "cell " + std::to_string(r) + "," + std::to_string(c) +
           (r % 3 == 0 ? " with a text past the short form" : "");
}

// A table of `rows` x `cols` with texts, some styled cells, widths tracked.
void build(Grid& g, int rows, int cols) {
    g.setRows(rows);
    g.setCols(cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) g.setText(r, c, r % 5 == 4 ? std::string() : longText(r, c));
    }
    // The smallest table built here has 3 rows, so the block is cut to rows that exist: rows 1 to
    // 2 there, rows 1 to 6 in the larger ones.
    g.select(1, 1, std::min(rows - 1, 6), cols - 1);
    g.setCellFontBold(true);
    g.setCellBackColor(0x00FFFF);
    g.select(0, 0);
    g.autoSize(0, cols - 1);
}

// Uses every part of the table: all of it must still be sound.
void exercise(Grid& g) {
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) g.setText(r, c, "x" + std::to_string(r * 31 + c));
    }
    // Growing after a failed operation reaches for room again, and the write to the last new cell
    // shows that the added rows and columns are really there.
    g.setCols(g.cols() + 3);
    g.setRows(g.rows() + 70);
    g.addItem(1);
    g.setText(g.rows() - 1, g.cols() - 1, "last");
    g.autoSize(0, g.cols() - 1);
    g.select(0, 1);
    g.sort(SortMode::GenericDescending);
    g.setRows(2);
    g.autoSize(0, g.cols() - 1);
    EXPECT_EQ(g.rows(), 2);
}

struct Operation {
    const char* name;
    int rows, cols;  // the table it starts from
    std::function<void(Grid&)> run;
    bool steps = false;  // made of several operations, each of which may have been done
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Operation. Without it the parameter would be printed as raw bytes.
void PrintTo(const Operation& op, std::ostream* os) {
    *os << op.name;
}

// The upper end counts when the step meets it: every(10, 240, 5) gives 47 positions, every(3, 290,
// 3) gives 96 rows ending at 288.
std::vector<int> every(int from, int to, int step) {
    std::vector<int> v;
    for (int i = from; i <= to; i += step) v.push_back(i);
    return v;
}

const std::vector<Operation> kOperations = {
    {"grow rows past several rooms", 3, 4, [](Grid& g) { g.setRows(700); }},
    {"cut rows to a few", 300, 4, [](Grid& g) { g.setRows(5); }},
    {"cut rows by many", 300, 4, [](Grid& g) { g.setRows(150); }},
    {"cut rows by a few", 300, 4, [](Grid& g) { g.setRows(290); }},
    {"widen far", 300, 4, [](Grid& g) { g.setCols(40); }},
    {"widen by a step", 300, 8, [](Grid& g) { g.setCols(10); }},
    {"narrow then widen within the room", 50, 8,
     [](Grid& g) {
         g.setCols(10);
         g.setCols(3);
         g.setCols(11);
     },
     true},
    {"insert a row", 200, 4, [](Grid& g) { g.addItem(100); }},
    {"insert rows in every block", 200, 4, [](Grid& g) { g.insertRows(every(10, 240, 5)); }},
    {"remove a row", 200, 4, [](Grid& g) { g.removeItem(7); }},
    {"remove many rows of a sorted table", 300, 4,
     [](Grid& g) {
         // A failure in removeRows comes after the sort is done, which matches neither the first
         // nor the last state; hence the steps flag.
         g.select(0, 1);
         g.sort(SortMode::TextNoCaseAscending);
         g.removeRows(every(3, 290, 3));
     },
     true},
    {"write a long text", 40, 4, [](Grid& g) { g.setText(12, 2, std::string(200, 'w')); }},
    {"write a text with line breaks", 40, 4, [](Grid& g) { g.setText(2, 2, "one\r\ntwo lines of text"); }},
    {"sort", 300, 4,
     [](Grid& g) {
         g.select(0, 2);
         g.sort(SortMode::GenericDescending);
     }},
    {"colour and bolden a block", 100, 6,
     [](Grid& g) {
         g.select(10, 0, 90, 5);
         g.setCellBackColor(0xC0FFC0);
         g.setCellFontBold(true);
     },
     true},
    {"fit the columns after a change", 300, 4,
     [](Grid& g) {
         // Writing a very wide text and then clearing it takes away what the column width rested
         // on, so autoSize has to settle on the widest remaining text.
         g.setText(7, 1, "a much wider text than any other of the column");
         g.setText(7, 1, "");
         g.autoSize(0, 3);
     },
     true},
};

class GridOutOfMemory : public ::testing::TestWithParam<std::tuple<Operation, bool>> {
protected:
    void SetUp() override {
        if (std::get<1>(GetParam())) TextMetrics::setCurrent(&slack_);
    }
    // slack_ belongs to the fixture, so the pointer to it has to be cleared before the fixture
    // goes.
    void TearDown() override { TextMetrics::setCurrent(nullptr); }
    SlackMetrics slack_;
};

TEST_P(GridOutOfMemory, EveryFailedAllocationLeavesTheTableWhole) {
    const Operation& op = std::get<0>(GetParam());
    Table before, after;
    long long allocations = 0;
    {
        Grid g(nullptr, "flx");
        build(g, op.rows, op.cols);
        before = dump(g);
        // Without a list, start only counts. Building and dumping stay outside the counted
        // stretch, so n below numbers the allocations of the operation alone.
        alloc::start();
        op.run(g);
        alloc::stop();
        allocations = alloc::counted();
        after = dump(g);
    }
    ASSERT_GT(allocations, 0) << "the operation allocates nothing";
    for (long long n = 1; n <= allocations; ++n) {
        Grid g(nullptr, "flx");
        build(g, op.rows, op.cols);
        bool threw = false;
        alloc::start({n});
        try {
            op.run(g);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        alloc::stop();
        // Exactly one failure shows that the nth allocation was reached, so the run got at least
        // as far as the counted one did by then.
        ASSERT_EQ(alloc::failed(), 1) << "allocation " << n;
        const Table now = dump(g);
        // A multi-step operation that threw may have stopped between steps, so its cells are
        // compared with nothing; exercise still has to succeed on it.
        if (threw && !op.steps) {
            EXPECT_EQ(now, before) << "allocation " << n;
        } else if (!threw) {
            // A failure the table absorbed (a measurement it could skip) changes nothing it holds.
            EXPECT_EQ(now, after) << "allocation " << n;
        }
        exercise(g);
    }
}

// A change of two tables under a journal, failing at each allocation in turn (the journal's own
// records among them), taken back: both tables are as they were.
TEST(GridJournalOutOfMemory, AChangeThatFailsAnywhereIsTakenBackWhole) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // run(0) counts the allocations and run(n) fails the nth. The seed rebuilds the same
        // tables and changes each time, so the numbering holds from run to run.
        const auto run = [&](long long failAt) {
            TwoChangedTables tables(seed);
            auto& [rng, serial, a, b] = tables;
            const GridState a0 = stateOf(a), b0 = stateOf(b);
            bool failed = false;
            {
                TableJournal journal;
                failAt > 0 ? alloc::start({failAt}) : alloc::start();
                try {
                    changeAtRandom(a, rng, 25, serial);
                    changeAtRandom(b, rng, 25, serial);
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
                // Ends the count before the journal closes and before the further changes, so
                // counted() covers the random changes and the journal's records of them.
                alloc::stop();
                if (failed) journal.takeBack();
            }
            if (failed) {
                EXPECT_EQ(stateOf(a), a0) << "seed " << seed << ", allocation " << failAt;
                EXPECT_EQ(stateOf(b), b0) << "seed " << seed << ", allocation " << failAt;
            }
            // Both still serve.
            std::mt19937 more(seed + 100);
            changeAtRandom(a, more, 30, serial);
            changeAtRandom(b, more, 30, serial);
        };
        run(0);
        const long long allocations = alloc::counted();
        ASSERT_GT(allocations, 0);
        for (long long n = 1; n <= allocations; ++n) {
            run(n);
            // The EXPECTs in run do not end the loop, so this stops at the first allocation that
            // fails a check.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, GridOutOfMemory,
                         ::testing::Combine(::testing::ValuesIn(kOperations), ::testing::Bool()));

}  // namespace
}  // namespace plat
