// The keyboard and the wheel at the real main window, as a person uses them: Alt keys that open
// menus and never type, AltGr and dead keys that type where a character belongs, the editing keys
// of every text box and cell editor, the menu shortcuts, Ctrl+Tab, and the wheel over drop-down
// lists that do not have the focus.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

#include "form/project_state.h"
#include "gui/program_on_screen.h"

namespace quarnel::e2e {
namespace {

using plat::qt::GridWidget;
using plat::qt::qstr;
using plat::qt::utf8;

// Counts the wheel events that reach a widget.
class WheelCounter : public QObject {
public:
    int wheels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Wheel) ++wheels;
        return QObject::eventFilter(watched, e);
    }
};

class KeysTest : public ProgramOnScreenTest {
protected:
    void openFilledProject() {
        sys.boxes.expectOpenFile(kProjects + "filled_project.qrl");
        sys.dispatch([&] { f().mnuOpenProject->userClick(); });
        settle();
        ASSERT_EQ(f().g.gNumSpecies, 3);
    }

    // A key pressed where the keyboard focus is, with the text the keyboard gives it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "nothing has the keyboard focus";
        QTest::sendKeyEvent(QTest::Click, w, key, text, modifiers);
        settle();
    }
    // A key with the text Qt's test keyboard gives it (the letter itself for Alt+letter).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(w, key, modifiers);
        settle();
    }
    void typeText(const QString& text) {
        for (QChar ch : text) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClicks(w, QString(ch));
            settle();
        }
    }
    // What an input method sends when it has composed a character (a dead key and a letter).
    void compose(const QString& committed) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QInputMethodEvent composing(QStringLiteral("\u00B4"), {});
        QApplication::sendEvent(w, &composing);
        QInputMethodEvent done;
        done.setCommitString(committed);
        QApplication::sendEvent(w, &done);
        settle();
    }
    // A dead key, then the letter the keyboard composes with it (as the system's compose gives it).
    void deadKeyThen(Qt::Key dead, Qt::Key letter, const QString& composed) {
        press(dead, Qt::NoModifier, QString());
        press(letter, Qt::NoModifier, composed);
    }

    // Clicks into the box and puts the caret at the end of its text.
    QLineEdit* clickInto(plat::TextBox& box) {
        auto* w = person->widget<QLineEdit>(box);
        if (!w) return nullptr;
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << box.name() << " is not on screen";
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        settle();
        EXPECT_TRUE(w->hasFocus()) << box.name();
        QTest::keyClick(w, Qt::Key_End);
        settle();
        return w;
    }
    // Double-clicks the cell; its editor has the keyboard focus.
    QWidget* openCell(plat::Grid& g, int r, int c) {
        GridWidget* w = person->grid(g);
        if (!w) return nullptr;
        w->ensureVisible(r, c);
        settle();
        QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, w->cellRect(r, c).center());
        settle();
        EXPECT_TRUE(g.editing()) << g.name() << " (" << r << ", " << c << ") did not open";
        return w->editor();
    }
    QLineEdit* openTextCell(plat::Grid& g, int r, int c) {
        auto* line = qobject_cast<QLineEdit*>(openCell(g, r, c));
        EXPECT_NE(line, nullptr) << g.name() << " (" << r << ", " << c << ") opens no text editor";
        if (line) {
            line->end(false);
            settle();
        }
        return line;
    }

    // A wheel notch from the window system over the middle of the widget.
    static void wheel(QWidget* w, int notches) {
        const QPointF at = QRectF(w->rect()).center();
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it: spontaneous, so that Qt passes an ignored wheel on
        // to the parents and applies the widgets' focus policies.
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(w, &e);
        settle();
    }

    QMenu* openMenu() const {
        auto* main = qobject_cast<QMainWindow*>(top);
        for (QAction* a : main->menuBar()->actions()) {
            if (a->menu() && a->menu()->isVisible()) return a->menu();
        }
        return nullptr;
    }
    QString openMenuTitle() const {
        QMenu* m = openMenu();
        return m ? m->title().remove(QLatin1Char('&')) : QString();
    }
};

