#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>

#include <cctype>
#include <utility>
#include <vector>

#include "gui/gui_fixture.h"
#include "platform/grid.h"
#include "platform/qt/grid_widget.h"

namespace plat::qt::test {
namespace {

// Four rows and three columns of 100 pixels; rows are 18 pixels high (the fixed text metrics).
constexpr int kColPx = 100, kRowPx = 18;

// Tests may replace any handler set here, since each one runs on a fresh fixture with its own
// table and counters.
class GridWidgetTest : public BoundWindowTest {
protected:
    void SetUp() override {
        BoundWindowTest::SetUp();
        // Sizes are in twips, 15 to the pixel, so this is 400 by 200 pixels. The cells cover only
        // 300 by 72, which leaves empty space to the right and below for the tests that point
        // outside the table.
        grid.move(0, 0, 6000, 3000);
        grid.setRows(4);
        grid.setCols(3);
        for (int c = 0; c < 3; ++c) grid.setColWidth(c, kColPx * 15);
        grid.setEditable(2);
        grid.setText(1, 1, "old");
        // Attached after the cell is filled, because setText raises this event too and the setup
        // write is not an edit under test.
        grid.onCellChanged = [this](int r, int c) { changed.emplace_back(r, c); };
        grid.onValidateEdit = [this](int, int, bool& cancel) {
            ++validations;
            // The flag is read when validation runs, so a test can set it at any time before it
            // commits.
            cancel = refuse;
        };
        changed.clear();
        showWindow();
        // The lookup comes after showWindow, and the assertion stops the test body from running
        // with a null view.
        view = widgetOf<GridWidget>(grid);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(toPx(grid.rowHeight()), kRowPx);
    }

    // Valid only while nothing is scrolled and no column to the left is hidden. Cell (2, 1) gives
    // x = 100 + 50 = 150 and y = 36 + 9 = 45.
    QPoint centreOf(int r, int c) const { return QPoint(c * kColPx + kColPx / 2, r * kRowPx + kRowPx / 2); }
    void doubleClick(int r, int c) {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centreOf(r, c));
        flush();
    }

    Grid grid{&window, "flxTest"};
    GridWidget* view = nullptr;
    std::vector<std::pair<int, int>> changed;
    int validations = 0;
    bool refuse = false;
};

// Redrawing off: the table keeps showing what it showed, whatever is written meanwhile (a box
// opened during a long run must not show new values in columns not yet fitted to them).
TEST_F(GridWidgetTest, RedrawOffKeepsTheLastPictureUntilItIsOnAgain) {
    const QImage before = view->viewport()->grab().toImage();
    grid.setRedraw(false);
    grid.setText(2, 1, "0.123456789");
    grid.setColWidth(1, 300);
    flush();
    EXPECT_EQ(view->viewport()->grab().toImage(), before);
    grid.setRedraw(true);
    flush();
    EXPECT_NE(view->viewport()->grab().toImage(), before);
}

// Switched off right after the table was cut and coloured anew, before it was ever painted so:
// what it shows meanwhile is the table as it stood then, not the picture of the rows cut away.
TEST_F(GridWidgetTest, RedrawOffShowsTheTableAsItIsWhenItGoesOffNotAsItWasLastPainted) {
    grid.select(1, 1, 3, 2);
    grid.setCellBackColor(0xC0FFC0);  // light green, as an earlier run leaves its rows
    flush();
    const QImage green = view->viewport()->grab().toImage();
    ASSERT_EQ(green.pixelColor(centreOf(2, 2)), QColor(0xC0, 0xFF, 0xC0));

    // Cut and grown again in one handler, then switched off at once.
    grid.setRows(1);
    grid.setRows(3);
    grid.setText(1, 1, "new");
    grid.setRedraw(false);
    const QImage off = view->viewport()->grab().toImage();
    EXPECT_NE(off, green);
    EXPECT_EQ(off.pixelColor(centreOf(2, 2)), QColor(255, 255, 255)) << "no row of the cut table shows";
    EXPECT_NE(off.pixelColor(centreOf(3, 2)), QColor(255, 255, 255)) << "below the rows: the empty area";

    // Written while off: not shown until it is on again.
    grid.setRows(6);
    grid.select(4, 1, 5, 2);
    grid.setCellBackColor(0x8080FF);
    flush();
    EXPECT_EQ(view->viewport()->grab().toImage(), off);
    grid.setRedraw(true);
    flush();
    EXPECT_EQ(view->viewport()->grab().toImage().pixelColor(centreOf(4, 2)), QColor(0xFF, 0x80, 0x80));
}

TEST_F(GridWidgetTest, PickListOffersExactlyItsEntriesAndTheChoiceCommitsOnce) {
    // The list is assigned while the edit is starting, so the choice of a combo box over a line
    // edit has to be made after this handler returns.
    grid.onBeforeEdit = [this](int, int, bool&) { grid.comboList = "0|1|2|3"; };
    doubleClick(2, 2);
    auto* combo = qobject_cast<QComboBox*>(view->editor());
    ASSERT_NE(combo, nullptr) << validations << " " << grid.text(2, 2) << " " << grid.editing();
    EXPECT_FALSE(combo->isEditable());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"0", "1", "2", "3"}));

    // Pick "2" in the open drop-down.
    QListView* list = qobject_cast<QListView*>(combo->view());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    // Model row 2 is the third entry, whose text is also "2".
    const QRect item = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    flush();

    EXPECT_EQ(grid.text(2, 2), "2");
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(view->editor(), nullptr);
    EXPECT_FALSE(grid.editing());
}

