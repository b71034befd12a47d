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

// Folds only a-z to A-Z; other bytes compare by unsigned value. A prefix comes first, so "ab"
// precedes "ABC". Folding upwards puts "_" (95) after the letters, as "a" counts as 65.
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

// ---------------------------------------------------------------------------------------------
// Journal

struct Grid::JournalState {
    TableJournal* journal = nullptr;
    // The table as the journal found it.
    std::vector<std::uint32_t> slots;  // its rows' slots
    std::vector<bool> kept;            // per slot: one of those, kept from reuse until the journal closes
    std::vector<std::uint32_t> held;   // of those, the slots whose rows were dropped since
    std::vector<Column> columns;
    int cols = 0, fixedRows = 0, fixedCols = 0;
    int row = 0, col = 0, rowSel = 0, colSel = 0;
    int editable = 0;
    bool redraw = true;
    const TextMetrics* measuredBy = nullptr;
    bool boundIsWidth = true;
    Font measuredFont, measuredBoldFont;
    // What changed in the slots kept, oldest first.
    struct Text {
        std::uint32_t slot;
        int col;
        std::string text;
    };
    struct Style {
        std::uint32_t slot;
        int col;
        CellStyle style;
    };
    std::vector<Text> texts;
    std::vector<Style> styles;
};

Grid::~Grid() {
    // A table that goes while a journal is open takes its record with it.
    if (journal_) {
        std::vector<Grid*>& grids = journal_->journal->grids_;
        grids.erase(std::remove(grids.begin(), grids.end(), this), grids.end());
    }
}

TableJournal* TableJournal::current_ = nullptr;

TableJournal::TableJournal() {
    if (current_) raiseInvalidProperty();
    current_ = this;
}

TableJournal::~TableJournal() {
    keep();
}

void TableJournal::keep() noexcept {
    if (!open_) return;
    for (Grid* grid : grids_) grid->journalKeep();
    close();
}

void TableJournal::takeBack() noexcept {
    if (!open_) return;
    for (auto it = grids_.rbegin(); it != grids_.rend(); ++it) (*it)->journalTakeBack();
    close();
}

void TableJournal::close() noexcept {
    grids_.clear();
    open_ = false;
    if (current_ == this) current_ = nullptr;
}

void Grid::joinJournal() {
    TableJournal* journal = TableJournal::current_;
    if (!journal || (journal_ && journal_->journal == journal)) return;
    auto state = std::make_unique<JournalState>();
    state->journal = journal;
    state->slots = slots_;
    state->kept.assign(styles_.size(), false);
    for (std::uint32_t slot : slots_) state->kept[slot] = true;
    state->held.reserve(slots_.size());
    state->columns = columns_;
    state->cols = cols_;
    state->fixedRows = fixedRows_;
    state->fixedCols = fixedCols_;
    state->row = row_;
    state->col = col_;
    state->rowSel = rowSel_;
    state->colSel = colSel_;
    state->editable = editable_;
    state->redraw = redraw_;
    state->measuredBy = measuredBy_;
    state->boundIsWidth = boundIsWidth_;
    state->measuredFont = measuredFont_;
    state->measuredBoldFont = measuredBoldFont_;
    // Room to give every slot back to the free list, whichever way the journal closes.
    if (freeSlots_.capacity() < styles_.size()) freeSlots_.reserve(styles_.size());
    reserveMore(journal->grids_, 1);
    journal->grids_.push_back(this);
    journal_ = std::move(state);
    joined_ = journal;
}

bool Grid::journalKeeps(std::uint32_t slot) const {
    return journal_ && slot < journal_->kept.size() && journal_->kept[slot];
}

void Grid::journalText(std::uint32_t slot, int c) {
    if (!journalKeeps(slot)) return;
    reserveMore(journal_->texts, 1);
    journal_->texts.push_back({slot, c, slotCells(cellChunks_, slot, stride_)[c]});
}

