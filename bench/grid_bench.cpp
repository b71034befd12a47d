// Grid costs on a large table: cell writes, row insert and remove, AutoSize of an unchanged
// table, and the memory of 100,000 rows of short texts.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "platform/grid.h"

namespace {

// Builds tables of generated short texts and times grid operations on them through Google
// Benchmark. Five of the six benchmarks fill their grid before the timed loop, so the fill stays
// out of their figures. The memory benchmark fills it inside the loop, because the heap's growth
// during the fill is its result. Nothing is shared between benchmarks except the two sizes and the
// helpers.
constexpr int kBigRows = 100'000;
constexpr int kBigCols = 12;

// Row 2, column 3 gives 62 + 21 = 83, so "83.3". As 31 and 100,000 share no factor, a column
// repeats a text only after 100,000 rows: row 100,000 equals row 0.
std::string shortText(int r, int c) {
    return std::to_string((r * 31 + c * 7) % 100'000) + "." + std::to_string(c);
}

std::unique_ptr<plat::Grid> bigGrid(int rows, int cols) {
    auto g = std::make_unique<plat::Grid>(nullptr, "flx");
    g->setCols(cols);
    // One row more than asked, for heading row 0; rows() - 1 is therefore the number of data rows.
    g->setRows(rows + 1);
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c < cols; ++c) g->setText(r, c, shortText(r, c));
    }
    return g;
}

// Blocks in the heap's arena and the large ones it maps apart.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_SetTextInLargeGrid(benchmark::State& state) {
    auto g = bigGrid(static_cast<int>(state.range(0)), kBigCols);
    g->autoSize(0, kBigCols - 1);  // widths tracked from here on
    int r = 1, n = 0;
    for (auto _ : state) {
        g->setText(r, 3, (n++ & 1) ? "12.5" : "7");
        // Cycles through rows 1 to rows() - 1 and skips the heading: with 1,000 data rows, 1,000 %
        // 1,000 + 1 leads back to 1.
        r = r % (g->rows() - 1) + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetTextInLargeGrid)->Arg(1'000)->Arg(kBigRows);

void BM_InsertAndRemoveRow(benchmark::State& state) {
    auto g = bigGrid(kBigRows, kBigCols);
    g->autoSize(0, kBigCols - 1);
    const int at = static_cast<int>(state.range(0));
    for (auto _ : state) {
        g->addItem(at);
        // Undoes the insertion, so the table has the same size at the start of every pass.
        g->removeItem(at);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_InsertAndRemoveRow)->Arg(1)->Arg(kBigRows / 2)->Arg(kBigRows);

void BM_AutoSizeUnchangedTable(benchmark::State& state) {
    auto g = bigGrid(kBigRows, kBigCols);
    g->autoSize(0, kBigCols - 1);
    for (auto _ : state) g->autoSize(0, kBigCols - 1);
}
BENCHMARK(BM_AutoSizeUnchangedTable);

void BM_AutoSizeAfterWidestCellShrank(benchmark::State& state) {
    // The worst case: every AutoSize has to measure the whole column again.
    auto g = bigGrid(kBigRows, kBigCols);
    g->setText(1, 2, "a much wider text than any other cell");
    g->autoSize(2);
    // The cell holds the wide text when the loop starts, so the first pass must write "x" to
    // shrink it.
    bool wide = false;
    for (auto _ : state) {
        g->setText(1, 2, wide ? "a much wider text than any other cell" : "x");
        wide = !wide;
        g->autoSize(2);
    }
}
BENCHMARK(BM_AutoSizeAfterWidestCellShrank)->Unit(benchmark::kMillisecond);

void BM_SortAllRows(benchmark::State& state) {
    auto g = bigGrid(kBigRows, kBigCols);
    bool up = true;
    for (auto _ : state) {
        g->select(0, 1);
        g->sort(up ? plat::SortMode::GenericAscending : plat::SortMode::GenericDescending);
        // Reversing the direction keeps a pass from sorting rows already in the requested order.
        up = !up;
    }
}
BENCHMARK(BM_SortAllRows)->Unit(benchmark::kMillisecond);

void BM_MemoryOfLargeGrid(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The previous pass's grid is already destroyed here, so the difference covers one grid.
        std::size_t before = heapInUse();
        auto g = bigGrid(kBigRows, kBigCols);
        bytes = heapInUse() - before;
        benchmark::DoNotOptimize(g.get());
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["bytes_per_cell"] = static_cast<double>(bytes) / (double{kBigRows + 1} * kBigCols);
}
BENCHMARK(BM_MemoryOfLargeGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
