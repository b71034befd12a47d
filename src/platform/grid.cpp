#include "platform/grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <new>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/error.h"
#include "platform/file_writer.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

namespace plat {

namespace {

// Fewer dropped rows than this are forgotten one by one; more make the widths stale. So do more
// added rows: they are about to be filled, and one pass at the next AutoSize costs less than
// measuring every write.
constexpr int kForgetRowsLimit = 64;

// The most spare cells a table widened step by step keeps beyond its columns (2 MB of texts).
constexpr std::size_t kSpareCells = std::size_t{1} << 16;

// Room for `more` elements beyond the size, growing geometrically so that repeated calls stay linear.
template <class V>
void reserveMore(V& v, std::size_t more) {
    const std::size_t needed = v.size() + more;
    if (needed > v.capacity()) v.reserve(std::max(needed, v.capacity() * 2));
}

int compareNoCase(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

Grid::Grid(Control* container, std::string name) : Control(ControlKind::Grid, container, std::move(name)) {
    // One fixed row and one fixed column until the program sets the table up.
    cols_ = stride_ = 1;
    columns_.resize(1);
    growRowCapacity(1);
    slots_.push_back(takeSlot());
}

Grid::~Grid() = default;

template <class F>
void Grid::keepWidths(F&& upkeep) noexcept {
    try {
        upkeep();
    } catch (...) {
        markAllStale();
    }
}

// ---------------------------------------------------------------------------------------------
// Structure

std::uint32_t Grid::takeSlot() noexcept {
    if (freeSlots_.empty()) {
        // growRowCapacity made the room: the chunk exists and the styles have their capacity.
        const auto slot = static_cast<std::uint32_t>(styles_.size());
        styles_.emplace_back();
        return slot;
    }
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    std::string* cells = slotCells(cellChunks_, slot, stride_);
    std::for_each(cells, cells + stride_, [](std::string& text) { text.clear(); });
    styles_[slot].clear();
    return slot;
}

void Grid::reserveFreeSlots(std::size_t more) {
    reserveMore(freeSlots_, more);
}

void Grid::dropRowsFrom(std::size_t n) noexcept {
    // Kept for the rows added next: a table emptied and filled again (a selection run's results)
    // would otherwise allocate the room of its texts each time.
    const std::size_t first = freeSlots_.size();
    freeSlots_.insert(freeSlots_.end(), slots_.begin() + static_cast<std::ptrdiff_t>(n), slots_.end());
    slots_.resize(n);
    // Sorting moved the rows far from the order their slots lie in. Reused lowest first, a refill
    // writes its rows one after another through the block.
    if (freeSlots_.size() - first > static_cast<std::size_t>(kForgetRowsLimit)) orderFreeSlots(first);
}

void Grid::orderFreeSlots(std::size_t first) noexcept {
    const auto begin = freeSlots_.begin() + static_cast<std::ptrdiff_t>(first);
    // The rows of a table never sorted free their slots in ascending order: reversing is enough.
    if (std::is_sorted(begin, freeSlots_.end())) {
        std::reverse(begin, freeSlots_.end());
        return;
    }
    // Else a mark per slot, read from the top: linear in the slots, where a sort of the hundreds of
    // thousands of rows a selection run drops is not. Without the memory for the marks the slots
    // stay in the order they came: any order is sound, this one only reads better.
    std::vector<std::uint64_t> freed;
    try {
        freed.resize((styles_.size() + 63) / 64);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (auto it = begin; it != freeSlots_.end(); ++it) freed[*it / 64] |= std::uint64_t{1} << (*it % 64);
    auto out = begin;
    for (std::size_t word = freed.size(); word-- > 0;) {
        for (std::uint64_t bits = freed[word]; bits != 0;) {
            const int bit = 63 - std::countl_zero(bits);
            *out++ = static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(bit));
            bits &= ~(std::uint64_t{1} << bit);
        }
    }
}

void Grid::checkCell(int r, int c) const {
    if (r < 0 || r >= rows() || c < 0 || c >= cols_) raiseGridIndex();
}

void Grid::checkCol(int c) const {
    if (c < 0 || c >= cols_) raiseGridIndex();
}

void Grid::clampCursor() {
    auto clampTo = [](int& v, int n) { v = std::clamp(v, 0, std::max(0, n - 1)); };
    clampTo(row_, rows());
    clampTo(rowSel_, rows());
    clampTo(col_, cols_);
    clampTo(colSel_, cols_);
}

void Grid::structureChanged() {
    ++layoutGeneration_;
    notify();
}

void Grid::setRows(int n) {
    if (n < 0) raiseInvalidProperty();
    int old = rows();
    if (n == old) return;
    if (n > old) {
        // Geometric growth: a table grown a row at a time (an import) must not copy its row
        // list on every row.
        growRowCapacity(static_cast<std::size_t>(n));
        for (int i = old; i < n; ++i) slots_.push_back(takeSlot());
        if (n - old <= kForgetRowsLimit) {
            addEmptyCells(n - old);
        } else {
            markAllStale();
        }
    } else {
        reserveFreeSlots(static_cast<std::size_t>(old - n));
        if (old - n <= kForgetRowsLimit) {
            keepWidths([&] {
                for (int i = n; i < old; ++i) forgetRow(static_cast<std::size_t>(i));
            });
            dropRowsFrom(static_cast<std::size_t>(n));
        } else if (n <= kForgetRowsLimit) {
            // A table cut to its head rows before it is filled again (a selection run's
            // results): measuring the few rows left keeps the widths up to date through the
            // refill, so the AutoSize after it has nothing left to measure.
            dropRowsFrom(static_cast<std::size_t>(n));
            markAllStale();
            keepWidths([&] {
                widthsTracked();
                if (cols_ > 0) recomputeWidest(0, cols_ - 1);
            });
        } else {
            markAllStale();
            dropRowsFrom(static_cast<std::size_t>(n));
        }
    }
    fixedRows_ = std::min(fixedRows_, n);
    clampCursor();
    ++contentGeneration_;
    structureChanged();
}

void Grid::setCols(int n) {
    if (n < 0) raiseInvalidProperty();
    if (n == cols_) return;
    const auto size = static_cast<std::size_t>(n);
    if (n > stride_) {
        // Widened step by step (a few columns or a press's worth at a time), a table gets room
        // for more at once, within a bounded number of cells; sized at once, it gets none.
        int stride = n;
        if (cols_ > 1 && n < 2 * cols_) {
            const std::size_t spare =
                std::max<std::size_t>(kSpareCells / std::max<std::size_t>(slots_.size(), 1), 4);
            stride += static_cast<int>(std::min<std::size_t>(spare, size / 2));
        }
        relayout(n, stride);
    } else {
        columns_.reserve(size);
        // The cells beyond the columns stay empty, so that widening again finds them so.
        for (std::size_t r = 0; r < slots_.size(); ++r) {
            std::string* cells = rowCells(r);
            for (int c = n; c < cols_; ++c) cells[c] = std::string();
            std::vector<CellStyle>& style = rowStyle(r);
            if (style.size() > size) style.resize(size);
        }
        Column fresh;
        fresh.widestCount = rows();  // every new cell is empty: width 0
        fresh.widestStale = false;
        cols_ = n;
        columns_.resize(size, fresh);
    }
    fixedCols_ = std::min(fixedCols_, n);
    clampCursor();
    ++contentGeneration_;
    structureChanged();
}

void Grid::setFixedRows(int n) {
    if (n < 0) raiseInvalidProperty();
    if (n > rows()) setRows(n);
    if (n == fixedRows_) return;
    fixedRows_ = n;
    structureChanged();
}

void Grid::setFixedCols(int n) {
    if (n < 0) raiseInvalidProperty();
    if (n > cols_) setCols(n);
    if (n == fixedCols_) return;
    fixedCols_ = n;
    structureChanged();
}

void Grid::relayout(int n, int stride) {
    const std::size_t count = slots_.size();
    const auto kept = static_cast<std::size_t>(std::min(n, cols_));
    // Everything that allocates comes first, so that a failure leaves the table as it was.
    std::vector<std::unique_ptr<std::string[]>> chunks;
    if (count > 0) {
        const std::size_t chunkCount = placeOf(count - 1).chunk + 1;
        chunks.reserve(chunkCount);
        for (std::size_t k = 0; k < chunkCount; ++k)
            chunks.push_back(
                std::make_unique<std::string[]>(chunkSlots(k) * static_cast<std::size_t>(stride)));
    }
    std::vector<std::vector<CellStyle>> styles(count);
    columns_.reserve(static_cast<std::size_t>(n));
    for (std::size_t r = 0; r < count; ++r) {
        std::string* from = slotCells(cellChunks_, slots_[r], stride_);
        std::move(from, from + kept, slotCells(chunks, r, stride));
        styles[r] = std::move(styles_[slots_[r]]);
        if (styles[r].size() > static_cast<std::size_t>(n)) styles[r].resize(static_cast<std::size_t>(n));
        slots_[r] = static_cast<std::uint32_t>(r);
    }
    cellChunks_.swap(chunks);
    styles_.swap(styles);
    freeSlots_.clear();
    cols_ = n;
    stride_ = stride;
    Column fresh;
    fresh.widestCount = rows();  // every new cell is empty: width 0
    fresh.widestStale = false;
    columns_.resize(static_cast<std::size_t>(n), fresh);
}

void Grid::growRowCapacity(std::size_t needed) {
    if (needed > slots_.capacity()) slots_.reserve(std::max(needed, slots_.capacity() * 2));
    // The slots a growth to `needed` rows adds beyond the free ones.
    const std::size_t slots =
        styles_.size() +
        (needed > slots_.size() + freeSlots_.size() ? needed - slots_.size() - freeSlots_.size() : 0);
    if (slots > styles_.capacity()) styles_.reserve(std::max(slots, styles_.capacity() * 2));
    if (slots == 0) return;
    // Chunks made ahead of their slots are sound: a slot finds its chunk by its number.
    const std::size_t chunks = placeOf(slots - 1).chunk + 1;
    if (chunks > cellChunks_.size()) reserveMore(cellChunks_, chunks - cellChunks_.size());
    while (cellChunks_.size() < chunks) {
        cellChunks_.push_back(std::make_unique<std::string[]>(chunkSlots(cellChunks_.size()) *
                                                              static_cast<std::size_t>(stride_)));
    }
}

void Grid::addItem(int at) {
    if (at == -1) at = rows();
    if (at < 1 || at > rows()) raiseGridIndex();
    growRowCapacity(static_cast<std::size_t>(rows()) + 1);
    slots_.insert(slots_.begin() + at, takeSlot());
    addEmptyCells(1);
    ++contentGeneration_;
    structureChanged();
}

void Grid::removeItem(int r) {
    if (r < std::max(1, fixedRows_) || r >= rows()) raiseGridIndex();
    reserveFreeSlots(1);
    keepWidths([&] { forgetRow(static_cast<std::size_t>(r)); });
    freeSlots_.push_back(slots_[static_cast<std::size_t>(r)]);
    slots_.erase(slots_.begin() + r);
    clampCursor();
    ++contentGeneration_;
    structureChanged();
}

void Grid::insertRows(const std::vector<int>& at) {
    if (at.empty()) return;
    const int total = rows() + static_cast<int>(at.size());
    // Each position must have been valid for addItem at its turn: 1 up to the rows it had then.
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (at[i] < 1 || at[i] >= total || (i > 0 && at[i] <= at[i - 1])) raiseGridIndex();
    }
    // In place, from the end: only the rows after the first new one move, so rows appended to a
    // long table cost nothing for the rows before them.
    const std::size_t oldCount = slots_.size();
    growRowCapacity(static_cast<std::size_t>(total));
    slots_.resize(static_cast<std::size_t>(total));
    std::size_t from = oldCount;
    std::size_t next = at.size();
    for (std::size_t r = static_cast<std::size_t>(total); r-- > static_cast<std::size_t>(at.front());) {
        if (next > 0 && static_cast<std::size_t>(at[next - 1]) == r) {
            slots_[r] = takeSlot();
            --next;
        } else {
            slots_[r] = slots_[--from];
        }
    }
    if (static_cast<int>(at.size()) <= kForgetRowsLimit) {
        addEmptyCells(static_cast<int>(at.size()));
    } else {
        markAllStale();
    }
    ++contentGeneration_;
    structureChanged();
}

void Grid::removeRows(const std::vector<int>& which) {
    if (which.empty()) return;
    for (std::size_t i = 0; i < which.size(); ++i) {
        const bool ascending = i == 0 || which[i] > which[i - 1];
        if (which[i] < std::max(1, fixedRows_) || which[i] >= rows() || !ascending) raiseGridIndex();
    }
    reserveFreeSlots(which.size());
    if (static_cast<int>(which.size()) <= kForgetRowsLimit) {
        keepWidths([&] {
            for (int r : which) forgetRow(static_cast<std::size_t>(r));
        });
    } else {
        markAllStale();
    }
    // The rows before the first removed one stay where they are.
    std::size_t next = 0, kept = static_cast<std::size_t>(which.front());
    for (std::size_t r = kept; r < slots_.size(); ++r) {
        if (next < which.size() && static_cast<std::size_t>(which[next]) == r) {
            freeSlots_.push_back(slots_[r]);
            ++next;
            continue;
        }
        slots_[kept++] = slots_[r];
    }
    slots_.resize(kept);
    if (which.size() > static_cast<std::size_t>(kForgetRowsLimit))
        orderFreeSlots(freeSlots_.size() - which.size());
    clampCursor();
    ++contentGeneration_;
    structureChanged();
}

void Grid::copyContentsOf(const Grid& other) {
    // Built apart, and put in place only once the whole copy stands.
    Grid copy(nullptr, std::string());
    const std::size_t count = other.slots_.size();
    copy.slots_.clear();
    copy.styles_.clear();
    copy.cellChunks_.clear();
    copy.cols_ = copy.stride_ = other.cols_;
    copy.growRowCapacity(count);
    for (std::size_t r = 0; r < count; ++r) {
        copy.slots_.push_back(copy.takeSlot());
        const std::string* from = other.rowCells(r);
        std::copy(from, from + other.cols_, copy.rowCells(r));
        copy.rowStyle(r) = other.rowStyle(r);
    }
    copy.columns_ = other.columns_;
    copy.fixedRows_ = other.fixedRows_;
    copy.fixedCols_ = other.fixedCols_;
    copy.row_ = other.row_;
    copy.col_ = other.col_;
    copy.rowSel_ = other.rowSel_;
    copy.colSel_ = other.colSel_;
    copy.measuredBy_ = other.measuredBy_;
    copy.boundIsWidth_ = other.boundIsWidth_;
    copy.measuredFont_ = other.measuredFont_;
    copy.measuredBoldFont_ = other.measuredBoldFont_;
    swapContents(copy);
}

void Grid::swapContents(Grid& other) noexcept {
    cellChunks_.swap(other.cellChunks_);
    styles_.swap(other.styles_);
    slots_.swap(other.slots_);
    freeSlots_.swap(other.freeSlots_);
    columns_.swap(other.columns_);
    std::swap(cols_, other.cols_);
    std::swap(stride_, other.stride_);
    std::swap(fixedRows_, other.fixedRows_);
    std::swap(fixedCols_, other.fixedCols_);
    std::swap(row_, other.row_);
    std::swap(col_, other.col_);
    std::swap(rowSel_, other.rowSel_);
    std::swap(colSel_, other.colSel_);
    std::swap(measuredBy_, other.measuredBy_);
    std::swap(boundIsWidth_, other.boundIsWidth_);
    std::swap(measuredFont_, other.measuredFont_);
    std::swap(measuredBoldFont_, other.measuredBoldFont_);
    // Both tables hold contents neither held under its present count.
    const unsigned long content = std::max(contentGeneration_, other.contentGeneration_) + 1;
    const unsigned long layout = std::max(layoutGeneration_, other.layoutGeneration_) + 1;
    for (Grid* grid : {this, &other}) {
        grid->contentGeneration_ = content;
        grid->layoutGeneration_ = layout;
        // A view that cannot take the news now shows the change with its next one.
        try {
            grid->notify();
        } catch (...) {
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Cells

const std::string& Grid::text(int r, int c) const {
    checkCell(r, c);
    return rowCells(static_cast<std::size_t>(r))[c];
}

template <class Text>
void Grid::storeText(int r, int c, Text&& text) {
    checkCell(r, c);
    std::string& cell = rowCells(static_cast<std::size_t>(r))[c];
    if (cell == text) return;
    Column& col = columns_[static_cast<std::size_t>(c)];
    bool tracked = false;
    bool bold = false;
    Twips oldWidth = 0;
    if (!col.widestStale) {
        keepWidths([&] {
            if (!widthsTracked()) return;
            bold = cellBoldAt(r, c);
            // Only a text whose bound reaches the widest could be (or become) the widest; the
            // others are not measured. Their bound is below the widest, as their width is, and
            // stands in for it.
            oldWidth = widthUnless(cell, bold, col.widest);
            tracked = true;
        });
    }
    // A copy that finds no memory leaves the cell as it was.
    cell = std::forward<Text>(text);
    if (tracked && !col.widestStale) {
        keepWidths([&] {
            Twips newWidth = bound(cell, bold);
            if (!boundIsWidth_) {
                const bool lastWidest = oldWidth == col.widest && col.widestCount == 1;
                if (lastWidest ? newWidth >= col.widest : newWidth > col.widest) {
                    newWidth = measure(cell, bold);
                } else if (newWidth == col.widest) {
                    // Possibly as wide as the widest, never wider: left uncounted, so the count
                    // stays a lower bound and the column is measured again once it reaches 0.
                    newWidth = col.widest - 1;
                }
            }
            trackWrite(c, oldWidth, newWidth);
        });
    }
    ++contentGeneration_;
    notify();
    if (onCellChanged) onCellChanged(r, c);
}

void Grid::setText(int r, int c, const std::string& text) {
    storeText(r, c, text);
}

void Grid::setText(int r, int c, std::string&& text) {
    storeText(r, c, std::move(text));
}

void Grid::setRow(int r) {
    if (r < 0 || r >= rows()) raiseGridIndex();
    row_ = rowSel_ = r;
    notify();
}

void Grid::setCol(int c) {
    checkCol(c);
    col_ = colSel_ = c;
    notify();
}

void Grid::select(int r1, int c1, int r2, int c2) {
    if (r2 == -1) r2 = r1;
    if (c2 == -1) c2 = c1;
    checkCell(r1, c1);
    checkCell(r2, c2);
    row_ = r1;
    col_ = c1;
    rowSel_ = r2;
    colSel_ = c2;
    notify();
}

// ---------------------------------------------------------------------------------------------
// Cell styles

const Grid::CellStyle* Grid::styleOrNull(int r, int c) const {
    const auto& style = rowStyle(static_cast<std::size_t>(r));
    return static_cast<std::size_t>(c) < style.size() ? &style[static_cast<std::size_t>(c)] : nullptr;
}

Grid::CellStyle& Grid::styleAt(int r, int c) {
    auto& style = rowStyle(static_cast<std::size_t>(r));
    if (style.size() < static_cast<std::size_t>(cols_)) {
        style.reserve(static_cast<std::size_t>(cols_));
        style.resize(static_cast<std::size_t>(cols_));
    }
    return style[static_cast<std::size_t>(c)];
}

template <class F>
void Grid::forSelection(F&& f) {
    checkCell(row_, col_);
    int r1 = row_, r2 = row_, c1 = col_, c2 = col_;
    if (fillStyle == 1) {
        r1 = std::min(row_, rowSel_);
        r2 = std::max(row_, rowSel_);
        c1 = std::min(col_, colSel_);
        c2 = std::max(col_, colSel_);
    }
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) f(r, c);
    }
    notify();
}

void Grid::setCellBackColor(Bgr color) {
    forSelection([&](int r, int c) {
        if (color == kDefaultCellBack && !styleOrNull(r, c)) return;
        styleAt(r, c).back = color;
    });
}

Bgr Grid::cellBackColor() const {
    return cellBackColorAt(row_, col_);
}

void Grid::setCellFontBold(bool bold) {
    forSelection([&](int r, int c) {
        const CellStyle* s = styleOrNull(r, c);
        if ((s ? s->bold : false) == bold) return;
        styleAt(r, c).bold = bold;
        // Bold text is wider; the column's widest text has to be measured again.
        if (!text(r, c).empty()) columns_[static_cast<std::size_t>(c)].widestStale = true;
    });
}

bool Grid::cellFontBold() const {
    return cellBoldAt(row_, col_);
}

Bgr Grid::cellBackColorAt(int r, int c) const {
    checkCell(r, c);
    const CellStyle* s = styleOrNull(r, c);
    return s ? s->back : kDefaultCellBack;
}

bool Grid::cellBoldAt(int r, int c) const {
    checkCell(r, c);
    const CellStyle* s = styleOrNull(r, c);
    return s && s->bold;
}

void Grid::setCellAlignment(int alignment) {
    if (alignment < 0 || alignment > 9) raiseInvalidProperty();
    forSelection([&](int r, int c) { styleAt(r, c).alignment = static_cast<std::int8_t>(alignment); });
}

int Grid::cellAlignmentAt(int r, int c) const {
    checkCell(r, c);
    const CellStyle* s = styleOrNull(r, c);
    return s && s->alignment >= 0 ? s->alignment : columns_[static_cast<std::size_t>(c)].alignment;
}

void Grid::setColAlignment(int c, int alignment) {
    checkCol(c);
    if (alignment < 0 || alignment > 9) raiseInvalidProperty();
    columns_[static_cast<std::size_t>(c)].alignment = alignment;
    notify();
}

int Grid::colAlignment(int c) const {
    checkCol(c);
    return columns_[static_cast<std::size_t>(c)].alignment;
}

// ---------------------------------------------------------------------------------------------
// Sorting

namespace {

bool knownSortMode(SortMode mode) {
    return mode == SortMode::GenericAscending || mode == SortMode::GenericDescending ||
           mode == SortMode::TextNoCaseAscending || mode == SortMode::TextNoCaseDescending;
}

}  // namespace

std::vector<std::size_t> Grid::sortOrder(SortMode mode, int c, int lo, int hi) const {
    const auto n = static_cast<std::size_t>(hi - lo + 1);
    const auto col = static_cast<std::size_t>(c);
    struct Key {
        int kind;  // 0 empty, 1 number, 2 other text
        double number;
        const std::string* text;
    };
    const Locale& locale = Locale::current();
    const bool textMode = mode == SortMode::TextNoCaseAscending || mode == SortMode::TextNoCaseDescending;
    std::vector<Key> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& t = rowCells(static_cast<std::size_t>(lo) + i)[col];
        Key& k = keys[i];
        k.text = &t;
        k.number = 0;
        if (t.empty()) {
            k.kind = 0;
        } else if (!textMode && locale.readNumber(t, k.number)) {
            k.kind = 1;
        } else {
            k.kind = 2;
        }
    }
    auto genericLess = [](const Key& a, const Key& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.kind == 1) return a.number < b.number;
        return *a.text < *b.text;
    };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    switch (mode) {
        case SortMode::GenericAscending:
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return genericLess(keys[a], keys[b]); });
            break;
        case SortMode::GenericDescending:
            // The reversed order, so empty cells come last.
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return genericLess(keys[b], keys[a]); });
            break;
        case SortMode::TextNoCaseAscending:
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return compareNoCase(*keys[a].text, *keys[b].text) < 0;
            });
            break;
        case SortMode::TextNoCaseDescending:
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return compareNoCase(*keys[b].text, *keys[a].text) < 0;
            });
            break;
    }
    return order;
}