// ---------------------------------------------------------------------------------------------
// Number boxes

// Every kind of number box of the program: where it is, and what its range check calls it.
struct NumberBox {
    const char* name;
    int page;  // 1-based page of the main strip
    int sub;   // Parameter Specifications: the list option; Selection Criteria: the criterion tab
    plat::TextBox frmQuarnel::*box;
    const char* what;          // the quantity that the "Invalid value" message names
    const char* defaultValue;  // what a text that is no number becomes
};

void PrintTo(const NumberBox& b, std::ostream* os) {
    *os << b.name;
}

const NumberBox kNumberBoxes[] = {
    {"txtTotalSpecies", 1, 0, &frmQuarnel::txtTotalSpecies, "species", "0"},
    {"txtTotalHabitatTypes", 2, 0, &frmQuarnel::txtTotalHabitatTypes, "habitat types", "0"},
    {"txtTotalFunctions", 2, 4, &frmQuarnel::txtTotalFunctions, "functions", "0"},
    // A new project has its six default functions: row numbers 0 to 6 are in range.
    {"txtRemoveFunctionIndex", 2, 4, &frmQuarnel::txtRemoveFunctionIndex, "remove function index", "0"},
    {"txtContinuousHR", 3, 2, &frmQuarnel::txtContinuousHR, "continuous home range", "0"},
    {"txtPropOccupied", 3, 2, &frmQuarnel::txtPropOccupied, "proportion occupied", "0"},
    {"txtCCS", 3, 3, &frmQuarnel::txtCCS, "current conservation status", "1"},
    {"txtErrorMargin", 7, 0, &frmQuarnel::txtErrorMargin, "margin of error", "0"},
    {"txtThreatRep", 7, 0, &frmQuarnel::txtThreatRep, "score level for threat representation", "0"},
    {"txtCCSRep", 7, 0, &frmQuarnel::txtCCSRep, "conservation status", "1"},
};

class NumberBoxKeysTest : public KeysTest, public ::testing::WithParamInterface<NumberBox> {
protected:
    plat::TextBox& model() { return f().*(GetParam().box); }
    // Goes to the box's page and clicks into the box, the caret at the end of its text.
    QLineEdit* reach() {
        const NumberBox& b = GetParam();
        person->tab(f().tabQuarnel, b.page);
        if (b.page == 2) person->choose(f().optLandChar[static_cast<std::size_t>(b.sub)]);
        if (b.page == 3) person->tab(f().tabCriteria, b.sub);
        EXPECT_EQ(f().mCurrentMainTab, b.page);
        return clickInto(model());
    }
};

