// The real main window on real widgets, as a person looks at it and uses the keyboard: the tab
// strips' keys, and tables fitted when they are shown.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/program.h"
#include "app/splash_window.h"
#include "gui/e2e_support.h"
#include "gui/gui_fixture.h"
#include "platform/headless.h"
#include "platform/qt/binder.h"
#include "platform/qt/grid_widget.h"
#include "platform/qt/qt_services.h"

namespace plat::qt::test {
namespace {

// Drives the program's main form through its bound Qt widgets and checks what ends up on screen. A
// shared fixture starts the program, clicks the splash away and waits for an active main window.
// The tests then mix sys.dispatch calls on the form's controls with QTest keys and clicks on the
// widgets, and flush before they look at the result. A message box has to be announced through
// sys.boxes before the action that raises it, because TearDown reports those still pending.
// CutCaptions walks the widget tree and gathers a line for each text that lacks room, and two
// parameterised suites use it at three window sizes.
constexpr const char* kBlankSpeciesQuestion =
    "Select 'Yes' to delete those rows with blank species common names or 'No' to enter a value into "
    "each row with missing names before proceeding.";

// Common ground of the tests here. A test body runs only when SetUp got through its assertions, so
// it may use f() and top without checking them.
class MainWindowLookTest : public ::testing::Test {
protected:
    // The order is fixed: metrics and hooks first, then Main, then the click on the splash, and
    // last the wait for an exposed and active window.
    void SetUp() override {
        // Made current before Main creates the first window. TearDown sets it back to nullptr,
        // because the object is a member and dies with the fixture.
        TextMetrics::setCurrent(&metrics);
        // Has to be in place before Main runs: a window created without this hook would get no
        // widget, and binder->widget would have nothing to find for it.
        program.onWindowCreated = [this](Window& w) {
            WindowOptions options;
            // The splash is told apart by its address. The null check comes first because windows
            // are also created while there is no splash.
            if (program.splash() && &w == &program.splash()->window) options = WindowOptions{true, true};
            binder->bind(w, options);
        };
        // Counts terminations instead of ending the process; TearDown expects the count to be
        // still 0.
        sys.onTerminate = [this] { ++terminations; };
        sys.dispatch([&] { program.Main(); });
        flush();
        QWidget* splash = binder->widget(program.splash()->window);
        ASSERT_NE(splash, nullptr);
        // A click on the splash is what lets the program go on, so the main window is asserted
        // only after this click and a flush.
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(20, 20));
        flush();
        ASSERT_NE(program.mainWindow(), nullptr);
        top = binder->widget(f().window);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        top->activateWindow();
        // Qt gives keyboard focus only within the active window. Without an active one,
        // QApplication::focusWidget() is null and keys sent by press() would go to the top window
        // instead of the focused control.
        QApplication::setActiveWindow(top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }
    void TearDown() override {
        // The boxes helper collects its failures while the test runs; they become failures of this
        // test here.
        for (const std::string& failure : sys.boxes.failures()) ADD_FAILURE() << failure;
        EXPECT_EQ(sys.boxes.pending(), 0u) << "boxes expected but never shown";
        EXPECT_FALSE(sys.terminated()) << sys.fatalDescription();
        EXPECT_EQ(terminations, 0);
        // The binder goes while the metrics are still current, then the flush handles what is left
        // in the queue, and after that the metrics are withdrawn.
        binder.reset();
        flush();
        TextMetrics::setCurrent(nullptr);
    }

    // Valid once SetUp has asserted that the main window exists; before that it would dereference
    // null.
    quarnel::frmQuarnel& f() { return *program.mainWindow(); }
    // Looks up the Qt tab bar below the strip's own widget. Returns null when the strip has no
    // widget or the widget holds no tab bar, so callers assert the result.
    QTabBar* bar(const TabStrip& strip) const {
        QWidget* w = binder->widget(strip);
        return w ? w->findChild<QTabBar*>() : nullptr;
    }
    // A key pressed where the keyboard focus is, as a person presses it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // Looked up anew for each key, since the key before may have moved the focus. With no
        // focus at all the key goes to the main window.
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : top, key, modifiers);
        flush();
    }

    // Types the text key by key where the keyboard focus is.
    void typeText(const std::string& text) {
        // One character at a time with a flush after each: if the first character opens a cell's
        // editor and the focus moves there, the next one follows it. Sending the whole text to one
        // widget would miss that.
        for (QChar ch : qstr(text)) {
            QWidget* w = QApplication::focusWidget();
            QTest::keyClicks(w ? w : top, QString(ch));
            flush();
        }
    }

    // Members are built in this order and destroyed in reverse: sys exists before the program and
    // the binder that are built from it, and metrics outlives them all.
    QtTextMetrics metrics;
    quarnel::e2e::PersonsSystem sys;
    quarnel::Program program{sys};
    std::unique_ptr<Binder> binder = std::make_unique<Binder>(sys);
    QWidget* top = nullptr;
    int terminations = 0;
};