void Grid::sort(SortMode mode) {
    if (!knownSortMode(mode)) raiseInvalidProperty();
    checkCell(row_, col_);
    int lo = std::min(row_, rowSel_), hi = std::max(row_, rowSel_);
    // A selection inside the fixed rows (the header clicked) sorts every data row; fixed rows
    // never move.
    if (hi < fixedRows_) hi = rows() - 1;
    lo = std::max(lo, fixedRows_);
    if (hi - lo < 1) return;

    const std::vector<std::size_t> order = sortOrder(mode, col_, lo, hi);
    const std::size_t n = order.size();
    std::vector<std::uint32_t> sorted(n);
    for (std::size_t i = 0; i < n; ++i) sorted[i] = slots_[static_cast<std::size_t>(lo) + order[i]];
    std::copy(sorted.begin(), sorted.end(), slots_.begin() + lo);
    ++contentGeneration_;
    structureChanged();
}

// ---------------------------------------------------------------------------------------------
// Columns, editing mode, redraw

bool Grid::colHidden(int c) const {
    checkCol(c);
    return columns_[static_cast<std::size_t>(c)].hidden;
}

void Grid::setColHidden(int c, bool hidden) {
    checkCol(c);
    Column& col = columns_[static_cast<std::size_t>(c)];
    if (col.hidden == hidden) return;
    col.hidden = hidden;
    structureChanged();
}

