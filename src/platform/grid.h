// The table control: a grid of text cells with one fixed row and column, per-cell colour and
// bold, sorting, editing with pick lists, and the events the program relies on.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/services.h"

namespace plat {

// The grid's sort settings: generic (empty first, then numbers by value, then other text) and
// text compared without regard to letter case.
enum class SortMode {
    GenericAscending = 1,
    GenericDescending = 2,
    TextNoCaseAscending = 5,
    TextNoCaseDescending = 6
};

// Background value of a cell nobody coloured; never one of the colours the program tests for.
constexpr Bgr kDefaultCellBack = 0x80000005;

// The grid's Editable settings: read-only, or edited with the keyboard and the mouse.
inline constexpr int kEditNone = 0;
inline constexpr int kEditKbdMouse = 2;

class Grid;

// A change of several tables that can be taken back whole. While a journal is open, every table
// the program changes records, the first time, its rows, columns and cursor, and then the old
// text and style of each cell it overwrites; rows it drops are kept aside rather than reused.
// That costs what the change touches, not what the tables hold, and taking the change back needs
// no memory: a change that runs out of it part-way can be undone. One journal is open at a time.
class TableJournal {
public:
    TableJournal();
    // Keeps the changes, unless they were taken back.
    ~TableJournal();
    TableJournal(const TableJournal&) = delete;
    TableJournal& operator=(const TableJournal&) = delete;

    // Every table as it was when the journal opened (texts, styles, rows, columns, cursor, widths,
    // redraw); no event is raised, and each table counts it as a change of its contents. Closes
    // the journal.
    void takeBack() noexcept;
    // Keeps the changes and closes the journal.
    void keep() noexcept;

private:
    friend class Grid;
    void close() noexcept;
    std::vector<Grid*> grids_;  // the tables that recorded, in the order they joined
    bool open_ = true;
    static TableJournal* current_;
};

class Grid : public Control {
public:
    Grid(Control* container, std::string name);
    ~Grid() override;

    // Counts include the fixed row 0 and column 0. Writing them raises no event.
    //
    // Every operation that allocates leaves the table whole when an allocation fails: as it was,
    // except for room kept for later and the widths it knows, which it measures again.
    int rows() const { return static_cast<int>(slots_.size()); }
    int cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    // TextMatrix. Outside the table raises the grid-index error.
    const std::string& text(int r, int c) const;
    // Raises CellChanged before it returns when the text really changes. A copied text goes into
    // the room the cell has, a moved one brings its own.
    void setText(int r, int c, const std::string& text);
    void setText(int r, int c, std::string&& text);

    void addItem(int at = -1);  // inserts an empty row at `at` (1..rows); -1 appends; no event
    void removeItem(int r);     // later rows move up; no event
    // Bulk forms of the two, in one pass over the rows, for upkeep that would otherwise be
    // quadratic. insertRows: strictly ascending positions that the new empty rows hold afterwards,
    // the table addItem(at[0]), addItem(at[1]), ... would give. removeRows: strictly ascending data
    // rows of the table as it is, all removed. No event.
    void insertRows(const std::vector<int>& at);
    void removeRows(const std::vector<int>& which);

    int row() const { return row_; }
    int col() const { return col_; }
    int rowSel() const { return rowSel_; }
    int colSel() const { return colSel_; }
    void setRow(int r);  // moves the cursor; raises nothing
    void setCol(int c);
    // Current cell (r1, c1) and the selection up to (r2, c2); one cell when r2 and c2 are -1.
    void select(int r1, int c1, int r2 = -1, int c2 = -1);
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

    // Cell settings apply to the whole selection (fill style 1) or the current cell (0).
    int fillStyle = 1;
    void setCellBackColor(Bgr color);
    Bgr cellBackColor() const;  // of the current cell
    void setCellFontBold(bool bold);
    bool cellFontBold() const;
    Bgr cellBackColorAt(int r, int c) const;
    bool cellBoldAt(int r, int c) const;
    void setCellAlignment(int alignment);
    int cellAlignmentAt(int r, int c) const;
    void setColAlignment(int c, int alignment);
    int colAlignment(int c) const;
    void setCellPictureAlignment(int alignment) { cellPictureAlignment_ = alignment; }