// Sends the keys from a control inside the page, not from the strip, and checks the form's page
// number, the strip's index and the visible frame together, so that they cannot drift apart
// unnoticed.
TEST_F(MainWindowLookTest, CtrlTabSwitchesPagesThroughTheirGates) {
    quarnel::frmQuarnel& w = f();
    QTabBar* pages = bar(w.tabQuarnel);
    ASSERT_NE(pages, nullptr);
    // A species without a name: leaving the page asks, and No keeps the page.
    sys.dispatch([&] { w.txtTotalSpecies.userSetText("1"); });
    // Creates the one row whose name is still blank, which is the state the question asks about.
    sys.dispatch([&] { w.cmdUpdateSpecies.userClick(); });
    flush();
    ASSERT_EQ(w.g.gNumSpecies, 1);
    QWidget* species = binder->widget(w.flxCandidateSpecies);
    // The focus goes to the table, so the key has to find its way from there to the page strip.
    species->setFocus(Qt::TabFocusReason);
    flush();

    // The last argument is the answer: false stands for No. The box must be announced before the
    // key that raises it.
    sys.boxes.expectQuestion("Invalid value", kBlankSpeciesQuestion, false);
    press(Qt::Key_Tab, Qt::ControlModifier);
    // The form counts pages from 1 and the tab bar from 0, so page 1 goes with index 0, here and
    // in the checks below.
    EXPECT_EQ(w.mCurrentMainTab, 1);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(binder->widget(w.fraTabContents[0])->isVisible());

    // Backwards from the first page goes round to the last, through the same gate.
    sys.boxes.expectQuestion("Invalid value", kBlankSpeciesQuestion, false);
    // Qt reports Tab with Shift as Key_Backtab, so the backward key is sent that way together with
    // both modifiers.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.mCurrentMainTab, 1);
    EXPECT_EQ(pages->currentIndex(), 0);

    // Named, the species lets the page go.
    sys.dispatch([&] { w.flxCandidateSpecies.setText(1, 1, "Grey wolf"); });
    // No question is announced now. The page changes from 1 to 2, the bar's index from 0 to 1, and
    // the two frames swap visibility.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.mCurrentMainTab, 2);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(binder->widget(w.fraTabContents[1])->isVisible());
    EXPECT_FALSE(binder->widget(w.fraTabContents[0])->isVisible());
    // Going back from page 2 raises no question either, as none is announced here.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.mCurrentMainTab, 1);
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(MainWindowLookTest, CtrlTabOnAFocusedSubStripSwitchesThatStrip) {
    quarnel::frmQuarnel& w = f();
    // Page 4 holds the inner strip of summary tables, so two strips could answer the same key.
    sys.dispatch([&] { w.tabQuarnel.userSelect(4); });
    flush();
    ASSERT_EQ(w.mCurrentMainTab, 4);
    QTabBar* tables = bar(w.tabCriteriaSummary);
    ASSERT_NE(tables, nullptr);
    // The focus on the inner strip itself decides which strip the key switches.
    tables->setFocus(Qt::TabFocusReason);
    flush();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.mCurrentSummaryTab, 2);
    // The outer page must stay where it was; if both strips took the key, this would no longer be
    // 4.
    EXPECT_EQ(w.mCurrentMainTab, 4);
    EXPECT_TRUE(binder->widget(w.flxSummary[2])->isVisible());
    // Two steps back from table 2: the first reaches table 1, the second goes round to the last,
    // table 9, which is index 8 on the bar.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.mCurrentSummaryTab, 9);
    EXPECT_EQ(tables->currentIndex(), 8);
}