void Grid::setEditable(int mode) {
    if (mode < 0 || mode > 2) raiseInvalidProperty();
    if (mode == editable_) return;
    editable_ = mode;
    notify();
}

Twips Grid::colWidth(int c) const {
    checkCol(c);
    return columns_[static_cast<std::size_t>(c)].width;
}

void Grid::setColWidth(int c, double twips) {
    checkCol(c);
    if (!std::isfinite(twips) || twips > 1e9) raiseInvalidProperty();
    // A negative width restores the default.
    Twips w = twips < 0 ? Column{}.width : static_cast<Twips>(std::lround(twips));
    Column& col = columns_[static_cast<std::size_t>(c)];
    if (col.width == w) return;
    col.width = w;
    structureChanged();
}

Twips Grid::clientWidth() const {
    const Twips inside = width() - kBorder;
    // Rows beyond the height bring the vertical scroll bar, which takes its width from the
    // columns' room, as it does on screen.
    const bool scrolls =
        height() > kBorder && static_cast<long long>(rows()) * rowHeight() > height() - kBorder;
    return std::max(0, scrolls ? inside - kScrollBarWidth : inside);
}

Twips Grid::rowHeight() const {
    return TextMetrics::current().lineHeight(font) + 30;
}

void Grid::setRedraw(bool on) {
    if (on == redraw_) return;
    redraw_ = on;
    // Everything changed while it was off is painted now, once.
    if (on) notify();
}

