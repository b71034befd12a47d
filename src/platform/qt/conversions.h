// Conversions between the models' units and Qt's: twips and pixels, UTF-8 and QString, fonts,
// colours and key codes.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "platform/picture.h"
#include "platform/types.h"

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

// The key code a typed key delivers (Latin-1 for ordinary characters, 8 Backspace, 13 Enter,
// 27 Escape, 1..26 for Ctrl+letter); 0 for keys that deliver none (Delete, arrows, Home, End,
// Tab, function keys, modifiers, Alt combinations).
int keyCode(const QKeyEvent& event);

}  // namespace plat::qt
