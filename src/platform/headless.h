// Headless stand-ins for the window system, used by tests, benchmarks and fuzzers.
#pragma once

#include <deque>
#include <map>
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

// A box as it was shown. A file dialog has no title or prompt; its suggested name is the default.
struct ShownBox {
    ExpectedBox::Kind kind;
    std::string title, prompt, defaultText;
    MsgButtons buttons;
    MsgIcon icon;
    FileRequest file;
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

    const std::vector<ShownBox>& shown() const { return shown_; }
    // Texts of boxes that were not expected or did not match, one line each.
    const std::vector<std::string>& failures() const { return failures_; }
    bool allAnswered() const { return queue_.empty(); }
    std::size_t pending() const { return queue_.size(); }

private:
    std::optional<ExpectedBox> next(ExpectedBox::Kind kind, const std::string& title,
                                    const std::string& prompt);
    std::deque<ExpectedBox> queue_;
    std::vector<ShownBox> shown_;
    std::vector<std::string> failures_;
};

// Dialogs that answer every box at once, for runs too long to script (generated projects,
// benchmarks, fuzzing): OK to a message; No to a question, or Yes where `yes` or `yesTitle` says
// so; the offered default in an input box, or `inputText`, or for boxes titled `turnsTitle` the
// answers of `turns` by turns; in the file dialog the path set for opening or saving, Cancel while
// it is empty. Message and input boxes are counted, also by title; every box is kept only when
// `keepBoxes` is set, so that a long run does not grow with what it was shown.
class AnsweringDialogs : public Dialogs {
public:
    bool yes = false;
    std::string yesTitle;
    std::optional<std::string> inputText;
    std::string turnsTitle;
    std::vector<std::string> turns;
    std::string openPath, savePath;
    bool keepBoxes = false;

    MsgResult msgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                     const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::optional<std::string> chooseFile(const FileRequest& request) override;

    // Message and input boxes shown, file dialogs not counted.
    long boxes() const { return boxes_; }
    long shownWithTitle(const std::string& title) const;
    const std::vector<ShownBox>& kept() const { return kept_; }

private:
    void count(const std::string& title);
    long boxes_ = 0;
    std::map<std::string, long> byTitle_;
    std::size_t nextTurn_ = 0;
    std::vector<ShownBox> kept_;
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