// Alt with a letter, a digit or a point types nothing, also where the filter would let the
// character through; the box keeps its value and shows no message. AltGr, a dead key and an
// input method's composed letter are typed characters: the filter judges them.
TEST_P(NumberBoxKeysTest, OnlyCharactersTheFilterLetsThroughChangeTheBox) {
    QLineEdit* w = reach();
    ASSERT_NE(w, nullptr);
    const QString before = w->text();
    const std::string stored = model().text();
    const int beeps = sys.beepCount();

    press(Qt::Key_X, Qt::AltModifier);
    press(Qt::Key_1, Qt::AltModifier);
    press(Qt::Key_Period, Qt::AltModifier);
    press(Qt::Key_5, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("5"));
    EXPECT_EQ(w->text(), before);
    EXPECT_EQ(model().text(), stored);
    EXPECT_EQ(sys.beepCount(), beeps) << "a key that types nothing is not judged";

    // AltGr as Windows reports it (Ctrl+Alt) and as X11 does (no modifier, the character's key).
    press(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
    press(Qt::Key_At, Qt::NoModifier, QStringLiteral("@"));
    deadKeyThen(Qt::Key_Dead_Acute, Qt::Key_E, QStringLiteral("\u00E9"));
    compose(QStringLiteral("\u00E9"));
    EXPECT_EQ(w->text(), before);
    EXPECT_EQ(model().text(), stored);
    EXPECT_EQ(sys.beepCount(), beeps + 4) << "each typed character is refused with a beep";
    EXPECT_TRUE(sys.boxes.shown().empty());

    // A digit that an input method sends is typed like any other; so is each character of a key
    // that gives several (a compose sequence may).
    w->selectAll();
    compose(QStringLiteral("1"));
    EXPECT_EQ(w->text(), "1");
    EXPECT_EQ(model().text(), "1");
    w->selectAll();
    press(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("0x"));
    EXPECT_EQ(w->text(), "0");
    EXPECT_EQ(model().text(), "0");
    EXPECT_EQ(sys.beepCount(), beeps + 5);
}

// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and Shift+Insert work as in any text box; a pasted text
// goes through the range check, which resets a text that is no number with its message.
TEST_P(NumberBoxKeysTest, EditingKeysWorkAndAPasteIsRangeChecked) {
    QLineEdit* w = reach();
    ASSERT_NE(w, nullptr);
    const QString before = w->text();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const int beeps = sys.beepCount();

    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->selectedText(), before);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), before);
    // Typed over the whole text.
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(QStringLiteral("1"));
    EXPECT_EQ(w->text(), "1");
    EXPECT_EQ(model().text(), "1");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->text(), before);
    EXPECT_EQ(model().text(), utf8(before));

    clipboard->setText(QStringLiteral("1"));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model().text(), "1");
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "1");
    // An emptied box shows its minimum at once.
    EXPECT_EQ(model().text(), "0");
    EXPECT_EQ(w->text(), "0");
    clipboard->setText(before);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(model().text(), utf8(before));
    EXPECT_EQ(sys.beepCount(), beeps) << "no editing key is refused";
    EXPECT_TRUE(sys.boxes.shown().empty());

    // A pasted letter is no number: the default, and the message that says so.
    const NumberBox& b = GetParam();
    clipboard->setText(QStringLiteral("abc"));
    sys.boxes.expectMessage("Invalid value", std::string("Number of ") + b.what +
                                                 " is invalid. Resetting value to " + b.defaultValue + ".");
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sys.boxes.pending(), 0u);
    EXPECT_EQ(model().text(), b.defaultValue);
    EXPECT_EQ(w->text(), b.defaultValue);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, NumberBoxKeysTest, ::testing::ValuesIn(kNumberBoxes),
                         [](const ::testing::TestParamInfo<NumberBox>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Menus and shortcuts

// As the new user did: Complementarity, into "Threat Representation", End, then Alt+P: the
// Project menu opens and the threshold stays; Alt+D and Alt+G open the other two menus.
TEST_F(KeysTest, AltWithAMenuLetterOpensTheMenuAndLeavesTheBoxAlone) {
    person->tab(f().tabQuarnel, 7);
    QLineEdit* box = clickInto(f().txtThreatRep);
    ASSERT_NE(box, nullptr);
    const QString before = box->text();
    struct Case {
        Qt::Key key;
        const char* menu;
    };
    for (const Case& c : {Case{Qt::Key_P, "Project"}, Case{Qt::Key_D, "Data"}, Case{Qt::Key_G, "Graph"}}) {
        SCOPED_TRACE(c.menu);
        press(c.key, Qt::AltModifier);
        EXPECT_EQ(openMenuTitle(), c.menu);
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        settle();
        // The menu bar keeps the keyboard until a second Escape gives it back.
        if (QWidget* w = QApplication::focusWidget(); w && w != box) QTest::keyClick(w, Qt::Key_Escape);
        settle();
        EXPECT_EQ(openMenu(), nullptr);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(f().txtThreatRep.text(), utf8(before));
    }
    EXPECT_TRUE(sys.boxes.shown().empty());
}

// Every menu and item has a letter of its own; Alt+D then E runs Data > Export.
TEST_F(KeysTest, EveryMenuItemHasAMnemonicThatChoosesIt) {
    auto* main = qobject_cast<QMainWindow*>(top);
    ASSERT_NE(main, nullptr);
    QStringList titles;
    for (QAction* menuAction : main->menuBar()->actions()) {
        ASSERT_NE(menuAction->menu(), nullptr);
        titles << QKeySequence::mnemonic(menuAction->text()).toString();
        QStringList letters;
        for (QAction* item : menuAction->menu()->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(item->text());
            EXPECT_FALSE(key.isEmpty()) << utf8(item->text());
            EXPECT_FALSE(letters.contains(key.toString())) << utf8(item->text());
            letters << key.toString();
        }
    }
    EXPECT_EQ(titles, (QStringList{"Alt+P", "Alt+D", "Alt+G"}));

    person->clickCell(f().flxCandidateSpecies, 0, 1);
    press(Qt::Key_D, Qt::AltModifier);
    QMenu* data = openMenu();
    ASSERT_NE(data, nullptr);
    sys.boxes.expectSaveFile("");
    QTest::keyClick(data, Qt::Key_E);
    settle();
    ASSERT_EQ(sys.boxes.shown().size(), 1u);
    EXPECT_EQ(sys.boxes.shown()[0].preset, "CandidateSpeciesData");
}

// Ctrl+C and Ctrl+X copy and cut in a text box and a cell editor; where neither has the focus
// they are Graph > Copy and Project > Exit.
TEST_F(KeysTest, CtrlCAndCtrlXEditTextAndRunTheMenuElsewhere) {
    openFilledProject();
    person->enter(f().flxCandidateSpecies, 1, 1, "Grey wolves");
    ASSERT_TRUE(f().mProjectChanged);
    QClipboard* clipboard = QGuiApplication::clipboard();

    QLineEdit* box = clickInto(f().txtTotalSpecies);
    ASSERT_NE(box, nullptr);
    box->setText(QString());
    typeText(QStringLiteral("12"));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "12");
    typeText(QStringLiteral("3"));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "3");
    EXPECT_EQ(f().txtTotalSpecies.text(), "0");

    QLineEdit* line = openTextCell(f().flxCandidateSpecies, 2, 2);
    ASSERT_NE(line, nullptr);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "Ursus arctos");
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "");
    press(Qt::Key_Escape);
    EXPECT_EQ(f().flxCandidateSpecies.text(2, 2), "Ursus arctos");
    EXPECT_TRUE(sys.boxes.shown().size() == 1) << "only the Open dialog";

    // The table has the focus.
    person->clickCell(f().flxCandidateSpecies, 2, 1);
    sys.boxes.expectMessage("Graph error", "Graphs currently not visible!");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(sys.boxes.pending(), 0u);
    sys.boxes.expectQuestion("Save Project", kExitQuestion, true);
    sys.boxes.expectSaveFile("");
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(sys.boxes.pending(), 0u);
    EXPECT_TRUE(f().window.loaded());
    // The window has the keyboard again once the dialog is closed.
    person->activate();

    // A drop-down list has the focus.
    person->tab(f().tabQuarnel, 3);
    auto* quality = person->widget<QComboBox>(f().cbxDataQuality);
    ASSERT_NE(quality, nullptr);
    quality->setFocus(Qt::TabFocusReason);
    settle();
    sys.boxes.expectMessage("Graph error", "Graphs currently not visible!");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(sys.boxes.pending(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Ctrl+Tab

TEST_F(KeysTest, CtrlTabSwitchesTheInnermostStripThatHoldsTheFocus) {
    openFilledProject();
    // A summary table switches the table strip.
    person->tab(f().tabQuarnel, 4);
    person->clickCell(f().HabitatHeterogeneitySummary, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), person->grid(f().HabitatHeterogeneitySummary));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f().mCurrentSummaryTab, 2);
    EXPECT_EQ(f().mCurrentMainTab, 4);
    EXPECT_TRUE(person->grid(f().HabitatHeterogeneityDetailedSummary)->isVisible());
    // The keyboard stays on the page, in the table shown in place of the one hidden.
    EXPECT_EQ(QApplication::focusWidget(), person->grid(f().HabitatHeterogeneityDetailedSummary));
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f().mCurrentSummaryTab, 1);

    // So does any other control of the page.
    auto* allow = person->widget<QCheckBox>(f().chkAllowSummaryEdit);
    ASSERT_NE(allow, nullptr);
    allow->setFocus(Qt::TabFocusReason);
    settle();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f().mCurrentSummaryTab, 2);
    EXPECT_EQ(f().mCurrentMainTab, 4);

    // A view, a box and the species picker of Selection Criteria switch the criterion strip.
    person->tab(f().tabQuarnel, 3);
    person->clickCell(f().flxHabitatHetero, 1, 1);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f().mCurrentCriteriaTab, 2);
    clickInto(f().txtPropOccupied);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f().mCurrentCriteriaTab, 3);
    auto* picker = person->widget<QComboBox>(f().cbxSpeciesName);
    ASSERT_NE(picker, nullptr);
    picker->setFocus(Qt::TabFocusReason);
    settle();
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f().mCurrentCriteriaTab, 2);
    EXPECT_EQ(f().mCurrentMainTab, 3);

    // On the page strip's own tabs, and on a page without a strip of its own, the pages switch.
    QTabBar* pages = binder->widget(f().tabQuarnel)->findChild<QTabBar*>();
    ASSERT_NE(pages, nullptr);
    pages->setFocus(Qt::TabFocusReason);
    settle();
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f().mCurrentMainTab, 2);
    EXPECT_EQ(f().mCurrentCriteriaTab, 2);
    person->clickCell(f().flxHabitatTypes, 1, 1);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f().mCurrentMainTab, 1);
}

