#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "platform/controls.h"
#include "platform/qt/conversions.h"

namespace plat::qt {

namespace {

// A modal box that is already open comes first, so a second dialog stacks above it instead of
// behind it. The result may be null, which Qt takes as a dialog without a parent.
QWidget* dialogParent() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

// A modal box takes the keyboard from the window that was active; when it closes, that window
// gets it back with its focus where it was, so the next key lands where the person expects.
// (Without a window manager, nobody else activates the window again.)
class KeyboardReturn {
public:
    KeyboardReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
    ~KeyboardReturn() {
        if (!window_ || !window_->isVisible()) return;
        if (QApplication::activeWindow() != window_) window_->activateWindow();
        if (focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled()) {
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    QPointer<QWidget> window_, focus_;
};

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A Yes/No question has no cancel: Escape and the title bar's close button leave it open, so
// only Yes or No answers it (a click, Enter on the focused button, or the buttons' own keys).
class QuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel) || e->key() == Qt::Key_Escape) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

}  // namespace

MsgResult QtDialogs::msgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                            const std::string& title) {
    const KeyboardReturn keyboard;
    const bool yesNo = buttons == MsgButtons::YesNo;
    if (!yesNo) {
        QMessageBox box(toQtIcon(icon), qstr(title), displayText(prompt), QMessageBox::Ok, dialogParent());
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return MsgResult::Ok;
    }
    QuestionBox box(toQtIcon(icon), qstr(title), displayText(prompt), QMessageBox::Yes | QMessageBox::No,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes) ? MsgResult::Yes : MsgResult::No;
}

int widthForTitle(const QString& title) {
    // Title bars commonly draw their text in the bold form of the application's font, beside the
    // window's icon and its three buttons.
    constexpr int kTitleBarRoom = 120;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
    const KeyboardReturn keyboard;
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(qstr(title));
    dialog.setLabelText(displayText(prompt));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(qstr(defaultText));
    // A box with a short question is narrower than its title, which its title bar would cut. The
    // box takes its width from its layout, so the text field is widened.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(std::max(
            field->minimumWidth(), widthForTitle(dialog.windowTitle()) - margins.left() - margins.right()));
    }
    const bool ok = dialog.exec() == QDialog::Accepted;
    return ok ? utf8(dialog.textValue()) : std::string();
}