// Typing runs on from cell to cell with Tab, also through a pick list and past the box of a
// corrected value: every key lands in the cell that has the cursor.
TEST_F(MainWindowLookTest, TypingGoesOnAfterACorrectedValueAndThroughPickLists) {
    quarnel::frmQuarnel& w = f();
    sys.dispatch([&] { w.tabQuarnel.userSelect(2); });
    sys.dispatch([&] { w.optLandChar[2].userClick(); });
    sys.dispatch([&] { w.txtTotalLandUses.userSetText("2"); });
    sys.dispatch([&] { w.cmdUpdateLandUses.userClick(); });
    flush();
    // Two land uses give rows 1 and 2 below the header row, enough to see Tab go on from the end
    // of one row to the start of the next.
    ASSERT_EQ(w.g.gNumLandUses, 2);
    auto* grid = dynamic_cast<GridWidget*>(binder->widget(w.flxLandUses));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    // The click goes to the viewport because cellRect is given in the viewport's coordinates, not
    // in those of the whole table widget.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    flush();

    typeText("Logging");
    // Tab both stores the typed text and moves on to the next column, so the text is read after
    // it.
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(1, 1), "Logging");
    // The urgency's pick list: a typed digit picks its entry, Tab leaves the cell.
    typeText("3");
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(1, 2), "3");
    // Asserted, not just expected: the lines below type blindly into the current cell and would
    // mean nothing in another column.
    ASSERT_EQ(w.flxLandUses.col(), 3);
    // Urgency 3 takes probability 1: leaving the cell says so and corrects it.
    sys.boxes.expectMessage("Invalid value",
                            "With a value of 3 for Urgency the Probability of Occurrence must be 1.");
    // 0.4 conflicts with urgency 3, so the announced box appears during the Tab below and the cell
    // ends up with 1.
    typeText("0.4");
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(1, 3), "1");
    // In spite of the box in between, Tab has carried on from the last column of row 1 to column 1
    // of row 2, and the next text is typed there.
    EXPECT_EQ(w.flxLandUses.row(), 2);
    EXPECT_EQ(w.flxLandUses.col(), 1);
    typeText("Road building");
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(2, 1), "Road building");
    // Enter and the arrows leave a pick list as they leave other cells.
    typeText("2");
    press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(2, 2), "2");
    press(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.col(), 3);
    typeText("0.5");
    // While 0.5 is being edited, Left belongs to the text, so the column stays 3.
    press(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.col(), 3) << "Left moves the caret in a text cell";
    // Up does leave the text cell: it stores 0.5 in row 2 and moves to row 1.
    press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(2, 3), "0.5");
    EXPECT_EQ(w.flxLandUses.row(), 1);
    // Nothing has been typed in this cell yet, so the same key now moves the cursor, from column 3
    // to the pick list in column 2.
    press(Qt::Key_Left, Qt::NoModifier);
    typeText("1");
    // Down stores the picked 1 in row 1 and lands in the same column of row 2, where the last
    // check goes on.
    press(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(1, 2), "1");
    EXPECT_EQ(w.flxLandUses.row(), 2);
    EXPECT_EQ(w.flxLandUses.col(), 2);
    // A key no entry starts with keeps the cell's entry.
    typeText("7");
    // Row 2 still holds the 2 picked earlier. The unmatched 7 must neither replace nor clear it.
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(2, 2), "2");
    // Leaving the cell must also close its editor, even when the typed key picked nothing.
    EXPECT_EQ(grid->editor(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// A table that grows or shrinks while it is shown keeps its columns within the room the
// vertical scroll bar leaves.

// How far the last column's right edge stands from the viewport's right edge (negative: the
// columns run past it).
int roomRightOfColumns(GridWidget* grid) {
    // Measured from the header cell in row 0, which exists even when the table has no data rows.
    const Grid& g = grid->grid();
    int last = g.cols() - 1;
    while (last > 0 && g.colHidden(last)) --last;
    // QRect::right() is the last pixel inside the rectangle, hence the 1. With a viewport 300 wide
    // and a last column from 200 to 299, the room is 300 - (299 + 1) = 0.
    return grid->viewport()->width() - (grid->cellRect(0, last).right() + 1);
}

// Works through the number boxes and buttons, so that each change of the row count happens to a
// table that is already on screen.
TEST_F(MainWindowLookTest, AListThatGrowsAndShrinksWhileShownNeedsNoSidewaysBar) {
    quarnel::frmQuarnel& w = f();
    auto* species = dynamic_cast<GridWidget*>(binder->widget(w.flxCandidateSpecies));
    ASSERT_NE(species, nullptr);
    ASSERT_TRUE(species->isVisible());
    // Adds n rows to those present and does not set the total. The assertion inside leaves only
    // this lambda, not the test.
    auto addSpecies = [&](int n) {
        QLineEdit* count = qobject_cast<QLineEdit*>(binder->widget(w.txtTotalSpecies));
        ASSERT_NE(count, nullptr);
        count->setFocus(Qt::MouseFocusReason);
        // Selects the old number so that the typed one replaces it; otherwise the digits would be
        // added to what the box already holds.
        count->selectAll();
        QTest::keyClicks(count, QString::number(n));
        flush();
        QTest::mouseClick(binder->widget(w.cmdUpdateSpecies), Qt::LeftButton);
        flush();
    };
    // Five rows at a time until the rows need the vertical bar.
    int added = 0;
    // The limit ends the loop after 80 rounds if the bar never shows; the assertion after the loop
    // then fails instead of the test hanging.
    while (!species->verticalScrollBar()->isVisible() && added < 400) {
        addSpecies(5);
        added += 5;
        ASSERT_EQ(w.g.gNumSpecies, added);
        EXPECT_FALSE(species->horizontalScrollBar()->isVisible()) << added << " species";
        // Checked in every round, because the round in which the vertical bar appears is the one
        // that takes width from the columns.
        EXPECT_GE(roomRightOfColumns(species), 0) << added << " species";
    }
    // Tells the two ways out of the loop apart: the bar came up, or the limit was reached.
    ASSERT_TRUE(species->verticalScrollBar()->isVisible());
    // A hundred more at once.
    addSpecies(100);
    added += 100;
    EXPECT_FALSE(species->horizontalScrollBar()->isVisible());
    EXPECT_GE(roomRightOfColumns(species), 0);

    // Removed one by one (the last each time) until the bar goes: the columns take its room back.
    QLineEdit* index = qobject_cast<QLineEdit*>(binder->widget(w.txtRemoveSpeciesIndex));
    ASSERT_NE(index, nullptr);
    // The count in the condition stops the loop at an empty table, so that no removal is asked for
    // when there is nothing left.
    while (species->verticalScrollBar()->isVisible() && w.g.gNumSpecies > 0) {
        index->setFocus(Qt::MouseFocusReason);
        index->selectAll();
        // The current count is also the number of the last row, so each round types a number one
        // lower than the round before.
        QTest::keyClicks(index, QString::number(w.g.gNumSpecies));
        flush();
        QTest::mouseClick(binder->widget(w.cmdRemoveSpecies), Qt::LeftButton);
        flush();
        EXPECT_FALSE(species->horizontalScrollBar()->isVisible()) << w.g.gNumSpecies << " species";
    }
    ASSERT_FALSE(species->verticalScrollBar()->isVisible());
    EXPECT_GE(roomRightOfColumns(species), 0);
    // The upper bound is what proves that the columns widened again. Had they kept their narrower
    // width, the room of the vanished bar would still stand empty here, far more than 4 pixels.
    EXPECT_LE(roomRightOfColumns(species), 4) << "the columns keep the room of the bar that went";
}

// The suite table grows a row per member during a selection run.
TEST_F(MainWindowLookTest, TheSuiteTableGrownByASelectionRunNeedsNoSidewaysBar) {
    quarnel::frmQuarnel& w = f();
    sys.dispatch([&] { w.tabQuarnel.userSelect(7); });
    flush();
    auto* suite = dynamic_cast<GridWidget*>(binder->widget(w.flxKTSuite));
    ASSERT_NE(suite, nullptr);
    ASSERT_TRUE(suite->isVisible());
    // The table must start without the bar; otherwise its later presence would not show that
    // growing the table brought it up.
    ASSERT_FALSE(suite->verticalScrollBar()->isVisible());
    // As a run writes the members one row at a time.
    sys.dispatch([&] {
        // Row 0 is the header, so member m needs m + 1 rows: the 40 members end with 41 rows. All
        // of them are written in one dispatch, and the layout is looked at after the flush.
        for (int m = 1; m <= 40; ++m) {
            w.flxKTSuite.setRows(m + 1);
            w.flxKTSuite.setText(m, 0, std::to_string(m));
            w.flxKTSuite.setText(m, 1, "Candidate species " + std::to_string(m));
        }
    });
    flush();
    ASSERT_TRUE(suite->verticalScrollBar()->isVisible());
    EXPECT_FALSE(suite->horizontalScrollBar()->isVisible());
    EXPECT_GE(roomRightOfColumns(suite), 0);
}

// ---------------------------------------------------------------------------------------------
// Every caption, item, header and value on screen fits its control.

// What a person finds cut on screen, one line per control.
class CutCaptions {
public:
    // Takes every visible widget below top by its kind, measures its text in its own font and
    // compares that with the room the style leaves. Findings add up over calls, so the caller sets
    // where before each one.
    void check(QWidget* top) {
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // Visibility is judged relative to top, so controls on pages that are not shown do not
            // count.
            if (!w->isVisibleTo(top) || w->width() <= 0) continue;
            if (auto* grid = dynamic_cast<GridWidget*>(w)) {
                checkGrid(grid);
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                QStyleOptionButton opt;
                // The style computes its rectangles from an option object, so the widget's state
                // and rectangle are copied into one before asking.
                opt.initFrom(button);
                opt.text = button->text();
                const QRect room =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
                need(w, button->text(), QFontMetrics(button->font()).horizontalAdvance(button->text()),
                     room.width());
            } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
                checkIndicatorText(check, QStyle::SE_CheckBoxContents);
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                checkIndicatorText(radio, QStyle::SE_RadioButtonContents);
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                checkLabel(label);
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                // An editor sits in the table's viewport, so the table is two parents up; the
                // inner condition guards against a missing parent. Such an editor shows a cell's
                // text, which checkGrid measures already.
                if (dynamic_cast<GridWidget*>(combo->parentWidget() ? combo->parentWidget()->parentWidget()
                                                                    : nullptr))
                    continue;  // a cell's editor
                QStyleOptionComboBox opt;
                opt.initFrom(combo);
                opt.editable = false;
                opt.frame = true;
                // The edit field is the box without its arrow button, which is the part that
                // really shows text.
                const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                                   QStyle::SC_ComboBoxEditField, combo);
                const QFontMetrics fm(combo->font());
                // Measures each entry and not just the current one, since any of them can be
                // selected into the field.
                for (int i = 0; i < combo->count(); ++i)
                    need(w, combo->itemText(i), fm.horizontalAdvance(combo->itemText(i)), field.width());
            } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
                if (!box->title().isEmpty())
                    need(w, box->title(), QFontMetrics(box->font()).horizontalAdvance(box->title()),
                         box->width() - 8);
            } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
                const QFontMetrics fm(bar->font());
                for (int i = 0; i < bar->count(); ++i) {
                    QStyleOptionTab opt;
                    opt.initFrom(bar);
                    opt.rect = bar->tabRect(i);
                    opt.text = bar->tabText(i);
                    opt.shape = bar->shape();
                    const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
                    // A tab that lies partly outside the bar gets a room of -1 below. As a needed
                    // width is at least 0, it is reported even if its text would fit.
                    const bool inView = opt.rect.left() >= 0 && opt.rect.right() < bar->width();
                    need(w, bar->tabText(i), fm.horizontalAdvance(bar->tabText(i)),
                         inView ? text.width() : -1);
                }
            } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
                if (dynamic_cast<GridWidget*>(line->parentWidget() ? line->parentWidget()->parentWidget()
                                                                   : nullptr))
                    continue;
                need(w, line->text(), QFontMetrics(line->font()).horizontalAdvance(line->text()),
                     line->width() - 6);
            }
        }
        // Runs after the single controls, because it compares neighbours with each other.
        checkSiblings(top);
    }
    const std::vector<std::string>& cuts() const { return cuts_; }
    // Each label beside a number box on its row stands on the box's text line.
    void checkLabelsBesideBoxes(QWidget* page) {
        // Takes direct children only, so labels and boxes are measured in the same coordinates,
        // those of the page.
        for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            const QRect text = textRect(label);
            // The nearest box on the label's row, on either side.
            QLineEdit* nearest = nullptr;
            // The search limit to begin with: a box 200 pixels away or more is not taken as
            // belonging to the label. Each nearer box then lowers the limit.
            int gap = 200;
            for (QLineEdit* box : page->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
                const QRect g = box->geometry();
                // Skips boxes without a shared pixel row with the text, such as those on the line
                // above or below.
                if (!box->isVisible() || g.top() > text.bottom() || text.top() > g.bottom()) continue;
                // The horizontal gap on whichever side the box lies. A text ending at 59 and a box
                // starting at 70 give 11. Where the two overlap the result is negative and the box
                // is passed over.
                const int apart = text.right() < g.left() ? g.left() - text.right() : text.left() - g.right();
                if (apart >= 0 && apart < gap) {
                    gap = apart;
                    nearest = box;
                }
            }
            if (!nearest) continue;
            // A caption of several lines stands centred on the box as a whole.
            const int off = text.center().y() - nearest->geometry().center().y();
            // One pixel is allowed, because centres of odd and even heights round differently. A
            // positive offset means the text stands too low.
            if (std::abs(off) > 1) {
                cuts_.push_back(where + ": \"" + utf8(label->text()) + "\" stands " + std::to_string(off) +
                                " px off the text of its box");
            }
        }
    }
    // Names the page and state being looked at and starts each finding; checks that follow keep
    // using it until it is changed.
    std::string where;