TEST_F(GridWidgetTest, KeyFilterDropsLettersTypedIntoTheEditor) {
    grid.onKeyPressEdit = [](int, int, int& key) {
        // Setting the key to 0 drops the character. The range check comes first because
        // std::isalpha is defined only for values that fit an unsigned char (or EOF).
        if (key < 128 && std::isalpha(key)) key = 0;
    };
    activate();
    doubleClick(2, 1);
    auto* line = qobject_cast<QLineEdit*>(view->editor());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "");
    QTest::keyClicks(line, "1a2");
    EXPECT_EQ(line->text(), "12");
    EXPECT_EQ(grid.editText(), "12");
    QTest::keyClick(line, Qt::Key_Return);
    flush();
    EXPECT_EQ(grid.text(2, 1), "12");
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(view->editor(), nullptr);
}

TEST_F(GridWidgetTest, FilterCanReplaceTheKey) {
    grid.onKeyPressEdit = [](int, int, int& key) {
        if (key == ',') key = '.';
    };
    activate();
    doubleClick(3, 1);
    auto* line = qobject_cast<QLineEdit*>(view->editor());
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "0,5");
    EXPECT_EQ(line->text(), "0.5");
    QTest::keyClick(line, Qt::Key_Enter);
    // Read without a flush, so the commit has to be complete when the key event returns.
    EXPECT_EQ(grid.text(3, 1), "0.5");
}

TEST_F(GridWidgetTest, TypedCharacterOpensTheEditorWithThatKey) {
    activate();
    view->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(2, 2));
    ASSERT_EQ(grid.row(), 2);
    // Sent to the view, not to an editor, as none is open yet. The later "5" must be appended: if
    // the first character were left selected, the result would be "5" instead of "75".
    QTest::keyClicks(view, "7");
    auto* line = qobject_cast<QLineEdit*>(view->editor());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "7");
    QTest::keyClicks(line, "5");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(grid.text(2, 2), "75");
}

TEST_F(GridWidgetTest, RefusedValidationKeepsTheOldText) {
    refuse = true;
    activate();
    doubleClick(1, 1);
    auto* line = qobject_cast<QLineEdit*>(view->editor());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "old");
    // With the old text selected, typing replaces it, so the attempted value is exactly "new".
    line->selectAll();
    QTest::keyClicks(line, "new");
    QTest::keyClick(line, Qt::Key_Return);
    flush();
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(grid.text(1, 1), "old");
    EXPECT_TRUE(changed.empty());
    // A refusal still ends the edit; the editor does not stay open for another try.
    EXPECT_EQ(view->editor(), nullptr);
}

TEST_F(GridWidgetTest, EscapeCancelsWithoutValidation) {
    activate();
    doubleClick(1, 1);
    auto* line = qobject_cast<QLineEdit*>(view->editor());
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "xyz");
    QTest::keyClick(line, Qt::Key_Escape);
    flush();
    EXPECT_EQ(validations, 0);
    EXPECT_EQ(grid.text(1, 1), "old");
    EXPECT_EQ(view->editor(), nullptr);
}

