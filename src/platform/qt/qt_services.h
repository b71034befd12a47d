// The window system's services on Qt: modal boxes, file dialogs, clipboard, text measurement,
// beep, the event pump and the user's number format. The fatal box is the base System's, shown
// through QtDialogs as a critical message box.
#pragma once

#include <QFontMetricsF>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "platform/services.h"

class QLocale;
class QString;

namespace plat::qt {

// How wide a window must be for its title bar to show this title whole.
int widthForTitle(const QString& title);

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
    // For printable ASCII without 'f' (the start of the ligatures): the sum of the characters'
    // advances and of the pairs' positive kerning, which shaping never exceeds; otherwise the width
    // of the widest line.
    Twips textWidthBound(const Font& font, std::string_view text) const override;
    bool boundIsWidth() const override { return false; }
    Twips lineHeight(const Font& font) const override;
    // Forgets what was measured, as in a program just started.
    void clearCache() {
        cache_.clear();
        last_ = nullptr;
    }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The program uses a handful of fonts and its tables repeat a few texts thousands of times
    // (levels, names, scores); laying out and filling them measures the same texts again and
    // again, and shaping a text costs far more than looking its width up.
    static constexpr int kFirstBoundChar = 32, kBoundChars = 95;
    struct Measured {
        Font font;
        QFontMetricsF metrics;
        std::unordered_map<std::string, Twips, TextHash, std::equal_to<>> widths;
        // In 64ths of a pixel, measured on first use; -1 until then. kerning: the positive part of
        // what a pair adds to its two advances.
        std::array<std::int32_t, kBoundChars> advances;
        std::vector<std::int32_t> kerning;
        bool boundWorks = true;            // false when the font's advances are not whole 64ths
        double dpi = 0;                    // the screen's when the bound tables were started
        std::vector<Twips> twipsOfPixels;  // at that resolution
    };
    std::int32_t advance64(Measured& m, int c) const;
    std::int32_t kerning64(Measured& m, int a, int b) const;
    Twips widestLine(const Font& font, std::string_view text) const;
    Measured& measured(const Font& font) const;
    mutable std::vector<std::unique_ptr<Measured>> cache_;
    mutable Measured* last_ = nullptr;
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