private:
    // Where a label's text is drawn: from its top, as wide and as many lines as the text takes.
    static QRect textRect(QLabel* label) {
        const QFontMetrics fm(label->font());
        const QRect g = label->geometry();
        if (label->wordWrap()) {
            // The rectangle is given far more height than needed, so that only the width makes the
            // text wrap and the result is its full height.
            const QRect used =
                fm.boundingRect(QRect(0, 0, g.width(), 100000), Qt::TextWordWrap, label->text());
            return QRect(g.left(), g.top(), g.width(), used.height());
        }
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
        // Leading is the space between lines, so the last line has none below it. Three lines with
        // a spacing of 17 and a leading of 1 take 3 * 17 - 1 = 50 pixels.
        return QRect(g.left(), g.top(), widest,
                     static_cast<int>(lines.size()) * fm.lineSpacing() - fm.leading());
    }
    // No caption runs into another control beside it, and stacked option buttons keep their
    // indicators apart.
    void checkSiblings(QWidget* top) {
        // findChildren does not return top itself, so it is put in first; otherwise its direct
        // children would not be compared.
        std::vector<QWidget*> parents{top};
        for (QWidget* w : top->findChildren<QWidget*>()) parents.push_back(w);
        for (QWidget* parent : parents) {
            if (!parent->isVisibleTo(top)) continue;
            std::vector<std::pair<QWidget*, QRect>> parts;
            std::vector<QRect> indicators;
            for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!w->isVisibleTo(top) || w->width() <= 0) continue;
                if (auto* label = qobject_cast<QLabel*>(w)) {
                    // Uses the drawn text, not the label's whole area: an empty part of a label
                    // may lie under a neighbour without anything looking wrong.
                    if (!label->text().isEmpty()) parts.emplace_back(w, textRect(label));
                } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                    QStyleOptionButton opt;
                    opt.initFrom(radio);
                    const QRect ind =
                        radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, radio);
                    // The style gives the indicator in the button's own coordinates. Moved by the
                    // button's position, the indicators of different buttons can be compared.
                    indicators.push_back(ind.translated(radio->pos()));
                } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) ||
                           qobject_cast<QComboBox*>(w)) {
                    parts.emplace_back(w, w->geometry());
                }
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                // Starting at i + 1 visits each pair once and keeps a control from being compared
                // with itself.
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    // A pixel at least between them.
                    if (!parts[i].second.adjusted(0, 0, 1, 1).intersects(parts[j].second)) continue;
                    cuts_.push_back(where + ": " + utf8(parts[i].first->objectName()) + " runs into " +
                                    utf8(parts[j].first->objectName()));
                }
            }
            for (std::size_t i = 0; i < indicators.size(); ++i) {
                for (std::size_t j = 0; j < indicators.size(); ++j) {
                    const QRect a = indicators[i], b = indicators[j];
                    // Only indicators with the same left edge form a stack, and b must not lie
                    // above a. Buttons side by side are left alone.
                    if (i == j || a.left() != b.left() || b.top() < a.top()) continue;
                    // Counts the free pixel rows between the two. With a ending at 20, b starting
                    // at 22 leaves 1 and is reported, while 23 leaves 2 and passes.
                    if (b.top() - a.bottom() - 1 < 2) {
                        cuts_.push_back(where + ": option indicators at " + std::to_string(a.top()) +
                                        " and " + std::to_string(b.top()) + " touch");
                    }
                }
            }
        }
    }
    // How much of the widget's width its containers cut off.
    static int clippedOff(QWidget* w) {
        // All rectangles are brought into the window's coordinates and cut down to what every
        // container shows. A control 100 wide at x = 50 in a container 120 wide keeps 70, so 30 is
        // returned; one wholly outside loses its full width.
        QWidget* top = w->window();
        QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            r &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        return w->width() - std::max(0, r.width());
    }
    // A width (what the containers cut off counts against it) or a height.
    void need(QWidget* w, const QString& text, int needed, int room, bool across = true) {
        // Clipping is measured across only, so heights are passed with across set to false and
        // compared as they are.
        if (across) room -= clippedOff(w);
        // A text that fills its room exactly still fits.
        if (needed <= room) return;
        cuts_.push_back(
            where + ": " +
            utf8(w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()) +
            " \"" + utf8(text) + "\" needs " + std::to_string(needed) + " px, has " + std::to_string(room));
    }
    // Shared by check boxes and radio buttons; contents names the style's rectangle for the text
    // beside the indicator.
    void checkIndicatorText(QAbstractButton* b, QStyle::SubElement contents) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        const QFontMetrics fm(b->font());
        need(b, b->text(), fm.horizontalAdvance(b->text()), room.width());
        // The height is compared with the whole button, not with the text rectangle.
        need(b, b->text() + " (height)", fm.height(), b->height(), false);
    }
    void checkLabel(QLabel* label) {
        const QString text = label->text();
        if (text.isEmpty()) return;
        const QFontMetrics fm(label->font());
        if (label->wordWrap()) {
            // Wraps at the label's present width, so a label that is too narrow shows up as one
            // that is too low.
            const QRect used = fm.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, text);
            need(label, text + " (wrapped height)", used.height(), label->height(), false);
            // Wrapping breaks between words and not inside them, so a single word wider than the
            // label would be cut even when the height is enough.
            for (const QString& word :
                 text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                need(label, word, fm.horizontalAdvance(word), label->width());
            return;
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines) need(label, line, fm.horizontalAdvance(line), label->width());
        // Same height as in textRect: full spacing for each line, less the leading below the last
        // one.
        need(label, text + " (height)", static_cast<int>(lines.size()) * fm.lineSpacing() - fm.leading(),
             label->height(), false);
    }
    void checkGrid(GridWidget* grid) {
        Grid& g = grid->grid();
        // Both weights are prepared, because boldness is decided cell by cell and bold text runs
        // wider.
        const QFontMetrics plain(toQFont(Font{g.font.name, g.font.points, false}));
        const QFontMetrics bold(toQFont(Font{g.font.name, g.font.points, true}));
        const int rowHeight = toPx(g.rowHeight());
        if (rowHeight < plain.height()) need(grid, "(row height)", plain.height(), rowHeight);
        int needed = 0;
        for (int c = 0; c < g.cols(); ++c) {
            // A hidden column can cut nothing, and it adds nothing to the width the table needs.
            if (g.colHidden(c)) continue;
            int widest = 0;
            for (int r = 0; r < g.rows(); ++r) {
                const std::string& t = g.text(r, c);
                if (t.empty()) continue;
                const QFontMetrics& fm = g.cellBoldAt(r, c) ? bold : plain;
                // The text is measured in its display form, since that is what gets painted and it
                // may differ from the stored text.
                widest = std::max(widest, fm.horizontalAdvance(displayText(t)));
            }
            const int width = toPx(g.colWidth(c));
            // The painter leaves 3 pixels before the text and 4 after it.
            if (widest > 0 && widest + 7 > width) {
                // A widest text of 50 pixels needs 50 + 3 + 4 = 57, so a column of 56 is reported.
                // A column with no text at all is not.
                cuts_.push_back(where + ": " + g.name() + " column " + std::to_string(c) + " needs " +
                                std::to_string(widest + 7) + " px, has " + std::to_string(width));
            }
            // One pixel more per column than the text check asks for. Widest texts of 50, 60 and
            // 70 add up to 58 + 68 + 78 = 204.
            needed += widest + 8;
        }
        // Scrolling sideways is accepted when the texts really are wider than the view. It is a
        // finding only when columns cut to their texts would have fitted.
        if (grid->horizontalScrollBar()->isVisible() && needed <= grid->viewport()->width())
            cuts_.push_back(where + ": " + g.name() + " scrolls sideways although its columns fit");
    }

    std::vector<std::string> cuts_;
};

