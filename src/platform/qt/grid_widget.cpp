#include "platform/qt/grid_widget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

#include "platform/numbers.h"

namespace plat::qt {

namespace {

const QColor kDataBack(255, 255, 255);
const QColor kFixedBack(224, 224, 224);
const QColor kGridLine(192, 192, 192);
const QColor kFixedLine(128, 128, 128);
const QColor kEmptyArea(236, 239, 242);  // a light, quiet background below and right of the cells

// Cell alignment codes: 0-2 left, 3-5 centre, 6-8 right (top, centre, bottom each); 9 general.
int alignmentFlags(int code, const std::string& text) {
    if (code < 0 || code > 8) {
        return (isNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const int horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const int vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Code 7 gives 7 / 3 = 2, right, and 7 % 3 = 1, vertical centre.
    return horizontal[code / 3] | vertical[code % 3];
}

bool isTab(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Tab and Backtab in an editor move the grid's cursor; true when the event was one of them.
bool tabToOwner(GridWidget& owner, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !isTab(static_cast<QKeyEvent*>(e))) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    // Shift+Tab may arrive as Backtab or as Tab with Shift, so both count as backwards.
    owner.editorTab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
    return true;
}

// A key the grid leaves to the editor: one that types no character arrives without its text, so
// that it only edits or moves (Ctrl+V, Shift+Insert, Home) and an Alt key inserts nothing.
template <class Editor>
void passOn(QKeyEvent* e, const Editor& base) {
    if (keyCode(*e) == 0) {
        withoutText(e, base);
    } else {
        base(e);
    }
}

class LineEditor : public QLineEdit {
public:
    LineEditor(GridWidget& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

protected:
    bool event(QEvent* e) override { return tabToOwner(owner_, e) || QLineEdit::event(e); }
    void keyPressEvent(QKeyEvent* e) override {
        if (typeEachCharacter(e, [this](QKeyEvent* one) { keyPressEvent(one); })) return;
        if (!owner_.editorKey(e)) passOn(e, [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); });
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        typeComposed(
            e, [this](QInputMethodEvent* rest) { QLineEdit::inputMethodEvent(rest); },
            [this](QKeyEvent* typed) { keyPressEvent(typed); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        owner_.editorFocusLost(e->reason());
    }

private:
    GridWidget& owner_;
};

class ComboEditor : public QComboBox {
public:
    ComboEditor(GridWidget& owner, QWidget* parent) : QComboBox(parent), owner_(owner) {
        view()->installEventFilter(this);
        // The wheel does not bring the focus: see wheelEvent.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    bool event(QEvent* e) override { return tabToOwner(owner_, e) || QComboBox::event(e); }
    void keyPressEvent(QKeyEvent* e) override {
        if (!owner_.editorKey(e)) passOn(e, [this](QKeyEvent* k) { QComboBox::keyPressEvent(k); });
    }
    // The wheel picks an entry only in the list that has the keyboard; otherwise the table scrolls.
    void wheelEvent(QWheelEvent* e) override {
        if (hasFocus()) {
            QComboBox::wheelEvent(e);
        } else {
            e->ignore();
        }
    }
    // Tab in the open list takes the highlighted entry and moves on, as Tab does in the closed box.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == view() && e->type() == QEvent::KeyPress && isTab(static_cast<QKeyEvent*>(e))) {
            const auto* key = static_cast<QKeyEvent*>(e);
            const int highlighted = view()->currentIndex().row();
            hidePopup();
            owner_.editorTabChoosing(highlighted,
                                     key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        return QComboBox::eventFilter(watched, e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QComboBox::focusOutEvent(e);
        owner_.editorFocusLost(e->reason());
    }

private:
    GridWidget& owner_;
};

}  // namespace

GridWidget::GridWidget(Grid& grid, EventEntry& entry, QWidget* parent)
    : QAbstractScrollArea(parent), grid_(grid), entry_(entry) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The vertical bar counts rows and the horizontal one pixels, so a step is one row or 20
    // pixels.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    updateScrollBars();
}

GridWidget::~GridWidget() = default;

void GridWidget::run(const std::function<void()>& action) {
    // If the entry is closed the action is skipped, so callers give the variables their lambda
    // sets a starting value that is right for that case.
    entry_.run(action);
}

// ---------------------------------------------------------------------------------------------
// Model to widget

void GridWidget::modelChanged() {
    if (grid_.redraw()) {
        frozen_ = false;
    } else if (!frozen_) {
        freeze();
        return;
    }
    if (refreshPending_) return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { applyModel(); }, Qt::QueuedConnection);
}

void GridWidget::applyModel() {
    // Cleared before anything else, so a change announced during the refresh queues another one.
    refreshPending_ = false;
    if (beforeApply) beforeApply();
    // The model ended the edit itself (a cursor move from code commits it, for example).
    if (editor_ && !grid_.editing() && !committing_) closeEditor();
    // Rows, columns and widths change the scroll range; cell writes do not.
    const int rowHeight = toPx(grid_.rowHeight());
    if (seenGeneration_ != grid_.layoutGeneration() || seenRowHeight_ != rowHeight) {
        seenGeneration_ = grid_.layoutGeneration();
        seenRowHeight_ = rowHeight;
        updateScrollBars();
    }
    if (editor_) {
        // A changed width or row height can move the edited cell, and the editor goes with it.
        const QRect r = cellRect(grid_.editRow(), grid_.editCol());
        if (r != editor_->geometry()) editor_->setGeometry(r);
    }
    if (grid_.redraw()) viewport()->update();
}

void GridWidget::freeze() {
    frozen_ = true;
    // A table not on screen keeps no picture: shown before it redraws, it paints what it holds.
    if (!grid_.shownOnScreen()) {
        lastFrame_ = QPixmap();
        return;
    }
    // What the table holds now, in its places now, is the picture kept until it redraws again.
    applyModel();
    // The scroll area shows or hides its bars a moment later: the picture takes the size the
    // viewport is given then.
    const QSize view = updateScrollBars();
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = view * ratio;
    if (pixels.isEmpty()) return;
    if (lastFrame_.size() != pixels) {
        lastFrame_ = QPixmap(pixels);
        lastFrame_.setDevicePixelRatio(ratio);
    }
    {
        QPainter frame(&lastFrame_);
        paintCells(frame, QRect(QPoint(0, 0), view));
    }
    viewport()->update();
}

GridWidget::Layout GridWidget::layout() const {
    Layout l;
    l.rows = grid_.rows();
    l.cols = grid_.cols();
    l.fixedRows = std::min(grid_.fixedRows(), l.rows);
    l.fixedCols = std::min(grid_.fixedCols(), l.cols);
    l.rowHeight = std::max(1, toPx(grid_.rowHeight()));
    l.fixedHeight = l.fixedRows * l.rowHeight;
    l.x.resize(static_cast<std::size_t>(l.cols));
    l.w.resize(static_cast<std::size_t>(l.cols));
    // Edges, not widths, are converted: rounding each width would let the columns outgrow the
    // width the table was fitted to, and bring a scroll bar it does not need.
    long long edge = 0;
    int x = 0;
    for (int c = 0; c < l.cols; ++c) {
        if (c == l.fixedCols) {
            l.fixedWidth = x;
        }
        if (!grid_.colHidden(c)) edge += std::max(0, grid_.colWidth(c));
        const int right = toPx(static_cast<Twips>(edge));
        l.x[static_cast<std::size_t>(c)] = x;
        l.w[static_cast<std::size_t>(c)] = right - x;
        x = right;
    }
    if (l.fixedCols == l.cols) l.fixedWidth = x;
    l.contentWidth = x - l.fixedWidth;
    return l;
}

int GridWidget::visibleScrollRows(const Layout& l) const {
    // Counts whole rows only, so the last row can be scrolled fully into view.
    return std::max(0, (viewport()->height() - l.fixedHeight) / l.rowHeight);
}

QSize GridWidget::updateScrollBars() {
    const Layout l = layout();
    // Both bars are decided together from the room inside the frame, not from the viewport as the
    // bars shown so far leave it: a bar that has to go must not keep the other one up.
    const QRect inside = contentsRect();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int scrollRows = l.rows - l.fixedRows;
    auto rowsIn = [&](int height) { return std::max(0, (height - l.fixedHeight) / l.rowHeight); };
    auto columnsFit = [&](int width) { return l.contentWidth <= std::max(0, width - l.fixedWidth); };
    bool vertical = scrollRows > rowsIn(inside.height());
    bool horizontal = !columnsFit(inside.width() - (vertical ? bar : 0));
    if (horizontal && !vertical) {
        vertical = scrollRows > rowsIn(inside.height() - bar);
        horizontal = !columnsFit(inside.width() - (vertical ? bar : 0));
    }
    const int visibleRows = rowsIn(inside.height() - (horizontal ? bar : 0));
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, scrollRows - visibleRows));
    v->setPageStep(std::max(1, visibleRows));
    const int visibleWidth = std::max(0, inside.width() - (vertical ? bar : 0) - l.fixedWidth);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, l.contentWidth - visibleWidth));
    h->setPageStep(std::max(1, visibleWidth));
    return QSize(std::max(0, inside.width() - (vertical ? bar : 0)),
                 std::max(0, inside.height() - (horizontal ? bar : 0)));
}

// ---------------------------------------------------------------------------------------------
// Geometry and hit-testing

int GridWidget::rowAt(const Layout& l, int y) const {
    // Outside the table the result is -1. With one fixed row, rows 20 high and the bar at 10, y =
    // 65 gives 1 + 10 + 45 / 20 = 13.
    if (y < 0) return -1;
    int r;
    if (y < l.fixedHeight) {
        r = y / l.rowHeight;
    } else {
        r = l.fixedRows + verticalScrollBar()->value() + (y - l.fixedHeight) / l.rowHeight;
    }
    return r < l.rows ? r : -1;
}

int GridWidget::colAt(const Layout& l, int x) const {
    if (x < 0) return -1;
    if (x < l.fixedWidth) {
        for (int c = 0; c < l.fixedCols; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (l.w[i] > 0 && x < l.x[i] + l.w[i]) return c;
        }
        return -1;
    }
    // Column positions are unscrolled, so the scroll offset is added to the pointer; columns of
    // width 0 can never be hit.
    const int cx = x + horizontalScrollBar()->value();
    for (int c = l.fixedCols; c < l.cols; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (l.w[i] > 0 && cx >= l.x[i] && cx < l.x[i] + l.w[i]) return c;
    }
    return -1;
}

// The inverse of rowAt and colAt. A cell scrolled away gets a rectangle under the fixed part or
// off the viewport, so painting must clip; a cell that does not exist gets an empty one.
QRect GridWidget::cellRect(const Layout& l, int r, int c) const {
    if (r < 0 || r >= l.rows || c < 0 || c >= l.cols) return QRect();
    const auto i = static_cast<std::size_t>(c);
    const int x = c < l.fixedCols ? l.x[i] : l.x[i] - horizontalScrollBar()->value();
    const int y = r < l.fixedRows
                      ? r * l.rowHeight
                      : l.fixedHeight + (r - l.fixedRows - verticalScrollBar()->value()) * l.rowHeight;
    return QRect(x, y, l.w[i], l.rowHeight);
}

// The forms without a Layout measure the model at each call, which suits a single question after
// handlers have run; loops pass in the one Layout they already have.
int GridWidget::rowAt(int y) const {
    return rowAt(layout(), y);
}

int GridWidget::colAt(int x) const {
    return colAt(layout(), x);
}

QRect GridWidget::cellRect(int r, int c) const {
    return cellRect(layout(), r, c);
}

void GridWidget::ensureVisible(int r, int c) {
    const Layout l = layout();
    if (r >= l.fixedRows && r < l.rows) {
        QScrollBar* v = verticalScrollBar();
        const int offset = r - l.fixedRows;
        const int visible = std::max(1, visibleScrollRows(l));
        if (offset < v->value()) {
            v->setValue(offset);
        } else if (offset >= v->value() + visible) {
            // With 9 rows visible, offset 15 sets the bar to 7, and rows 7 to 15 of the scrolling
            // part show.
            v->setValue(offset - visible + 1);
        }
    }
    if (c >= l.fixedCols && c < l.cols) {
        QScrollBar* h = horizontalScrollBar();
        const auto i = static_cast<std::size_t>(c);
        const int left = l.x[i] - l.fixedWidth;
        const int right = left + l.w[i];
        const int visible = std::max(0, viewport()->width() - l.fixedWidth);
        if (left < h->value()) {
            h->setValue(left);
        } else if (right > h->value() + visible) {
            // In a column wider than the view the left edge wins: left 100, right 400 and 200
            // visible give 100, not 200.
            h->setValue(std::min(left, right - visible));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

const QFont& GridWidget::cellFont(bool bold) {
    if (!fontsReady_ || !(fontOf_ == grid_.font)) {
        fontOf_ = grid_.font;
        Font plain = grid_.font;
        plain.bold = false;
        font_ = toQFont(plain);
        Font heavy = grid_.font;
        heavy.bold = true;
        boldFont_ = toQFont(heavy);
        fontsReady_ = true;
    }
    return bold ? boldFont_ : font_;
}

void GridWidget::paintCell(QPainter& p, const Layout& l, int r, int c, const QRect& rect) {
    const bool fixed = r < l.fixedRows || c < l.fixedCols;
    const Bgr back = grid_.cellBackColorAt(r, c);
    // kDefaultCellBack stands for no colour of its own; the cell then takes the shade of its part
    // of the table.
    p.fillRect(rect, back == kDefaultCellBack ? (fixed ? kFixedBack : kDataBack) : bgrToQColor(back));
    p.setPen(fixed ? kFixedLine : kGridLine);
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    const std::string& text = grid_.text(r, c);
    if (text.empty()) return;
    p.setFont(cellFont(grid_.cellBoldAt(r, c)));
    p.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::Text)
                         : palette().color(QPalette::Disabled, QPalette::Text));
    int flags = alignmentFlags(grid_.cellAlignmentAt(r, c), text);
    if (grid_.wordWrap) flags |= Qt::TextWordWrap;
    p.drawText(rect.adjusted(3, 0, -4, -1), flags, displayText(text));
}

void GridWidget::paintEvent(QPaintEvent*) {
    // While the program has switched redrawing off, the table keeps showing what it held when it
    // went off (a modal box over it must not show half-written rows in columns not yet fitted).
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = viewport()->size() * ratio;
    if (!grid_.redraw() && !lastFrame_.isNull() && lastFrame_.size() == pixels) {
        QPainter(viewport()).drawPixmap(0, 0, lastFrame_);
        return;
    }
    if (lastFrame_.size() != pixels) {
        lastFrame_ = QPixmap(pixels);
        lastFrame_.setDevicePixelRatio(ratio);
    }
    {
        QPainter frame(&lastFrame_);
        paintCells(frame, viewport()->rect());
    }
    QPainter(viewport()).drawPixmap(0, 0, lastFrame_);
}

void GridWidget::paintCells(QPainter& p, const QRect& area) {
    p.fillRect(area, kEmptyArea);
    const Layout l = layout();
    if (l.rows == 0 || l.cols == 0) return;

    const int firstScrollRow = l.fixedRows + verticalScrollBar()->value();
    const int lastScrollRow =
        std::min(l.rows - 1, firstScrollRow + (std::max(0, area.height() - l.fixedHeight)) / l.rowHeight);
    const int hs = horizontalScrollBar()->value();
    std::vector<int> scrollCols;
    for (int c = l.fixedCols; c < l.cols; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int x = l.x[i] - hs;
        if (l.w[i] > 0 && x + l.w[i] > l.fixedWidth && x < area.width()) scrollCols.push_back(c);
    }
    std::vector<int> fixedCols;
    for (int c = 0; c < l.fixedCols; ++c) {
        if (l.w[static_cast<std::size_t>(c)] > 0) fixedCols.push_back(c);
    }

    auto paintBlock = [&](const QRect& clip, int r1, int r2, const std::vector<int>& cols) {
        if (clip.isEmpty() || r1 > r2 || cols.empty()) return;
        p.setClipRect(clip);
        for (int r = r1; r <= r2; ++r) {
            for (int c : cols) paintCell(p, l, r, c, cellRect(l, r, c));
        }
    };
    const QRect scrollArea(l.fixedWidth, l.fixedHeight, area.width() - l.fixedWidth,
                           area.height() - l.fixedHeight);
    paintBlock(scrollArea, firstScrollRow, lastScrollRow, scrollCols);
    paintBlock(QRect(l.fixedWidth, 0, area.width() - l.fixedWidth, l.fixedHeight), 0, l.fixedRows - 1,
               scrollCols);
    paintBlock(QRect(0, l.fixedHeight, l.fixedWidth, area.height() - l.fixedHeight), firstScrollRow,
               lastScrollRow, fixedCols);
    paintBlock(QRect(0, 0, l.fixedWidth, l.fixedHeight), 0, l.fixedRows - 1, fixedCols);

    // The heavy focus rectangle on the current cell; the selection is never highlighted.
    const int r = grid_.row(), c = grid_.col();
    if (!editor_ && r >= l.fixedRows && c >= l.fixedCols && r < l.rows && c < l.cols) {
        const QRect cell = cellRect(l, r, c);
        if (!cell.isEmpty()) {
            p.setClipRect(scrollArea);
            p.setPen(QPen(palette().color(QPalette::WindowText), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(1, 1, -2, -2));
        }
    }
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    if (editor_) editor_->setGeometry(cellRect(grid_.editRow(), grid_.editCol()));
}

void GridWidget::scrollContentsBy(int, int) {
    // The frozen row and column make a pixel scroll wrong; the visible cells are few.
    if (editor_ && !committing_) {
        // The editor is a child of the viewport and would stay behind while its cell scrolls.
        editor_->setGeometry(cellRect(grid_.editRow(), grid_.editCol()));
    }
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Mouse and tooltips

void GridWidget::updateToolTip(const QPoint& globalPos) {
    if (!QToolTip::isVisible()) return;
    const QString tip = qstr(grid_.toolTipText());
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else if (tip != QToolTip::text()) {
        QToolTip::showText(globalPos, tip, viewport());
    }
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
    const Layout l = layout();
    const QPoint pos = event->position().toPoint();
    const int r = rowAt(l, pos.y()), c = colAt(l, pos.x());
    // Runs before the tooltip update, as the handler may set a new text for the cell under the
    // pointer; a pointer outside the cells gives -1.
    run([&] { grid_.userMouseMove(r, c); });
    updateToolTip(event->globalPosition().toPoint());
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
    // The commit comes before measuring, because its handlers may change rows or widths and so the
    // cell under the pointer.
    if (editor_) commitEdit();
    setFocus(Qt::MouseFocusReason);
    const Layout l = layout();
    const QPoint pos = event->position().toPoint();
    const int r = rowAt(l, pos.y()), c = colAt(l, pos.x());
    run([&] { grid_.userMouseDown(r, c); });
    // The handler may have sorted or cut the table meanwhile.
    if (event->button() == Qt::LeftButton && r >= l.fixedRows && c >= l.fixedCols && r < grid_.rows() &&
        c < grid_.cols()) {
        moveCursorTo(r, c);
    }
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Layout l = layout();
    const QPoint pos = event->position().toPoint();
    const int r = rowAt(l, pos.y()), c = colAt(l, pos.x());
    if (r >= l.fixedRows && c >= l.fixedCols) beginEdit(r, c, 0);
}

bool GridWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = qstr(grid_.toolTipText());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void GridWidget::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    // A grid hidden while editing keeps nothing half-done; the commit runs as its own event.
    if (editor_) {
        QTimer::singleShot(0, this, [this] {
            // Checked again because the grid may have been shown or the edit ended in the
            // meantime.
            if (editor_ && !isVisible()) commitEdit();
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Keyboard and cursor moves

int GridWidget::nextVisibleCol(const Layout& l, int c, int step) const {
    // The starting column is not tested, so callers pass fixedCols - 1 to find the first visible
    // column and cols to find the last.
    for (int n = c + step; n >= l.fixedCols && n < l.cols; n += step) {
        if (l.w[static_cast<std::size_t>(n)] > 0) return n;
    }
    return -1;
}

// Returns false only when the cursor is already there. After a move it scrolls to the position
// read back from the model, since handlers may have put the cursor elsewhere.
bool GridWidget::moveCursorTo(int r, int c) {
    if (r == grid_.row() && c == grid_.col()) {
        ensureVisible(r, c);
        return false;
    }
    run([&] { grid_.userMoveCursor(r, c); });
    ensureVisible(grid_.row(), grid_.col());
    viewport()->update();
    return true;
}

// Steps over hidden columns and stops at the edges; with wrap, as Tab uses it, a step past the
// last column goes to the first column of the next row. Three columns with the first fixed and the
// cursor at row 4, column 2 lead to row 5, column 1. False means nothing moved, which event() uses
// to let the focus leave.
bool GridWidget::moveBy(int dRow, int dCol, bool wrap) {
    const Layout l = layout();
    const int firstCol = nextVisibleCol(l, l.fixedCols - 1, 1);
    if (l.rows <= l.fixedRows || firstCol < 0) return false;
    const int lastCol = nextVisibleCol(l, l.cols, -1);
    int r = std::clamp(grid_.row(), l.fixedRows, l.rows - 1);
    int c = grid_.col();
    const bool onFixed =
        grid_.row() < l.fixedRows || c < l.fixedCols || c >= l.cols || l.w[static_cast<std::size_t>(c)] == 0;
    // From a fixed row, or a fixed or hidden column, the cursor first enters the scrolling part,
    // and the step itself is not applied.
    if (onFixed) return moveCursorTo(r, firstCol);
    if (dCol != 0) {
        int n = nextVisibleCol(l, c, dCol > 0 ? 1 : -1);
        if (n < 0) {
            if (!wrap) return false;
            r += dCol > 0 ? 1 : -1;
            if (r < l.fixedRows || r >= l.rows) return false;
            n = dCol > 0 ? firstCol : lastCol;
        }
        c = n;
    }
    r = std::clamp(r + dRow, l.fixedRows, l.rows - 1);
    return moveCursorTo(r, c);
}

bool GridWidget::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress && isTab(static_cast<QKeyEvent*>(e)) && !editor_) {
        auto* key = static_cast<QKeyEvent*>(e);
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        // At the table's end the focus moves on to the next control.
        if (moveBy(0, back ? -1 : 1, true)) return true;
    }
    return QAbstractScrollArea::event(e);
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
    const Layout l = layout();
    const int page = std::max(1, visibleScrollRows(l));
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Up:
            moveBy(-1, 0, false);
            return;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveBy(1, 0, false);
            return;
        case Qt::Key_Left:
            moveBy(0, -1, false);
            return;
        case Qt::Key_Right:
            moveBy(0, 1, false);
            return;
        case Qt::Key_PageUp:
            moveBy(-page, 0, false);
            return;
        case Qt::Key_PageDown:
            moveBy(page, 0, false);
            return;
        case Qt::Key_Home:
        case Qt::Key_End: {
            const bool home = event->key() == Qt::Key_Home;
            const int c = home ? nextVisibleCol(l, l.fixedCols - 1, 1) : nextVisibleCol(l, l.cols, -1);
            if (c < 0 || l.rows <= l.fixedRows) return;
            const int r =
                ctrl ? (home ? l.fixedRows : l.rows - 1) : std::clamp(grid_.row(), l.fixedRows, l.rows - 1);
            moveCursorTo(r, c);
            return;
        }
        case Qt::Key_F2:
            beginEdit(grid_.row(), grid_.col(), 0);
            return;
        default:
            break;
    }
    const int code = keyCode(*event);
    // A printable character or Backspace starts the edit and is handed on as its first key; Escape
    // and the other control codes go to the base class.
    if (code >= 32 || code == 8) {
        beginEdit(grid_.row(), grid_.col(), code);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Editing

void GridWidget::beginEdit(int r, int c, int firstKey) {
    if (editor_ || committing_) return;
    bool opened = false;
    run([&] { opened = grid_.userBeginEdit(r, c, firstKey); });
    if (!opened || !grid_.editing()) return;
    ensureVisible(grid_.editRow(), grid_.editCol());
    openEditor(firstKey);
}

void GridWidget::openEditor(int firstKey) {
    const QRect rect = cellRect(grid_.editRow(), grid_.editCol());
    choices_ = grid_.comboList.empty() ? std::vector<std::string>{} : split(grid_.comboList, '|');
    const QFont& font = cellFont(grid_.cellBoldAt(grid_.editRow(), grid_.editCol()));
    if (!choices_.empty()) {
        auto* combo = new ComboEditor(*this, viewport());
        combo->setEditable(false);
        combo->setFont(font);
        for (const std::string& choice : choices_) combo->addItem(displayText(choice));
        connect(combo, &QComboBox::activated, this, [this](int index) { commitChoice(index); });
        combo_ = combo;
        editor_ = combo;
        // The key that opened the editor picks its entry, as any later key does; the cell keeps
        // its entry when none matches.
        if (firstKey >= 32 && choiceIndex(grid_.editText()) < 0) {
            const std::string cellText = grid_.text(grid_.editRow(), grid_.editCol());
            const int match = choiceStartingWith(qstr(grid_.editText()));
            const std::string kept = match >= 0 ? choices_[static_cast<std::size_t>(match)] : cellText;
            run([&] { grid_.userSetEditText(kept); });
            if (!combo_) return;  // the handler ended the edit
        }
        combo->setCurrentIndex(choiceIndex(grid_.editText()));
    } else {
        auto* line = new LineEditor(*this, viewport());
        line->setFrame(false);
        line->setFont(font);
        line->setText(qstr(grid_.editText()));
        line->setCursorPosition(static_cast<int>(line->text().size()));
        connect(line, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (committing_ || !editor_) return;
            const std::string t = utf8(text);
            run([&] { grid_.userSetEditText(t); });
        });
        line_ = line;
        editor_ = line;
    }
    editor_->setGeometry(rect.isEmpty() ? QRect(0, 0, 80, 20) : rect);
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    viewport()->update();
    // Opened with the mouse or F2: the list is shown. Opened by typing: the keys go on picking.
    if (combo_ && firstKey == 0) combo_->showPopup();
}

int GridWidget::choiceIndex(const std::string& text) const {
    auto it = std::find(choices_.begin(), choices_.end(), text);
    return it == choices_.end() ? -1 : static_cast<int>(it - choices_.begin());
}

int GridWidget::choiceStartingWith(const QString& typed, int after) const {
    const int n = static_cast<int>(choices_.size());
    if (typed.isEmpty() || n == 0) return -1;
    // The same letter again goes on to the next entry with it, as in a drop-down list.
    for (int k = 1; k <= n; ++k) {
        const int i = ((after < 0 ? -1 : after) + k) % n;
        if (qstr(choices_[static_cast<std::size_t>(i)]).startsWith(typed.left(1), Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void GridWidget::pickChoice(int code) {
    int key = code;
    run([&] { key = grid_.userFilterKey(code); });
    if (!combo_ || key < 32) return;
    const char32_t cp = static_cast<char32_t>(key);
    const int match = choiceStartingWith(QString::fromUcs4(&cp, 1), choiceIndex(grid_.editText()));
    if (match < 0) return;
    const std::string chosen = choices_[static_cast<std::size_t>(match)];
    run([&] { grid_.userSetEditText(chosen); });
    if (combo_) combo_->setCurrentIndex(match);
}

void GridWidget::closeEditor() {
    if (!editor_) return;
    QWidget* e = editor_;
    // Cleared before the focus moves, so the focus-out event this causes finds no editor and
    // commits nothing.
    editor_ = nullptr;
    combo_ = nullptr;
    line_ = nullptr;
    choices_.clear();
    // Focus comes back first, so hiding the editor does not pass it on to another control.
    if (e->hasFocus() || e->isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
    e->hide();
    // This is often reached from the editor's own key handler, so the object must live until that
    // returns.
    e->deleteLater();
    viewport()->update();
}

void GridWidget::finishCommit(const std::string* chosen) {
    // A modal box inside ValidateEdit moves the focus; that must not commit a second time.
    if (!editor_ || committing_) return;
    // While this is set, applyModel, focus changes and further commits leave the editor alone.
    committing_ = true;
    // A pick wins, then the typed text; a combo left without a pick keeps the model's edit text.
    const std::string text = chosen ? *chosen : (line_ ? utf8(line_->text()) : grid_.editText());
    run([&] {
        // The model may have ended the edit while its refresh was still queued; then only the
        // editor closes.
        if (!grid_.editing()) return;
        grid_.userSetEditText(text);
        grid_.userCommitEdit();
    });
    committing_ = false;
    closeEditor();
}

void GridWidget::commitEdit() {
    finishCommit(nullptr);
}

void GridWidget::commitChoice(int index) {
    if (index < 0 || index >= static_cast<int>(choices_.size())) return;
    // Copied, because closing the editor clears choices_.
    const std::string chosen = choices_[static_cast<std::size_t>(index)];
    finishCommit(&chosen);
}

void GridWidget::cancelEdit() {
    if (!editor_ || committing_) return;
    run([&] { grid_.userCancelEdit(); });
    closeEditor();
}

void GridWidget::editorFocusLost(Qt::FocusReason reason) {
    if (!editor_ || committing_) return;
    // A popup (the pick list, a context menu) or another application taking the focus ends nothing.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    // The pick list's drop-down takes the focus into its own popup window while it is open.
    if (editor_->hasFocus() || QApplication::activePopupWidget()) return;
    // The action may run later, when this editor has been destroyed or replaced by one for another
    // cell. The pointer and the comparison rule out both, and a focus that came back ends nothing.
    QPointer<QWidget> editor = editor_;
    entry_.runSoon(this, [this, editor] {
        if (editor && editor == editor_ && !editor->hasFocus()) commitEdit();
    });
}

bool GridWidget::editorKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitEdit();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Alt+Down opens the pick list, as F4 does.
            if (combo_ && (event->modifiers() & Qt::AltModifier)) return false;
            commitEdit();
            moveBy(event->key() == Qt::Key_Up ? -1 : 1, 0, false);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // In a text the caret moves; a pick list is left as any cell is.
            if (!combo_) return false;
            commitEdit();
            moveBy(0, event->key() == Qt::Key_Left ? -1 : 1, false);
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return combo_ != nullptr;  // a pick list changes its entry only by a typed key or a click
        default:
            break;
    }
    const int code = keyCode(*event);
    if (combo_) {
        if (code >= 32) {
            pickChoice(code);
            return true;
        }
        return code != 0;  // Backspace and control keys pick nothing
    }
    if (code == 0 || !line_) return false;
    int key = code;
    run([&] { key = grid_.userFilterKey(code); });
    if (!line_) return true;  // the handler ended the edit
    if (key == 0) return true;
    if (key == code) return false;
    if (key == 8) {
        line_->backspace();
    } else if (key >= 32) {
        const char32_t cp = static_cast<char32_t>(key);
        line_->insert(QString::fromUcs4(&cp, 1));
    }
    const std::string t = utf8(line_->text());
    run([&] { grid_.userSetEditText(t); });
    return true;
}

// The commit closes the editor before the move. At the table's end moveBy fails, yet the key
// counts as used, so this Tab does not take the focus out of the grid.
bool GridWidget::editorTab(bool backwards) {
    commitEdit();
    moveBy(0, backwards ? -1 : 1, true);
    return true;
}

void GridWidget::editorTabChoosing(int index, bool backwards) {
    if (index >= 0 && index < static_cast<int>(choices_.size())) {
        commitChoice(index);
    } else {
        commitEdit();
    }
    moveBy(0, backwards ? -1 : 1, true);
}

}  // namespace plat::qt
