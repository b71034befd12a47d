/*
 * Drives a model window and the Qt widget bound to it from both ends: model writes are checked on
 * the widget, and simulated clicks, keys, resizes and closes are checked on the model. The first
 * group works on one plain window whose handlers count events, with sizes converted at 15 twips a
 * pixel. The second group runs the real program start, where each window the program creates is
 * handed to the binder, and follows the splash handing over to the main window. Order of teardown
 * matters throughout: the binder goes before the controls and windows it is bound to.
 */
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <string>

#include "app/main_window.h"
#include "app/program.h"
#include "app/splash_window.h"
#include "gui/gui_fixture.h"

namespace plat::qt::test {
namespace {

class WindowBindingTest : public BoundWindowTest {
protected:
    void SetUp() override {
        BoundWindowTest::SetUp();
        window.setCaption("Quarnel - /tmp/a.qrl");
        window.onResize = [this] { ++resizes; };
        window.onClick = [this] { ++clicks; };
        window.onKeyPress = [this](int& key) { keys.push_back(key); };
        // The cancel argument is left as it came, so counting an Unload does not stop the window
        // from closing.
        window.onUnload = [this](int&) { ++unloads; };
    }
    int resizes = 0, clicks = 0, unloads = 0;
    std::vector<int> keys;
};

TEST_F(WindowBindingTest, ShowsWithTheModelsCaptionAndSize) {
    QWidget* w = showWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Quarnel - /tmp/a.qrl");
    // The model's size is the outer one, frame included.
    EXPECT_EQ(w->frameGeometry().size(), QSize(600, 400));
    // 600 pixels at 15 twips each make 9000, so showing the window must not have altered the
    // model's size, and no Resize may have been raised either.
    EXPECT_EQ(window.width(), 9000);
    EXPECT_EQ(resizes, 0);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.screenWidth, avail.width() * 15);
    EXPECT_EQ(window.screenHeight, avail.height() * 15);
}

TEST_F(WindowBindingTest, WidgetStaysHiddenUntilTheModelShowsIt) {
    // Binding and showing are done as separate steps here, to look at the widget between the two.
    binder = std::make_unique<Binder>(sys);
    QWidget* w = binder->bind(window);
    flush();
    EXPECT_FALSE(w->isVisible());
    window.show();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(WindowBindingTest, UserResizeReachesTheModelOnce) {
    QWidget* w = showWindow();
    resizes = 0;
    // QWidget::resize sets the inner size while the model holds the outer one, so the frame's
    // share is measured first. With a frame adding 2 pixels in width, a resize to 700 must give
    // the model 702 * 15 = 10530.
    const QSize frame = w->frameGeometry().size() - w->size();
    w->resize(700, 500);
    flush();
    EXPECT_EQ(window.width(), (700 + frame.width()) * 15);
    EXPECT_EQ(window.height(), (500 + frame.height()) * 15);
    EXPECT_EQ(resizes, 1);
    // A model write resizes the widget and raises Resize in the model only.
    window.setWidth(9000);
    flush();
    // 9000 twips are 600 pixels again, frame included. The count goes from 1 to 2 only: if the
    // widget's own resize event came back to the model as a second Resize, it would be 3.
    EXPECT_EQ(w->frameGeometry().width(), 600);
    EXPECT_EQ(resizes, 2);
}

TEST_F(WindowBindingTest, MaximisedModelMaximisesTheWidget) {
    QWidget* w = showWindow();
    window.setWindowState(WindowState::Maximized);
    flush();
    // The window state is a set of flags, so the one bit is tested instead of comparing the whole
    // value.
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.width(), window.screenWidth);
}

TEST_F(WindowBindingTest, CloseBoxUnloadsTheModel) {
    QWidget* w = showWindow();
    w->close();
    flush();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(window.loaded());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WindowBindingTest, ClicksAndKeysOnTheWindow) {
    Label lbl{&window, "lblOver", "over the window"};
    lbl.move(0, 0, 3000, 600);
    QWidget* w = showWindow();
    activate();
    // The label covers 3000 by 600 twips, which is 200 by 40 pixels, so this point lies on the
    // bare window and the next click lies on the label.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseClick(widgetOf(lbl), Qt::LeftButton, {}, QPoint(5, 5));  // a click on a label counts too
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(w, Qt::Key_K);
    QTest::keyClick(w, Qt::Key_Escape);
    // Keys without a character reach a window that takes key presses too, as code 0.
    QTest::keyClick(w, Qt::Key_Shift);
    QTest::keyClick(w, Qt::Key_Left);
    // K without Shift arrives as the lower-case letter and Escape as its control character 27.
    EXPECT_EQ(keys, (std::vector<int>{'k', 27, 0, 0}));
    binder.reset();  // before the label goes
}

TEST_F(WindowBindingTest, ControlsMadeAfterBindingGetWidgetsWhenShown) {
    std::unique_ptr<CommandButton> late;
    // Load runs inside the first show, so the button does not exist until the window is on its way
    // to the screen.
    window.onLoad = [&] { late = std::make_unique<CommandButton>(&window, "cmdLate", "Late"); };
    showWindow();
    ASSERT_NE(late, nullptr);
    EXPECT_NE(widgetOf(*late), nullptr);
    // The button is a local that dies when the test body ends, so the binder has to let go of it
    // here and cannot wait for the fixture's teardown.
    binder.reset();
}

TEST_F(WindowBindingTest, MenuItemsBecomeActionsWithTheirShortcuts) {
    Menu& project = window.addMenu("&Project");
    int news = 0;
    MenuItem& item = project.add("&New", "Ctrl+N");
    item.onClick = [&] { ++news; };
    MenuItem& print = project.add("&Print", "Ctrl+P");
    print.enabled = false;
    auto* main = qobject_cast<QMainWindow*>(showWindow());
    ASSERT_NE(main, nullptr);
    QList<QAction*> menus = main->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "&Project");
    QList<QAction*> actions = menus[0]->menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(actions[0]->shortcutContext(), Qt::WindowShortcut);
    EXPECT_FALSE(actions[1]->isEnabled());
    actions[0]->trigger();
    EXPECT_EQ(news, 1);
    // Items announce nothing; the binding reads them again after each event.
    print.enabled = true;
    // The trigger serves as the event after which the binding reads the items again. It is the New
    // action that fires, and the Print action that must come out enabled.
    actions[0]->trigger();
    EXPECT_TRUE(actions[1]->isEnabled());
}