void Grid::saveTabText(const std::string& path) const {
    std::string text;
    for (std::size_t r = 0; r < slots_.size(); ++r) {
        const std::string* row = rowCells(r);
        for (int c = 0; c < cols_; ++c) {
            if (c) text += '\t';
            text += row[c];
        }
        text += "\r\n";
    }
    replaceFile(path, textFileBytes(text));
}

// ---------------------------------------------------------------------------------------------
// Column widths

bool Grid::widthsTracked() {
    const TextMetrics* metrics = &TextMetrics::current();
    if (metrics == measuredBy_ && font == measuredFont_) return true;
    Font plain = font, bold = font;
    bold.bold = true;
    markAllStale();
    measuredBy_ = metrics;
    boundIsWidth_ = metrics->boundIsWidth();
    measuredFont_ = std::move(plain);
    measuredBoldFont_ = std::move(bold);
    return false;
}

void Grid::markAllStale() noexcept {
    for (Column& col : columns_) col.widestStale = true;
}

Twips Grid::bound(const std::string& text, bool bold) const {
    if (text.empty()) return 0;
    // A bound that is not the width takes line breaks in; the width itself is one line's.
    if (boundIsWidth_ && (text.find('\n') != std::string::npos || text.find('\r') != std::string::npos))
        return measure(text, bold);
    return measuredBy_->textWidthBound(bold ? measuredBoldFont_ : measuredFont_, text);
}