// ---------------------------------------------------------------------------------------------
// The wheel

// One notch over a drop-down list that does not have the focus changes nothing and goes on to
// what lies beneath; clicked or tabbed into, the list takes it.
TEST_F(KeysTest, TheWheelTurnsADropDownListOnlyWhenItHasTheFocus) {
    openFilledProject();
    person->tab(f().tabQuarnel, 3);
    person->tab(f().tabCriteria, 2);
    struct Case {
        const char* name;
        plat::ComboBox frmQuarnel::*combo;
    };
    const Case cases[] = {
        {"cbxDataQuality", &frmQuarnel::cbxDataQuality},
        {"cbxDispersalYN", &frmQuarnel::cbxDispersalYN},
        {"cbxConnectivity", &frmQuarnel::cbxConnectivity},
        {"cbxDefaultBinsHR", &frmQuarnel::cbxDefaultBinsHR},
        {"cbxSpeciesName", &frmQuarnel::cbxSpeciesName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ComboBox& model = f().*(c.combo);
        auto* w = person->widget<QComboBox>(model);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        QLineEdit* elsewhere = clickInto(f().txtPropOccupied);
        ASSERT_NE(elsewhere, nullptr);
        const Cells area = cellsOf(f().AreaSummary), quality = cellsOf(f().DataQualitySummary);
        const int index = model.listIndex();
        ASSERT_GE(index, 0);
        // Down goes to the next entry, up from the last one.
        const int notch = index + 1 < model.listCount() ? -1 : 1;
        WheelCounter beneath;
        w->parentWidget()->installEventFilter(&beneath);

        wheel(w, notch);
        EXPECT_EQ(model.listIndex(), index);
        EXPECT_EQ(w->currentIndex(), index);
        EXPECT_EQ(cellsOf(f().AreaSummary), area);
        EXPECT_EQ(cellsOf(f().DataQualitySummary), quality);
        EXPECT_EQ(beneath.wheels, 1) << "the wheel goes on";
        EXPECT_TRUE(elsewhere->hasFocus()) << "the wheel brings no focus";

        w->setFocus(Qt::TabFocusReason);
        settle();
        wheel(w, notch);
        EXPECT_EQ(model.listIndex(), index - notch);
        EXPECT_EQ(w->currentIndex(), index - notch);
        w->parentWidget()->removeEventFilter(&beneath);
    }
    EXPECT_NE(cellsOf(f().DataQualitySummary), Cells()) << "the focused lists stored their choice";
}

// Over a pick-list cell the wheel scrolls the table; in the pick list that has the keyboard it
// picks the next entry.
TEST_F(KeysTest, TheWheelPicksInACellOnlyInTheOpenPickListWithTheFocus) {
    openFilledProject();
    person->tab(f().tabQuarnel, 2);
    plat::Grid& list = f().flxHabitatTypes;
    GridWidget* grid = person->grid(list);
    ASSERT_NE(grid, nullptr);
    const std::string level = list.text(1, 3);
    ASSERT_EQ(level, "2");
    person->clickCell(list, 1, 1);
    WheelCounter viewport;
    grid->viewport()->installEventFilter(&viewport);
    wheel(grid->viewport(), -1);
    EXPECT_EQ(list.text(1, 3), level);
    EXPECT_FALSE(list.editing());

    // Typing the entry's first letter opens the pick list closed, with the keyboard.
    person->clickCell(list, 1, 3);
    typeText(QStringLiteral("2"));
    auto* combo = qobject_cast<QComboBox*>(grid->editor());
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->hasFocus());
    // While another window has the keyboard, the open pick list lets the wheel pass.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    settle();
    ASSERT_EQ(grid->editor(), combo) << "the pick list stays open";
    ASSERT_FALSE(combo->hasFocus());
    int before = viewport.wheels;
    wheel(combo, -1);
    EXPECT_EQ(combo->currentText(), "2");
    EXPECT_EQ(list.text(1, 3), "2");
    EXPECT_EQ(viewport.wheels, before + 1) << "the wheel goes on to the table";
    other.hide();
    person->activate();
    settle();

    ASSERT_EQ(grid->editor(), combo);
    ASSERT_TRUE(combo->hasFocus());
    before = viewport.wheels;
    wheel(combo, -1);
    EXPECT_EQ(list.text(1, 3), "3");
    EXPECT_EQ(viewport.wheels, before) << "the pick list took the wheel";
    grid->viewport()->removeEventFilter(&viewport);
}