    // Sorts rows Row..RowSel by column Col, whole rows moving; row 0 alone sorts all data rows.
    // Stable for equal keys.
    void sort(SortMode mode);

    bool colHidden(int c) const;
    void setColHidden(int c, bool hidden);
    int editable() const { return editable_; }
    void setEditable(int mode);  // kEditNone or kEditKbdMouse

    std::string comboList;  // "a|b|c": a drop-down of exactly these; "": free text
    const std::string& editText() const { return editText_; }

    // Fits the widths of columns c1..c2 to their widest text, header and bold cells included.
    void autoSize(int c1, int c2 = -1);
    Twips colWidth(int c) const;
    void setColWidth(int c, double twips);  // kept in whole twips
    // Inside width: the border and, while the rows need it, the vertical scroll bar left out.
    Twips clientWidth() const;
    // The rows are taller than the inside: the vertical scroll bar takes its width.
    bool rowsNeedScrollBar() const;
    // Runs when rows added or removed bring the vertical scroll bar or take it away, so that
    // whoever fitted the columns to the inside width can fit them again. A change of the table's
    // size runs nothing: whoever sizes a table fits it.
    std::function<void()> onScrollBarChange;
    static constexpr Twips kBorder = 60;           // outer width minus client width
    static constexpr Twips kScrollBarWidth = 240;  // at most this wide on screen
    static constexpr Twips kCellPadding = 120;
    Twips rowHeight() const;

    bool redraw() const { return redraw_; }
    // Off: painting is suspended, the views keep showing the table as it is when it goes off.
    void setRedraw(bool on);

    // The whole table, fixed cells and hidden columns included, cells joined by TAB, CR LF lines.
    void saveTabText(const std::string& path) const;

    Font font;
    bool wordWrap = true, scrollTrack = true;
    int focusRect = 2, highLight = 0, selectionMode = 0, mergeCells = 1;

    Handler<int, int, bool&> onBeforeEdit, onValidateEdit;  // (row, col, cancel)
    Handler<int, int, int&> onKeyPressEdit;                 // key 0 drops it
    Handler<int, int> onAfterEdit, onCellChanged;
    Handler<int, int, int, int, bool&> onBeforeRowColChange;
    Handler<int, int, Twips, Twips> onMouseMove, onMouseDown;  // button, shift, x, y

    // A user's actions, in the order the events come: BeforeEdit, KeyPressEdit per key,
    // ValidateEdit, the text committed with CellChanged, AfterEdit.
    bool userBeginEdit(int r, int c, int firstKey = 0);  // false when refused or not editable
    int userFilterKey(int keyAscii);                     // KeyPressEdit; the key that survives
    void userKey(int keyAscii);                          // filter, then apply to the edit text
    void userSetEditText(std::string text);
    bool userCommitEdit();  // false when ValidateEdit cancelled; the cell keeps its text
    void userCancelEdit();
    bool editing() const { return editing_; }
    int editRow() const { return editRow_; }
    int editCol() const { return editCol_; }
    // The cursor moves to (r, c) after BeforeRowColChange; false when the handler cancelled.
    bool userMoveCursor(int r, int c);
    void userMouseMove(int r, int c);
    void userMouseDown(int r, int c);

