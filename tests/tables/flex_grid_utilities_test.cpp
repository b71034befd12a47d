/*
 * Checks the grid helper functions on grids held in memory, comparing rows, texts, counts, column
 * widths and reported errors with expected values. Row 0 of a table is its header row, so data row
 * r is grid row r and a table of n entries has n + 1 rows. The entry list tests mostly start from
 * a build() that itself calls the helpers under test, so a fault in growing or filling a table
 * shows up in many tests at once. The column width tests have a fixture of their own, which
 * measures the fitted widths before ResizeGrid changes them.
 */
#include "tables/flex_grid_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/grid.h"
#include "platform/headless.h"
#include "platform/numbers.h"

namespace quarnel {
namespace {

// The number an error carries once a helper has reported it. The number of the error that caused
// it survives only inside the description text, which is why some tests search there for 381 or
// 13.
constexpr std::int32_t kReportNumber = -2147211505;

// Runs the call and hands back the AppError it threw, so that a test can look at several of its
// fields. A call that throws nothing gives number 0 and empty texts, which makes a comparison with
// an expected number or source fail instead of passing unnoticed. Exceptions of other types are
// not caught here.
template <class F>
plat::AppError reportOf(F&& call) {
    try {
        call();
    } catch (const plat::AppError& e) {
        return e;
    }
    return plat::AppError(0, "", "");
}

// An entry list with numbered rows, as the program keeps its master lists.
class EntryList : public ::testing::Test {
protected:
    // Makes the table from scratch, so a test may call it repeatedly on the same grid:
    // InitFlexGrid cuts the table back to its header row before it grows again. The rows must be
    // added before the names are written, because UpdateFlexGridCol writes nothing when the number
    // of texts differs from the number of data rows.
    void build(const std::vector<std::string>& names, int cols = 4) {
        std::vector<std::string> headers = {"No.", "Habitat Name", "Area", "Level of Use"};
        // InitFlexGrid reports an error when it gets more headers than columns, so the list is cut
        // to fit: with cols = 2 only "No." and "Habitat Name" remain.
        headers.resize(static_cast<std::size_t>(cols));
        InitFlexGrid(grid, cols, headers, 1);
        count = 0;
        UpdateFlexGrid(grid, static_cast<int>(names.size()), count, true);
        UpdateFlexGridCol(grid, 1, names);
    }
    // The texts of one column without its header. A table with the header row alone, or with no
    // row at all, gives an empty list.
    std::vector<std::string> column(int c) const {
        std::vector<std::string> texts;
        for (int r = 1; r < grid.rows(); ++r) texts.push_back(grid.text(r, c));
        return texts;
    }