// ---------------------------------------------------------------------------------------------
// Cell editors

enum class CellKind {
    Name,      // takes every printable character but the project file's separators
    Number,    // the key filter lets digits and separators through
    Checked,   // no key filter; the finished text is checked
    PickList,  // a drop-down of fixed entries
};

struct TableCell {
    const char* name;
    const char* project;           // under tests/data/projects
    int page, sub;                 // the main page; its list option, criterion tab or summary tab
    plat::Grid frmQuarnel::*grid;  // nullptr: the summary table below
    int row, col;
    CellKind kind;
    int summary = -1;  // index of the summary table
};

void PrintTo(const TableCell& c, std::ostream* os) {
    *os << c.name;
}

// Every kind of cell editor, on every page that has one.
const TableCell kCells[] = {
    {"SpeciesCommonName", "filled_project.qrl", 1, 0, &frmQuarnel::flxCandidateSpecies, 1, 1, CellKind::Name},
    {"SpeciesScientificName", "filled_project.qrl", 1, 0, &frmQuarnel::flxCandidateSpecies, 2, 2,
     CellKind::Name},
    {"HabitatName", "filled_project.qrl", 2, 0, &frmQuarnel::flxHabitatTypes, 1, 1, CellKind::Name},
    {"HabitatArea", "filled_project.qrl", 2, 0, &frmQuarnel::flxHabitatTypes, 1, 2, CellKind::Number},
    {"HabitatLevel", "filled_project.qrl", 2, 0, &frmQuarnel::flxHabitatTypes, 2, 3, CellKind::PickList},
    {"ZoneName", "filled_project.qrl", 2, 1, &frmQuarnel::flxJurisUnits, 2, 1, CellKind::Name},
    {"ZoneArea", "filled_project.qrl", 2, 1, &frmQuarnel::flxJurisUnits, 2, 2, CellKind::Number},
    {"ActivityName", "filled_project.qrl", 2, 2, &frmQuarnel::flxLandUses, 1, 1, CellKind::Name},
    {"ActivityUrgency", "filled_project.qrl", 2, 2, &frmQuarnel::flxLandUses, 1, 2, CellKind::PickList},
    {"ActivityProbability", "filled_project.qrl", 2, 2, &frmQuarnel::flxLandUses, 1, 3, CellKind::Number},
    {"Breakpoint", "user_bins_project.qrl", 2, 3, &frmQuarnel::flxBins, 2, 1, CellKind::Number},
    {"FunctionName", "filled_project.qrl", 2, 4, &frmQuarnel::flxFunctions, 3, 1, CellKind::Name},
    {"HabitatUseOfSpecies", "filled_project.qrl", 3, 1, &frmQuarnel::flxHabitatHetero, 1, 1,
     CellKind::PickList},
    {"ZoneUseOfSpecies", "filled_project.qrl", 3, 1, &frmQuarnel::flxJurisUnitHetero, 2, 1,
     CellKind::PickList},
    {"Severity", "filled_project.qrl", 3, 3, &frmQuarnel::flxLandUsesVulnerability, 1, 1, CellKind::PickList},
    {"ProportionAffected", "filled_project.qrl", 3, 3, &frmQuarnel::flxLandUsesVulnerability, 2, 3,
     CellKind::PickList},
    {"Functionality", "filled_project.qrl", 3, 4, &frmQuarnel::flxFunctionality, 1, 1, CellKind::PickList},
    {"SocioEconomics", "filled_project.qrl", 3, 5, &frmQuarnel::flxSocioEcon, 2, 1, CellKind::PickList},
    {"SummaryUse", "filled_project.qrl", 4, 1, nullptr, 1, 1, CellKind::PickList, 0},
    {"SummaryLandscapeOccupied", "filled_project.qrl", 4, 3, nullptr, 2, 4, CellKind::Checked, 4},
    {"SummaryStatus", "filled_project.qrl", 4, 4, nullptr, 1, 1, CellKind::Checked, 5},
};