TEST_F(GridWidgetTest, ModalBoxInsideValidationDoesNotCommitTwice) {
    // The box takes the focus from the editor while the commit is running.
    grid.onValidateEdit = [this](int, int, bool&) {
        ++validations;
        QMessageBox box(QMessageBox::Warning, "Invalid value", "Refused", QMessageBox::Ok, top);
        // Armed before exec, which blocks in its own event loop; the timer fires inside that loop
        // and closes the box.
        QTimer::singleShot(50, &box, [&box] { box.accept(); });
        box.exec();
    };
    activate();
    doubleClick(2, 1);
    auto* line = qobject_cast<QLineEdit*>(view->editor());
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "9");
    QTest::keyClick(line, Qt::Key_Return);
    flush();
    EXPECT_EQ(validations, 1);
    // The handler leaves the cancel flag alone, so the value is accepted once the box has closed.
    EXPECT_EQ(grid.text(2, 1), "9");
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(GridWidgetTest, ClickOnAnotherCellCommitsTheEdit) {
    activate();
    doubleClick(2, 1);
    auto* line = qobject_cast<QLineEdit*>(view->editor());
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "4");
    // No Return is sent: the click alone must first store the "4" and then move the cursor to (3,
    // 2).
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(3, 2));
    flush();
    EXPECT_EQ(grid.text(2, 1), "4");
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2);
}

TEST_F(GridWidgetTest, RefusedBeforeEditOpensNoEditor) {
    grid.onBeforeEdit = [](int, int, bool& cancel) { cancel = true; };
    doubleClick(2, 1);
    EXPECT_EQ(view->editor(), nullptr);
    EXPECT_FALSE(grid.editing());
}

TEST_F(GridWidgetTest, MouseMoveReportsTheCellUnderThePointer) {
    grid.setColHidden(1, true);
    flush();
    struct Case {
        QPoint at;
        int row, col;
    };
    // With column 1 hidden the cells end at x = 200 and y = 72. Row and column are judged
    // separately, so a point can miss one and still hit the other, as (205, 9) does.
    const Case cases[] = {
        {{10, 5}, 0, 0},                   // the fixed corner
        {{150, 2 * kRowPx + 9}, 2, 2},     // column 1 is hidden: column 2 follows column 0
        {{199, 3 * kRowPx + 17}, 3, 2},    // last pixel of the last cell
        {{205, 9}, 0, -1},                 // past the last column
        {{50, 4 * kRowPx + 3}, -1, 0},     // below the last row
        {{250, 4 * kRowPx + 30}, -1, -1},  // outside both
    };
    for (const Case& c : cases) {
        QTest::mouseMove(view->viewport(), c.at);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.mouseRow(), c.row) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(grid.mouseCol(), c.col) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(GridWidgetTest, HeaderClickIsMouseDownWithoutACursorMove) {
    std::vector<std::pair<int, int>> downs;
    // The position is read inside the handler, so it must already be updated when the event fires.
    grid.onMouseDown = [&](int, int, Twips, Twips) { downs.emplace_back(grid.mouseRow(), grid.mouseCol()); };
    int moves = 0;
    grid.onBeforeRowColChange = [&](int, int, int, int, bool&) { ++moves; };
    // The handler is already attached, so the zero expected below covers this select as well as
    // the header click.
    grid.select(2, 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(0, 1));
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(grid.row(), 2);
}

// A press in the empty width right of the last column, or below the last row, is on no cell: the
// handler reads -1 there (a score table must not sort by its last column), and the cursor stays.
TEST_F(GridWidgetTest, APressOutsideTheCellsReadsMinusOneAndLeavesTheCursor) {
    std::vector<std::pair<int, int>> downs;
    grid.onMouseDown = [&](int, int, Twips, Twips) { downs.emplace_back(grid.mouseRow(), grid.mouseCol()); };
    grid.select(1, 1);
    const QPoint presses[] = {
        {3 * kColPx + 5, kRowPx / 2},                // right of the last header cell
        {3 * kColPx + 40, 2 * kRowPx + kRowPx / 2},  // right of the last cell of row 2
        {kColPx + kColPx / 2, 4 * kRowPx + 5},       // below the last row
    };
    for (const QPoint& at : presses) QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{0, -1}, {2, -1}, {-1, 1}}));
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
}

