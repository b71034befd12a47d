// The window system's services on Qt: modal boxes, file dialogs, clipboard, text measurement,
// beep, the event pump and the user's number format. The fatal box is the base System's, shown
// through QtDialogs as a critical message box.
#pragma once

#include <QFontMetricsF>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "platform/services.h"

class QLocale;

namespace plat::qt {

class QtDialogs : public Dialogs {
public:
    MsgResult msgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                     const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::optional<std::string> chooseFile(const FileRequest& request) override;
};

// "Project Files (*.qrl)|*.qrl|All Files (*.*)|*.*" -> "Project Files (*.qrl);;All Files (*.*)".
QString qtFileFilter(const std::string& filter);

// The system clipboard, or an in-memory copy where the platform has none that works.
class QtClipboard : public Clipboard {
public:
    void setPicture(const Picture& picture) override;
    std::optional<Picture> picture() const override;
    bool usingSystemClipboard() const { return systemWorks_; }

private:
    std::optional<Picture> memory_;
    bool systemWorks_ = false;
};

class QtTextMetrics : public TextMetrics {
public:
    Twips textWidth(const Font& font, std::string_view line) const override;
    Twips lineHeight(const Font& font) const override;

private:
    const QFontMetricsF& metrics(const Font& font) const;
    // The program uses a handful of fonts; measuring is frequent (grid AutoSize).
    mutable std::vector<std::pair<Font, QFontMetricsF>> cache_;
};

class QtSystem : public System {
public:
    QtSystem() : System(dialogs, clipboard) {}
    void beep() override;
    void doEvents() override;
    void setDefaultMousePointer() override;

    QtDialogs dialogs;
    QtClipboard clipboard;
};

// The user's decimal and group separators.
Locale toPlatLocale(const QLocale& locale);
Locale systemLocale();

}  // namespace plat::qt
