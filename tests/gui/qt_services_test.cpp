/*
 * Runs the Qt side of the platform layer against fixed expectations: conversions of filters, text,
 * units, keys and locales, then text measurement, clipboard pictures and modal boxes. The
 * conversion tests loop over tables of input and expected output. The measuring tests compare the
 * metrics object with Qt's own font measurements or with itself, and one of them installs it as
 * the process-wide current metrics and must take it out again. The dialog tests queue an answer
 * first and then make the blocking call, whose event loop runs that answer.
 */
#include <cmath>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gui/gui_fixture.h"
#include "platform/grid.h"
#include "platform/qt/qt_services.h"

namespace plat::qt::test {
namespace {

TEST(QtFileFilter, PairsBecomeQtFilters) {
    // Input is description and pattern in turn, split by bars. A description that already shows
    // its pattern isn't given it twice, while "Pictures" gains "(*.bmp)". Semicolons between
    // patterns become the spaces Qt expects, and an empty filter becomes one that matches every
    // file.
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"Project Files (*.qrl)|*.qrl", "Project Files (*.qrl)"},
        {"Text Files (*.txt)|*.txt|All Files (*.*)|*.*", "Text Files (*.txt);;All Files (*.*)"},
        {"Pictures|*.bmp", "Pictures (*.bmp)"},
        {"Data (*.txt;*.csv)|*.txt;*.csv", "Data (*.txt *.csv)"},
        {"", "(*)"},
    };
    for (const Case& c : cases) EXPECT_EQ(qtFileFilter(c.given), QString(c.expected)) << c.given;
}

// At 96 dpi a pixel is 1440 / 96 = 15 twips. The rectangle in the last check has its left edge at
// 7 twips, pixel 0, and its right edge at 7 + 8 = 15 twips, pixel 1. QRect::right() is the last
// column inside the rectangle, so one is added to get the edge.
TEST(QtConversions, LineBreaksAndUnits) {
    EXPECT_EQ(displayText("one\rtwo\r\nthree\nfour"), "one\ntwo\nthree\nfour");
    // The numbers below hold at 96 dpi alone, so any other resolution stops the test here.
    ASSERT_DOUBLE_EQ(logicalDpi(), 96.0);
    EXPECT_EQ(toPx(1440), 96);
    // Rounding is to the nearest pixel: 7 / 15 is 0.47 and gives 0, 8 / 15 is 0.53 and gives 1.
    EXPECT_EQ(toPx(7), 0);
    EXPECT_EQ(toPx(8), 1);
    EXPECT_EQ(toTwips(100), 1500);
    // Edges, not sizes, are rounded: neighbours stay touching.
    EXPECT_EQ(toPxRect(7, 0, 8, 10).right() + 1, toPx(15));
}

// The code is the character a key types, or 0 when it types none. It depends on key, modifiers and
// text together: Ctrl+Alt with "@" gives the character, but Ctrl+Alt with the control character
// 0x18 gives 0.
TEST(QtConversions, KeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_5, Qt::NoModifier, "5", '5'},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 0},
        {Qt::Key_Left, Qt::NoModifier, "", 0},
        {Qt::Key_Home, Qt::NoModifier, "", 0},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 0},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 0},
        // The editing keys type nothing: they reach the text box as its own commands.
        {Qt::Key_V, Qt::ControlModifier, "\x16", 0},
        {Qt::Key_A, Qt::ControlModifier, "a", 0},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z", 0},
        {Qt::Key_Backspace, Qt::ControlModifier, "\b", 8},
        // Alt with a character is a menu key, whatever the character.
        {Qt::Key_F, Qt::AltModifier, "f", 0},
        {Qt::Key_1, Qt::AltModifier, "1", 0},
        {Qt::Key_Percent, Qt::AltModifier | Qt::ShiftModifier, "%", 0},
        // AltGr: Ctrl+Alt on Windows, the character's own key on X11.
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", '@'},
        {Qt::Key_At, Qt::NoModifier, "@", '@'},
        {Qt::Key_X, Qt::ControlModifier | Qt::AltModifier, "\x18", 0},
        // A dead key waits for the next key.
        {Qt::Key_Dead_Circumflex, Qt::NoModifier, "^", 0},
        {Qt::Key_Dead_Acute, Qt::NoModifier, "", 0},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
        EXPECT_EQ(keyCode(e), c.code) << c.key;
    }
    // A letter above ASCII keeps its positive code, 233; passed through a signed char it would
    // come out as -23.
    QKeyEvent eacute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
    EXPECT_EQ(keyCode(eacute), 0xE9);
}