Twips Grid::widthUnless(const std::string& text, bool bold, Twips widest) const {
    const Twips b = bound(text, bold);
    return boundIsWidth_ || b < widest ? b : measure(text, bold);
}

Twips Grid::measure(const std::string& text, bool bold) const {
    if (text.empty()) return 0;
    const Font& f = bold ? measuredBoldFont_ : measuredFont_;
    // Two plain searches: find_first_of with a set costs a lookup per character, and layout
    // measures every cell of a large project.
    if (text.find('\n') == std::string::npos && text.find('\r') == std::string::npos) {
        return measuredBy_->textWidth(f, text);
    }
    Twips widest = 0;
    for (std::string_view line : splitLines(text)) widest = std::max(widest, measuredBy_->textWidth(f, line));
    return widest;
}

void Grid::trackWrite(int c, Twips oldWidth, Twips newWidth) {
    Column& col = columns_[static_cast<std::size_t>(c)];
    if (oldWidth == col.widest && --col.widestCount == 0) {
        // The only widest cell changed: still the widest when it did not shrink.
        if (newWidth >= col.widest) {
            col.widest = newWidth;
            col.widestCount = 1;
        } else {
            col.widestStale = true;
        }
        return;
    }
    if (newWidth > col.widest) {
        col.widest = newWidth;
        col.widestCount = 1;
    } else if (newWidth == col.widest) {
        ++col.widestCount;
    }
}

