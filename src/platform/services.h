// Services of the window system: dialogs, text measurement, clipboard, beep, event pump.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"  // the dialog's cancel error and the errors dispatch reports
#include "platform/picture.h"
#include "platform/types.h"

namespace plat {

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Exclamation, Question, Critical };
enum class MsgResult { Ok, Yes, No };

struct FileRequest {
    bool save = false;
    std::string fileName;    // suggested name, may be empty
    std::string filter;      // "Project Files (*.qrl)|*.qrl"
    std::string defaultExt;  // with or without its dot
    std::string folder;      // folder to open in
    int filterIndex = 1;
    bool confirmOverwrite = false;
};

// Modal boxes. The Qt implementation uses Qt's dialogs; tests use a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult msgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                             const std::string& title) = 0;
    // Cancel gives the empty text.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    // The chosen full path; nullopt for Cancel.
    virtual std::optional<std::string> chooseFile(const FileRequest& request) = 0;
};

// Width of a text in a font, in twips.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual Twips textWidth(const Font& font, std::string_view line) const = 0;
    // A width the text is never narrower than textWidth of (of its widest line, when the bound is
    // not the width itself), got without measuring when it can be: a table that only needs to know
    // whether a text could widen a column asks this first.
    virtual Twips textWidthBound(const Font& font, std::string_view line) const {
        return textWidth(font, line);
    }
    // True when textWidthBound is textWidth itself, line breaks and all.
    virtual bool boundIsWidth() const { return true; }
    virtual Twips lineHeight(const Font& font) const = 0;

    // The metrics every control measures with; a fixed, deterministic one until set.
    static const TextMetrics& current();
    static void setCurrent(const TextMetrics* metrics);  // nullptr restores the fixed one
};

// Deterministic metrics: a fixed width per character, scaled by size and bold.
class FixedTextMetrics : public TextMetrics {
public:
    Twips textWidth(const Font& font, std::string_view line) const override;
    Twips lineHeight(const Font& font) const override;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setPicture(const Picture& picture) = 0;
    virtual std::optional<Picture> picture() const = 0;
};

class MemoryClipboard : public Clipboard {
public:
    void setPicture(const Picture& picture) override { picture_ = picture; }
    std::optional<Picture> picture() const override { return picture_; }

private:
    std::optional<Picture> picture_;
};

// One per program, handed to everything that needs the window system.
class System {
public:
    System(Dialogs& dialogs, Clipboard& clipboard) : dialogs_(dialogs), clipboard_(clipboard) {}
    virtual ~System() = default;

    Dialogs& dialogs() { return dialogs_; }
    Clipboard& clipboard() { return clipboard_; }

    std::string appTitle = "Quarnel";
    std::string programFolder;

    virtual void beep() { ++beeps_; }
    int beepCount() const { return beeps_; }
    // Lets pending window events run once.
    virtual void doEvents() {
        if (pendingEvents) pendingEvents();
    }
    virtual void setDefaultMousePointer() { ++pointerResets_; }
    int pointerResets() const { return pointerResets_; }

    // The one top-level entry for an event: an error that leaves the handler is shown in the
    // fatal box and the program ends.
    void dispatch(const std::function<void()>& userEvent);
    bool terminated() const { return terminated_; }
    // What the fatal box showed, for tests: number and description of the last fatal error.
    std::int32_t fatalNumber() const { return fatalNumber_; }
    const std::string& fatalDescription() const { return fatalDescription_; }

    // Shows the fatal box; the headless system only records it.
    virtual void showFatal(std::int32_t number, const std::string& description);

    // Headless event pump, for tests; the Qt system runs the real one.
    std::function<void()> pendingEvents;
    // Ends the program; the Qt system quits the event loop.
    std::function<void()> onTerminate;

protected:
    int beeps_ = 0;
    int pointerResets_ = 0;

private:
    Dialogs& dialogs_;
    Clipboard& clipboard_;
    bool terminated_ = false;
    std::int32_t fatalNumber_ = 0;
    std::string fatalDescription_;
};

// The one file open and save dialog, shared by every command.
class FileDialog {
public:
    explicit FileDialog(Dialogs& dialogs) : dialogs_(dialogs) {}

    std::string fileName, filter, defaultExt, initDir;
    int filterIndex = 1;
    int flags = 0;  // 2: ask before overwriting; 4: no read-only box
    bool cancelError = false;

    // Modal; on Cancel with cancelError on, raises the cancel error and keeps fileName.
    void showOpen() { show(false); }
    void showSave() { show(true); }
    const std::string& lastFolder() const { return lastFolder_; }

private:
    void show(bool save);
    Dialogs& dialogs_;
    std::string lastFolder_;
};

}  // namespace plat
