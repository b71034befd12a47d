/*
 * Checks that model controls and their Qt widgets stay in step in both directions. Simulated keys
 * and clicks go into the widget and must reach the model and its handlers, while writes to the
 * model must show in the widget. Handlers set in SetUp count events, so a test can tell an event
 * raised once from one missed or doubled. flush() is called where a result is read only after
 * pending work has run. The second fixture covers labels, pictures and the timer, with some
 * properties set before showWindow() and others after it.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <cctype>
#include <functional>
#include <string>

#include "gui/gui_fixture.h"
#include "platform/error.h"

namespace plat::qt::test {
namespace {

class ControlsBindingTest : public BoundWindowTest {
protected:
    void SetUp() override {
        BoundWindowTest::SetUp();
        frame.move(100, 100, 8000, 5000);
        txtCount.move(300, 300, 1500, 300);
        txtOther.move(300, 900, 1500, 300);
        cbxQuality.move(2000, 300, 1500, 300);
        for (const char* item : {"Low", "Medium", "High"}) cbxQuality.addItem(item);
        for (int i = 0; i < 3; ++i) {
            options[i].move(300, 1500 + i * 300, 1500, 250);
            // i is captured by value, so each button records its own index; the loop variable is
            // gone by the time a click arrives.
            options[i].onClick = [this, i] { optionClicks.push_back(i); };
        }
        chkShow.move(2000, 900, 1500, 250);
        tabs.move(4000, 300, 3500, 1500);
        for (const char* t : {"One", "Two", "Three"}) tabs.addTab(t, std::string("About ") + t);
        // These twips are multiples of 15, so they convert to whole pixels: 100, 50, 80 and 30,
        // the rectangle the geometry test expects.
        btnGo.move(1500, 750, 1200, 450);

        txtCount.onChange = [this] { ++changes; };
        // The key is passed by reference, and setting it to 0 drops it. 8 is the character code of
        // backspace, which has to be let through explicitly because it arrives here like a typed
        // character.
        txtCount.onKeyPress = [this](int& key) {
            // Digits and backspace only, as the count boxes filter them.
            if (!(key == 8 || (key >= '0' && key <= '9'))) {
                sys.beep();
                key = 0;
            }
        };
        cbxQuality.onClick = [this] { ++comboClicks; };
        chkShow.onClick = [this] { ++checkClicks; };
        tabs.onClick = [this] { ++tabClicks; };
        btnGo.onClick = [this] { ++buttonClicks; };
        // Showing comes last, with the handlers already in place. Several tests compare the
        // counters with absolute numbers, so binding and showing must not raise any counted event.
        showWindow();
    }

    // Declaration order matters: the frame is constructed before the controls that take its
    // address, and the group before the options that are handed it.
    Frame frame{&window, "fraPage"};
    TextBox txtCount{&frame, "txtCount", "5"};
    TextBox txtOther{&frame, "txtOther", "x"};
    ComboBox cbxQuality{&frame, "cbxQuality"};
    OptionGroup group;
    OptionButton options[3] = {{&frame, "opt0", "Habitat types", group},
                               {&frame, "opt1", "Management zones", group},
                               {&frame, "opt2", "Functions", group}};
    CheckBox chkShow{&frame, "chkShow", "Display results graphically"};
    TabStrip tabs{&window, "tabTest"};
    CommandButton btnGo{&window, "cmdGo", "Go"};

    int changes = 0, comboClicks = 0, checkClicks = 0, tabClicks = 0, buttonClicks = 0;
    std::vector<int> optionClicks;
};

TEST_F(ControlsBindingTest, GeometryIsConvertedFromTwips) {
    auto* button = widgetOf<QPushButton>(btnGo);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(100, 50, 80, 30));
    btnGo.setLeft(3000);
    EXPECT_EQ(button->x(), 200);
    EXPECT_EQ(button->text(), "Go");
}

TEST_F(ControlsBindingTest, TextBoxKeysGoThroughTheFilter) {
    auto* edit = widgetOf<QLineEdit>(txtCount);
    ASSERT_NE(edit, nullptr);
    activate();
    edit->setFocus();
    // With the initial "5" selected, the first digit replaces it in a single change. Typing "1x2"
    // then gives two changes, for "1" and "12", and one beep for the refused x.
    edit->selectAll();
    QTest::keyClicks(edit, "1x2");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(txtCount.text(), "12");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(sys.beepCount(), 1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(txtCount.text(), "1");
    EXPECT_EQ(changes, 3);
    // Enter is a key the filter sees, and refuses.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(sys.beepCount(), 2);
}

TEST_F(ControlsBindingTest, HandlerWritingTheTextBackIsShown) {
    // The count boxes write their whole-number text back: a typed 007 becomes 7.
    txtCount.onChange = [this] {
        // Typing 007 passes through "0", "00" cut to "0", and "07" cut to "7". The loop stops at
        // one character, so a lone 0 survives. The caret has to stay behind the text after each
        // write, or the 7 would land in front and give "70".
        ++changes;
        std::string t = txtCount.text();
        while (t.size() > 1 && t[0] == '0') t.erase(0, 1);
        // Runs even when nothing was trimmed, so writing an unchanged text must not raise the
        // change event again; otherwise this handler would call itself without end.
        txtCount.setText(t);
    };
    auto* edit = widgetOf<QLineEdit>(txtCount);
    activate();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "007");
    EXPECT_EQ(txtCount.text(), "7");
    EXPECT_EQ(edit->text(), "7");
}

TEST_F(ControlsBindingTest, GotFocusSelectionSurvivesTheClick) {
    txtOther.setText("12345");
    // Focus arrives before the line edit handles the mouse press, and the press itself places the
    // caret and drops any selection. The selection made here must still be there once the click is
    // over.
    txtOther.onGotFocus = [this] {
        txtOther.setSelStart(0);
        txtOther.setSelLength(static_cast<int>(txtOther.text().size()));
    };
    auto* edit = widgetOf<QLineEdit>(txtOther);
    activate();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    flush();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "12345");
}

TEST_F(ControlsBindingTest, CodeWritesAreShownAndRaiseTheirEventOnce) {
    auto* edit = widgetOf<QLineEdit>(txtCount);
    auto* combo = widgetOf<QComboBox>(cbxQuality);
    auto* check = widgetOf<QCheckBox>(chkShow);
    auto* radio = widgetOf<QRadioButton>(options[1]);
    QTabBar* bar = widgetOf(tabs)->findChild<QTabBar*>();
    ASSERT_TRUE(edit && combo && check && radio && bar);

    // One row per control: the write to the model, how the widget shows it, and the counter it
    // must raise. The counter is held by pointer so that it can be read before and after the
    // write.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<bool()> shown;
        const int* counter;
    };
    // Each write differs from the control's current value, so a change really takes place. Tabs
    // are numbered from 1 in the model and from 0 in the Qt bar, hence select(3) against index 2.
    const Case cases[] = {
        {"text", [&] { txtCount.setText("9"); }, [&] { return edit->text() == "9"; }, &changes},
        {"list index", [&] { cbxQuality.setListIndex(2); }, [&] { return combo->currentIndex() == 2; },
         &comboClicks},
        {"check value", [&] { chkShow.setValue(1); }, [&] { return check->isChecked(); }, &checkClicks},
        {"tab", [&] { tabs.select(3); }, [&] { return bar->currentIndex() == 2; }, &tabClicks},
    };
    for (const Case& c : cases) {
        const int before = *c.counter;
        c.write();
        flush();
        EXPECT_TRUE(c.shown()) << c.what;
        EXPECT_EQ(*c.counter - before, 1) << c.what;
    }
    // Options are checked apart from the table because they record indexes in a list, not a count.
    // The list must hold exactly one entry, for option 1.
    options[1].setValue(true);
    flush();
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(optionClicks, std::vector<int>{1});
}

TEST_F(ControlsBindingTest, TabClickRaisesClickOnce) {
    QTabBar* bar = widgetOf(tabs)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->count(), 3);
    EXPECT_EQ(bar->tabToolTip(1), "About Two");
    // Index 1 in the Qt bar is the second tab, which the model calls 2.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabClicks, 1);
    EXPECT_EQ(tabs.selectedIndex(), 2);
    EXPECT_EQ(bar->currentIndex(), 1);
}

TEST_F(ControlsBindingTest, RefusedTabChangeShowsTheOldTabAgain) {
    // A page-change gate that refuses re-selects the old tab from inside Click.
    tabs.onClick = [this] {
        ++tabClicks;
        // Selecting tab 1 raises Click again from inside this handler. The condition ends the
        // recursion: the first call sees tab 3 and goes back, the nested one sees tab 1 and does
        // nothing more, which makes two clicks in total.
        if (tabs.selectedIndex() != 1) tabs.select(1);
    };
    QTabBar* bar = widgetOf(tabs)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    // The bar is still handling the mouse click while the handler reselects the old tab, so its
    // index is read only after pending work is done.
    flush();
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(tabClicks, 2);
}

TEST_F(ControlsBindingTest, OptionButtonsAreExclusiveThroughTheModel) {
    QRadioButton* radios[3];
    for (int i = 0; i < 3; ++i) radios[i] = widgetOf<QRadioButton>(options[i]);
    QTest::mouseClick(radios[2], Qt::LeftButton);
    QTest::mouseClick(radios[0], Qt::LeftButton);
    // Clicking the set option again keeps it set and raises Click again.
    QTest::mouseClick(radios[0], Qt::LeftButton);
    // The third click changes no state, so a binding that listened only for the checked state to
    // change would miss the last 0.
    EXPECT_EQ(optionClicks, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(group.selectedIndex(), 0);
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_FALSE(radios[1]->isChecked());
    EXPECT_FALSE(radios[2]->isChecked());
}

TEST_F(ControlsBindingTest, ComboAndCheckBoxUserChanges) {
    auto* combo = widgetOf<QComboBox>(cbxQuality);
    ASSERT_EQ(combo->count(), 3);
    combo->activated(1);  // what a pick in the drop-down emits
    EXPECT_EQ(cbxQuality.listIndex(), 1);
    EXPECT_EQ(comboClicks, 1);
    // Emptying the list removes the selected item, yet it must not count as a pick: the click
    // count stays at 1.
    cbxQuality.clear();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(comboClicks, 1);

    auto* check = widgetOf<QCheckBox>(chkShow);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(chkShow.value(), 1);
    EXPECT_EQ(checkClicks, 1);
    chkShow.setEnabled(false);
    EXPECT_FALSE(check->isEnabled());
    // A click that got through the disabled check box would turn the value back to 0.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(chkShow.value(), 1);
}

// The drop-down follows every kind of list change, however the list is mirrored.
TEST_F(ControlsBindingTest, ComboListFollowsAppendsRemovalsAndClears) {
    auto* combo = widgetOf<QComboBox>(cbxQuality);
    ASSERT_NE(combo, nullptr);
    // Both lambdas write the list and the selection as one string, so a single comparison covers
    // texts, order and index. After "Top" is added and selected it reads "Low|Medium|High|Top|@3".
    const auto shown = [&] {
        std::string all;
        for (int i = 0; i < combo->count(); ++i) all += utf8(combo->itemText(i)) + "|";
        return all + "@" + std::to_string(combo->currentIndex());
    };
    const auto model = [&] {
        std::string all;
        for (int i = 0; i < cbxQuality.listCount(); ++i) all += cbxQuality.item(i) + "|";
        return all + "@" + std::to_string(cbxQuality.listIndex());
    };
    // The steps build on each other. Removing item 1 moves the selection from 3 to 2, and removing
    // item 0 later moves it to 1, each time still on "Top". The additions after clear() check that
    // the mirrored list starts again from nothing.
    const std::function<void()> steps[] = {
        [&] { cbxQuality.addItem("Top"); },
        [&] { cbxQuality.setListIndex(3); },
        [&] { cbxQuality.removeItem(1); },  // the selection follows "Top"
        [&] { cbxQuality.addItem("Medium"); },
        [&] { cbxQuality.removeItem(0); },
        [&] { cbxQuality.clear(); },
        [&] { cbxQuality.addItem("Again"); },
        [&] { cbxQuality.addItem("And again"); },
        [&] { cbxQuality.setListIndex(1); },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        // There is no flush() between the step and the comparison, so the widget must have
        // followed by the time the model call returns.
        EXPECT_EQ(shown(), model()) << "after step " << i;
    }
}

// A list of 2,000 species opens as a bounded list with a scroll bar, not over the whole screen.
TEST_F(ControlsBindingTest, ALongDropDownShowsABoundedNumberOfRowsWithAScrollBar) {
    cbxQuality.clear();
    for (int i = 1; i <= 2000; ++i) cbxQuality.addItem("Candidate species " + std::to_string(i));
    flush();
    activate();
    auto* combo = widgetOf<QComboBox>(cbxQuality);
    ASSERT_NE(combo, nullptr);
    // F4 opens the drop-down of the combo box only if the key event reaches it, so the window is
    // activated and the combo box given focus first.
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_F4);
    flush();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    const int rowHeight = list->sizeHintForRow(0);
    ASSERT_GT(rowHeight, 0);
    // The limits are in row heights, not pixels, so they hold for different fonts and styles.
    // Between 8 and 16 rows may show, far fewer than 2000, and so the scroll bar is required.
    EXPECT_LE(list->height(), 16 * rowHeight);
    EXPECT_GE(list->height(), 8 * rowHeight);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    flush();
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ControlsBindingTest, HiddenFrameHidesItsControls) {
    auto* edit = widgetOf<QLineEdit>(txtCount);
    ASSERT_TRUE(edit->isVisible());
    frame.setVisible(false);
    EXPECT_FALSE(edit->isVisible());
    // The model's flag is the control's own setting and stays true inside a hidden frame, whereas
    // the widget's isVisible() also depends on its parents. Showing the frame again therefore
    // brings the control back without touching it.
    EXPECT_TRUE(txtCount.visible());
    frame.setVisible(true);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_NE(widgetOf<QGroupBox>(frame), nullptr);
}

TEST_F(ControlsBindingTest, ErrorLeavingAHandlerIsReportedNotThrownThroughQt) {
    // Qt does not support exceptions passing through its event handling, so the binding has to
    // catch this one and hand its number and description to sys.
    btnGo.onClick = [] { raise(kObjectErrorBase + 9999, "modTest.Go", "Unexpected"); };
    int terminations = 0;
    sys.onTerminate = [&] { ++terminations; };
    QTest::mouseClick(widgetOf<QPushButton>(btnGo), Qt::LeftButton);
    EXPECT_TRUE(sys.terminated());
    EXPECT_EQ(sys.fatalNumber(), kObjectErrorBase + 9999);
    EXPECT_EQ(sys.fatalDescription(), "Unexpected");
    EXPECT_EQ(terminations, 1);
    // After the end nothing reaches the program any more.
    QTest::mouseClick(widgetOf<QPushButton>(btnGo), Qt::LeftButton);
    EXPECT_EQ(terminations, 1);
}

class LabelAndTimerTest : public BoundWindowTest {
protected:
    Label lblHint{&window, "lblHint", "HINT:\r\nline two"};
    PictureBox picLogo{&window, "picLogo"};
    Timer tmr{&window, "tmrTest"};
};

TEST_F(LabelAndTimerTest, LabelShowsItsCaptionWithLineBreaksAndFont) {
    Font f;
    f.points = 18;
    f.bold = true;
    // Font and automatic size are set before the window is shown, so the label must take them from
    // the model when it is bound, not from a later change.
    lblHint.setFont(f);
    lblHint.setAutoSize(true);
    showWindow();
    auto* label = widgetOf<QLabel>(lblHint);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "HINT:\nline two");
    EXPECT_TRUE(label->font().bold());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 18.0);
    // With automatic size on, the model's width must agree with the widget's once converted to
    // pixels.
    EXPECT_EQ(label->width(), toPx(lblHint.width()));
}

TEST_F(LabelAndTimerTest, LabelShowsItsCaptionInItsOwnColour) {
    showWindow();
    auto* label = widgetOf<QLabel>(lblHint);
    ASSERT_NE(label, nullptr);
    // Read before the write, so that the last check can show the new colour was not simply the
    // default.
    const QColor systemText = label->palette().color(QPalette::WindowText);
    lblHint.setForeColor(Rgb{255, 248, 230});
    flush();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 248, 230));
    EXPECT_NE(systemText, QColor(255, 248, 230));
}

TEST_F(LabelAndTimerTest, PictureBoxShowsThePicture) {
    Picture pic(4, 3, 0x336699);
    picLogo.setPicture(pic);
    showWindow();
    auto* label = widgetOf<QLabel>(picLogo);
    ASSERT_NE(label, nullptr);
    const QImage shown = label->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(4, 3));
    EXPECT_EQ(shown.pixelColor(2, 1), QColor(0x33, 0x66, 0x99));
    // The box was never given a size, so 4 by 3 can only come from the picture.
    EXPECT_EQ(label->size(), QSize(4, 3));
}

TEST_F(LabelAndTimerTest, TimerRunsWhileTheModelEnablesIt) {
    int ticks = 0;
    tmr.onTimer = [&] { ++ticks; };
    showWindow();
    QTimer* t = binder->timer(tmr);
    ASSERT_NE(t, nullptr);
    // Showing the window does not start the timer; it runs only after it has been enabled with an
    // interval, which is passed on in milliseconds.
    EXPECT_FALSE(t->isActive());
    tmr.setInterval(20);
    tmr.setTimerEnabled(true);
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 20);
    // Waits for at least one tick and returns as soon as it comes, with 2000 ms as the limit, so a
    // slow machine does not fail the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    // Unloading must stop the Qt timer although the model's timer was never disabled, or ticks
    // would go on for a window that is no longer loaded.
    window.unload();
    EXPECT_FALSE(t->isActive());
}

}  // namespace
}  // namespace plat::qt::test