TEST_F(WindowBindingTest, MnemonicsMarkTheFirstMatchingLetterOfTheCaption) {
    Menu& project = window.addMenu("Project", 'p');
    project.add("Exit", "Ctrl+X", 'x');
    // With a letter given, an ampersand in the caption is plain text and is doubled, then the mark
    // goes before the letter: R, && for the character, &D for the mnemonic.
    project.add("R&D", "", 'D');
    project.add("Print", "", 'z');  // a letter the caption lacks marks nothing
    project.add("Save", "");
    auto* main = qobject_cast<QMainWindow*>(showWindow());
    ASSERT_NE(main, nullptr);
    QList<QAction*> menus = main->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "&Project");
    QStringList items;
    for (QAction* a : menus[0]->menu()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"E&xit", "R&&&D", "Print", "Save"}));
    // Read again after an event, the captions keep their marks.
    menus[0]->menu()->actions()[3]->trigger();
    EXPECT_EQ(menus[0]->menu()->actions()[0]->text(), "E&xit");
}

// Starts the program against a headless system, with the binder attached through the
// window-created hook. Tests call Main themselves, so they can look at the state between start and
// handover.
class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The binder is looked up through the fixture at each call, so a test may replace it and
        // later windows go to the new one.
        program.onWindowCreated = [this](Window& w) { binder->bind(w, WindowOptions{true, true}); };
        sys.onTerminate = [this] { ++terminations; };
    }
    void TearDown() override {
        binder.reset();
        flush();
    }
    HeadlessSystem sys;
    quarnel::Program program{sys};
    // Declared after the program so that it would also be destroyed before it, the same order
    // TearDown enforces.
    std::unique_ptr<Binder> binder = std::make_unique<Binder>(sys);
    int terminations = 0;
};

TEST_F(ProgramStartTest, SplashShowsItsLabelsAndAClickHandsOverToTheMainWindow) {
    sys.dispatch([&] { program.Main(); });
    flush();
    ASSERT_NE(program.splash(), nullptr);
    QWidget* splash = binder->widget(program.splash()->window);
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    QStringList texts;
    for (QLabel* label : splash->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    // Sorting makes the comparison independent of the order in which the labels were created.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Marrowfen", "Quarnel Software", "Version 2.0"}));
    QTimer* timer = binder->timer(program.splash()->SplashTimer);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5000);

    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(200, 200));
    flush();
    ASSERT_NE(program.mainWindow(), nullptr);
    QWidget* main = binder->widget(program.mainWindow()->window);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Quarnel");
    // Both pointers date from before the handover, so the binder has to keep the hidden splash's
    // widget and its stopped timer alive.
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(sys.pointerResets(), 1);
    EXPECT_FALSE(sys.terminated()) << sys.fatalDescription();
    EXPECT_EQ(terminations, 0);

    // The close box of the main window ends the program.
    main->close();
    flush();
    EXPECT_EQ(terminations, 1);
}

TEST_F(ProgramStartTest, AnyKeyOnTheSplashHandsOver) {
    sys.dispatch([&] { program.Main(); });
    QWidget* splash = binder->widget(program.splash()->window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    QTest::keyClick(splash, Qt::Key_Q);
    flush();
    ASSERT_NE(program.mainWindow(), nullptr);
    EXPECT_TRUE(binder->widget(program.mainWindow()->window)->isVisible());
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(ProgramStartTest, KeysWithoutACharacterHandOverToo) {
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_F5, Qt::Key_Shift}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // Each key gets a program of its own, because the handover uses up the splash. The
        // fixture's program is not started in this test.
        quarnel::Program started{sys};
        started.onWindowCreated = [this](Window& w) { binder->bind(w, WindowOptions{true, true}); };
        sys.dispatch([&] { started.Main(); });
        QWidget* splash = binder->widget(started.splash()->window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
        QTest::keyClick(splash, key);
        flush();
        ASSERT_NE(started.mainWindow(), nullptr);
        EXPECT_TRUE(binder->widget(started.mainWindow()->window)->isVisible());
        EXPECT_FALSE(splash->isVisible());
        // The windows go before the program that owns them.
        binder = std::make_unique<Binder>(sys);
    }
}

TEST_F(ProgramStartTest, FramelessSplashIsCentredOnTheScreen) {
    sys.dispatch([&] { program.Main(); });
    QWidget* splash = binder->widget(program.splash()->window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    const QRect avail = splash->screen()->availableGeometry();
    // One pixel of slack covers integer rounding. In an area 1921 pixels wide, a 600 pixel splash
    // placed at 660 has its centre at 959, while the area's centre is 960.
    EXPECT_LE(std::abs(splash->geometry().center().x() - avail.center().x()), 1);
    EXPECT_LE(std::abs(splash->geometry().center().y() - avail.center().y()), 1);
    // Without a frame the inner width equals the outer one, so the model's width can be compared
    // directly.
    EXPECT_EQ(splash->width(), toPx(program.splash()->window.width()));
}

}  // namespace
}  // namespace plat::qt::test