void Grid::forgetRow(std::size_t r) {
    bool anyTracked =
        std::any_of(columns_.begin(), columns_.end(), [](const Column& c) { return !c.widestStale; });
    if (!anyTracked || !widthsTracked()) return;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        Column& col = columns_[c];
        if (col.widestStale) continue;
        const std::vector<CellStyle>& style = rowStyle(r);
        const bool bold = c < style.size() && style[c].bold;
        if (widthUnless(rowCells(r)[c], bold, col.widest) == col.widest && --col.widestCount == 0)
            col.widestStale = true;
    }
}

void Grid::addEmptyCells(int count) {
    for (Column& col : columns_) {
        if (!col.widestStale && col.widest == 0) col.widestCount += count;
    }
}

void Grid::recomputeWidest(int c1, int c2) {
    std::vector<int> stale;
    for (int c = c1; c <= c2; ++c) {
        if (columns_[static_cast<std::size_t>(c)].widestStale) stale.push_back(c);
    }
    if (stale.empty()) return;
    // One pass over the rows for all the columns, in memory order: a pass per column would fetch
    // every row once for each column of a wide table.
    // A column of a block table repeats a few texts (levels, unit names, species names) thousands
    // of times: each is measured once, which counts when the window system measures the text. The
    // memo stops growing at kMeasuredTexts texts, so a column of distinct texts costs a lookup a cell.
    // A text whose bound stays below the widest so far is not measured at all.
    constexpr std::size_t kMeasuredTexts = 4096;
    struct Scan {
        Twips widest = 0;
        int count = 0;
        std::unordered_map<std::string_view, Twips> measured[2];
    };
    std::vector<Scan> scans(stale.size());
    // One-character texts (levels, Y and N) fill most cells of a large project: their bounds are
    // looked up.
    std::array<std::array<Twips, 256>, 2> oneCharBound;
    for (auto& bounds : oneCharBound) bounds.fill(-1);
    for (std::size_t r = 0; r < slots_.size(); ++r) {
        const std::string* row = rowCells(r);
        const std::vector<CellStyle>& style = rowStyle(r);
        for (std::size_t i = 0; i < stale.size(); ++i) {
            Scan& scan = scans[i];
            const auto ci = static_cast<std::size_t>(stale[i]);
            const bool bold = ci < style.size() && style[ci].bold;
            const std::string& text = row[ci];
            Twips w = 0;
            if (text.size() == 1) {
                Twips& known = oneCharBound[bold ? 1 : 0][static_cast<unsigned char>(text[0])];
                if (known < 0) known = bound(text, bold);
                w = known;
            } else if (!text.empty()) {
                w = bound(text, bold);
            }
            if (w > 0 && w >= scan.widest && !boundIsWidth_) {
                auto& memo = scan.measured[bold ? 1 : 0];
                auto it = memo.find(text);
                if (it != memo.end()) {
                    w = it->second;
                } else {
                    w = measure(text, bold);
                    if (memo.size() < kMeasuredTexts) memo.emplace(text, w);
                }
            }
            if (w > scan.widest) {
                scan.widest = w;
                scan.count = 1;
            } else if (w == scan.widest) {
                ++scan.count;
            }
        }
    }
    for (std::size_t i = 0; i < stale.size(); ++i) {
        Column& col = columns_[static_cast<std::size_t>(stale[i])];
        col.widest = scans[i].widest;
        col.widestCount = scans[i].count;
        col.widestStale = false;
    }
}

