/*
 * Binds each landscape-unit list to its dependent tables and count, and maps between sorted score
 * rows and species numbers. The mapping runs through the number readers, so a hidden cell without
 * a usable number makes its row count as its own species. Nothing is cached: each lookup reads the
 * grid's current cells.
 */
#include "entry/entry_tables.h"

#include <cmath>

#include "form/main_window_form.h"
#include "platform/numbers.h"

namespace quarnel {

namespace {
constexpr std::size_t kShortNameChars = 20;
}  // namespace

std::string shortenName(const std::string& name) {
    return plat::leftChars(name, kShortNameChars);
}

// The count is bound by reference, so code holding the result sees the new number once a removal
// lowers it.
UnitTables habitatTables(MainWindowForm& f) {
    return {f.flxHabitatTypes, f.flxHabitatHetero, f.HabitatHeterogeneitySummary,
            f.HabitatHeterogeneityDetailedSummary, f.g.gNumHabitatTypes};
}

UnitTables jurisUnitTables(MainWindowForm& f) {
    return {f.flxJurisUnits, f.flxJurisUnitHetero, f.ManagZonesHeterogeneitySummary,
            f.ManagZonesHeterogeneityDetailedSummary, f.g.gNumJurisUnits};
}

int speciesOfSortedRow(const plat::Grid& sorted, int hiddenCol, int row) {
    if (hiddenCol >= sorted.cols()) return row;
    const std::optional<std::int32_t> number = readWholeNumber(sorted.text(row, hiddenCol));
    return number ? *number : row;
}

int sortedRowOfSpecies(const plat::Grid& sorted, int hiddenCol, int s) {
    // In species order, which the tables are in whenever the Aggregate Scores page is not shown,
    // the species' own row is the one.
    if (s >= 1 && s < sorted.rows() && speciesOfSortedRow(sorted, hiddenCol, s) == s) return s;
    // With hidden numbers 3, 1, 2 in rows 1 to 3, species 1 fails the direct check and is found
    // here in row 2.
    for (int r = 1; r < sorted.rows(); ++r) {
        if (speciesOfSortedRow(sorted, hiddenCol, r) == s) return r;
    }
    return s;
}

std::optional<double> readNumber(std::string_view text) {
    if (!plat::isNumeric(text)) return std::nullopt;
    return plat::toDouble(text);
}

std::optional<std::int32_t> readWholeNumber(std::string_view text) {
    // The negated comparison below also rejects NaN.
    const std::optional<double> value = readNumber(text);
    // Beyond this a whole-number conversion overflows.
    if (!value || !(std::fabs(*value) < 2147483647.0)) return std::nullopt;
    return plat::toLong(*value);
}

void swapCells(plat::Grid& grid, int r1, int c1, int r2, int c2) {
    if (grid.text(r1, c1) == grid.text(r2, c2)) return;
    // Copied first, because the next write replaces this cell's text.
    std::string first = grid.text(r1, c1);
    grid.setText(r1, c1, grid.text(r2, c2));
    grid.setText(r2, c2, std::move(first));
}

}  // namespace quarnel
