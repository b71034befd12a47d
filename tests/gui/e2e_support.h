// A person at the real program: the main window's widgets driven with the mouse and the keyboard,
// and the modal boxes (message, question, input and file boxes) answered on screen, each by the
// button or the text a person would give.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/qt/binder.h"
#include "platform/qt/conversions.h"
#include "platform/qt/grid_widget.h"
#include "platform/qt/qt_services.h"

namespace quarnel::e2e {

// Lets queued refreshes and deferred actions run; bounded, never waits for time to pass.
inline void settle(int rounds = 4) {
    for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------------
// The boxes

// One box the person expects to see, and the answer they give.
struct Box {
    enum class Kind { Message, Question, Input, File };
    Kind kind = Kind::Message;
    std::string title;   // a file dialog's is "Save As" or "Open"
    std::string prompt;  // as the program wrote it; empty: not compared
    std::string answer;  // Question "Yes"/"No"; Input: the text typed; File: the path typed
};

struct ShownBox {
    Box::Kind kind;
    std::string title, prompt;
    std::string preset;  // what the box offered: the input's default, the file dialog's file name
};

inline const char* kindName(Box::Kind k) {
    switch (k) {
        case Box::Kind::Message:
            return "message";
        case Box::Kind::Question:
            return "question";
        case Box::Kind::Input:
            return "input box";
        case Box::Kind::File:
            return "file dialog";
    }
    return "box";
}

// The Qt boxes themselves, answered through their widgets once they are up. A box nobody
// expected is recorded and dismissed (OK, No or Cancel), so a test never hangs on one.
class BoxesOnScreen : public plat::Dialogs {
public:
    void expect(Box box) { script_.push_back(std::move(box)); }
    void expectMessage(std::string title, std::string prompt = {}) {
        expect({Box::Kind::Message, std::move(title), std::move(prompt), "OK"});
    }
    void expectQuestion(std::string title, std::string prompt, bool yes) {
        expect({Box::Kind::Question, std::move(title), std::move(prompt), yes ? "Yes" : "No"});
    }
    void expectInput(std::string title, std::string answer, std::string prompt = {}) {
        expect({Box::Kind::Input, std::move(title), std::move(prompt), std::move(answer)});
    }
    // An empty path: the person presses Cancel.
    void expectSaveFile(std::string path) { expect({Box::Kind::File, "Save As", {}, std::move(path)}); }
    void expectOpenFile(std::string path) { expect({Box::Kind::File, "Open", {}, std::move(path)}); }

    const std::vector<ShownBox>& shown() const { return shown_; }
    const std::vector<std::string>& failures() const { return failures_; }
    std::size_t pending() const { return script_.size(); }
    // Runs for each box as it is shown, before it is answered (the test may read its prompt).
    std::function<void(const ShownBox&)> onShown;
    // Runs once the box is up on screen, before it is answered (the test may look at the screen).
    std::function<void(QWidget*)> onUp;

    plat::MsgResult msgBox(const std::string& prompt, plat::MsgButtons buttons, plat::MsgIcon icon,
                           const std::string& title) override {
        const bool yesNo = buttons == plat::MsgButtons::YesNo;
        const Box::Kind kind = yesNo ? Box::Kind::Question : Box::Kind::Message;
        const std::optional<Box> box = next(kind, title, prompt, "");
        const bool iconOk = yesNo ? icon == plat::MsgIcon::Question
                                  : icon == plat::MsgIcon::Exclamation || icon == plat::MsgIcon::None;
        if (box && !iconOk) failures_.push_back("box \"" + title + "\" has an unexpected icon");
        const std::string expectedTitle = title;
        answerWhenUp([this, box, yesNo, expectedTitle](QWidget* modal) {
            auto* mb = qobject_cast<QMessageBox*>(modal);
            if (!mb) return false;
            if (plat::qt::utf8(mb->windowTitle()) != expectedTitle)
                failures_.push_back("the box on screen is titled \"" + plat::qt::utf8(mb->windowTitle()) +
                                    "\"");
            QMessageBox::StandardButton which = QMessageBox::Ok;
            if (yesNo) which = box && box->answer == "Yes" ? QMessageBox::Yes : QMessageBox::No;
            QAbstractButton* button = mb->button(which);
            if (!button) return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        });
        return qt_.msgBox(prompt, buttons, icon, title);
    }

    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override {
        const std::optional<Box> box = next(Box::Kind::Input, title, prompt, defaultText);
        answerWhenUp([box](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            if (!dialog) return false;
            auto* line = dialog->findChild<QLineEdit*>();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (!line || !buttons) return false;
            if (!box) {
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                return true;
            }
            line->setFocus();
            line->selectAll();
            QTest::keyClicks(line, plat::qt::qstr(box->answer));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return true;
        });
        return qt_.inputBox(prompt, title, defaultText);
    }

    std::optional<std::string> chooseFile(const plat::FileRequest& request) override {
        const std::optional<Box> box =
            next(Box::Kind::File, request.save ? "Save As" : "Open", "", request.fileName);
        answerWhenUp([box](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) return false;
            auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (!line || !buttons) return false;
            // No box expected, or the person's answer is Cancel.
            if (!box || box->answer.empty()) {
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                return true;
            }
            // The path is pasted whole: typed key by key, the dialog selects every folder on the
            // way and takes those for the chosen files.
            line->setFocus();
            line->setText(plat::qt::qstr(box->answer));
            QAbstractButton* accept = buttons->button(QDialogButtonBox::Save);
            if (!accept) accept = buttons->button(QDialogButtonBox::Open);
            if (!accept) return false;
            QTest::mouseClick(accept, Qt::LeftButton);
            return true;
        });
        return qt_.chooseFile(request);
    }

private:
    std::optional<Box> next(Box::Kind kind, const std::string& title, const std::string& prompt,
                            const std::string& preset) {
        ShownBox shown{kind, title, prompt, preset};
        shown_.push_back(shown);
        if (onShown) onShown(shown);
        if (script_.empty()) {
            failures_.push_back(std::string("unexpected ") + kindName(kind) + " \"" + title +
                                "\": " + prompt);
            return std::nullopt;
        }
        Box box = script_.front();
        if (box.kind != kind || box.title != title || (!box.prompt.empty() && box.prompt != prompt)) {
            failures_.push_back(std::string("expected ") + kindName(box.kind) + " \"" + box.title +
                                "\": " + box.prompt + "\n  but the program showed " + kindName(kind) + " \"" +
                                title + "\": " + prompt);
            // Not consumed: the script is out of step from here on, which the test reports.
            return std::nullopt;
        }
        script_.pop_front();
        return box;
    }

    // Answers the modal box with `act` once it is the active modal widget. Polls a bounded number
    // of times; a box that never comes up in a usable form is closed and recorded.
    void answerWhenUp(std::function<bool(QWidget*)> act, int attempt = 0) {
        QTimer::singleShot(attempt == 0 ? 0 : 1, [this, act, attempt] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible()) {
                if (onUp) onUp(modal);
                if (act(modal)) return;
            }
            if (attempt < 2000) {
                answerWhenUp(act, attempt + 1);
                return;
            }
            failures_.push_back("a box could not be answered on screen");
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
    }

    plat::qt::QtDialogs qt_;
    std::deque<Box> script_;
    std::vector<ShownBox> shown_;
    std::vector<std::string> failures_;
};

// The Qt system with the boxes above; a fatal report is recorded instead of shown.
class PersonsSystem : public plat::System {
public:
    PersonsSystem() : System(boxes, clipboard) {}
    void beep() override { System::beep(); }
    void doEvents() override { QCoreApplication::processEvents(); }
    void showFatal(std::int32_t, const std::string&) override {}

