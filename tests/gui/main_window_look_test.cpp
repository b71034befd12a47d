// The real main window on real widgets, as a person looks at it and uses the keyboard: the tab
// strips' keys, and tables fitted when they are shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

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

constexpr const char* kBlankSpeciesQuestion =
    "Select 'Yes' to delete those rows with blank species common names or 'No' to enter a value into "
    "each row with missing names before proceeding.";

class MainWindowLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextMetrics::setCurrent(&metrics);
        program.onWindowCreated = [this](Window& w) {
            WindowOptions options;
            if (program.splash() && &w == &program.splash()->window) options = WindowOptions{true, true};
            binder->bind(w, options);
        };
        sys.onTerminate = [this] { ++terminations; };
        sys.dispatch([&] { program.Main(); });
        flush();
        QWidget* splash = binder->widget(program.splash()->window);
        ASSERT_NE(splash, nullptr);
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(20, 20));
        flush();
        ASSERT_NE(program.mainWindow(), nullptr);
        top = binder->widget(f().window);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        top->activateWindow();
        QApplication::setActiveWindow(top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }
    void TearDown() override {
        for (const std::string& failure : sys.boxes.failures()) ADD_FAILURE() << failure;
        EXPECT_EQ(sys.boxes.pending(), 0u) << "boxes expected but never shown";
        EXPECT_FALSE(sys.terminated()) << sys.fatalDescription();
        EXPECT_EQ(terminations, 0);
        binder.reset();
        flush();
        TextMetrics::setCurrent(nullptr);
    }

    quarnel::frmQuarnel& f() { return *program.mainWindow(); }
    QTabBar* bar(const TabStrip& strip) const {
        QWidget* w = binder->widget(strip);
        return w ? w->findChild<QTabBar*>() : nullptr;
    }
    // A key pressed where the keyboard focus is, as a person presses it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : top, key, modifiers);
        flush();
    }

    // Types the text key by key where the keyboard focus is.
    void typeText(const std::string& text) {
        for (QChar ch : qstr(text)) {
            QWidget* w = QApplication::focusWidget();
            QTest::keyClicks(w ? w : top, QString(ch));
            flush();
        }
    }

    QtTextMetrics metrics;
    quarnel::e2e::PersonsSystem sys;
    quarnel::Program program{sys};
    std::unique_ptr<Binder> binder = std::make_unique<Binder>(sys);
    QWidget* top = nullptr;
    int terminations = 0;
};

TEST_F(MainWindowLookTest, CtrlTabSwitchesPagesThroughTheirGates) {
    quarnel::frmQuarnel& w = f();
    QTabBar* pages = bar(w.tabQuarnel);
    ASSERT_NE(pages, nullptr);
    // A species without a name: leaving the page asks, and No keeps the page.
    sys.dispatch([&] { w.txtTotalSpecies.userSetText("1"); });
    sys.dispatch([&] { w.cmdUpdateSpecies.userClick(); });
    flush();
    ASSERT_EQ(w.g.gNumSpecies, 1);
    QWidget* species = binder->widget(w.flxCandidateSpecies);
    species->setFocus(Qt::TabFocusReason);
    flush();

    sys.boxes.expectQuestion("Invalid value", kBlankSpeciesQuestion, false);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.mCurrentMainTab, 1);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(binder->widget(w.fraTabContents[0])->isVisible());

    // Backwards from the first page goes round to the last, through the same gate.
    sys.boxes.expectQuestion("Invalid value", kBlankSpeciesQuestion, false);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.mCurrentMainTab, 1);
    EXPECT_EQ(pages->currentIndex(), 0);

    // Named, the species lets the page go.
    sys.dispatch([&] { w.flxCandidateSpecies.setText(1, 1, "Grey wolf"); });
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.mCurrentMainTab, 2);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(binder->widget(w.fraTabContents[1])->isVisible());
    EXPECT_FALSE(binder->widget(w.fraTabContents[0])->isVisible());
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.mCurrentMainTab, 1);
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(MainWindowLookTest, CtrlTabOnAFocusedSubStripSwitchesThatStrip) {
    quarnel::frmQuarnel& w = f();
    sys.dispatch([&] { w.tabQuarnel.userSelect(4); });
    flush();
    ASSERT_EQ(w.mCurrentMainTab, 4);
    QTabBar* tables = bar(w.tabCriteriaSummary);
    ASSERT_NE(tables, nullptr);
    tables->setFocus(Qt::TabFocusReason);
    flush();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.mCurrentSummaryTab, 2);
    EXPECT_EQ(w.mCurrentMainTab, 4);
    EXPECT_TRUE(binder->widget(w.flxSummary[2])->isVisible());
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
    ASSERT_EQ(w.g.gNumLandUses, 2);
    auto* grid = dynamic_cast<GridWidget*>(binder->widget(w.flxLandUses));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    flush();

    typeText("Logging");
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(1, 1), "Logging");
    // The urgency's pick list: a typed digit picks its entry, Tab leaves the cell.
    typeText("3");
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(1, 2), "3");
    ASSERT_EQ(w.flxLandUses.col(), 3);
    // Urgency 3 takes probability 1: leaving the cell says so and corrects it.
    sys.boxes.expectMessage("Invalid value",
                            "With a value of 3 for Urgency the Probability of Occurrence must be 1.");
    typeText("0.4");
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(1, 3), "1");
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
    press(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.col(), 3) << "Left moves the caret in a text cell";
    press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(2, 3), "0.5");
    EXPECT_EQ(w.flxLandUses.row(), 1);
    press(Qt::Key_Left, Qt::NoModifier);
    typeText("1");
    press(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(1, 2), "1");
    EXPECT_EQ(w.flxLandUses.row(), 2);
    EXPECT_EQ(w.flxLandUses.col(), 2);
    // A key no entry starts with keeps the cell's entry.
    typeText("7");
    press(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(w.flxLandUses.text(2, 2), "2");
    EXPECT_EQ(grid->editor(), nullptr);
}

}  // namespace
}  // namespace plat::qt::test