// Walks the parts in pairs of description and patterns. "Text|*.txt;*.csv|All" becomes "Text
// (*.txt *.csv);;All (*)": semicolons turn into blanks, and a missing pattern becomes "*".
QString qtFileFilter(const std::string& filter) {
    const QStringList parts = qstr(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        if (patterns.isEmpty()) patterns = QStringLiteral("*");
        // Qt reads the patterns from the parentheses, so they are the pair's own patterns.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('('))) {
            // Cuts at the last opening parenthesis only, so "Data (old) (*.a)" keeps "Data (old)".
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        }
        const QString shown = QStringLiteral("(") + patterns + QStringLiteral(")");
        description = description.isEmpty() ? shown : description + QLatin1Char(' ') + shown;
        out << description;
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<std::string> QtDialogs::chooseFile(const FileRequest& request) {
    const KeyboardReturn keyboard;
    QFileDialog dialog(dialogParent(), request.save ? QStringLiteral("Save As") : QStringLiteral("Open"),
                       qstr(request.folder));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QString filter = qtFileFilter(request.filter);
    if (!request.filter.empty()) {
        const QStringList filters = filter.split(QStringLiteral(";;"));
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    }
    QString suffix = qstr(request.defaultExt);
    if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.fileName.empty()) dialog.selectFile(qstr(request.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    return utf8(QDir::toNativeSeparators(files.first()));
}

void QtClipboard::setPicture(const Picture& picture) {
    memory_ = picture;
    // Cleared before the clipboard is touched, so the early return leaves picture() reading
    // memory_.
    systemWorks_ = false;
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return;
    const QImage image = toQImage(picture);
    clip->setImage(image);
    // Read back at once: a platform without a working clipboard returns nothing.
    systemWorks_ = !image.isNull() && clip->image().size() == image.size();
}

std::optional<Picture> QtClipboard::picture() const {
    // Once the system clipboard has worked, memory_ is no fallback: if something other than an
    // image is copied later, the result is empty rather than an outdated picture.
    if (!systemWorks_) return memory_;
    const QClipboard* clip = QGuiApplication::clipboard();
    const QImage image = clip ? clip->image() : QImage();
    if (image.isNull()) return std::nullopt;
    return toPicture(image);
}

QtTextMetrics::Measured& QtTextMetrics::measured(const Font& font) const {
    if (last_ && last_->font == font) return *last_;
    for (const auto& m : cache_) {
        if (m->font == font) return *(last_ = m.get());
    }
    if (cache_.size() >= 32) {
        cache_.clear();
        last_ = nullptr;
    }
    auto m =
        std::make_unique<Measured>(Measured{font, QFontMetricsF(toQFont(font)), {}, {}, {}, true, 0, {}});
    m->advances.fill(-1);
    cache_.push_back(std::move(m));
    return *(last_ = cache_.back().get());
}

std::int32_t QtTextMetrics::advance64(Measured& m, int c) const {
    std::int32_t& a = m.advances[static_cast<std::size_t>(c - kFirstBoundChar)];
    if (a < 0) {
        const double px = m.metrics.horizontalAdvance(QString(QChar(c)));
        const double in64ths = px * 64;
        if (in64ths != std::floor(in64ths) || in64ths < 0) m.boundWorks = false;
        a = static_cast<std::int32_t>(std::max(0.0, in64ths));
    }
    return a;
}

std::int32_t QtTextMetrics::kerning64(Measured& m, int a, int b) const {
    std::int32_t& k =
        m.kerning[static_cast<std::size_t>((a - kFirstBoundChar) * kBoundChars + b - kFirstBoundChar)];
    if (k < 0) {
        QString pair;
        pair += QChar(a);
        pair += QChar(b);
        const double in64ths = m.metrics.horizontalAdvance(pair) * 64;
        if (in64ths != std::floor(in64ths)) m.boundWorks = false;
        k = static_cast<std::int32_t>(std::max(0.0, in64ths - advance64(m, a) - advance64(m, b)));
    }
    return k;
}

Twips QtTextMetrics::widestLine(const Font& font, std::string_view text) const {
    if (text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos)
        return textWidth(font, text);
    Twips widest = 0;
    for (std::string_view line : splitLines(text)) widest = std::max(widest, textWidth(font, line));
    return widest;
}

Twips QtTextMetrics::textWidthBound(const Font& font, std::string_view text) const {
    Measured& m = measured(font);
    if (m.kerning.empty()) {
        // The advances at once (a few dozen measurements); the pairs as they occur.
        for (int c = kFirstBoundChar; c < kFirstBoundChar + kBoundChars; ++c) advance64(m, c);
        m.kerning.assign(static_cast<std::size_t>(kBoundChars * kBoundChars), -1);
        m.dpi = logicalDpi();
        // Whole pixels to twips as toTwips converts them, for the widths a table column takes.
        m.twipsOfPixels.resize(4096);
        for (std::size_t px = 0; px < m.twipsOfPixels.size(); ++px)
            m.twipsOfPixels[px] = static_cast<Twips>(std::lround(static_cast<double>(px) * 1440.0 / m.dpi));
    }
    if (!m.boundWorks) return widestLine(font, text);
    std::int64_t sum = 0;
    int previous = -1;
    for (char ch : text) {
        // Line breaks and other controls are below the first bound character.
        const int c = static_cast<unsigned char>(ch) - kFirstBoundChar;
        if (c < 0 || c >= kBoundChars || ch == 'f') return widestLine(font, text);
        sum += m.advances[static_cast<std::size_t>(c)];
        if (previous >= 0) {
            const std::int32_t k = m.kerning[static_cast<std::size_t>(previous * kBoundChars + c)];
            sum += k >= 0 ? k : kerning64(m, previous + kFirstBoundChar, c + kFirstBoundChar);
        }
        previous = c;
    }
    if (!m.boundWorks) return widestLine(font, text);
    // Whole pixels upwards, as textWidth rounds, and converted as toTwips does, without asking the
    // screen for every text.
    const auto px = static_cast<std::size_t>((sum + 63) / 64);
    if (px < m.twipsOfPixels.size()) return m.twipsOfPixels[px];
    return static_cast<Twips>(std::lround(static_cast<double>(px) * 1440.0 / m.dpi));
}

Twips QtTextMetrics::textWidth(const Font& font, std::string_view line) const {
    Measured& m = measured(font);
    if (auto found = m.widths.find(line); found != m.widths.end()) return found->second;
    // Whole pixels upwards, so a control sized to the text never clips its last pixel.
    const double px = m.metrics.horizontalAdvance(qstr(line));
    // The bounds were converted at the screen's resolution of then; a new one stops them.
    if (m.dpi != 0 && logicalDpi() != m.dpi) m.boundWorks = false;
    const Twips width = toTwips(static_cast<int>(std::ceil(px)));
    // Bounded: a session that writes ever new texts (scores, say) starts the memo over.
    constexpr std::size_t kRemembered = 1u << 18;
    if (m.widths.size() >= kRemembered) m.widths.clear();
    m.widths.emplace(std::string(line), width);
    return width;
}

Twips QtTextMetrics::lineHeight(const Font& font) const {
    return toTwips(static_cast<int>(std::ceil(measured(font).metrics.lineSpacing())));
}

void QtSystem::beep() {
    System::beep();
    QApplication::beep();
}

// Handlers run inside this call, so the caller's state may have changed when it returns.
void QtSystem::doEvents() {
    QCoreApplication::processEvents();
}

// Qt stacks override cursors, and one restore would only uncover the previous one, so the loop
// pops until none is left.
void QtSystem::setDefaultMousePointer() {
    System::setDefaultMousePointer();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// A decimal separator that is not a single ASCII character falls back to '.', since only one char
// is stored.
Locale toPlatLocale(const QLocale& locale) {
    const QString decimal = locale.decimalPoint();
    char decimalSep = '.';
    if (decimal.size() == 1 && decimal.at(0).unicode() < 0x80)
        decimalSep = static_cast<char>(decimal.at(0).unicode());
    QString group = locale.groupSeparator();
    // People type a plain blank where the locale groups with a no-break space.
    if (group == QChar(0x00A0) || group == QChar(0x202F)) group = QStringLiteral(" ");
    // Equal separators would make "1.234" ambiguous, so grouping is dropped. This can happen when
    // the decimal fell back to '.' and the locale groups with '.'.
    if (group.size() == 1 && group.at(0) == QLatin1Char(decimalSep)) group.clear();
    return Locale(decimalSep, utf8(group));
}

Locale systemLocale() {
    return toPlatLocale(QLocale::system());
}

}  // namespace plat::qt