    BoxesOnScreen boxes;
    plat::qt::QtClipboard clipboard;
};

// ---------------------------------------------------------------------------------------------
// The person's hands on the main window

class Person {
public:
    Person(plat::qt::Binder& binder, frmQuarnel& f) : binder_(binder), f_(f) {}

    template <class W = QWidget>
    W* widget(const plat::Control& c) const {
        W* w = qobject_cast<W*>(binder_.widget(c));
        EXPECT_NE(w, nullptr) << c.name() << " has no widget of the expected kind";
        return w;
    }
    plat::qt::GridWidget* grid(const plat::Grid& g) const {
        auto* w = dynamic_cast<plat::qt::GridWidget*>(binder_.widget(g));
        EXPECT_NE(w, nullptr) << g.name();
        return w;
    }
    QWidget* top() const { return binder_.widget(f_.window); }

    void click(plat::CommandButton& button) {
        auto* w = widget<QPushButton>(button);
        if (!w) return;
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << button.name() << " cannot be clicked";
        QTest::mouseClick(w, Qt::LeftButton);
        settle();
    }

    // Clicks into the box, selects its whole text and types over it.
    void type(plat::TextBox& box, const std::string& text) {
        auto* w = widget<QLineEdit>(box);
        if (!w) return;
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << box.name() << " cannot be typed into";
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        settle();
        QTest::keyClick(w, Qt::Key_Home);
        QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(w, plat::qt::qstr(text));
        settle();
    }