    // Structural change counter, so a view knows when to recompute its scroll range.
    unsigned long layoutGeneration() const { return layoutGeneration_; }
    // Grows on every change of a cell's text and of the rows or columns (count, order), so a
    // caller can tell whether the table's contents changed since it last looked.
    unsigned long contentGeneration() const { return contentGeneration_; }

protected:
    bool viewsSuspended() const override { return !redraw_; }
    void sizeChanged() override;

private:
    friend class TableJournal;
    struct JournalState;
    struct CellStyle {
        Bgr back = kDefaultCellBack;
        bool bold = false;
        std::int8_t alignment = -1;  // -1: the column's alignment
    };
    struct Column {
        Twips width = 1000;
        bool hidden = false;
        int alignment = 0;
        // Widest measured text of the column and how many cells are known to have that width (at
        // most as many as do), kept up to date as cells change so that AutoSize of an unchanged
        // column costs nothing.
        Twips widest = 0;
        int widestCount = 0;
        bool widestStale = true;
    };

    void checkCell(int r, int c) const;
    template <class Text>
    void storeText(int r, int c, Text&& text);
    // Positions 0..hi-lo of rows lo..hi in their sorted order; stable.
    std::vector<std::size_t> sortOrder(SortMode mode, int c, int lo, int hi) const;
    void checkCol(int c) const;
    // Slots lie in chunks of 4, 4, 8, 16, ... up to kChunkSlots slots, then kChunkSlots each: a
    // table that grows never moves its cells, and a small one (a wide matrix of a few species
    // among them) keeps little room spare.
    static constexpr unsigned kFirstChunkBits = 2, kLastChunkBits = 10;
    static constexpr std::size_t kChunkSlots = std::size_t{1} << kLastChunkBits;
    struct SlotPlace {
        std::size_t chunk, offset;
    };
    static SlotPlace placeOf(std::size_t slot) {
        if (slot < (std::size_t{1} << kFirstChunkBits)) return {0, slot};
        if (slot < kChunkSlots) {
            const auto bits = static_cast<unsigned>(std::bit_width(slot));
            return {bits - kFirstChunkBits, slot - (std::size_t{1} << (bits - 1))};
        }
        return {(slot >> kLastChunkBits) + (kLastChunkBits - kFirstChunkBits), slot & (kChunkSlots - 1)};
    }
    static std::size_t chunkSlots(std::size_t chunk) {
        if (chunk == 0) return std::size_t{1} << kFirstChunkBits;
        return chunk <= kLastChunkBits - kFirstChunkBits ? std::size_t{1} << (chunk + kFirstChunkBits - 1)
                                                         : kChunkSlots;
    }
    static std::string* slotCells(const std::vector<std::unique_ptr<std::string[]>>& chunks, std::size_t slot,
                                  int stride) {
        const SlotPlace place = placeOf(slot);
        return chunks[place.chunk].get() + place.offset * static_cast<std::size_t>(stride);
    }
    std::string* rowCells(std::size_t r) { return slotCells(cellChunks_, slots_[r], stride_); }
    const std::string* rowCells(std::size_t r) const { return slotCells(cellChunks_, slots_[r], stride_); }
    std::vector<CellStyle>& rowStyle(std::size_t r) { return styles_[slots_[r]]; }
    const std::vector<CellStyle>& rowStyle(std::size_t r) const { return styles_[slots_[r]]; }
    // An empty slot: a free one, the lowest first, or a new one. Never fails once
    // growRowCapacity has made room for the rows being added.
    std::uint32_t takeSlot() noexcept;
    void dropRowsFrom(std::size_t n) noexcept;        // the rows from n on free their slots
    void orderFreeSlots(std::size_t first) noexcept;  // the slots freed from `first` on, lowest last
    // Room for `needed` rows: the row list, and slots with their cells and styles for the rows
    // beyond the free slots. The one step of a growth that allocates, taken before anything changes.
    void growRowCapacity(std::size_t needed);
    void reserveFreeSlots(std::size_t more);
    // Lays the slots out again, a slot per row in row order, `stride` cells each.
    void relayout(int cols, int stride);
    const CellStyle* styleOrNull(int r, int c) const;
    CellStyle& styleAt(int r, int c);
    template <class F>
    void forSelection(F&& f);
    void clampCursor();
    void structureChanged();
    void endEdit();

