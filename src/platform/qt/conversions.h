// Conversions between the models' units and Qt's: twips and pixels, UTF-8 and QString, fonts,
// colours and key codes.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

#include "platform/picture.h"
#include "platform/types.h"

class QInputMethodEvent;
class QKeyEvent;

namespace plat::qt {

// The screen's logical dots per inch (96 when there is no screen).
double logicalDpi();
// px = round(twips * logicalDpi / 1440), and back.
int toPx(Twips twips);
Twips toTwips(int px);
QRect toPxRect(Twips left, Twips top, Twips width, Twips height);

inline QString qstr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}
// The program breaks lines with CR or CR LF; Qt with LF.
QString displayText(std::string_view utf8);

// "MS Sans Serif" does not exist here: it becomes the system's sans-serif family, semi-condensed.
QFont toQFont(const Font& font);

inline QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
inline QColor bgrToQColor(Bgr c) {
    return toQColor(toRgb(c));
}

QImage toQImage(const Picture& picture);
Picture toPicture(const QImage& image);

// The key code of the character a key types (its code point, 8 Backspace, 13 Enter, 27 Escape);
// 0 for keys that type none: Delete, arrows, Home, End, Tab, function keys, modifiers, dead keys,
// Ctrl combinations (the editing keys among them) and Alt combinations (menu keys). AltGr, which
// some systems report as Ctrl+Alt, types the character it shows.
int keyCode(const QKeyEvent& event);

// Hands a key that types no character to `handle` without its text, so that a text editor takes
// only its editing or moving function and inserts nothing; the key's acceptance is passed back.
void withoutText(QKeyEvent* event, const std::function<void(QKeyEvent*)>& handle);

// A typing key whose text holds several characters (a compose sequence may give a word): each is
// typed through `type` as a key of its own; false, with nothing done, for any other key.
bool typeEachCharacter(QKeyEvent* event, const std::function<void(QKeyEvent*)>& type);

// The characters an input method composed (a dead key and a letter, say) are typed one by one
// through `type`, as keys of their own, so that the editor's key filter judges each; the
// composition still in progress goes to `show`.
void typeComposed(QInputMethodEvent* event, const std::function<void(QInputMethodEvent*)>& show,
                  const std::function<void(QKeyEvent*)>& type);

}  // namespace plat::qt
