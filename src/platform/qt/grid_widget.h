// The table widget: paints the visible cells straight from the grid model, keeps the fixed row
// and column frozen while scrolling, and plays the user's mouse, keys and edits into the model.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <vector>

#include "platform/grid.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_entry.h"

class QComboBox;
class QLineEdit;

namespace plat::qt {

class GridWidget : public QAbstractScrollArea {
public:
    GridWidget(Grid& grid, EventEntry& entry, QWidget* parent = nullptr);
    ~GridWidget() override;

    Grid& grid() const { return grid_; }

    // The model changed: one deferred refresh however many changes come before it. Redrawing
    // switched off: the table as it is now is painted at once and kept on screen.
    void modelChanged();
    // Applies a pending refresh now (scroll ranges, editor state, repaint).
    void applyModel();
    // Runs first in every refresh: the binding mirrors geometry, visibility and enabled here.
    std::function<void()> beforeApply;

    // Hit-testing in viewport coordinates: -1 where there is no row or column.
    int rowAt(int y) const;
    int colAt(int x) const;
    // The cell's rectangle in viewport coordinates (empty for a hidden column).
    QRect cellRect(int r, int c) const;
    // Scrolls so that the cell is in view (fixed cells are always in view).
    void ensureVisible(int r, int c);

    // The open editor, or nullptr: a QComboBox for a pick list, else a QLineEdit.
    QWidget* editor() const { return editor_; }

    // Editor plumbing, called by the editor widgets.
    void commitEdit();
    void commitChoice(int index);
    void cancelEdit();
    void editorFocusLost(Qt::FocusReason reason);
    bool editorKey(QKeyEvent* event);  // true when the grid handled the key
    bool editorTab(bool backwards);
    // Tab in the open pick list: that entry is taken (-1: the edit text), then the cursor moves.
    void editorTabChoosing(int index, bool backwards);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Layout {
        int rowHeight = 1, fixedRows = 0, rows = 0, fixedCols = 0, cols = 0;
        int fixedHeight = 0, fixedWidth = 0, contentWidth = 0;
        std::vector<int> x, w;  // per column; scrolling columns start at fixedWidth
    };
    Layout layout() const;
    int rowAt(const Layout& l, int y) const;
    int colAt(const Layout& l, int x) const;
    QRect cellRect(const Layout& l, int r, int c) const;
    int visibleScrollRows(const Layout& l) const;
    // Sets both bars' ranges; the size the viewport has once the bars are shown or hidden.
    QSize updateScrollBars();
    void freeze();
    void paintCells(QPainter& p, const QRect& area);
    void paintCell(QPainter& p, const Layout& l, int r, int c, const QRect& rect);
    const QFont& cellFont(bool bold);

    void beginEdit(int r, int c, int firstKey);
    void openEditor(int firstKey);
    int choiceIndex(const std::string& text) const;
    // The first entry after `after` (round the end) that starts with the typed letter, or -1.
    int choiceStartingWith(const QString& typed, int after = -1) const;
    void pickChoice(int code);
    void closeEditor();
    void finishCommit(const std::string* chosen);
    bool moveCursorTo(int r, int c);
    bool moveBy(int dRow, int dCol, bool wrap);
    int nextVisibleCol(const Layout& l, int c, int step) const;
    void updateToolTip(const QPoint& globalPos);
    void run(const std::function<void()>& action);

    Grid& grid_;
    EventEntry& entry_;
    bool refreshPending_ = false;
    unsigned long seenGeneration_ = ~0ul;
    int seenRowHeight_ = 0;
    QPointer<QWidget> editor_;
    QComboBox* combo_ = nullptr;
    QLineEdit* line_ = nullptr;
    std::vector<std::string> choices_;
    bool committing_ = false;
    Font fontOf_;
    QFont font_, boldFont_;
    bool fontsReady_ = false;
    QPixmap lastFrame_;    // what was painted last, shown while redrawing is off
    bool frozen_ = false;  // lastFrame_ holds the table as it was when redrawing went off
};

}  // namespace plat::qt