TEST(QtLocale, SeparatorsComeFromTheLocale) {
    struct Case {
        QLocale locale;
        char decimal;
        const char* group;
    };
    // The group separator is compared as a string, and the French no-break space has to arrive as
    // a plain blank.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), '.', ","},
        {QLocale(QLocale::German, QLocale::Germany), ',', "."},
        {QLocale(QLocale::French, QLocale::France), ',', " "},  // a no-break space in the locale
    };
    for (const Case& c : cases) {
        const Locale l = toPlatLocale(c.locale);
        EXPECT_EQ(l.decimalSep(), c.decimal) << utf8(c.locale.name());
        EXPECT_EQ(l.groupSep(), c.group) << utf8(c.locale.name());
    }
}

TEST(QtTextMetrics, MeasuresWithTheMappedFont) {
    QtTextMetrics metrics;
    Font plain;
    Font bold = plain;
    bold.bold = true;
    const Twips w = metrics.textWidth(plain, "Quarnel Software");
    EXPECT_GT(w, 0);
    // Twips that are a multiple of 15 show the width was rounded to pixels before it was
    // converted.
    EXPECT_EQ(w % 15, 0);  // whole pixels
    EXPECT_GT(metrics.textWidth(bold, "Quarnel Software"), w);
    Font big = plain;
    big.points = 24;
    EXPECT_GT(metrics.lineHeight(big), metrics.lineHeight(plain) * 2);
    EXPECT_EQ(metrics.textWidth(plain, ""), 0);
    // A Font left at its defaults takes the application's font family.
    EXPECT_EQ(toQFont(plain).family(), QApplication::font().family());
}

// Widths are remembered per font and text: a text measured again, in any order of fonts and
// after the memo was emptied, has the width Qt gives it.
TEST(QtTextMetrics, RememberedWidthsAreQtsWidthsPerFont) {
    QtTextMetrics metrics;
    Font plain, bold, big;
    bold.bold = true;
    big.points = 14;
    // The reference goes straight to Qt, past the memo: the advance is rounded up to a whole
    // pixel, so 12.3 pixels count as 13, or 195 twips.
    const auto qtWidth = [](const Font& f, const char* text) {
        return toTwips(static_cast<int>(std::ceil(QFontMetricsF(toQFont(f)).horizontalAdvance(qstr(text)))));
    };
    // "2" is listed twice so that a round also asks for a width it has already measured.
    const char* texts[] = {"2", "Candidate species 17", "0.333", "Wide WWWW text", "2"};
    for (int round = 0; round < 2; ++round) {
        for (const char* text : texts) {
            // The font changes fastest: the same text is asked for in three fonts in a row, which
            // would expose a memo keyed by text alone.
            for (const Font* f : {&plain, &bold, &big}) {
                EXPECT_EQ(metrics.textWidth(*f, text), qtWidth(*f, text)) << text << " round " << round;
            }
        }
        metrics.clearCache();
    }
    // Shows that the fonts really differ in width; if they didn't, the loop above couldn't notice
    // mixed-up entries.
    EXPECT_NE(metrics.textWidth(plain, "Candidate species 17"),
              metrics.textWidth(big, "Candidate species 17"));
}

// The bound a table asks before measuring is never below the width, whatever the text: kerned
// pairs, ligatures, digits, blanks, non-ASCII letters.
TEST(QtTextMetrics, BoundIsNeverBelowTheWidth) {
    QtTextMetrics metrics;
    Font plain, bold, big;
    bold.bold = true;
    big.points = 14;
    std::vector<std::string> texts = {"AVAVAVTeTe", "office ffi fl",     "0.666666666666667", "1E-05", "T.",
                                      "  ",         "Genus species7999", "Dr\xC3\xBCse",      "r,y.Y:"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        // Each text has 1 to 20 characters with codes from 32 to 126, the printable ASCII range.
        for (std::size_t n = 1 + rng() % 20; n > 0; --n) t += static_cast<char>(32 + rng() % 95);
        texts.push_back(t);
    }
    for (const Font* f : {&plain, &bold, &big}) {
        for (const std::string& t : texts)
            ASSERT_GE(metrics.textWidthBound(*f, t), metrics.textWidth(*f, t)) << t;
    }
    // Digits carry no kerning: their bound is their width, so number columns are not measured.
    EXPECT_EQ(metrics.textWidthBound(plain, "0.6667"), metrics.textWidth(plain, "0.6667"));
}