// Takes the window size as its parameter and starts the program anew for each size.
class CaptionsFitTest : public MainWindowLookTest, public ::testing::WithParamInterface<QSize> {};

// Opens a filled project, goes through the pages with their inner tabs and options, and collects
// all findings before it judges them.
TEST_P(CaptionsFitTest, EveryPageShowsItsCaptionsWhole) {
    quarnel::frmQuarnel& w = f();
    const QSize screen = GetParam();
    // The file dialog's answer must be waiting before the menu item is clicked.
    sys.boxes.expectOpenFile(std::string(QUARNEL_TEST_DATA) + "/projects/filled_project.qrl");
    sys.dispatch([&] { w.mnuOpenProject->userClick(); });
    flush();
    ASSERT_EQ(w.g.gNumSpecies, 3);
    // A long name typed in this session reaches the Selection Criteria and summary tables.
    sys.dispatch([&] { w.tabQuarnel.userSelect(2); });
    sys.dispatch([&] {
        // A failed assertion leaves only this lambda, but it still marks the test as failed.
        ASSERT_TRUE(w.flxHabitatTypes.userBeginEdit(1, 1));
        w.flxHabitatTypes.userSetEditText("Mixed broadleaf forest with clearings");
        w.flxHabitatTypes.userCommitEdit();
    });
    sys.dispatch([&] {
        w.window.userSetState(WindowState::Normal);
        w.window.userResize(toTwips(screen.width()), toTwips(screen.height()));
    });
    flush();
    // The window's frame takes a few pixels of the screen.
    ASSERT_LE(screen.width() - top->width(), 8);
    // Makes sure the window took the requested size, give or take 8 pixels, so that findings
    // belong to the size they are reported under.
    ASSERT_LE(screen.height() - top->height(), 8);

    CutCaptions look;
    auto lookAt = [&](const std::string& where) {
        // The flush lets the change of page or option reach the widgets before they are measured.
        flush();
        look.where = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + " " + where;
        look.check(top);
    };
    const char* pages[] = {"Candidate Species", "Parameter Specifications", "Selection Criteria",
                           "Summary Tables",    "Summary Graphs",           "Aggregate Scores",
                           "Complementarity"};
    for (int page = 1; page <= 7; ++page) {
        // The example leaves a connectivity open: no scores, and the page says why.
        if (page == 6)
            sys.boxes.expectMessage("Invalid value",
                                    "Enter a connectivity value for each species before proceeding.");
        sys.dispatch([&] { w.tabQuarnel.userSelect(page); });
        // A page that refuses to open ends the test here; otherwise the page before would be
        // measured under the wrong name.
        ASSERT_EQ(w.mCurrentMainTab, page);
        const std::string name = pages[page - 1];
        switch (page) {
            case 2:
                for (int k = 0; k < 5; ++k) {
                    sys.dispatch([&] { w.optLandChar[static_cast<std::size_t>(k)].userClick(); });
                    lookAt(name + " option " + std::to_string(k));
                }
                // Puts the first choice back after the round, as the other pages with inner
                // choices do, so later pages do not depend on the last one looked at.
                sys.dispatch([&] { w.optLandChar[0].userClick(); });
                break;
            case 3:
                for (int t = 1; t <= 5; ++t) {
                    sys.dispatch([&] { w.tabCriteria.userSelect(t); });
                    lookAt(name + " tab " + std::to_string(t));
                }
                sys.dispatch([&] { w.tabCriteria.userSelect(1); });
                break;
            case 4:
                for (int t = 1; t <= 9; ++t) {
                    sys.dispatch([&] { w.tabCriteriaSummary.userSelect(t); });
                    lookAt(name + " tab " + std::to_string(t));
                }
                sys.dispatch([&] { w.tabCriteriaSummary.userSelect(1); });
                break;
            case 6:
                lookAt(name + " normalized");
                sys.dispatch([&] { w.optScoreDisplay[1].userClick(); });
                lookAt(name + " original");
                sys.dispatch([&] { w.optScoreDisplay[0].userClick(); });
                break;
            default:
                lookAt(name);
        }
    }
    std::string report;
    // One failure lists every cut on every page, so a single run shows them all.
    for (const std::string& cut : look.cuts()) report += cut + "\n";
    EXPECT_TRUE(look.cuts().empty()) << look.cuts().size() << " cut:\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionsFitTest,
                         ::testing::Values(QSize(1600, 1000), QSize(1280, 800), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             // Google Test allows only letters, digits and underscores in these
                             // names, so a size is written like 1280x800.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// ---------------------------------------------------------------------------------------------
// The Complementarity page of the README's example, before, during and after selection runs.

constexpr Bgr kRunColours[] = {0xC0FFC0, 0xC0FFFF, 0x8080FF};  // best and margin, chosen, removed

// The pixels of a table on screen in the colours a selection run gives its rows.
int runColouredPixels(QWidget* table) {
    // Renders the widget into an image, so the count is of what is painted and not of what the
    // table's data says.
    const QImage image = table->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 1 for an exact match and 0 otherwise. Blended pixels at the
            // edges of letters are not counted, so the number is a lower measure of the coloured
            // area.
            for (Bgr colour : kRunColours) n += c == bgrToQColor(colour);
        }
    }
    return n;
}

