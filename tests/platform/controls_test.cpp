/*
 * Pins down the event rules of the control models with no GUI attached: which property writes
 * raise an event, what a handler sees when it runs, and what happens when it writes back to its
 * own control. Methods starting with "user" play the person at the screen and respect the enabled
 * state, while plain setters play program code and work on disabled controls too. Handlers mostly
 * append to a log or counter, so the expected vectors fix both the number and the order of events.
 * Layout tests install fixed text metrics, which makes label sizes simple sums.
 */
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/services.h"

namespace plat {
namespace {

// Counts what a binding would be told.
struct CountingView : View {
    int count = 0;
    void changed(Control&) override { ++count; }
};

// Deterministic widths: 100 twips per byte, 120 in bold; lines 200 twips high.
struct StepMetrics : TextMetrics {
    // The size is in bytes, so a two-byte UTF-8 character counts double; the label tests keep to
    // ASCII for easy sums.
    Twips textWidth(const Font& font, std::string_view line) const override {
        return static_cast<Twips>(line.size()) * (font.bold ? 120 : 100);
    }
    Twips lineHeight(const Font&) const override { return 200; }
};

// Installs text metrics for the length of a scope. Only the address is passed on, so the metrics
// object has to be declared before the scope and outlive it. The destructor resets to null and not
// to an earlier setting, so two scopes should not be nested.
class MetricsScope {
public:
    explicit MetricsScope(const TextMetrics& m) { TextMetrics::setCurrent(&m); }
    ~MetricsScope() { TextMetrics::setCurrent(nullptr); }
};

// Runs the action and returns the number of the AppError it throws, or 0 if it throws nothing.
// Other exceptions pass through and fail the test, so a non-zero result means an AppError was
// raised.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Control basics

TEST(ControlTest, ChildrenAreKeptInCreationOrderAndLeaveWhenDestroyed) {
    Window w("w");
    Frame f(&w, "f");
    Label a(&f, "a");
    {
        // These two live only in the inner block; when it ends they must drop out of the frame's
        // list and leave the first label in place.
        Label b(&f, "b");
        Label c(&f, "c");
        ASSERT_EQ(f.children().size(), 3u);
        EXPECT_EQ(f.children()[0], &a);
        EXPECT_EQ(f.children()[1], &b);
        EXPECT_EQ(f.children()[2], &c);
    }
    ASSERT_EQ(f.children().size(), 1u);
    EXPECT_EQ(f.children()[0], &a);
    // Only direct children are listed: the labels belong to the frame, so the window has one
    // child.
    EXPECT_EQ(w.children().size(), 1u);
    EXPECT_EQ(a.container(), &f);
}

TEST(ControlTest, ShownOnScreenNeedsEveryContainerVisible) {
    Window w("w");
    Frame f(&w, "f");
    Label l(&f, "l");
    EXPECT_FALSE(l.shownOnScreen());  // a window is hidden until shown
    w.show();
    EXPECT_TRUE(l.shownOnScreen());
    f.setVisible(false);
    EXPECT_FALSE(l.shownOnScreen());
    // Hiding the container leaves the label's own flag alone, which is why it comes back when the
    // frame does.
    EXPECT_TRUE(l.visible());
    f.setVisible(true);
    l.setVisible(false);
    EXPECT_FALSE(l.shownOnScreen());
    EXPECT_TRUE(f.shownOnScreen());
}

TEST(ControlTest, ViewsAreToldOfVisibleChangesOnly) {
    Frame f(nullptr, "f");
    CountingView v;
    f.attachView(&v);
    // One write to the frame and the number of notifications it must cause.
    struct Step {
        const char* what;
        std::function<void()> act;
        int notifications;
    };
    // The steps share one frame and depend on their order: each "same" or "again" step repeats the
    // value written just before it and must stay silent. A move that changes all four numbers
    // still counts as one notification.
    const Step steps[] = {
        {"left", [&] { f.setLeft(10); }, 1},
        {"same left", [&] { f.setLeft(10); }, 0},
        {"top", [&] { f.setTop(20); }, 1},
        {"width", [&] { f.setWidth(300); }, 1},
        {"height", [&] { f.setHeight(400); }, 1},
        {"same height", [&] { f.setHeight(400); }, 0},
        {"move", [&] { f.move(1, 2, 3, 4); }, 1},
        {"same move", [&] { f.move(1, 2, 3, 4); }, 0},
        {"hide", [&] { f.setVisible(false); }, 1},
        {"hide again", [&] { f.setVisible(false); }, 0},
        {"disable", [&] { f.setEnabled(false); }, 1},
        {"tooltip", [&] { f.setToolTipText("tip"); }, 1},
        {"same tooltip", [&] { f.setToolTipText("tip"); }, 0},
        {"caption", [&] { f.setCaption("Enter data for:"); }, 1},
    };
    for (const Step& s : steps) {
        v.count = 0;
        s.act();
        EXPECT_EQ(v.count, s.notifications) << s.what;
    }
    EXPECT_EQ(f.left(), 1);
    // After move(1, 2, 3, 4) the bottom is top 2 plus height 4.
    EXPECT_EQ(f.bottom(), 6);
    f.detachView(&v);
    v.count = 0;
    f.setLeft(99);
    EXPECT_EQ(v.count, 0);
}

// ---------------------------------------------------------------------------------------------
// TextBox

class TextBoxTest : public ::testing::Test {
protected:
    // The starting text is given at construction, before SetUp connects the handler, so the change
    // log begins empty.
    TextBox box{nullptr, "txt", "5"};
    std::vector<std::string> changes;  // the text seen by each Change
    void SetUp() override {
        box.onChange = [this] { changes.push_back(box.text()); };
    }
};

TEST_F(TextBoxTest, ChangeOnlyWhenTheTextReallyChanges) {
    box.setText("5");
    EXPECT_TRUE(changes.empty());
    box.setText("7");
    box.setText("7");
    box.setText("");
    // Writing "7" a second time adds nothing, while emptying the box is a change like any other.
    EXPECT_EQ(changes, (std::vector<std::string>{"7", ""}));
}

TEST_F(TextBoxTest, WriteBackInsideChangeNestsOnceAndEnds) {
    // "a typed 007 becomes 7": the handler writes the normalised text back.
    int depth = 0, maxDepth = 0;
    // Writing "007" raises Change at depth 1, where the zeros are stripped and "7" is written
    // back. That raises Change at depth 2, whose own write of "7" changes nothing, so the nesting
    // stops there.
    box.onChange = [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        changes.push_back(box.text());
        std::string t = box.text();
        while (t.size() > 1 && t[0] == '0') t.erase(0, 1);
        box.setText(t);
        --depth;
    };
    box.setText("007");
    EXPECT_EQ(box.text(), "7");
    EXPECT_EQ(changes, (std::vector<std::string>{"007", "7"}));
    EXPECT_EQ(maxDepth, 2);
}

// One key press: the text and selection before it, then the text, caret position and number of
// Change events after it. Positions count characters and not bytes, as the cases with a two-byte
// character show.
struct KeyCase {
    const char* name;
    std::string text;
    int selStart, selLength;
    int key;
    std::string expected;
    int caret;
    int changes;
};

class TextBoxKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TextBoxKeyTest, KeyIsAppliedAtTheSelection) {
    const KeyCase& k = GetParam();
    TextBox box(nullptr, "txt", k.text);
    int changes = 0;
    box.onChange = [&] { ++changes; };
    // The length is cut to what remains after the start, so the start has to be set first.
    box.setSelStart(k.selStart);
    box.setSelLength(k.selLength);
    box.userKey(k.key);
    EXPECT_EQ(box.text(), k.expected);
    EXPECT_EQ(box.selStart(), k.caret);
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(changes, k.changes);
}

// In "replace selection", start 1 and length 3 cover "234" of "12345", so a 9 gives "195" with the
// caret behind it at 2. In the last case a 5 typed over a selected 5 leaves the text as it was: no
// Change is raised, yet the caret still moves to 1 and the selection collapses.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextBoxKeyTest,
    ::testing::Values(KeyCase{"append", "12", 2, 0, '3', "123", 3, 1},
                      KeyCase{"insert", "13", 1, 0, '2', "123", 2, 1},
                      KeyCase{"replace selection", "12345", 1, 3, '9', "195", 2, 1},
                      KeyCase{"replace all", "0.5", 0, 3, '7', "7", 1, 1},
                      KeyCase{"backspace", "123", 3, 0, 8, "12", 2, 1},
                      KeyCase{"backspace at start", "123", 0, 0, 8, "123", 0, 0},
                      KeyCase{"backspace deletes selection", "12345", 1, 2, 8, "145", 1, 1},
                      KeyCase{"latin-1 key stored as UTF-8", "a", 1, 0, 0xE9, "a\xC3\xA9", 2, 1},
                      KeyCase{"backspace over a two-byte character", "a\xC3\xA9", 2, 0, 8, "a", 1, 1},
                      KeyCase{"enter types nothing", "12", 2, 0, 13, "12", 2, 0},
                      KeyCase{"same character over its selection", "5", 0, 1, '5', "5", 1, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // Test names may not hold spaces or hyphens, so those become underscores: "replace all"
        // turns into "replace_all". Names must stay distinct after this replacement.
        std::string n = info.param.name;
        for (char& ch : n) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST_F(TextBoxTest, KeyPressCanReplaceOrDropTheKey) {
    std::vector<int> seen;
    box.onKeyPress = [&](int& key) {
        seen.push_back(key);
        // Setting the key to 0 swallows it: the text stays as it is and no Change follows.
        if (key == 'x') key = 0;
        if (key == 'a') key = 'A';
    };
    // Puts the caret behind the 5, so the surviving key is appended and the backspace later
    // removes that same character.
    box.setSelStart(1);
    box.userKey('x');
    EXPECT_EQ(box.text(), "5");
    box.userKey('a');
    EXPECT_EQ(box.text(), "5A");
    box.userKey(8);  // backspace goes through KeyPress too
    EXPECT_EQ(seen, (std::vector<int>{'x', 'a', 8}));
    EXPECT_EQ(box.text(), "5");
    EXPECT_EQ(changes, (std::vector<std::string>{"5A", "5"}));
}

TEST_F(TextBoxTest, FilterKeyReturnsTheSurvivingKeyWithoutApplyingIt) {
    box.onKeyPress = [](int& key) {
        if (key == 'q') key = 0;
    };
    // Only the handler's verdict is wanted here: 0 for a dropped key, otherwise the key itself,
    // with text and Change log untouched.
    EXPECT_EQ(box.userFilterKey('q'), 0);
    EXPECT_EQ(box.userFilterKey('4'), '4');
    EXPECT_EQ(box.text(), "5");
    EXPECT_TRUE(changes.empty());
}

TEST_F(TextBoxTest, PastedTextRaisesChangeButNoKeyPress) {
    int keys = 0;
    box.onKeyPress = [&](int&) { ++keys; };
    box.userSetText("5x");
    // Setting the same text again is silent for the user's path as well.
    box.userSetText("5x");
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(changes, (std::vector<std::string>{"5x"}));
}

TEST_F(TextBoxTest, SelectionStaysInsideTheText) {
    box.setText("abc");
    box.setSelStart(10);
    EXPECT_EQ(box.selStart(), 3);
    box.setSelStart(1);
    box.setSelLength(10);
    // From position 1 only two of the three characters are left, so a length of 10 is cut to 2.
    EXPECT_EQ(box.selLength(), 2);
    box.setSelStart(-2);
    EXPECT_EQ(box.selStart(), 0);
    box.setSelStart(0);
    box.setSelLength(3);
    // Shortening the text pulls an existing selection in: 0 to 3 over "abc" becomes 0 to 1 over
    // "a".
    box.setText("a");
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 1);
}

TEST_F(TextBoxTest, FocusRaisesGotFocusAndDisabledBoxIgnoresTheUser) {
    int focus = 0;
    box.onGotFocus = [&] { ++focus; };
    box.userFocus();
    EXPECT_EQ(focus, 1);
    box.setEnabled(false);
    box.userFocus();
    // Ignored while disabled, so the only entry in the change log comes from the write by code
    // below.
    box.userKey('1');
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(box.text(), "5");
    box.setText("6");  // code still writes
    EXPECT_EQ(changes, (std::vector<std::string>{"6"}));
}

// ---------------------------------------------------------------------------------------------
// ComboBox

TEST(ComboBoxTest, ClickWhenTheIndexChangesMinusOneIncluded) {
    ComboBox cb(nullptr, "cbx");
    for (const char* s : {"N/A", "Y", "N"}) cb.addItem(s);
    std::vector<int> clicks;  // the index each Click saw
    cb.onClick = [&] { clicks.push_back(cb.listIndex()); };
    struct Step {
        int index;
        bool click;
    };
    // An index of -1 means no selection, and moving to it clicks as any change does. Repeating an
    // index, -1 included, does not, so six writes give four clicks.
    const Step steps[] = {{0, true}, {0, false}, {2, true}, {-1, true}, {-1, false}, {1, true}};
    for (const Step& s : steps) {
        std::size_t before = clicks.size();
        cb.setListIndex(s.index);
        EXPECT_EQ(clicks.size() - before, s.click ? 1u : 0u) << s.index;
        EXPECT_EQ(cb.listIndex(), s.index);
    }
    EXPECT_EQ(clicks, (std::vector<int>{0, 2, -1, 1}));
    EXPECT_EQ(cb.text(), "Y");
    // The selection stood at 1, so the user's choice of 2 is a real change and clicks.
    cb.userSelect(2);
    EXPECT_EQ(clicks.back(), 2);
}

TEST(ComboBoxTest, InvalidIndexRaisesInvalidPropertyValue) {
    ComboBox cb(nullptr, "cbx");
    cb.addItem("a");
    // With one item, only -1 and 0 are valid; 1 is already one past the end.
    for (int bad : {-2, 1, 5}) EXPECT_EQ(errorNumber([&] { cb.setListIndex(bad); }), 380) << bad;
    EXPECT_NE(errorNumber([&] { cb.item(1); }), 0);
    EXPECT_NE(errorNumber([&] { cb.removeItem(3); }), 0);
}

TEST(ComboBoxTest, ClearAndRemoveRaiseNothingAndTheSelectionFollowsItsItem) {
    ComboBox cb(nullptr, "cbx");
    for (const char* s : {"a", "b", "c", "d"}) cb.addItem(s);
    cb.setListIndex(2);
    int clicks = 0;
    // Connected after the first selection, so that click is not counted.
    cb.onClick = [&] { ++clicks; };
    // The selected "c" moves from index 2 to 1 when "a" goes. The selection keeps to the item and
    // not to the number, and no Click is raised although the index has changed.
    cb.removeItem(0);
    EXPECT_EQ(cb.listIndex(), 1);
    EXPECT_EQ(cb.text(), "c");
    // This removes the selected item itself, which leaves no selection and an empty text.
    cb.removeItem(1);
    EXPECT_EQ(cb.listIndex(), -1);
    EXPECT_EQ(cb.text(), "");
    EXPECT_EQ(cb.listCount(), 2);
    // Selects "d" in the remaining list "b", "d". This is the one click counted at the end; the
    // clear that follows resets the index silently.
    cb.setListIndex(1);
    cb.clear();
    EXPECT_EQ(cb.listIndex(), -1);
    EXPECT_EQ(cb.listCount(), 0);
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------------------------------------
// OptionButton and CheckBox

class OptionTest : public ::testing::Test {
protected:
    // Declared before the buttons, which are built with a reference to it and leave it when
    // destroyed. Members are destroyed in reverse order, so the group is still there for them.
    OptionGroup group;
    OptionButton a{nullptr, "opt0", "Habitat types", group};
    OptionButton b{nullptr, "opt1", "Management zones", group};
    OptionButton c{nullptr, "opt2", "Human activities", group};
    std::vector<std::string> log;
    void SetUp() override {
        for (OptionButton* o : {&a, &b, &c}) {
            // The pointer is captured by value, since the loop variable is gone when the handler
            // runs. Logging the group's index shows that the selection is already updated when
            // Click is raised.
            o->onClick = [this, o] {
                log.push_back(o->name() + " " + std::to_string(group.selectedIndex()));
            };
        }
    }
};

TEST_F(OptionTest, SettingOneClearsTheOthersAndClicksEvenWhenAlreadySet) {
    EXPECT_EQ(group.selectedIndex(), -1);
    a.setValue(true);
    b.setValue(true);
    // Setting an option that is already set clicks again, unlike a check box or combo box, hence
    // two equal entries in the log.
    b.setValue(true);
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value());
    EXPECT_EQ(log, (std::vector<std::string>{"opt0 0", "opt1 1", "opt1 1"}));
}

TEST_F(OptionTest, ClearingRaisesNothing) {
    c.setValue(true);
    log.clear();
    // Clearing the selected button selects no other one, so the group falls back to -1.
    c.setValue(false);
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_TRUE(log.empty());
}

TEST_F(OptionTest, UserClickNeedsEnabledButCodeDoesNot) {
    b.setEnabled(false);
    b.userClick();
    EXPECT_EQ(group.selectedIndex(), -1);
    b.setValue(true);
    EXPECT_EQ(group.selectedIndex(), 1);
    a.userClick();
    EXPECT_EQ(log, (std::vector<std::string>{"opt1 1", "opt0 0"}));
}

TEST_F(OptionTest, ReselectingTheOldOptionInsideClickNests) {
    // A gate that refuses the change puts the old option back from inside the Click.
    int current = 0;
    a.setValue(true);
    log.clear();
    // The user's click selects b and runs this handler, which selects a again. That raises a's
    // Click before this one returns, so the log reads b, a and the group ends at index 0.
    b.onClick = [&] {
        log.push_back("b");
        a.setValue(true);
    };
    a.onClick = [&] {
        log.push_back("a");
        current = 0;
    };
    b.userClick();
    EXPECT_EQ(group.selectedIndex(), 0);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST(OptionGroupTest, DestroyedButtonLeavesItsGroup) {
    OptionGroup group;
    OptionButton a(nullptr, "a", "A", group);
    {
        OptionButton b(nullptr, "b", "B", group);
        // Buttons join their group on construction; leaving the block removes the second one
        // without touching the first.
        EXPECT_EQ(group.buttons().size(), 2u);
    }
    EXPECT_EQ(group.buttons().size(), 1u);
    a.setValue(true);
    EXPECT_EQ(group.selectedIndex(), 0);
}

TEST(CheckBoxTest, ClickOnlyWhenTheValueChanges) {
    CheckBox cb(nullptr, "chk", "Show aggregate scores");
    std::vector<int> clicks;
    cb.onClick = [&] { clicks.push_back(cb.value()); };
    cb.setValue(0);
    cb.setValue(1);
    cb.setValue(1);
    cb.userClick();
    // Writing 0 over 0 and repeating 1 are silent, so only the first write of 1 clicks. The two
    // user clicks toggle to 0 and back to 1, which gives the log 1, 0, 1.
    cb.userClick();
    cb.setEnabled(false);
    cb.userClick();
    EXPECT_EQ(cb.value(), 1);  // survives being disabled
    EXPECT_EQ(clicks, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(errorNumber([&] { cb.setValue(3); }), 380);
}

// ---------------------------------------------------------------------------------------------
// TabStrip

class TabStripTest : public ::testing::Test {
protected:
    // Tabs are numbered from 1, unlike the entries of a combo box or an option group.
    TabStrip tabs{nullptr, "tabCriteria"};
    std::vector<int> clicks;
    void SetUp() override {
        for (const char* t : {"Heterogeneity", "Area", "Vulnerability"})
            tabs.addTab(t, std::string("tip ") + t);
        tabs.onClick = [this] { clicks.push_back(tabs.selectedIndex()); };
    }
};

TEST_F(TabStripTest, FirstTabIsSelectedWithoutClick) {
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(tabs.tabCaption(2), "Area");
    EXPECT_EQ(tabs.tabToolTip(3), "tip Vulnerability");
}

TEST_F(TabStripTest, SelectFromCodeClicksLikeAUserAlsoForTheSameTab) {
    tabs.select(2);
    // Selecting the current tab clicks once more, so handlers that care have to compare with the
    // tab they remember.
    tabs.select(2);
    tabs.userSelect(3);
    EXPECT_EQ(clicks, (std::vector<int>{2, 2, 3}));
}

TEST_F(TabStripTest, RefusingGateReselectsTheOldTabInsideClick) {
    int stored = 1;
    // Choosing tab 3 clicks with 3 while 1 is stored, and the refusal selects 1 again. That nested
    // Click finds the stored tab and returns at the guard, so the log is 3, 1. Tab 2 is not
    // refused and becomes the stored one.
    tabs.onClick = [&] {
        clicks.push_back(tabs.selectedIndex());
        if (tabs.selectedIndex() == stored) return;  // the handler's guard
        if (tabs.selectedIndex() == 3) {
            tabs.select(stored);  // refused
            return;
        }
        stored = tabs.selectedIndex();
    };
    tabs.userSelect(3);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(clicks, (std::vector<int>{3, 1}));
    tabs.userSelect(2);
    EXPECT_EQ(stored, 2);
}

TEST_F(TabStripTest, OutOfRangeSelectionRaises) {
    // Three tabs make 1 to 3 valid. A refused index must leave both the selection and the click
    // log as they were.
    for (int bad : {0, 4, -1}) EXPECT_NE(errorNumber([&] { tabs.select(bad); }), 0) << bad;
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_TRUE(clicks.empty());
}

// ---------------------------------------------------------------------------------------------
// Timer and Window

TEST(TimerTest, ElapseFiresOnlyWhileEnabled) {
    Timer t(nullptr, "SplashTimer");
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    t.setInterval(5000);
    // Having an interval is not enough: this elapse comes before the timer is enabled and is not
    // counted. The two after it both are, since firing does not switch the timer off.
    t.elapse();
    t.setTimerEnabled(true);
    t.elapse();
    t.elapse();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(t.interval(), 5000);
}

class WindowTest : public ::testing::Test {
protected:
    // The handlers log the state the window has at the moment of each event, so the expected
    // strings check the order of flag changes as well as the order of events.
    Window w{"frm"};
    std::vector<std::string> log;
    void SetUp() override {
        w.onLoad = [this] { log.push_back(std::string("Load visible=") + (w.visible() ? "1" : "0")); };
        w.onResize = [this] {
            log.push_back("Resize " + std::to_string(w.width()) + "x" + std::to_string(w.height()));
        };
        w.onUnload = [this](int&) { log.push_back("Unload"); };
        w.onClosed = [this] { log.push_back(std::string("Closed loaded=") + (w.loaded() ? "1" : "0")); };
    }
};

TEST_F(WindowTest, FirstShowRunsLoadBeforeTheWindowBecomesVisible) {
    EXPECT_FALSE(w.visible());
    w.show();
    // Showing a window that is already loaded runs no second Load.
    w.show();
    EXPECT_TRUE(w.loaded());
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(log, (std::vector<std::string>{"Load visible=0"}));
}

TEST_F(WindowTest, UnloadStopsTimersOfEveryDescendantThenCloses) {
    Frame f(&w, "f");
    // One timer sits directly on the window and the other inside a frame, so the unload has to
    // search the whole tree for timers.
    Timer t1(&w, "t1"), t2(&f, "t2");
    t1.setTimerEnabled(true);
    t2.setTimerEnabled(true);
    w.unload();  // not loaded yet: nothing
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(t1.timerEnabled());
    w.show();
    w.unload();
    // The second call finds the window no longer loaded and adds no entries. "Closed loaded=0"
    // shows that the loaded flag is cleared before the closing handler runs.
    w.unload();
    EXPECT_FALSE(t1.timerEnabled());
    EXPECT_FALSE(t2.timerEnabled());
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(w.everUnloaded());
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(log, (std::vector<std::string>{"Load visible=0", "Unload", "Closed loaded=0"}));
}

TEST_F(WindowTest, CancelledUnloadKeepsTheWindow) {
    Timer t(&w, "t");
    w.show();
    t.setTimerEnabled(true);
    // Replaces the logging handler. A non-zero cancel keeps the window loaded, and its timer has
    // to be running still.
    w.onUnload = [](int& cancel) { cancel = 1; };
    w.userClose();
    EXPECT_TRUE(w.loaded());
    EXPECT_TRUE(t.timerEnabled());
    EXPECT_FALSE(w.everUnloaded());
}

TEST_F(WindowTest, TheCloseBoxAsksQueryUnloadFirstAndUnloadFromCodeDoesNot) {
    w.show();
    int asked = 0;
    // The handler reads this through a reference, so changing it later turns the refusal into
    // consent without connecting a new handler.
    int answer = 1;
    w.onQueryUnload = [&](int& cancel) {
        ++asked;
        cancel = answer;
    };
    w.userClose();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.loaded()) << "a cancelled QueryUnload keeps the window";
    // When the query is refused, Unload is not raised at all.
    EXPECT_EQ(log, (std::vector<std::string>{"Load visible=0"}));
    answer = 0;
    w.userClose();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(log, (std::vector<std::string>{"Load visible=0", "Unload", "Closed loaded=0"}));

    // An unloaded window can be shown again. Unloading it from code then goes past the query, so
    // the count stays at 2.
    w.show();
    w.unload();
    EXPECT_EQ(asked, 2) << "unloading from code asks nothing";
}

TEST_F(WindowTest, ResizeOnARealSizeChange) {
    w.setWidth(11000);
    w.setWidth(11000);
    w.setHeight(7000);
    w.setLeft(500);  // a move is no resize
    w.userResize(11000, 7000);
    w.userResize(12000, 8000);
    // The height is still 0 when the width is first set, hence "11000x0". The repeated width, the
    // move and the user resize to the current size leave no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"Resize 11000x0", "Resize 11000x7000", "Resize 12000x8000"}));
}

TEST_F(WindowTest, MaximiseTakesTheScreenAndNormalRestores) {
    w.move(500, 400, 11000, 7000);
    // Drops the Resize raised by the move, so the log holds only what the state changes cause.
    log.clear();
    // No binding is attached to supply the screen size, so the test sets it by hand.
    w.screenWidth = 20000;
    w.screenHeight = 12000;
    w.setWindowState(WindowState::Maximized);
    w.setWindowState(WindowState::Maximized);
    EXPECT_EQ(w.windowState(), WindowState::Maximized);
    // Returning to normal brings back the position and size held before maximising. The second
    // Maximized above must not overwrite them with the screen's size, nor raise another Resize.
    w.userSetState(WindowState::Normal);
    EXPECT_EQ(w.left(), 500);
    EXPECT_EQ(w.top(), 400);
    EXPECT_EQ(log, (std::vector<std::string>{"Resize 20000x12000", "Resize 11000x7000"}));
}

TEST_F(WindowTest, ResizeHandlerThatEnforcesAMinimumNests) {
    // The user's 9000 is logged first, then the handler widens to 11000, which raises a nested
    // Resize. That one finds the minimum met and writes nothing, so the chain ends after two
    // entries.
    w.onResize = [this] {
        log.push_back("Resize " + std::to_string(w.width()));
        if (w.windowState() == WindowState::Normal && w.width() < 11000) w.setWidth(11000);
    };
    w.userResize(9000, 7000);
    EXPECT_EQ(w.width(), 11000);
    EXPECT_EQ(log, (std::vector<std::string>{"Resize 9000", "Resize 11000"}));
}

TEST_F(WindowTest, ClickAndKeyReachTheirHandlers) {
    int clicks = 0, key = 0;
    w.onClick = [&] { ++clicks; };
    w.onKeyPress = [&](int& k) { key = k; };
    w.userClick();
    w.userKey('q');
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(key, 'q');
}

// ---------------------------------------------------------------------------------------------
// Label, picture, buttons, menus

TEST(LabelTest, AutoSizeMeasuresTheWidestLineAndCountsLines) {
    StepMetrics m;
    MetricsScope scope(m);
    Label l(nullptr, "lbl", "Tarvel:");
    l.setWidth(5000);
    l.setHeight(300);
    EXPECT_EQ(l.width(), 5000);
    l.setAutoSize(true);
    // "Tarvel:" has 7 bytes at 100 each. Switching AutoSize on replaces the width of 5000 that was
    // set by hand.
    EXPECT_EQ(l.width(), 700);
    EXPECT_EQ(l.height(), 200);
    l.setCaption("HINT:\r\nlonger line\nx");
    // The widest line, "longer line", has 11 bytes. CR LF counts as one break and a bare LF as
    // another, so three lines of 200 make the height of 600.
    EXPECT_EQ(l.width(), 1100);
    EXPECT_EQ(l.height(), 600);
    Font bold;
    bold.bold = true;
    l.setFont(bold);
    // A new font measures the label again: 11 bytes at the bold width of 120.
    EXPECT_EQ(l.width(), 1320);
}

TEST(LabelTest, WordWrapKeepsTheWidthAndGrowsDownwards) {
    StepMetrics m;
    MetricsScope scope(m);
    Label l(nullptr, "lbl", "aaa bbb ccc");
    l.setWidth(700);  // "aaa bbb" fits, "ccc" wraps
    l.setAutoSize(true);
    // On one line the caption would measure 1100, but wrapping has to go by the 700 set in code.
    // "aaa bbb" fills that exactly, which still counts as fitting, and "ccc" makes a second line
    // for a height of 400.
    l.setWordWrap(true);
    EXPECT_EQ(l.width(), 700);
    EXPECT_EQ(l.height(), 400);
}

TEST(PictureBoxTest, SizedToThePictureAtFifteenTwipsAPixel) {
    PictureBox p(nullptr, "img");
    p.setPicture(Picture(40, 20));
    // 40 pixels times 15 are 600 twips, and 20 times 15 are 300.
    EXPECT_EQ(p.width(), 600);
    EXPECT_EQ(p.height(), 300);
    EXPECT_EQ(p.picture().width, 40);
}

TEST(CommandButtonTest, ClickOnlyWhileEnabled) {
    CommandButton b(nullptr, "cmd", "Select Tarvel");
    MenuItem item("Save", "Ctrl+S");
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    item.onClick = [&] { ++clicks; };
    b.userClick();
    item.userClick();
    b.setEnabled(false);
    // A menu item's enabled state is a plain field, while the button has a setter; a user click
    // has to respect both.
    item.enabled = false;
    b.userClick();
    item.userClick();
    EXPECT_EQ(clicks, 2);
}

TEST(MenuTest, ItemsKeepTheirOrderAndShortcuts) {
    Window w("frm");
    Menu& m = w.addMenu("Project");
    m.add("New", "Ctrl+N");
    m.add("Exit", "Ctrl+X");
    ASSERT_EQ(w.menus().size(), 1u);
    ASSERT_EQ(m.items.size(), 2u);
    EXPECT_EQ(m.items[1]->caption, "Exit");
    EXPECT_EQ(m.items[1]->shortcut, "Ctrl+X");
}

}  // namespace
}  // namespace plat
