/*
 * Stands in for interactive dialogs in two ways, so that code which asks the user something can
 * run unattended. ScriptedDialogs holds a queue of expected boxes: the expect calls append to it,
 * and each dialog shown takes the front entry through next(), which checks it and hands back the
 * answer. A mismatch throws nothing; it adds a line to failures_, and the dialog returns a
 * fallback so that the caller carries on. AnsweringDialogs has no order to keep and answers from
 * its settings, counting message and input boxes by title.
 */
#include "platform/headless.h"

#include <utility>

namespace plat {

namespace {

const char* kindName(ExpectedBox::Kind kind) {
    switch (kind) {
        case ExpectedBox::Kind::Message:
            return "message box";
        case ExpectedBox::Kind::Input:
            return "input box";
        case ExpectedBox::Kind::File:
            return "file dialog";
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler that
    // checks switches can point out an enumerator added later.
    return "box";
}

const char* buttonsName(MsgButtons b) {
    // Every value other than YesNo reads as OK, the same split msgBox uses to pick its fallback.
    return b == MsgButtons::YesNo ? "Yes/No" : "OK";
}

const char* iconName(MsgIcon i) {
    switch (i) {
        case MsgIcon::None:
            return "no icon";
        case MsgIcon::Exclamation:
            return "exclamation";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::Critical:
            return "critical";
    }
    return "icon";
}

// Quoted, with line breaks spelled out so that each failure stays on one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string describe(ExpectedBox::Kind kind, const std::string& title, const std::string& prompt) {
    return std::string(kindName(kind)) + " " + quoted(title) + " " + quoted(prompt);
}

}  // namespace

// The expect calls must come in the order the dialogs will appear, since next() looks at the front
// of the queue only. Returning the object lets them be chained.
ScriptedDialogs& ScriptedDialogs::expectMessage(std::string title, std::string prompt, MsgResult answer,
                                                MsgButtons buttons, MsgIcon icon) {
    ExpectedBox box;
    box.kind = ExpectedBox::Kind::Message;
    box.title = std::move(title);
    box.prompt = std::move(prompt);
    box.answer = answer;
    box.buttons = buttons;
    box.icon = icon;
    queue_.push_back(std::move(box));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectQuestion(std::string title, std::string prompt, bool yes) {
    return expectMessage(std::move(title), std::move(prompt), yes ? MsgResult::Yes : MsgResult::No,
                         MsgButtons::YesNo, MsgIcon::Question);
}

// The answer comes before the prompt, and both are strings, so swapped arguments still compile. An
// empty prompt accepts whatever prompt is shown.
ScriptedDialogs& ScriptedDialogs::expectInput(std::string title, std::string answer, std::string prompt) {
    ExpectedBox box;
    box.kind = ExpectedBox::Kind::Input;
    box.title = std::move(title);
    box.prompt = std::move(prompt);
    box.text = std::move(answer);
    queue_.push_back(std::move(box));
    return *this;
}

// An empty path scripts a cancelled dialog: chooseFile then returns nullopt without recording a
// failure.
ScriptedDialogs& ScriptedDialogs::expectFile(std::string chosenPath) {
    ExpectedBox box;
    box.kind = ExpectedBox::Kind::File;
    box.text = std::move(chosenPath);
    queue_.push_back(std::move(box));
    return *this;
}

// Takes a box filled in by the caller, for fields the other expect calls leave at their defaults,
// such as checkIcon.
ScriptedDialogs& ScriptedDialogs::expect(ExpectedBox box) {
    queue_.push_back(std::move(box));
    return *this;
}

std::optional<ExpectedBox> ScriptedDialogs::next(ExpectedBox::Kind kind, const std::string& title,
                                                 const std::string& prompt) {
    const std::string shownText = describe(kind, title, prompt);
    if (queue_.empty()) {
        failures_.push_back("unexpected " + shownText);
        return std::nullopt;
    }
    // The entry leaves the queue even when it turns out not to match, so one wrong dialog uses up
    // one expectation and the next dialog is held against the following entry. It is moved out
    // first because pop_front destroys it.
    ExpectedBox expected = std::move(queue_.front());
    queue_.pop_front();
    // A file dialog's title is not compared, as it is only the Save or Open label chooseFile
    // passes. For the other kinds the title must be equal, and an empty expected title matches
    // only an empty one. An empty expected prompt matches any.
    const bool matches = expected.kind == kind &&
                         (kind == ExpectedBox::Kind::File || expected.title == title) &&
                         (expected.prompt.empty() || expected.prompt == prompt);
    if (!matches) {
        failures_.push_back(shownText + " where the script expected " +
                            describe(expected.kind, expected.title, expected.prompt));
        return std::nullopt;
    }
    return expected;
}

MsgResult ScriptedDialogs::msgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title) {
    // Recorded before the script is consulted, so shown_ also holds the boxes that fail.
    shown_.push_back(ShownBox{ExpectedBox::Kind::Message, title, prompt, {}, buttons, icon, {}});
    // Without a script's answer the code under test goes on as after the harmless choice.
    const MsgResult fallback = buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    const std::optional<ExpectedBox> expected = next(ExpectedBox::Kind::Message, title, prompt);
    if (!expected) return fallback;
    // The entry is already consumed here, so a difference in buttons or icon costs the scripted
    // answer as well: a Yes scripted for a box with other buttons is replaced by the fallback.
    if (expected->buttons != buttons || (expected->checkIcon && expected->icon != icon)) {
        failures_.push_back(describe(ExpectedBox::Kind::Message, title, prompt) + " has " +
                            buttonsName(buttons) + " buttons and " + iconName(icon) +
                            " where the script expected " + buttonsName(expected->buttons) + " buttons and " +
                            iconName(expected->icon));
        return fallback;
    }
    return expected->answer;
}

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
    shown_.push_back(
        ShownBox{ExpectedBox::Kind::Input, title, prompt, defaultText, MsgButtons::Ok, MsgIcon::None, {}});
    const std::optional<ExpectedBox> expected = next(ExpectedBox::Kind::Input, title, prompt);
    // Without a match the result is an empty string, not defaultText, so the caller can't tell it
    // from a scripted empty answer; failures_ shows the difference.
    return expected ? expected->text : std::string();
}