void Grid::autoSize(int c1, int c2) {
    if (c2 == -1) c2 = c1;
    checkCol(c1);
    checkCol(c2);
    if (c1 > c2) std::swap(c1, c2);
    widthsTracked();
    recomputeWidest(c1, c2);
    bool changed = false;
    for (int c = c1; c <= c2; ++c) {
        Column& col = columns_[static_cast<std::size_t>(c)];
        Twips w = col.widest + kCellPadding;
        if (col.width != w) {
            col.width = w;
            changed = true;
        }
    }
    if (changed) structureChanged();
}

// ---------------------------------------------------------------------------------------------
// The user's actions

bool Grid::userBeginEdit(int r, int c, int firstKey) {
    if (editable_ == 0 || editing_ || !enabled()) return false;
    if (r < fixedRows_ || c < fixedCols_ || r >= rows() || c >= cols_) return false;
    // The editor always opens on the current cell, so the cursor is there before BeforeEdit.
    if (r != row_ || c != col_ || r != rowSel_ || c != colSel_) {
        row_ = rowSel_ = r;
        col_ = colSel_ = c;
        notify();
    }
    bool cancel = false;
    if (onBeforeEdit) onBeforeEdit(r, c, cancel);
    if (cancel) return false;
    editText_ = text(r, c);
    editing_ = true;
    editRow_ = r;
    editCol_ = c;
    notify();
    if (firstKey != 0) {
        // The key that opened the editor replaces the text, if KeyPressEdit lets it through.
        int key = userFilterKey(firstKey);
        if (key == 8) {
            userSetEditText({});
        } else if (key >= 32) {
            userSetEditText(keyCharText(key));
        }
    }
    return true;
}