class CellKeysTest : public KeysTest, public ::testing::WithParamInterface<TableCell> {
protected:
    plat::Grid& model() {
        const TableCell& c = GetParam();
        return c.grid ? f().*(c.grid) : f().flxSummary[static_cast<std::size_t>(c.summary)];
    }
    const std::string& cell() { return model().text(GetParam().row, GetParam().col); }

    // Opens the project and goes to the cell's page.
    void reach() {
        const TableCell& c = GetParam();
        sys.boxes.expectOpenFile(std::string(QUARNEL_TEST_DATA) + "/projects/" + c.project);
        sys.dispatch([&] { f().mnuOpenProject->userClick(); });
        settle();
        ASSERT_GE(f().g.gNumSpecies, 2);
        person->tab(f().tabQuarnel, c.page);
        if (c.page == 2) person->choose(f().optLandChar[static_cast<std::size_t>(c.sub)]);
        if (c.page == 3) person->tab(f().tabCriteria, c.sub);
        if (c.page == 4) {
            person->tick(f().chkAllowSummaryEdit);
            person->tab(f().tabCriteriaSummary, c.sub);
        }
        ASSERT_EQ(f().mCurrentMainTab, c.page);
        ASSERT_TRUE(person->grid(model())->isVisible());
    }
    // A pick list opened by typing the first letter of its entry: closed, with the focus.
    QComboBox* openPickList() {
        const TableCell& c = GetParam();
        person->clickCell(model(), c.row, c.col);
        EXPECT_FALSE(cell().empty());
        typeText(qstr(cell()).left(1));
        auto* combo = qobject_cast<QComboBox*>(person->grid(model())->editor());
        EXPECT_NE(combo, nullptr) << "no pick list opened";
        EXPECT_TRUE(combo && combo->hasFocus());
        return combo;
    }
};