std::optional<std::string> ScriptedDialogs::chooseFile(const FileRequest& request) {
    shown_.push_back(
        ShownBox{ExpectedBox::Kind::File, {}, {}, request.fileName, MsgButtons::Ok, MsgIcon::None, request});
    // The failure text names the dialog by its purpose and suggested name.
    const std::optional<ExpectedBox> expected =
        next(ExpectedBox::Kind::File, request.save ? "Save" : "Open", request.fileName);
    if (!expected || expected->text.empty()) return std::nullopt;
    return expected->text;
}

// ---- Answering dialogs --------------------------------------------------------------------------

void AnsweringDialogs::count(const std::string& title) {
    ++boxes_;
    ++byTitle_[title];
}

// Looks up with find, so asking about a title that never appeared gives 0 and adds no entry to the
// map.
long AnsweringDialogs::shownWithTitle(const std::string& title) const {
    const auto found = byTitle_.find(title);
    return found == byTitle_.end() ? 0 : found->second;
}

MsgResult AnsweringDialogs::msgBox(const std::string& prompt, MsgButtons buttons, MsgIcon icon,
                                   const std::string& title) {
    count(title);
    if (keepBoxes)
        kept_.push_back(ShownBox{ExpectedBox::Kind::Message, title, prompt, {}, buttons, icon, {}});
    if (buttons != MsgButtons::YesNo) return MsgResult::Ok;
    // The yesTitle setting answers Yes for one title while other questions get No. Its emptiness
    // test keeps an unset yesTitle from matching a box without a title.
    return yes || (!yesTitle.empty() && title == yesTitle) ? MsgResult::Yes : MsgResult::No;
}

std::string AnsweringDialogs::inputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
    count(title);
    if (keepBoxes) {
        kept_.push_back(ShownBox{
            ExpectedBox::Kind::Input, title, prompt, defaultText, MsgButtons::Ok, MsgIcon::None, {}});
    }
    // Answers for turnsTitle are handed out in rotation: with three turns, a nextTurn_ of 4 picks
    // index 1 and becomes 5. The emptiness test comes first, as the remainder by a size of zero is
    // undefined. Boxes with other titles don't advance the rotation.
    if (!turns.empty() && title == turnsTitle) return turns[nextTurn_++ % turns.size()];
    return inputText ? *inputText : defaultText;
}

// File dialogs don't go through count(), so they appear in kept_ when keepBoxes is set but never
// in the totals.
std::optional<std::string> AnsweringDialogs::chooseFile(const FileRequest& request) {
    if (keepBoxes) {
        kept_.push_back(ShownBox{
            ExpectedBox::Kind::File, {}, {}, request.fileName, MsgButtons::Ok, MsgIcon::None, request});
    }
    const std::string& path = request.save ? savePath : openPath;
    // An empty path setting acts as the user cancelling, separately for saving and opening.
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace plat