void Grid::journalStyle(std::uint32_t slot, int c) {
    if (!journalKeeps(slot)) return;
    const std::vector<CellStyle>& style = styles_[slot];
    reserveMore(journal_->styles, 1);
    journal_->styles.push_back(
        {slot, c,
         static_cast<std::size_t>(c) < style.size() ? style[static_cast<std::size_t>(c)] : CellStyle{}});
}

void Grid::dropSlot(std::uint32_t slot) noexcept {
    // Room was made for either: the held ones when the journal was joined, the free ones by the caller.
    if (journalKeeps(slot)) {
        journal_->held.push_back(slot);
    } else {
        freeSlots_.push_back(slot);
    }
}

void Grid::journalKeep() noexcept {
    for (std::uint32_t slot : journal_->held) freeSlots_.push_back(slot);
    journal_.reset();
    joined_ = nullptr;
}

void Grid::journalTakeBack() noexcept {
    JournalState& j = *journal_;
    // Texts and styles back, the newest change first.
    for (auto it = j.texts.rbegin(); it != j.texts.rend(); ++it)
        slotCells(cellChunks_, it->slot, stride_)[it->col].swap(it->text);
    for (auto it = j.styles.rbegin(); it != j.styles.rend(); ++it) {
        std::vector<CellStyle>& style = styles_[it->slot];
        if (static_cast<std::size_t>(it->col) < style.size())
            style[static_cast<std::size_t>(it->col)] = it->style;
    }
    // The rows as they were; every other slot is free again, the lowest last.
    slots_.swap(j.slots);
    freeSlots_.clear();
    for (std::size_t slot = styles_.size(); slot-- > 0;) {
        if (!(slot < j.kept.size() && j.kept[slot])) freeSlots_.push_back(static_cast<std::uint32_t>(slot));
    }
    columns_.swap(j.columns);
    cols_ = j.cols;
    fixedRows_ = j.fixedRows;
    fixedCols_ = j.fixedCols;
    row_ = j.row;
    col_ = j.col;
    rowSel_ = j.rowSel;
    colSel_ = j.colSel;
    editable_ = j.editable;
    redraw_ = j.redraw;
    measuredBy_ = j.measuredBy;
    boundIsWidth_ = j.boundIsWidth;
    std::swap(measuredFont_, j.measuredFont);
    std::swap(measuredBoldFont_, j.measuredBoldFont);
    journal_.reset();
    joined_ = nullptr;
    // Nothing kept from the contents taken back may pass for the contents now.
    ++contentGeneration_;
    ++layoutGeneration_;
    try {
        notify();
    } catch (...) {
        // A view that cannot take the news now shows the change with its next one.
    }
}

template <class F>
[[gnu::always_inline]] inline void Grid::keepWidths(F&& upkeep) noexcept {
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
    for (std::size_t r = n; r < slots_.size(); ++r) dropSlot(slots_[r]);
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

// With no rows or columns left the cursor rests at 0, which names no cell, so checkCell still
// raises. The inner max keeps the upper bound from falling below 0, as std::clamp requires.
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
    const bool scrolls = rowsNeedScrollBar();
    if (scrolls == scrollBarSeen_) return;
    scrollBarSeen_ = scrolls;
    if (onScrollBarChange) onScrollBarChange();
}

void Grid::sizeChanged() {
    scrollBarSeen_ = rowsNeedScrollBar();
}

