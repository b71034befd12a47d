// Shared knowledge of the data-entry code about the tables that follow the entry lists: block-row
// addresses, the hidden species column of the sorted score tables, short names and number reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/grid.h"
#include "tables/table_schemas.h"

namespace quarnel {

class MainWindowForm;

// Row of item u in block b of a block table whose blocks hold n items. While the list behind the
// blocks is empty (n = 0) the table keeps one template row per block, so n counts as 1.
inline int BlockRow(int b, int u, int n) {
    return (b - 1) * (n > 0 ? n : 1) + u;
}

// Names in the use matrices and the detailed heterogeneity lists: at most 20 characters.
std::string shortenName(const std::string& name);

// The tables that follow a list of landscape units (habitat types or management zones), which
// are kept alike.
struct UnitTables {
    plat::Grid& list;      // flxHabitatTypes, flxJurisUnits
    plat::Grid& view;      // flxHabitatHetero, flxJurisUnitHetero
    plat::Grid& matrix;    // the species by unit use matrix
    plat::Grid& detailed;  // the species-major block list
    int& count;            // gNumHabitatTypes, gNumJurisUnits
};
UnitTables habitatTables(MainWindowForm& f);
UnitTables jurisUnitTables(MainWindowForm& f);

// The species a row of a sorted score table belongs to: its hidden number, or, while the row has
// none (no scoring run has numbered it yet), the row itself.
int speciesOfSortedRow(const plat::Grid& sorted, int hiddenCol, int row);
// The row of a sorted score table that belongs to species s (row s when none names it).
int sortedRowOfSpecies(const plat::Grid& sorted, int hiddenCol, int s);

// A cell's text as the program reads numbers (the locale's format); nothing when it is none.
std::optional<double> readNumber(std::string_view text);
// The same made whole (halves to even); nothing also when it lies outside 32 bits.
std::optional<std::int32_t> readWholeNumber(std::string_view text);

// Swaps the texts of two cells of one table; equal texts write nothing.
void swapCells(plat::Grid& grid, int r1, int c1, int r2, int c2);

// Keeps a table from repainting during bulk upkeep, and restores its setting afterwards.
class RedrawPause {
public:
    explicit RedrawPause(plat::Grid& grid) : grid_(grid), was_(grid.redraw()) { grid_.setRedraw(false); }
    // Never fails, also while a change unwinds for lack of memory: a view that cannot hear of the
    // repaint now paints with the next change it hears of.
    ~RedrawPause() {
        try {
            grid_.setRedraw(was_);
        } catch (...) {
        }
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    plat::Grid& grid_;
    bool was_;
};

}  // namespace quarnel