// A cell of several lines is as wide as its widest line: the bound and the column's width say so.
TEST(QtTextMetrics, ATextWithLineBreaksIsBoundedByItsWidestLine) {
    QtTextMetrics metrics;
    // The grid is handed no metrics, so the current ones must be set before autoSize measures its
    // cells.
    TextMetrics::setCurrent(&metrics);
    Font plain;
    // The cases cover the three line breaks, \n, \r\n and a lone \r, with the widest line first or
    // last.
    struct Case {
        const char* text;
        const char* widestLine;
    } cases[] = {
        {"short\na much longer line", "a much longer line"},
        {"a much longer line\r\nshort", "a much longer line"},
        {"Tab\there\rWWW", "Tab\there"},
        {"office\nVA", "office"},
    };
    for (const Case& c : cases) {
        EXPECT_GE(metrics.textWidthBound(plain, c.text), metrics.textWidth(plain, c.widestLine)) << c.text;
        Grid g(nullptr, "flx");
        g.setCols(2);
        g.setRows(3);
        g.setText(1, 1, c.text);
        g.setText(2, 1, "x");
        g.autoSize(1);
        // Equality, not a bound: the column is the widest line plus the padding, with nothing
        // added for the other line.
        EXPECT_EQ(g.colWidth(1), metrics.textWidth(plain, c.widestLine) + Grid::kCellPadding) << c.text;
    }
    // The current metrics point at a local object and must be cleared before it goes. The EXPECTs
    // above carry on after a failure, so this line is still reached; an ASSERT would return before
    // it.
    TextMetrics::setCurrent(nullptr);
}

TEST(QtClipboard, PictureRoundTrip) {
    QtClipboard clipboard;
    // Unequal sides, three different colour bytes and one odd pixel in the second row make swapped
    // dimensions, swapped channels or a vertical flip show up in the comparison.
    Picture pic(3, 2, 0x102030);
    pic.set(1, 1, 0xFF9632);
    clipboard.setPicture(pic);
    const auto back = clipboard.picture();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, pic.pixels);
}

// Answers the next modal box with `answer` once it is up.
void answerNextBox(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* box = QApplication::activeModalWidget();
        if (box) {
            answer(box);
        } else {
            // No modal box is up yet, so try again on a later pass of the event loop.
            answerNextBox(answer);
        }
    });
}

TEST(QtDialogs, YesNoBoxReturnsTheButtonPressed) {
    QtDialogs dialogs;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answerNextBox([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Clicking ends the box, so everything wanted from it is read first.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.msgBox("Save the project?\r\nChanges are lost.", MsgButtons::YesNo, MsgIcon::Question,
                             "Save Project"),
              MsgResult::No);
    EXPECT_EQ(title, "Save Project");
    EXPECT_EQ(text, "Save the project?\nChanges are lost.");
    EXPECT_EQ(icon, QMessageBox::Question);
}

// The question has no cancel: Escape and the close button leave it up; only Yes or No answer it.
TEST(QtDialogs, YesNoBoxIgnoresEscapeAndClose) {
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        MsgResult expected;
    };
    const Case cases[] = {
        {"click No",
         [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); },
         MsgResult::No},
        {"Enter on the default Yes", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
         MsgResult::Yes},
        {"the key of No", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_N); }, MsgResult::No},
    };
    for (const Case& c : cases) {
        QtDialogs dialogs;
        bool upAfterEscape = false, upAfterClose = false;
        answerNextBox([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            // Pending events are run so that a close set off by the key would have taken effect
            // before the check.
            QCoreApplication::processEvents();
            upAfterEscape = box->isVisible() && QApplication::activeModalWidget() == box;
            // What the title bar's close button sends.
            box->close();
            QCoreApplication::processEvents();
            upAfterClose = box->isVisible() && QApplication::activeModalWidget() == box;
            c.answer(box);
        });
        EXPECT_EQ(dialogs.msgBox("Save changes?", MsgButtons::YesNo, MsgIcon::Question, "Save Project"),
                  c.expected)
            << c.name;
        // Both flags start false, so these checks also fail if the answer never ran.
        EXPECT_TRUE(upAfterEscape) << c.name;
        EXPECT_TRUE(upAfterClose) << c.name;
    }
}

TEST(QtDialogs, OkBoxWithExclamation) {
    QtDialogs dialogs;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answerNextBox([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(dialogs.msgBox("Invalid", MsgButtons::Ok, MsgIcon::Exclamation, "Invalid value"),
              MsgResult::Ok);
    // The exclamation icon is shown as Qt's Warning.
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST(QtDialogs, InputBoxGivesTheTextAndCancelGivesNothing) {
    QtDialogs dialogs;
    answerNextBox([](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->labelText(), "Line one\nLine two");
        EXPECT_EQ(input->textValue(), "1");
        input->setTextValue("2");
        input->accept();
    });
    EXPECT_EQ(dialogs.inputBox("Line one\rLine two", "Select the species", "1"), "2");
    // Cancelling discards the default: the result is empty, not the "1" the box was opened with.
    answerNextBox([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(dialogs.inputBox("Which?", "Select data grid to save", "1"), "");
}

}  // namespace
}  // namespace plat::qt::test
