#include "platform/qt/conversions.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace plat::qt {

double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // toTwips divides by this, so a screen that reports 0 or less counts as 96.
    return dpi > 0 ? dpi : 96.0;
}

int toPx(Twips twips) {
    // At 96 dots per inch a pixel is 15 twips: 100 twips are 6.67, so 7 pixels, and toTwips turns
    // those into 105, so a round trip may shift a length.
    return static_cast<int>(std::lround(twips * logicalDpi() / 1440.0));
}

Twips toTwips(int px) {
    return static_cast<Twips>(std::lround(px * 1440.0 / logicalDpi()));
}

QRect toPxRect(Twips left, Twips top, Twips width, Twips height) {
    // Edges are converted, not sizes, so neighbours that touch in twips touch in pixels.
    int x = toPx(left), y = toPx(top);
    // At 96 dots per inch, left and width of 100 put the edges on 7 and 13, so the width is 6;
    // converting 100 alone would give 7 and overlap the neighbour.
    return QRect(x, y, std::max(0, toPx(left + width) - x), std::max(0, toPx(top + height) - y));
}

QString displayText(std::string_view text) {
    QString s = qstr(text);
    // The pair goes first; replacing single CRs before it would turn one break into two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QFont toQFont(const Font& font) {
    QFont f;
    if (font.name.empty() || equalsNoCase(font.name, "MS Sans Serif")) {
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        // The controls were sized for that narrow face: the system's own family, condensed where
        // it has a condensed face, keeps the captions within them.
        f.setStretch(QFont::SemiCondensed);
    } else {
        f = QFont(qstr(font.name));
        f.setStyleHint(QFont::SansSerif);
        // Set, not inherited from the widget painted on: a chart's copy is drawn the same.
        f.setStretch(QFont::Unstretched);
    }
    if (font.points > 0) f.setPointSizeF(font.points);
    f.setBold(font.bold);
    return f;
}

QImage toQImage(const Picture& picture) {
    if (picture.empty()) return QImage();
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The top byte of an RGB32 pixel is set to full here, and toPicture strips it again.
        for (int x = 0; x < picture.width; ++x) line[x] = 0xFF000000u | picture.at(x, y);
    }
    return image;
}

Picture toPicture(const QImage& source) {
    if (source.isNull()) return Picture();
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    Picture picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) picture.set(x, y, line[x] & 0x00FFFFFFu);
    }
    return picture;
}

int keyCode(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
        case Qt::Key_Insert:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return 0;
        default:
            break;
    }
    // A dead key only marks the next key; what they compose comes as a key of its own.
    if (e.key() >= Qt::Key_Dead_Grave && e.key() <= Qt::Key_Dead_Longsolidusoverlay) return 0;
    const Qt::KeyboardModifiers mods = e.modifiers();
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
    if (ctrl != alt) return 0;
    const QString text = e.text();
    if (text.isEmpty()) return 0;
    const char32_t cp = text.at(0).isHighSurrogate() && text.size() > 1
                            ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                            : text.at(0).unicode();
    // A control character other than the three above.
    if (cp < 32 || cp == 127) return 0;
    return static_cast<int>(cp);
}

void withoutText(QKeyEvent* e, const std::function<void(QKeyEvent*)>& handle) {
    QKeyEvent bare(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                   e->nativeModifiers(), QString(), e->isAutoRepeat(), e->count(), e->device());
    bare.setAccepted(e->isAccepted());
    handle(&bare);
    e->setAccepted(bare.isAccepted());
}

namespace {

void typeCharacters(const QString& text, const std::function<void(QKeyEvent*)>& type) {
    for (const char32_t cp : text.toUcs4()) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&cp, 1));
        type(&key);
    }
}

}  // namespace

bool typeEachCharacter(QKeyEvent* e, const std::function<void(QKeyEvent*)>& type) {
    if (keyCode(*e) < 32 || e->text().toUcs4().size() < 2) return false;
    typeCharacters(e->text(), type);
    e->accept();
    return true;
}

void typeComposed(QInputMethodEvent* e, const std::function<void(QInputMethodEvent*)>& show,
                  const std::function<void(QKeyEvent*)>& type) {
    const QString committed = e->commitString();
    if (committed.isEmpty()) {
        show(e);
        return;
    }
    QInputMethodEvent composing(e->preeditString(), e->attributes());
    show(&composing);
    typeCharacters(committed, type);
    e->accept();
}

}  // namespace plat::qt