// Brings the window to the Complementarity page with the example project loaded and scored, at the
// size given as parameter. expectRun must be called before run, as the boxes come up while the
// click is handled.
class ComplementarityLookTest : public MainWindowLookTest, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        MainWindowLookTest::SetUp();
        // A failed assertion in the base SetUp returns only from that function. Without this line
        // f() could be called with no main window.
        if (HasFatalFailure()) return;
        quarnel::frmQuarnel& w = f();
        sys.boxes.expectOpenFile(std::string(QUARNEL_TEST_DATA) + "/../../docs/river-valley.qrl");
        sys.dispatch([&] { w.mnuOpenProject->userClick(); });
        flush();
        ASSERT_EQ(w.g.gNumSpecies, 10);
        const QSize screen = GetParam();
        sys.dispatch([&] {
            w.window.userSetState(WindowState::Normal);
            w.window.userResize(toTwips(screen.width()), toTwips(screen.height()));
        });
        flush();
        where = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        // Scored on the way, then the page.
        sys.dispatch([&] { w.tabQuarnel.userSelect(6); });
        // Page 6 has to be visited before this one, because that visit calculates the scores
        // asserted below.
        sys.dispatch([&] { w.tabQuarnel.userSelect(7); });
        flush();
        ASSERT_TRUE(w.g.gScoresCalculated);
        // Frames are counted from 0, so index 6 is page 7.
        page = binder->widget(w.fraTabContents[6]);
        ASSERT_TRUE(page && page->isVisible());
    }
    // The boxes of one run of the example: the first choice made by the person, by number.
    void expectRun() {
        // Six boxes in the order in which a run shows them. The same list serves a first and a
        // second run, since both ask the same questions.
        sys.boxes.expectInput(kMarginTitle, "e");
        sys.boxes.expectInput(kNumberTitle, "1");
        sys.boxes.expectMessage("Species Omitted");
        sys.boxes.expectMessage("Species Omitted");
        sys.boxes.expectInput(kMarginTitle, "a");
        sys.boxes.expectMessage("Selection Report");
    }
    void run() {
        QTest::mouseClick(binder->widget(f().cmdComplement), Qt::LeftButton);
        flush();
    }
    void lookAt(const std::string& what) {
        flush();
        look.where = where + " " + what;
        look.check(top);
        // Only direct children of the page are compared here, so this check stays separate from
        // the walk over the whole window.
        look.checkLabelsBesideBoxes(page);
    }

    static constexpr const char* kMarginTitle = "Species with aggregate score within the set margin of error";
    static constexpr const char* kNumberTitle = "Select the species within the margin or error";
    CutCaptions look;
    std::string where;
    QWidget* page = nullptr;
};

