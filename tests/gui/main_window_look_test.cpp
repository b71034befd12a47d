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
        for (const std::string& failure : sys.dialogs.failures()) ADD_FAILURE() << failure;
        EXPECT_TRUE(sys.dialogs.allAnswered()) << "boxes expected but never shown";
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

    QtTextMetrics metrics;
    HeadlessSystem sys;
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

    sys.dialogs.expectQuestion("Invalid value", kBlankSpeciesQuestion, false);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.mCurrentMainTab, 1);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(binder->widget(w.fraTabContents[0])->isVisible());

    // Backwards from the first page goes round to the last, through the same gate.
    sys.dialogs.expectQuestion("Invalid value", kBlankSpeciesQuestion, false);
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

}  // namespace
}  // namespace plat::qt::test