TEST_F(GridWidgetTest, ArrowKeysMoveTheCursorThroughBeforeRowColChange) {
    std::vector<std::vector<int>> moves;
    grid.onBeforeRowColChange = [&](int r0, int c0, int r1, int c1, bool&) {
        moves.push_back({r0, c0, r1, c1});
    };
    grid.select(1, 1);
    activate();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);  // already in the last column: no move
    // Each entry is the old row and column followed by the new ones.
    EXPECT_EQ(moves, (std::vector<std::vector<int>>{{1, 1, 2, 1}, {2, 1, 2, 2}}));
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 2);
}

TEST_F(GridWidgetTest, CellsShowTheirColoursAndTheFixedCellsStayGrey) {
    grid.select(2, 1, 2, 2);
    // Applies to the whole selected range, here two cells. The lowest byte is red: FF, 80, 80
    // becomes QColor(255, 128, 128).
    grid.setCellBackColor(0x8080FF);  // BGR: light red
    flush();
    const QImage image = view->viewport()->grab().toImage();
    // Samples near the top right of a cell, away from its edges and centre; cell (2, 1) is read at
    // (190, 39).
    auto colourAt = [&](int r, int c) { return image.pixelColor(c * kColPx + 90, r * kRowPx + 3); };
    EXPECT_EQ(colourAt(2, 1), QColor(255, 128, 128));
    EXPECT_EQ(colourAt(2, 2), QColor(255, 128, 128));
    EXPECT_EQ(colourAt(3, 1), QColor(255, 255, 255));
    EXPECT_EQ(colourAt(0, 1), QColor(224, 224, 224));
    EXPECT_EQ(colourAt(3, 0), QColor(224, 224, 224));
}

TEST_F(GridWidgetTest, ScrollingKeepsTheFixedRowAndColumnInPlace) {
    grid.setRows(100001);
    grid.setCols(30);
    for (int c = 0; c < 30; ++c) grid.setColWidth(c, kColPx * 15);
    grid.setText(100000, 29, "last");
    flush();
    QScrollBar* v = view->verticalScrollBar();
    QScrollBar* h = view->horizontalScrollBar();
    ASSERT_GT(v->maximum(), 99000);
    v->setValue(v->maximum());
    h->setValue(h->maximum());
    flush();
    // The header row and the row-number column are still under the same pixels.
    EXPECT_EQ(view->rowAt(5), 0);
    EXPECT_EQ(view->colAt(10), 0);
    const QRect last = view->cellRect(100000, 29);
    // At full scroll the last cell must be visible completely, not cut off at the edge.
    ASSERT_TRUE(view->viewport()->rect().contains(last));
    EXPECT_EQ(view->rowAt(last.center().y()), 100000);
    EXPECT_EQ(view->colAt(last.center().x()), 29);
    // Grabbing forces a paint at the far end of the table.
    EXPECT_FALSE(view->viewport()->grab().isNull());
}

TEST_F(GridWidgetTest, BulkWritesWithRedrawOffRefreshOnce) {
    grid.setRedraw(false);
    grid.setRows(5000);
    for (int r = 1; r < 5000; ++r) grid.setText(r, 1, std::to_string(r));
    QScrollBar* v = view->verticalScrollBar();
    flush();
    EXPECT_LT(v->maximum(), 10);  // nothing shown while Redraw is off
    grid.setRedraw(true);
    flush();
    EXPECT_GT(v->maximum(), 4900);
    // Rows 1 to 4999 are written once each, which gives 4999 events.
    EXPECT_EQ(changed.size(), 4999u);  // events still fire
}

TEST_F(GridWidgetTest, ToolTipIsTheTablesText) {
    grid.onMouseMove = [this](int, int, Twips, Twips) {
        // The text is chosen again on each move, from the row under the pointer at that moment.
        grid.setToolTipText(grid.mouseRow() == 1 ? "first row" : "");
    };
    QTest::mouseMove(view->viewport(), centreOf(1, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.toolTipText(), "first row");
    // The widget does not carry a tooltip of its own; it shows the table's on hover.
    EXPECT_TRUE(view->toolTip().isEmpty());
}

}  // namespace
}  // namespace plat::qt::test