TEST_P(ComplementarityLookTest, ThePageAndTheBoxesOfARunReadWhole) {
    quarnel::frmQuarnel& w = f();
    lookAt("before a run");
    // Every box of the run shows its title whole in its title bar.
    std::vector<std::string> titles;
    // A QPointer turns null when its box is deleted, so a new box that happens to get the same
    // address is not taken for the old one.
    QPointer<QWidget> last;
    sys.boxes.onUp = [&](QWidget* box) {
        // The hook may be called again for the box that is already up; its title is to be recorded
        // once.
        if (box == last) return;
        last = box;
        const QString title = box->windowTitle();
        titles.push_back(utf8(title));
        if (box->width() < widthForTitle(title)) {
            ADD_FAILURE() << where << ": the box \"" << utf8(title) << "\" is " << box->width()
                          << " px wide, its title needs " << widthForTitle(title);
        }
        QFont bold = QApplication::font();
        bold.setBold(true);
        // A second measure that does not rely on widthForTitle: the title in the bold application
        // font must be narrower than the box.
        EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(title)) << utf8(title);
    };
    expectRun();
    run();
    // The hook refers to local variables of this test and must not outlive them.
    sys.boxes.onUp = nullptr;
    // One title for each of the six boxes announced by expectRun.
    EXPECT_GE(titles.size(), 6u);
    // The header row and five members make six rows.
    EXPECT_EQ(w.flxKTSuite.rows(), 6) << "five members";
    // The options are enabled now, each shown in turn.
    lookAt("after a run");
    // Clicks the options 1 to 3. The state before any click has been looked at just above.
    for (int k = 1; k <= 3; ++k) {
        QTest::mouseClick(binder->widget(w.optCompResults[static_cast<std::size_t>(k)]), Qt::LeftButton);
        lookAt("results " + std::to_string(k));
    }
    std::string report;
    for (const std::string& cut : look.cuts()) report += cut + "\n";
    EXPECT_TRUE(look.cuts().empty()) << look.cuts().size() << " cut:\n" << report;
}