// The cells that edit a text (all but the pick lists).
class TextCellKeysTest : public CellKeysTest {};

// Alt keys type nothing into any cell; AltGr, dead keys and an input method's letters are typed
// where a name is written and judged by the filter of a number cell.
TEST_P(CellKeysTest, AltKeysTypeNothingAndTypedCharactersAreJudged) {
    reach();
    const TableCell& c = GetParam();
    const std::string before = cell();
    const int beeps = sys.beepCount();
    if (c.kind == CellKind::PickList) {
        QComboBox* combo = openPickList();
        ASSERT_NE(combo, nullptr);
        const QString shown = combo->currentText();
        press(Qt::Key_1, Qt::AltModifier);
        press(Qt::Key_3, Qt::AltModifier);
        press(Qt::Key_0, Qt::AltModifier);
        press(Qt::Key_Y, Qt::AltModifier);
        deadKeyThen(Qt::Key_Dead_Acute, Qt::Key_E, QStringLiteral("\u00E9"));
        EXPECT_EQ(combo->currentText(), shown);
        EXPECT_EQ(cell(), before);
        press(Qt::Key_Return);
        EXPECT_EQ(cell(), before);
        EXPECT_EQ(sys.beepCount(), beeps);
        return;
    }
    QLineEdit* line = openTextCell(model(), c.row, c.col);
    ASSERT_NE(line, nullptr);
    const QString typedBefore = line->text();
    press(Qt::Key_X, Qt::AltModifier);
    press(Qt::Key_1, Qt::AltModifier);
    press(Qt::Key_Period, Qt::AltModifier);
    EXPECT_EQ(line->text(), typedBefore);
    EXPECT_EQ(sys.beepCount(), beeps);

    press(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
    press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\u20AC"));
    press(Qt::Key_At, Qt::NoModifier, QStringLiteral("@"));
    deadKeyThen(Qt::Key_Dead_Acute, Qt::Key_E, QStringLiteral("\u00E9"));
    compose(QStringLiteral("\u00F1"));
    const QString typed = QStringLiteral("@\u20AC@\u00E9\u00F1");
    switch (c.kind) {
        case CellKind::Name:
            EXPECT_EQ(line->text(), typedBefore + typed);
            press(Qt::Key_Return);
            EXPECT_EQ(cell(), utf8(typedBefore + typed));
            EXPECT_EQ(sys.beepCount(), beeps);
            break;
        case CellKind::Number:
            EXPECT_EQ(line->text(), typedBefore);
            EXPECT_EQ(sys.beepCount(), beeps + 5) << "each typed character is refused with a beep";
            press(Qt::Key_Return);
            EXPECT_EQ(cell(), before);
            break;
        case CellKind::Checked:
            // Typed as it stands, refused with a beep when the edit ends.
            EXPECT_EQ(line->text(), typedBefore + typed);
            press(Qt::Key_Return);
            EXPECT_EQ(cell(), before);
            EXPECT_EQ(sys.beepCount(), beeps + 1);
            break;
        case CellKind::PickList:
            break;
    }
    EXPECT_TRUE(sys.boxes.shown().size() == 1) << "only the Open dialog";
}

// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z, Ctrl+V and Shift+Insert work in every text editor of a cell;
// what is pasted is checked as any finished text is.
TEST_P(TextCellKeysTest, EditingKeysWorkInTheCellEditor) {
    const TableCell& c = GetParam();
    reach();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const int beeps = sys.beepCount();
    QLineEdit* line = openTextCell(model(), c.row, c.col);
    ASSERT_NE(line, nullptr);
    const QString text = line->text();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText(), text);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), text);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), text);
    const QString pasted = c.kind == CellKind::Name ? QStringLiteral("Pine marten") : QStringLiteral("0.25");
    clipboard->setText(pasted);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), pasted);
    press(Qt::Key_Home);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(line->text(), pasted + pasted);
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(), utf8(pasted));
    EXPECT_EQ(sys.beepCount(), beeps);

    // A pasted text the cell cannot hold is refused with a beep when the edit ends.
    clipboard->setText(c.kind == CellKind::Name ? QStringLiteral("Pine, marten") : QStringLiteral("abc"));
    line = openTextCell(model(), c.row, c.col);
    ASSERT_NE(line, nullptr);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(), utf8(pasted));
    EXPECT_EQ(sys.beepCount(), beeps + 1);
}

std::string cellName(const ::testing::TestParamInfo<TableCell>& info) {
    return info.param.name;
}

std::vector<TableCell> textCells() {
    std::vector<TableCell> cells;
    for (const TableCell& c : kCells) {
        if (c.kind != CellKind::PickList) cells.push_back(c);
    }
    return cells;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CellKeysTest, ::testing::ValuesIn(kCells), cellName);
INSTANTIATE_TEST_SUITE_P(EveryKind, TextCellKeysTest, ::testing::ValuesIn(textCells()), cellName);

}  // namespace
}  // namespace quarnel::e2e