    // Joins the open journal, if any, before the first change (it records the table's shape);
    // raises std::bad_alloc with nothing changed when the record finds no memory. Every write
    // passes here, so the test that finds nothing to do stays inline.
    void touch() {
        if (TableJournal::current_ != joined_) joinJournal();
    }
    void joinJournal();
    bool journalKeeps(std::uint32_t slot) const;  // a slot of the table as the journal found it
    // Before the cell's text (style) changes.
    void recordText(std::uint32_t slot, int c) {
        if (journal_) journalText(slot, c);
    }
    void recordStyle(std::uint32_t slot, int c) {
        if (journal_) journalStyle(slot, c);
    }
    void journalText(std::uint32_t slot, int c);
    void journalStyle(std::uint32_t slot, int c);
    void dropSlot(std::uint32_t slot) noexcept;  // a slot of a dropped row: free, or kept aside
    void journalTakeBack() noexcept;
    void journalKeep() noexcept;

    // Width upkeep. Widths are valid for one set of metrics and one font. The widths known are a
    // cache: a measurement that fails for lack of memory makes them stale instead of failing the
    // change of the table.
    bool widthsTracked();
    void markAllStale() noexcept;
    template <class F>
    void keepWidths(F&& upkeep) noexcept;
    Twips measure(const std::string& text, bool bold) const;
    Twips bound(const std::string& text, bool bold) const;  // never below measure; cheap
    // The width, or the bound when that is below `widest` (the text is narrower anyway).
    Twips widthUnless(const std::string& text, bool bold, Twips widest) const;
    void trackWrite(int c, Twips oldWidth, Twips newWidth);
    void forgetRow(std::size_t r);
    void addEmptyCells(int count);
    // Measures the stale columns of c1..c2 again.
    void recomputeWidest(int c1, int c2);

    // The cells in slots of cols() cells, a slot per row, and each slot's styles (empty until a
    // cell of its row is styled). A row names its slot, so that inserting, removing and sorting
    // rows moves slot numbers only, while a pass down a column reads the slots in order. Slots of
    // dropped rows keep their texts' room for the rows added next.
    std::vector<std::unique_ptr<std::string[]>> cellChunks_;
    std::vector<std::vector<CellStyle>> styles_;
    std::vector<std::uint32_t> slots_;      // per row
    std::vector<std::uint32_t> freeSlots_;  // the lowest last
    std::vector<Column> columns_;
    int cols_ = 0;
    // Cells per slot, cols_ and room to widen: a table widened step by step (an Update press of a
    // list of units) lays its slots out again only now and then. The cells of a row beyond cols_
    // are empty.
    int stride_ = 0;
    int fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    int mouseRow_ = -1, mouseCol_ = -1;
    int editable_ = 0;
    int cellPictureAlignment_ = 0;
    bool redraw_ = true;
    bool editing_ = false;
    int editRow_ = -1, editCol_ = -1;
    std::string editText_;
    unsigned long layoutGeneration_ = 0;
    unsigned long contentGeneration_ = 0;
    bool scrollBarSeen_ = false;  // rowsNeedScrollBar() as of the last change of rows or size
    const TextMetrics* measuredBy_ = nullptr;
    bool boundIsWidth_ = true;
    Font measuredFont_, measuredBoldFont_;
    std::unique_ptr<JournalState> journal_;  // while the table has joined an open journal
    TableJournal* joined_ = nullptr;         // that journal
};

// The content generations of several grids, in their order: what a kept result compares to see
// whether any of the tables it was made from changed.
template <std::size_t N>
std::array<unsigned long, N> contentGenerations(const std::array<const Grid*, N>& grids) {
    std::array<unsigned long, N> generations{};
    for (std::size_t i = 0; i < N; ++i) generations[i] = grids[i]->contentGeneration();
    return generations;
}

}  // namespace plat