// While a second run asks its questions, the selection table shows this run's table, which the
// run has cut, not the steps and colours of the first.
TEST_P(ComplementarityLookTest, WhileASecondRunAsksNoTableOfTheFirstShows) {
    quarnel::frmQuarnel& w = f();
    expectRun();
    run();
    QWidget* overall = binder->widget(w.OverallComplementarity);
    ASSERT_TRUE(overall->isVisible());
    // Shows that the counting finds the colours at all; without it, the zero expected during the
    // second run would prove nothing.
    ASSERT_GT(runColouredPixels(overall), 1000) << "the first run's steps are on screen";

    int looked = 0;
    sys.boxes.onUp = [&](QWidget* box) {
        // Looks at the first margin question only. The same title comes up again later in the run,
        // when rows of this run may already be coloured.
        if (utf8(box->windowTitle()) != kMarginTitle || looked > 0) return;
        ++looked;
        EXPECT_TRUE(overall->isVisible());
        EXPECT_EQ(runColouredPixels(overall), 0)
            << where << ": rows of the first run show under the question";
    };
    expectRun();
    run();
    sys.boxes.onUp = nullptr;
    // Proves that the hook did its checks. Had no box matched the title, the expectations inside
    // would have been skipped silently.
    EXPECT_EQ(looked, 1);
    // Once the run is over the table shows its steps.
    EXPECT_GT(runColouredPixels(overall), 1000);
}

// The same three sizes as the caption suite, so both judge the window under equal conditions.
INSTANTIATE_TEST_SUITE_P(Screens, ComplementarityLookTest,
                         ::testing::Values(QSize(1600, 1000), QSize(1280, 800), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace plat::qt::test
