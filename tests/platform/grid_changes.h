// Whole states of a table and random changes of every kind, for the tests of the journal and of
// running out of memory.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid.h"

namespace plat {

// Two states compare member by member through the defaulted ==, so one EXPECT_EQ covers texts,
// colors, bold, column alignments, cursor, selection and fixed rows. Column widths and hidden
// columns are not part of it, so a comparison says nothing about them.
struct GridState {
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<std::pair<Bgr, bool>>> styles;
    std::vector<int> alignments;
    int row, col, rowSel, colSel, fixedRows;
    bool operator==(const GridState&) const = default;
};

inline GridState stateOf(const Grid& g) {
    GridState s{{}, {}, {}, g.row(), g.col(), g.rowSel(), g.colSel(), g.fixedRows()};
    for (int r = 0; r < g.rows(); ++r) {
        s.texts.emplace_back();
        s.styles.emplace_back();
        for (int c = 0; c < g.cols(); ++c) {
            s.texts.back().push_back(g.text(r, c));
            s.styles.back().emplace_back(g.cellBackColorAt(r, c), g.cellBoldAt(r, c));
        }
    }
    for (int c = 0; c < g.cols(); ++c) s.alignments.push_back(g.colAlignment(c));
    return s;
}

// Random changes of every kind a journal records, rows and columns up and down among them.
inline void changeAtRandom(Grid& g, std::mt19937& rng, int steps, int& serial) {
    // Both ends are included and lo must not exceed hi. That is why the removal of one row below
    // first checks for more than one row: with the header alone it would ask for pick(1, 0).
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int k = 0; k < steps; ++k) {
        const int rows = g.rows(), cols = g.cols();
        switch (pick(0, 10)) {
            case 0:
                g.setRows(pick(1, 120));
                break;
            case 1:
                g.setCols(pick(1, cols + 30));
                break;
            case 2:
                g.addItem(pick(1, rows));
                break;
            case 3:
                if (rows > 1) g.removeItem(pick(1, rows - 1));
                break;
            case 4: {
                std::vector<int> at;
                // Positions count the rows inserted before them, so the limit rises with each one.
                // With 3 rows and a first step of 2, row 1 goes in, the limit becomes 4 and row 3
                // goes in as well; a first step of 3 gives row 4, which ends the list. A table
                // with its header alone yields an empty list.
                for (int r = 1; r < rows + static_cast<int>(at.size()); r += pick(1, 9)) at.push_back(r);
                g.insertRows(at);
                break;
            }
            case 5: {
                std::vector<int> which;
                for (int r = 1; r < rows; r += pick(1, 4)) which.push_back(r);
                g.removeRows(which);
                break;
            }
            case 6:
                g.select(pick(0, rows - 1), pick(0, cols - 1), pick(0, rows - 1), pick(0, cols - 1));
                g.setCellBackColor(static_cast<Bgr>(pick(1, 5)));
                g.setCellFontBold(pick(0, 1) == 1);
                break;
            case 7:
                if (rows > 1) {
                    g.select(0, pick(0, cols - 1));
                    g.sort(pick(0, 1) ? SortMode::GenericAscending : SortMode::TextNoCaseDescending);
                }
                break;
            case 8:
                g.setColAlignment(pick(0, cols - 1), pick(0, 9));
                g.autoSize(0, cols - 1);
                break;
            default:
                // The serial number makes every text written here different, so a cell that ends
                // up in the wrong place shows in a comparison.
                for (int w = 0; w < 20; ++w)
                    g.setText(pick(0, rows - 1), pick(0, cols - 1), "w" + std::to_string(++serial));
                break;
        }
    }
}

// Two tables of 4 columns and 30 rows, each changed at random 20 times: what a journal starts from.
struct TwoChangedTables {
    explicit TwoChangedTables(unsigned seed) : rng(seed) {
        for (Grid* g : {&a, &b}) {
            g->setCols(4);
            g->setRows(30);
            changeAtRandom(*g, rng, 20, serial);
        }
    }
    // The tests unpack these members by structured binding as rng, serial, a, b, so their order
    // matters.
    std::mt19937 rng;
    int serial = 0;
    Grid a{nullptr, "a"}, b{nullptr, "b"};
};

}  // namespace plat
