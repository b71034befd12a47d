#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/error.h"
#include "platform/numbers.h"

namespace plat {

// ---- Text measurement ---------------------------------------------------------------------------

namespace {
const TextMetrics* gMetrics = nullptr;

// Twips of one character and of one line at 8.25 points, the size the windows use by default.
constexpr double kCharTwips = 105.0;
constexpr double kLineTwips = 240.0;
constexpr double kBasePoints = 8.25;
}  // namespace

const TextMetrics& TextMetrics::current() {
    static const FixedTextMetrics fixed;
    return gMetrics ? *gMetrics : fixed;
}

void TextMetrics::setCurrent(const TextMetrics* metrics) {
    gMetrics = metrics;
}

Twips FixedTextMetrics::textWidth(const Font& font, std::string_view line) const {
    const double scale = font.points / kBasePoints * (font.bold ? 1.1 : 1.0);
    const auto perChar = static_cast<Twips>(std::lround(kCharTwips * scale));
    // A text with line breaks is as wide as its widest line; characters, not UTF-8 bytes, count.
    // One pass: tables measure every cell they are given.
    std::size_t widest = 0, current = 0;
    for (char c : line) {
        if (c == '\r' || c == '\n') {
            widest = std::max(widest, current);
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++current;
        }
    }
    widest = std::max(widest, current);
    return static_cast<Twips>(widest) * perChar;
}

Twips FixedTextMetrics::lineHeight(const Font& font) const {
    return static_cast<Twips>(std::lround(kLineTwips * font.points / kBasePoints));
}

// ---- System -------------------------------------------------------------------------------------

void System::dispatch(const std::function<void()>& userEvent) {
    if (terminated_ || !userEvent) return;
    std::int32_t number = kInternal;
    std::string description;
    try {
        userEvent();
        return;
    } catch (const AppError& e) {
        number = e.number;
        description = e.description;
    } catch (const std::exception& e) {
        description = e.what();
    } catch (...) {
        description = "Internal error";
    }
    fatalNumber_ = number;
    fatalDescription_ = description;
    // Set before the box: events that arrive while it is open find the program already ended.
    terminated_ = true;
    try {
        showFatal(number, description);
    } catch (...) {
        // The program ends whatever the box did.
    }
    if (onTerminate) onTerminate();
}

void System::showFatal(std::int32_t number, const std::string& description) {
    dialogs_.msgBox("Run-time error '" + std::to_string(number) + "':\r\n\r\n" + description, MsgButtons::Ok,
                    MsgIcon::Critical, appTitle);
}

// ---- File dialog --------------------------------------------------------------------------------

void FileDialog::show(bool save) {
    FileRequest request;
    request.save = save;
    request.fileName = fileName;
    request.filter = filter;
    request.defaultExt = defaultExt;
    request.folder = initDir.empty() ? lastFolder_ : initDir;
    request.filterIndex = filterIndex;
    request.confirmOverwrite = save && (flags & 2) != 0;

    const std::optional<std::string> chosen = dialogs_.chooseFile(request);
    if (!chosen) {
        if (cancelError) raise(kDialogCancel, kPlatformSource, "Cancel was selected.");
        fileName.clear();
        return;
    }

    std::string path = *chosen;
    const std::size_t slash = path.rfind('/');
    const std::size_t leafStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string ext = defaultExt.starts_with('.') ? defaultExt.substr(1) : defaultExt;
    // A name typed without an extension gets the default one; a trailing dot counts as none.
    const std::size_t dot = path.rfind('.');
    const bool hasDot = dot != std::string::npos && dot >= leafStart;
    if (!ext.empty() && leafStart < path.size() && (!hasDot || dot + 1 == path.size())) {
        if (!hasDot) path += '.';
        path += ext;
    }
    fileName = path;
    if (slash != std::string::npos) lastFolder_ = slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace plat