    // A tab of a strip, 1-based as the program counts them.
    void tab(plat::TabStrip& strip, int index) {
        QWidget* w = widget(strip);
        QTabBar* bar = w ? w->findChild<QTabBar*>() : nullptr;
        ASSERT_NE(bar, nullptr) << strip.name();
        ASSERT_TRUE(bar->isVisible()) << strip.name() << " is not on screen";
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index - 1).center());
        settle();
    }
    void tab(plat::TabStrip& strip, const std::string& caption) {
        QWidget* w = widget(strip);
        QTabBar* bar = w ? w->findChild<QTabBar*>() : nullptr;
        ASSERT_NE(bar, nullptr) << strip.name();
        for (int i = 0; i < bar->count(); ++i) {
            if (plat::qt::utf8(bar->tabText(i)) == caption) {
                tab(strip, i + 1);
                return;
            }
        }
        ADD_FAILURE() << strip.name() << " has no tab \"" << caption << "\"";
    }

    void choose(plat::OptionButton& option) {
        auto* w = widget<QRadioButton>(option);
        if (!w) return;
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << option.name() << " cannot be chosen";
        QTest::mouseClick(w, Qt::LeftButton);
        settle();
    }

    void tick(plat::CheckBox& box) {
        auto* w = widget<QCheckBox>(box);
        if (!w) return;
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << box.name() << " cannot be ticked";
        QTest::mouseClick(w, Qt::LeftButton);
        settle();
    }

    // Opens the drop-down and clicks the item with this text.
    void pick(plat::ComboBox& combo, const std::string& item) {
        auto* w = widget<QComboBox>(combo);
        if (!w) return;
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << combo.name() << " cannot be opened";
        const int index = w->findText(plat::qt::qstr(item));
        ASSERT_GE(index, 0) << combo.name() << " offers no \"" << item << "\"";
        // F4 opens the drop-down as a click on the arrow does; a synthetic click would land its
        // release on the list that has just opened under the pointer.
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_F4);
        settle();
        clickListItem(w->view(), index);
    }

    // Double-clicks the cell, types the text into its editor and presses Enter.
    void enter(plat::Grid& g, int r, int c, const std::string& text) {
        QWidget* editor = openEditor(g, r, c);
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr) << g.name() << " (" << r << ", " << c << ") opens no text editor";
        line->selectAll();
        QTest::keyClicks(line, plat::qt::qstr(text));
        QTest::keyClick(line, Qt::Key_Return);
        settle();
    }
    // Double-clicks the cell and clicks the entry of its pick list.
    void pickIn(plat::Grid& g, int r, int c, const std::string& choice) {
        auto* combo = qobject_cast<QComboBox*>(openEditor(g, r, c));
        ASSERT_NE(combo, nullptr) << g.name() << " (" << r << ", " << c << ") offers no pick list";
        const int index = combo->findText(plat::qt::qstr(choice));
        ASSERT_GE(index, 0) << g.name() << " (" << r << ", " << c << ") does not offer \"" << choice << "\"";
        if (!combo->view()->isVisible()) combo->showPopup();
        settle();
        clickListItem(combo->view(), index);
    }
    // A single click on a cell: moves the table's cursor there.
    void clickCell(plat::Grid& g, int r, int c) {
        plat::qt::GridWidget* w = grid(g);
        if (!w) return;
        w->ensureVisible(r, c);
        settle();
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->cellRect(r, c).center());
        settle();
    }

    // Project > Save, and the like: opens the menu on the menu bar and clicks the item.
    void menu(const std::string& menuCaption, const std::string& itemCaption) {
        auto* main = qobject_cast<QMainWindow*>(top());
        ASSERT_NE(main, nullptr);
        QMenuBar* bar = main->menuBar();
        QAction* menuAction = nullptr;
        for (QAction* a : bar->actions()) {
            if (a->text().remove(QLatin1Char('&')) == plat::qt::qstr(menuCaption)) menuAction = a;
        }
        ASSERT_NE(menuAction, nullptr) << "no menu " << menuCaption;
        QMenu* m = menuAction->menu();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
        settle();
        ASSERT_TRUE(m->isVisible()) << "the " << menuCaption << " menu did not open";
        QAction* item = nullptr;
        for (QAction* a : m->actions()) {
            if (a->text().remove(QLatin1Char('&')) == plat::qt::qstr(itemCaption)) item = a;
        }
        ASSERT_NE(item, nullptr) << "no item " << itemCaption << " in " << menuCaption;
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
        settle();
    }

    // A keyboard shortcut pressed while the main window is active.
    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        activate();
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : top(), key, modifiers);
        settle();
    }

    // Brings the main window to the front, as a click on its title bar does.
    void activate() {
        QWidget* w = top();
        if (!w) return;
        w->activateWindow();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

private:
    QWidget* openEditor(plat::Grid& g, int r, int c) {
        plat::qt::GridWidget* w = grid(g);
        if (!w) return nullptr;
        EXPECT_TRUE(w->isVisible()) << g.name() << " is not on screen";
        w->ensureVisible(r, c);
        settle();
        const QRect cell = w->cellRect(r, c);
        EXPECT_FALSE(cell.isEmpty()) << g.name() << " (" << r << ", " << c << ") is not shown";
        QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        EXPECT_TRUE(g.editing()) << g.name() << " (" << r << ", " << c << ") did not open for editing";
        return w->editor();
    }

    static void clickListItem(QAbstractItemView* view, int index) {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible()) << "the drop-down is not open";
        // An item can be wider than a narrow drop-down: click its visible part.
        const QRect item =
            view->visualRect(view->model()->index(index, 0)).intersected(view->viewport()->rect());
        ASSERT_FALSE(item.isEmpty()) << "item " << index << " of the drop-down is not in view";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        settle();
    }

    plat::qt::Binder& binder_;
    frmQuarnel& f_;
};

// ---------------------------------------------------------------------------------------------
// Tables

using Cells = std::vector<std::vector<std::string>>;

inline Cells cellsOf(const plat::Grid& g) {
    Cells out(static_cast<std::size_t>(g.rows()));
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) out[static_cast<std::size_t>(r)].push_back(g.text(r, c));
    }
    return out;
}

}  // namespace quarnel::e2e