void Grid::setRows(int n) {
    if (n < 0) raiseInvalidProperty();
    int old = rows();
    if (n == old) return;
    touch();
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
    touch();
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
        if (journal_) {
            // What the cut drops, for the journal, before anything is dropped.
            for (std::size_t r = 0; r < slots_.size(); ++r) {
                for (int c = n; c < cols_; ++c) {
                    if (!rowCells(r)[c].empty()) recordText(slots_[r], c);
                    if (static_cast<std::size_t>(c) < rowStyle(r).size()) recordStyle(slots_[r], c);
                }
            }
        }
        // The cells beyond the columns stay empty, so that widening again finds them so.
        for (std::size_t r = 0; r < slots_.size(); ++r) {
            std::string* cells = rowCells(r);
            for (int c = n; c < cols_; ++c) cells[c] = std::string();
            std::vector<CellStyle>& style = rowStyle(r);
            if (style.size() <= size) continue;
            // Cut, or, while a journal may put them back, plain again.
            if (journalKeeps(slots_[r])) {
                std::fill(style.begin() + static_cast<std::ptrdiff_t>(size), style.end(), CellStyle{});
            } else {
                style.resize(size);
            }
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
    touch();
    if (n > rows()) setRows(n);
    if (n == fixedRows_) return;
    fixedRows_ = n;
    structureChanged();
}

void Grid::setFixedCols(int n) {
    if (n < 0) raiseInvalidProperty();
    touch();
    if (n > cols_) setCols(n);
    if (n == fixedCols_) return;
    fixedCols_ = n;
    structureChanged();
}

void Grid::relayout(int n, int stride) {
    const std::size_t rowCount = slots_.size();
    // Rows a journal keeps aside move with the rows, so that it can put them back.
    const std::size_t held = journal_ ? journal_->held.size() : 0;
    const std::size_t count = rowCount + held;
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
    std::vector<std::uint32_t> newSlot;
    std::vector<bool> kept;
    if (journal_) {
        newSlot.assign(styles_.size(), 0);
        kept.assign(count, false);
    }
    const auto carry = [&](std::uint32_t from, std::size_t to) {
        // Every cell, those beyond the columns of a row kept aside included.
        std::string* cells = slotCells(cellChunks_, from, stride_);
        std::move(cells, cells + stride_, slotCells(chunks, to, stride));
        styles[to] = std::move(styles_[from]);
        if (journal_) newSlot[from] = static_cast<std::uint32_t>(to);
    };
    for (std::size_t r = 0; r < rowCount; ++r) {
        carry(slots_[r], r);
        slots_[r] = static_cast<std::uint32_t>(r);
    }
    if (journal_) {
        JournalState& j = *journal_;
        for (std::size_t k = 0; k < held; ++k) {
            carry(j.held[k], rowCount + k);
            j.held[k] = static_cast<std::uint32_t>(rowCount + k);
        }
        for (std::uint32_t& slot : j.slots) {
            slot = newSlot[slot];
            kept[slot] = true;
        }
        for (auto& text : j.texts) text.slot = newSlot[text.slot];
        for (auto& style : j.styles) style.slot = newSlot[style.slot];
        j.kept.swap(kept);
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
    // A journal gives every slot back to the free list when it closes.
    if (journal_ && slots > freeSlots_.capacity())
        freeSlots_.reserve(std::max(slots, freeSlots_.capacity() * 2));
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
    touch();
    growRowCapacity(static_cast<std::size_t>(rows()) + 1);
    slots_.insert(slots_.begin() + at, takeSlot());
    addEmptyCells(1);
    ++contentGeneration_;
    structureChanged();
}

void Grid::removeItem(int r) {
    if (r < std::max(1, fixedRows_) || r >= rows()) raiseGridIndex();
    touch();
    reserveFreeSlots(1);
    keepWidths([&] { forgetRow(static_cast<std::size_t>(r)); });
    dropSlot(slots_[static_cast<std::size_t>(r)]);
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
    touch();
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
    touch();
    reserveFreeSlots(which.size());
    const std::size_t firstFree = freeSlots_.size();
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
            dropSlot(slots_[r]);
            ++next;
            continue;
        }
        slots_[kept++] = slots_[r];
    }
    slots_.resize(kept);
    if (freeSlots_.size() - firstFree > static_cast<std::size_t>(kForgetRowsLimit)) orderFreeSlots(firstFree);
    clampCursor();
    ++contentGeneration_;
    structureChanged();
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
    touch();
    recordText(slots_[static_cast<std::size_t>(r)], c);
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
    touch();
    row_ = rowSel_ = r;
    notify();
}