    plat::HeadlessSystem system;
    plat::Grid grid{nullptr, "flxHabitatTypes"};
    // Passed to the helpers that add or remove rows, which change it along with the table.
    int count = 0;
};

// ---------------------------------------------------------------------------------------------
// InitFlexGrid

TEST_F(EntryList, InitFlexGridSetsTheStandardEditingAndAppearance) {
    // Every setting starts at a value other than the one expected below, so the test cannot pass
    // on values that were already there.
    grid.setEditable(0);
    grid.wordWrap = false;
    grid.focusRect = 0;
    grid.highLight = 1;
    grid.selectionMode = 1;
    grid.scrollTrack = false;
    grid.fillStyle = 0;
    grid.mergeCells = 0;
    // Leaves a table of three rows and four columns, so the second InitFlexGrid has to drop data
    // rows and a column as well.
    build({"Forest", "Wetland"});
    InitFlexGrid(grid, 3, {"No.", "Common Name", "Scientific Name"}, 1);

    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
    EXPECT_EQ(grid.editable(), 2);
    EXPECT_TRUE(grid.wordWrap);
    EXPECT_EQ(grid.focusRect, 2);
    EXPECT_EQ(grid.highLight, 0);
    EXPECT_EQ(grid.selectionMode, 0);
    EXPECT_TRUE(grid.scrollTrack);
    EXPECT_EQ(grid.fillStyle, 1);
    EXPECT_EQ(grid.mergeCells, 1);
    EXPECT_TRUE(grid.redraw());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid.cellAlignmentAt(0, c), 1) << "column " << c;
    EXPECT_EQ(grid.text(0, 2), "Scientific Name");
}

TEST_F(EntryList, InitFlexGridWritesHeadersWhileRedrawIsOff) {
    std::vector<bool> redrawDuringWrites;
    // Notes the redraw state at the moment of each cell write. Two headers must give exactly two
    // entries, so a further write would fail the comparison too.
    grid.onCellChanged = [&](int, int) { redrawDuringWrites.push_back(grid.redraw()); };
    InitFlexGrid(grid, 2, {"No.", "Breakpoint"}, 1);
    EXPECT_EQ(redrawDuringWrites, (std::vector<bool>{false, false}));
    EXPECT_TRUE(grid.redraw());
}

TEST_F(EntryList, InitFlexGridWithMoreHeadersThanColumnsIsReported) {
    // The third header has no column to go to. The grid's own error 381 comes back under the
    // common report number, with the helper's name as its source.
    const plat::AppError e = reportOf([&] { InitFlexGrid(grid, 2, {"No.", "Name", "Extra"}, 1); });
    EXPECT_EQ(e.number, kReportNumber);
    EXPECT_EQ(e.source, "Quarnel.FlexGridUtilities.InitFlexGrid");
    EXPECT_NE(e.description.find("Internal Error number: 381."), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// UpdateFlexGrid

struct GrowCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits only.
    const char* what;
    int startRows;  // data rows before
    // Rows to add, or to take away when negative.
    int change;
    bool renumber;
    int rowsAfter;  // data rows after
    // The count starts at 99 in these cases, so 99 here means that the call left it alone.
    int countAfter;
    std::vector<std::string> numbers;  // column 0 after
    // False when the change is refused as a whole: rows, numbers, count and column alignment then
    // all stay as they were.
    bool applied = true;
};

class UpdateFlexGridCase : public EntryList, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(UpdateFlexGridCase, ResizesRenumbersAndSetsTheCount) {
    const GrowCase& c = GetParam();
    InitFlexGrid(grid, 3, {"No.", "Name", "Value"}, 1);
    grid.setRows(c.startRows + 1);
    // The "x" tells old numbers from new ones: renumbering turns "x1" into "1", and without it
    // "x1" stays.
    for (int r = 1; r <= c.startRows; ++r) grid.setText(r, 0, "x" + std::to_string(r));
    // A count that does not match the table shows that the new one is taken from the rows and not
    // added up: one row and a change of 2 give 3, not 101.
    count = 99;

    UpdateFlexGrid(grid, c.change, count, c.renumber);

    EXPECT_EQ(grid.rows(), c.rowsAfter + 1);
    EXPECT_EQ(count, c.countAfter);
    EXPECT_EQ(column(0), c.numbers);
    // The alignment is 0 after InitFlexGrid and becomes 1 only through a change that is carried
    // out, even a change of zero rows.
    for (int col = 0; col < grid.cols(); ++col) {
        EXPECT_EQ(grid.colAlignment(col), c.applied ? 1 : 0) << "column " << col;
    }
}

// The limit for shrinking counts the header row. With no data rows, a change of -1 leaves 1 - 1 =
// 0 rows and is carried out; with two data rows, -4 would leave 3 - 4 = -1 rows and is ignored.
INSTANTIATE_TEST_SUITE_P(
    Changes, UpdateFlexGridCase,
    ::testing::Values(GrowCase{"GrowFromEmpty", 0, 3, true, 3, 3, {"1", "2", "3"}},
                      GrowCase{"GrowWithoutRenumbering", 1, 2, false, 3, 3, {"x1", "", ""}},
                      GrowCase{"Shrink", 4, -2, true, 2, 2, {"1", "2"}},
                      GrowCase{"ZeroChangeRenumbers", 2, 0, true, 2, 2, {"1", "2"}},
                      GrowCase{"ZeroChangeWithoutRenumbering", 2, 0, false, 2, 2, {"x1", "x2"}},
                      GrowCase{"CutToHeaderRow", 3, -3, true, 0, 0, {}},
                      GrowCase{"CutBelowTheHeaderRow", 0, -1, true, -1, -1, {}},
                      GrowCase{"TooLargeShrinkIsIgnored", 2, -4, true, 2, 99, {"x1", "x2"}, false}),
    [](const ::testing::TestParamInfo<GrowCase>& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------------------------
// UpdateFlexGridCol and GetColContents

TEST_F(EntryList, UpdateFlexGridColWritesTextKIntoRowKPlusOne) {
    build({"Forest", "Wetland", "Meadow"});
    EXPECT_EQ(column(1), (std::vector<std::string>{"Forest", "Wetland", "Meadow"}));
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(EntryList, UpdateFlexGridColWritesNothingWhenTheLengthDiffers) {
    build({"a", "b", "c", "d", "e", "f"});
    // Five texts for six rows: not even the first five are written.
    UpdateFlexGridCol(grid, 1, {"1", "2", "3", "4", "5"});
    EXPECT_EQ(column(1), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST_F(EntryList, UpdateFlexGridColOutsideTheTableIsReported) {
    build({"a"});
    // One text for one data row, so the length check lets the call through and column 9 is what
    // fails.
    const plat::AppError e = reportOf([&] { UpdateFlexGridCol(grid, 9, {"x"}); });
    EXPECT_EQ(e.source, "Quarnel.FlexGridUtilities.UpdateFlexGridCol");
}

TEST_F(EntryList, GetColContentsReadsRowsOneToTheLast) {
    build({"Forest", "", "Meadow"});
    // The old entry must disappear, since the list is replaced and not added to. An empty cell
    // still takes its place in the result, which keeps entry k on row k + 1.
    std::vector<std::string> contents = {"stale"};
    EXPECT_EQ(GetColContents(grid, 1, contents), 3);
    EXPECT_EQ(contents, (std::vector<std::string>{"Forest", "", "Meadow"}));
}

// The return value is 0 while the list still holds two old texts, so a caller has to go by the
// returned count and not by the size of the list.
TEST_F(EntryList, GetColContentsOnHeaderOnlyTableKeepsTheOldList) {
    build({});
    std::vector<std::string> contents = {"kept", "too"};
    EXPECT_EQ(GetColContents(grid, 1, contents), 0);
    EXPECT_EQ(contents, (std::vector<std::string>{"kept", "too"}));
}

TEST_F(EntryList, GetColContentsOutsideTheTableIsReported) {
    build({"a"});
    std::vector<std::string> contents;
    // The table has columns 0 to 3, so 4 is the first one outside it.
    EXPECT_EQ(reportOf([&] { GetColContents(grid, 4, contents); }).source,
              "Quarnel.FlexGridUtilities.GetColContents");
}

// ---------------------------------------------------------------------------------------------
// GetAreaTotal

struct AreaCase {
    const char* what;
    std::vector<std::string> areas;
    // How many rows to read, which may be fewer than the table holds.
    int n;
    // The sum of the areas, or n itself as soon as a blank cell is met: "10", "", "5" with n = 3
    // gives 3, not 10 or 15.
    double result;
    std::vector<double> stored;  // the list after the call, sized to n and pre-filled with -1
};

class GetAreaTotalCase : public EntryList, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(GetAreaTotalCase, SumsTheAreasOrGivesTheCountAtTheFirstBlank) {
    const AreaCase& c = GetParam();
    build(std::vector<std::string>(c.areas.size(), "unit"));
    UpdateFlexGridCol(grid, 2, c.areas);
    // An entry still at -1 afterwards was never written, which shows where reading stopped. In the
    // Decimals case the sum 2.0 equals n, and only the stored list proves that both areas were
    // read.
    std::vector<double> areas(static_cast<std::size_t>(c.n), -1.0);
    EXPECT_DOUBLE_EQ(GetAreaTotal(grid, c.n, areas), c.result);
    EXPECT_EQ(areas, c.stored);
}

// In OnlyTheFirstNRows the "x" lies in row 3, beyond n = 2. It must not be converted, as a text
// that is no number raises an error.
INSTANTIATE_TEST_SUITE_P(
    Areas, GetAreaTotalCase,
    ::testing::Values(AreaCase{"NoRows", {}, 0, 0.0, {}},
                      AreaCase{"AllGiven", {"10", "20"}, 2, 30.0, {10.0, 20.0}},
                      AreaCase{"BlankStopsAtOnce", {"10", "", "5"}, 3, 3.0, {10.0, -1.0, -1.0}},
                      AreaCase{"FirstBlank", {"", "4"}, 2, 2.0, {-1.0, -1.0}},
                      // A cell of blanks is as empty as one without text.
                      AreaCase{"BlanksOnly", {"5", " ", "7"}, 3, 3.0, {5.0, -1.0, -1.0}},
                      AreaCase{"SeveralBlanks", {"   ", "7"}, 2, 2.0, {-1.0, -1.0}},
                      AreaCase{"OnlyTheFirstNRows", {"1.5", "2.25", "x"}, 2, 3.75, {1.5, 2.25}},
                      AreaCase{"Decimals", {"0.5", "1.5"}, 2, 2.0, {0.5, 1.5}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.what); });

TEST_F(EntryList, GetAreaTotalReadsTheLocalesNumbers) {
    // Stays in force to the end of the test, so "2,5" and "1,25" are read with a decimal comma and
    // add up to 3.75.
    plat::LocaleScope scope(plat::Locale(',', "."));
    build({"a", "b"});
    UpdateFlexGridCol(grid, 2, {"2,5", "1,25"});
    std::vector<double> areas(2);
    EXPECT_DOUBLE_EQ(GetAreaTotal(grid, 2, areas), 3.75);
}

TEST_F(EntryList, GetAreaTotalReportsANonNumericArea) {
    // A word, a number with two points, and a digit followed by a letter: a text that merely
    // begins like a number is refused too. The valid 7 in the first row leaves the second as the
    // cause.
    for (const char* bad : {"big", "1.2.3", " 4 x"}) {
        build({"a", "b"});
        UpdateFlexGridCol(grid, 2, {"7", bad});
        std::vector<double> areas(2);
        const plat::AppError e = reportOf([&] { GetAreaTotal(grid, 2, areas); });
        EXPECT_EQ(e.number, kReportNumber) << '"' << bad << '"';
        EXPECT_EQ(e.source, "Quarnel.FlexGridUtilities.GetAreaTotal");
        EXPECT_NE(e.description.find("Internal Error number: 13."), std::string::npos);
    }
}

// ---------------------------------------------------------------------------------------------
// RemoveGridEntry and RemoveHRData

TEST_F(EntryList, RemoveGridEntryOutsideOneToTheCountChangesNothing) {
    // Items count from 1, so 0 and -1 lie before the first one and 5 is just past the last of
    // four.
    for (int item : {0, -1, 5}) {
        build({"a", "b", "c", "d"});
        RemoveGridEntry(grid, item, count);
        EXPECT_EQ(count, 4) << item;
        EXPECT_EQ(column(1), (std::vector<std::string>{"a", "b", "c", "d"})) << item;
    }
}

// Without renumbering, column 0 would read 1, 3, 4 after item 2 is gone.
TEST_F(EntryList, RemoveGridEntryMovesLaterRowsUpAndRenumbers) {
    build({"a", "b", "c", "d"});
    RemoveGridEntry(grid, 2, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(EntryList, RemoveGridEntryOfTheLastItemLeavesTheHeaderRow) {
    build({"only"});
    RemoveGridEntry(grid, 1, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.text(0, 1), "Habitat Name");
}

TEST_F(EntryList, RemoveHRDataClearsColumnThreeOfEveryDataRow) {
    InitFlexGrid(grid, 5,
                 {"Common Name", "Dispersal > 10 km", "Connectivity", "Home Range", "Landscape Occupied"}, 1);
    // Column 0 holds common names in this table, so renumbering is off; it would write numbers
    // over them.
    UpdateFlexGrid(grid, 2, count, false);
    UpdateFlexGridCol(grid, 3, {"0 - 1 km2", "100+ km2"});
    UpdateFlexGridCol(grid, 4, {"0.5", "0.25"});
    RemoveHRData(grid);
    EXPECT_EQ(column(3), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"0.5", "0.25"}));
    EXPECT_EQ(grid.text(0, 3), "Home Range");
}

TEST_F(EntryList, RemoveHRDataOnATableWithoutAHomeRangeColumnIsReported) {
    // Two columns only, so the column 3 that RemoveHRData clears does not exist.
    build({"a"}, 2);
    EXPECT_EQ(reportOf([&] { RemoveHRData(grid); }).source, "Quarnel.FlexGridUtilities.RemoveHRData");
}

// ---------------------------------------------------------------------------------------------
// CheckMissingVals

TEST_F(EntryList, CheckMissingValsWithoutBlanksAsksNothing) {
    build({"a", "b"});
    EXPECT_EQ(CheckMissingVals(system, grid, 1, "Delete?"), 0);
    EXPECT_TRUE(system.dialogs.shown().empty());
}

TEST_F(EntryList, CheckMissingValsWithoutDataRowsAsksNothing) {
    build({});
    EXPECT_EQ(CheckMissingVals(system, grid, 1, "Delete?"), 0);
    EXPECT_TRUE(system.dialogs.shown().empty());
}

// The result is 0 when nothing is blank, 1 for Yes and 2 for No. Rows 2 and 4 are both blank here
// but lead to a single question, and removing the rows is left to the caller even after a Yes.
TEST_F(EntryList, CheckMissingValsAsksOnceAboutACellOfBlanksAndDeletesNothing) {
    for (bool yes : {true, false}) {
        // A new system for each answer, so that the count of boxes shown starts from zero.
        plat::HeadlessSystem sys;
        build({"a", "   ", "c", ""});
        sys.dialogs.expectQuestion("Invalid value", "Some names are missing. Delete those rows?", yes);
        EXPECT_EQ(CheckMissingVals(sys, grid, 1, "Some names are missing. Delete those rows?"), yes ? 1 : 2);
        EXPECT_TRUE(sys.dialogs.failures().empty());
        EXPECT_EQ(sys.dialogs.shown().size(), 1u);
        EXPECT_EQ(grid.rows(), 5);
    }
}

TEST_F(EntryList, CheckMissingValsOutsideTheTableIsReported) {
    build({"a"});
    EXPECT_EQ(reportOf([&] { CheckMissingVals(system, grid, 7, "q"); }).source,
              "Quarnel.FlexGridUtilities.CheckMissingVals");
}

// ---------------------------------------------------------------------------------------------
// ResizeGrid

class ResizeGridTest : public ::testing::Test {
protected:
    // A table of short texts, much narrower when fitted than its client width.
    void build(int cols, plat::Twips width) {
        std::vector<std::string> headers;
        for (int c = 0; c < cols; ++c) headers.push_back("H" + std::to_string(c));
        InitFlexGrid(grid, cols, headers, 1);
        int count = 0;
        UpdateFlexGrid(grid, 2, count, true);
        for (int c = 1; c < cols; ++c) grid.setText(1, c, std::string(static_cast<std::size_t>(c), 'w'));
        grid.setWidth(width);
        // Measured once the texts are in place and before ResizeGrid runs, as the widths that the
        // tests compare with.
        fitted = fittedWidths();
    }
    // What the grid's own column fitting gives, measured on a copy of the table.
    std::vector<plat::Twips> fittedWidths() const {
        // Fitting changes column widths, so it is done on a copy and the grid under test keeps its
        // own.
        plat::Grid copy(nullptr, "copy");
        copy.setRows(grid.rows());
        copy.setCols(grid.cols());
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c) copy.setText(r, c, grid.text(r, c));
        std::vector<plat::Twips> widths;
        for (int c = 0; c < copy.cols(); ++c) {
            copy.autoSize(c);
            widths.push_back(copy.colWidth(c));
        }
        return widths;
    }
    plat::Twips widthOf(int c) const { return grid.colWidth(c); }

    plat::Grid grid{nullptr, "flxTest"};
    std::vector<plat::Twips> fitted;
};

TEST_F(ResizeGridTest, SpreadsTheFreeWidthOverTheDataColumns) {
    build(4, 9000);
    // Both sizes are read before the call, because ResizeGrid changes the width of the grid
    // itself.
    const plat::Twips client = grid.clientWidth();
    const plat::Twips border = grid.width() - client;
    ResizeGrid(grid, false, 0);

    EXPECT_EQ(widthOf(0), fitted[0]);
    // Columns 1 to 3 share the client width left beside column 0, each kept in whole twips.
    const double share = (client - fitted[0]) / 3.0;
    plat::Twips used = widthOf(0);
    for (int c = 1; c < 4; ++c) {
        EXPECT_NEAR(widthOf(c), share, 1.0) << "column " << c;
        EXPECT_EQ(widthOf(c), widthOf(1));
        used += widthOf(c);
    }
    // The grid ends up as wide as its border and columns plus 10 twips. The sum uses the actual
    // widths, since rounding may make them differ from the exact share.
    EXPECT_EQ(grid.width(), border + used + 10);
}

TEST_F(ResizeGridTest, FitLastKeepsTheLastColumnsFittedAndCountsThemInTheWidth) {
    build(6, 12000);
    const plat::Twips client = grid.clientWidth();
    const plat::Twips border = grid.width() - client;
    ResizeGrid(grid, true, 2);

    EXPECT_EQ(widthOf(0), fitted[0]);
    EXPECT_EQ(widthOf(4), fitted[4]);
    EXPECT_EQ(widthOf(5), fitted[5]);
    // Of six columns, column 0 and the last two keep their fitted widths, so columns 1 to 3 divide
    // what is left.
    const double share = (client - fitted[0] - fitted[4] - fitted[5]) / 3.0;
    plat::Twips used = widthOf(0) + widthOf(4) + widthOf(5);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_NEAR(widthOf(c), share, 1.0) << "column " << c;
        used += widthOf(c);
    }
    EXPECT_EQ(grid.width(), border + used + 10);
}

TEST_F(ResizeGridTest, WithoutFitLastTheLastColumnsStayFittedButAreLeftOutOfTheWidth) {
    build(5, 10000);
    const plat::Twips client = grid.clientWidth();
    const plat::Twips border = grid.width() - client;
    ResizeGrid(grid, false, 2);

    EXPECT_EQ(widthOf(3), fitted[3]);
    EXPECT_EQ(widthOf(4), fitted[4]);
    // Unlike the case with fitLast on, the widths of columns 3 and 4 are not taken off before
    // sharing, nor are they added to the grid's width below.
    const double share = (client - fitted[0]) / 2.0;
    EXPECT_NEAR(widthOf(1), share, 1.0);
    EXPECT_NEAR(widthOf(2), share, 1.0);
    EXPECT_EQ(grid.width(), border + widthOf(0) + widthOf(1) + widthOf(2) + 10);
}

// Three columns less column 0 and the two last ones leave none to share the free width, so there
// must be no division by that number. The grid's width is still set anew.
TEST_F(ResizeGridTest, NoDataColumnLeftToShareOnlyAddsTheFittedWidths) {
    build(3, 8000);
    const plat::Twips border = grid.width() - grid.clientWidth();
    ResizeGrid(grid, true, 2);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(widthOf(c), fitted[c]) << "column " << c;
    EXPECT_EQ(grid.width(), border + fitted[0] + fitted[1] + fitted[2] + 10);
}

TEST_F(ResizeGridTest, FullTableOnlyGetsItsColumnsFitted) {
    build(4, 9000);
    for (int c = 1; c < 4; ++c) grid.setText(2, c, std::string(200, 'W'));
    // The long texts came after build(), so the widths it stored no longer hold and are measured
    // again.
    const std::vector<plat::Twips> wide = fittedWidths();
    plat::Twips total = 0;
    for (plat::Twips w : wide) total += w;
    // The case only means something when the fitted columns already fill the client width;
    // otherwise the test stops here.
    ASSERT_GE(total, grid.clientWidth());

    ResizeGrid(grid, false, 0);
    EXPECT_EQ(grid.width(), 9000);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(widthOf(c), wide[static_cast<std::size_t>(c)]) << "column " << c;
}

TEST_F(ResizeGridTest, OneColumnTableOnlyGetsItsColumnFitted) {
    build(1, 9000);
    ResizeGrid(grid, false, 0);
    // The width stays as it was, without the extra 10 twips: with no data column at all, only the
    // fitting takes place.
    EXPECT_EQ(grid.width(), 9000);
    EXPECT_EQ(widthOf(0), fitted[0]);
}

}  // namespace
}  // namespace quarnel
