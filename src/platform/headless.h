// Headless stand-ins for the window system, used by tests, benchmarks and fuzzers.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace plat {

// A box the script expects, with the answer to give.
struct ExpectedBox {
    enum class Kind { Message, Input, File } kind = Kind::Message;
    std::string title;
    std::string prompt;  // compared only when not empty
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::Exclamation;
    MsgResult answer = MsgResult::Ok;
    std::string text;  // input answer, or the chosen file ("" = Cancel)
    bool checkIcon = true;
};

// Dialogs answered from a queue; a box that was not expected is recorded as a failure.
class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs& expectMessage(std::string title, std::string prompt = {},
                                   MsgResult answer = MsgResult::Ok, MsgButtons buttons = MsgButtons::Ok,
                                   MsgIcon icon = MsgIcon::Exclamation);
    ScriptedDialogs& expectQuestion(std::string title, std::string prompt, bool yes);
    ScriptedDialogs& expectInput(std::string title, std::string answer, std::string prompt = {});
    ScriptedDialogs& expectFile(std::string chosenPath);  // "" = Cancel
    // Any expectation, e.g. a message whose icon is not checked.
    ScriptedDialogs& expect(ExpectedBox box);

    MsgResult msgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                     const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::optional<std::string> chooseFile(const FileRequest& request) override;

    struct Shown {
        ExpectedBox::Kind kind;
        std::string title, prompt, defaultText;
        MsgButtons buttons;
        MsgIcon icon;
        FileRequest file;
    };
    const std::vector<Shown>& shown() const { return shown_; }
    // Texts of boxes that were not expected or did not match, one line each.
    const std::vector<std::string>& failures() const { return failures_; }
    bool allAnswered() const { return queue_.empty(); }
    std::size_t pending() const { return queue_.size(); }

private:
    std::optional<ExpectedBox> next(ExpectedBox::Kind kind, const std::string& title,
                                    const std::string& prompt);
    std::deque<ExpectedBox> queue_;
    std::vector<Shown> shown_;
    std::vector<std::string> failures_;
};

// A System whose fatal report is recorded rather than ending anything.
class HeadlessSystem : public System {
public:
    HeadlessSystem() : System(dialogs, clipboard) {}
    void showFatal(std::int32_t, const std::string&) override {}
    ScriptedDialogs dialogs;
    MemoryClipboard clipboard;
};

}  // namespace plat