int Grid::userFilterKey(int keyAscii) {
    if (!editing_) return keyAscii;
    if (onKeyPressEdit) onKeyPressEdit(editRow_, editCol_, keyAscii);
    return keyAscii;
}

void Grid::userKey(int keyAscii) {
    int key = userFilterKey(keyAscii);
    if (key == 0 || !editing_) return;
    std::string text = editText_;
    if (key == 8) {
        if (text.empty()) return;
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.erase(end);
    } else if (key >= 32) {
        text += keyCharText(key);
    } else {
        return;
    }
    userSetEditText(std::move(text));
}

void Grid::userSetEditText(std::string text) {
    if (text == editText_) return;
    editText_ = std::move(text);
    notify();
}

void Grid::endEdit() {
    editing_ = false;
    notify();
}

bool Grid::userCommitEdit() {
    if (!editing_) return false;
    int r = editRow_, c = editCol_;
    bool cancel = false;
    try {
        if (onValidateEdit) onValidateEdit(r, c, cancel);
    } catch (...) {
        endEdit();
        throw;
    }
    endEdit();
    // A refused text is dropped and the cell keeps its own.
    if (cancel) return false;
    setText(r, c, editText_);
    if (onAfterEdit) onAfterEdit(r, c);
    return true;
}

void Grid::userCancelEdit() {
    if (editing_) endEdit();
}

bool Grid::userMoveCursor(int r, int c) {
    if (!enabled()) return false;
    if (editing_) userCommitEdit();
    checkCell(r, c);
    if (r == row_ && c == col_) {
        rowSel_ = r;
        colSel_ = c;
        return true;
    }
    bool cancel = false;
    if (onBeforeRowColChange) onBeforeRowColChange(row_, col_, r, c, cancel);
    if (cancel) return false;
    // The handler may have changed the table meanwhile.
    checkCell(r, c);
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    notify();
    return true;
}

void Grid::userMouseMove(int r, int c) {
    if (!enabled()) return;
    mouseRow_ = r >= 0 && r < rows() ? r : -1;
    mouseCol_ = c >= 0 && c < cols_ ? c : -1;
    if (onMouseMove) onMouseMove(0, 0, 0, 0);
}

void Grid::userMouseDown(int r, int c) {
    if (!enabled()) return;
    mouseRow_ = r >= 0 && r < rows() ? r : -1;
    mouseCol_ = c >= 0 && c < cols_ ? c : -1;
    if (onMouseDown) onMouseDown(1, 0, 0, 0);
}

}  // namespace plat