void Grid::setCol(int c) {
    checkCol(c);
    touch();
    col_ = colSel_ = c;
    notify();
}

void Grid::select(int r1, int c1, int r2, int c2) {
    if (r2 == -1) r2 = r1;
    if (c2 == -1) c2 = c1;
    checkCell(r1, c1);
    checkCell(r2, c2);
    touch();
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
    recordStyle(slots_[static_cast<std::size_t>(r)], c);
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
    touch();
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
        // The default colour on an unstyled cell changes nothing, so the row is spared a style
        // list.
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

// -1 can't be stored here, so a cell given its own alignment no longer follows later
// setColAlignment calls.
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
    touch();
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
    touch();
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
    touch();
    col.hidden = hidden;
    structureChanged();
}

void Grid::setEditable(int mode) {
    if (mode < kEditNone || mode > kEditKbdMouse) raiseInvalidProperty();
    if (mode == editable_) return;
    touch();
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
    touch();
    col.width = w;
    structureChanged();
}

bool Grid::rowsNeedScrollBar() const {
    return height() > kBorder && static_cast<long long>(rows()) * rowHeight() > height() - kBorder;
}

Twips Grid::clientWidth() const {
    const Twips inside = width() - kBorder;
    // Rows beyond the height bring the vertical scroll bar, which takes its width from the
    // columns' room, as it does on screen.
    return std::max(0, rowsNeedScrollBar() ? inside - kScrollBarWidth : inside);
}

Twips Grid::rowHeight() const {
    return TextMetrics::current().lineHeight(font) + 30;
}

void Grid::setRedraw(bool on) {
    if (on == redraw_) return;
    // Joined on the way off, so that a journal puts a pause back as it found it; turning redraw
    // on again (at the end of a pause, unwinding perhaps) never needs memory.
    if (!on) touch();
    redraw_ = on;
    // Everything changed while it was off is painted now, once. Switched off, the views keep the
    // table as it stands at this moment, not as they last painted it: what they showed may be
    // long gone (the results of an earlier run, cut since).
    if (on) {
        notify();
    } else {
        notifySuspended();
    }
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

// widthsTracked must have run before, since the metrics and fonts used here are set there. Text
// with line breaks is as wide as its widest line.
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

// Called only for a column that is not stale. With widest 500 shared by 2 cells, a write from 500
// to 300 leaves 500 with count 1; a second one brings the count to 0 and makes the column stale,
// because the next widest width is unknown. If the count stays above 0, the new width is still
// compared below, so 500 to 500 is counted out and in again.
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

// An empty cell has width 0, so it counts only where the widest is 0 too: 3 empty cells with count
// 3 become 4 when one row is added.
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
    touch();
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
    if (editable_ == kEditNone || editing_ || !enabled()) return false;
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
        // Removes one whole UTF-8 character: end walks back over continuation bytes (10xxxxxx) to
        // the lead byte. For C3 A9 it steps from A9 to C3, and both are erased.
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

// Leaves editText_ as it is, because userCommitEdit still reads it after this call.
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
        // Without this a throwing handler would leave editing_ true, and userBeginEdit would
        // refuse further edits.
        endEdit();
        throw;
    }
    endEdit();
    // A refused text is dropped and the cell keeps its own.
    if (cancel) return false;
    // The editor is already closed, so a CellChanged handler sees editing() false. Unchanged text
    // raises no CellChanged, but AfterEdit still follows.
    setText(r, c, editText_);
    if (onAfterEdit) onAfterEdit(r, c);
    return true;
}

void Grid::userCancelEdit() {
    if (editing_) endEdit();
}

bool Grid::userMoveCursor(int r, int c) {
    if (!enabled()) return false;
    // The move goes on even if ValidateEdit refuses the text. The target is checked only after the
    // commit, whose handlers may have removed rows or columns.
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
    // Stored before the event, whose arguments are all 0 here: the handler finds the cell through
    // mouseRow and mouseCol, where -1 means outside the table.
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
