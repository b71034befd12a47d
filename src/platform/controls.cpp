/*
 * Models windows and their controls apart from any toolkit: the state lives here, and attached
 * View objects are told through notify when it changes. The program uses the setters, while the
 * methods starting with "user" bring in input and then share the same code, so setText and
 * userSetText both end in onChange. A change is stored and announced to the views before its
 * onChange or onClick runs, so a handler finds it complete. Controls form a tree of plain pointers
 * that each control enters and leaves by itself. Window adds the load, resize and unload sequence
 * on top.
 */
#include "platform/controls.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/error.h"
#include "platform/services.h"

namespace plat {

// Shared by the setters that refuse an out-of-range value, here and in the chart, so they all fail
// with the same error number.
void raiseInvalidProperty() {
    raise(380, kPlatformSource, "Invalid property value");
}

namespace {

// Byte offset of character `index` of a UTF-8 text (the end when it has fewer characters).
std::size_t byteOffset(const std::string& text, int index) {
    // Each step passes one lead byte and then its continuation bytes (binary 10xxxxxx), so the
    // offset never splits a character. With a two-byte character after "a", index 2 gives offset
    // 3. A negative index gives 0.
    std::size_t pos = 0;
    for (int i = 0; i < index && pos < text.size(); ++i) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    }
    return pos;
}

// Counts the bytes that are not continuation bytes, which is the same unit byteOffset uses; a
// three-byte character counts as 1.
int charLength(const std::string& text) {
    int n = 0;
    for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
    return n;
}

}  // namespace

// Encodes a code point as UTF-8. Zero, negative keys and keys above the last Unicode code point
// give an empty text.
std::string keyCharText(int key) {
    if (key <= 0 || key > 0x10FFFF) return {};
    auto cp = static_cast<unsigned>(key);
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Key 233 becomes 0xC3 0xA9: 233 >> 6 is 3, and the low six bits are 0x29.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Key 0x20AC becomes 0xE2 0x82 0xAC, with 4, 6 and 6 bits in the three bytes.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// The results are views into the given text, which must outlive them and stay unchanged.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // CR LF is one break; without this step the LF would add an empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Added even when empty, so an empty text is one line and a trailing break yields an empty
    // last line.
    lines.push_back(text.substr(start));
    return lines;
}

namespace {

// Number of lines a hard line takes when wrapped at blanks to `width`.
int wrappedLineCount(const TextMetrics& m, const Font& font, std::string_view line, Twips width) {
    // Breaks at the last blank passed before the line grew too wide. If 7 equal characters fit,
    // "one two three" passes the blank after "two", finds the whole too wide and restarts at
    // "three", giving 2.
    int count = 1;
    std::size_t lineStart = 0, lastFit = std::string_view::npos;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::size_t blank = line.find(' ', pos);
        std::size_t wordEnd = blank == std::string_view::npos ? line.size() : blank;
        // A single word wider than the line has no blank to break at, so it stays and overflows.
        if (m.textWidth(font, line.substr(lineStart, wordEnd - lineStart)) > width &&
            lastFit != std::string_view::npos) {
            // The word goes to a new line, which starts with it.
            ++count;
            lineStart = lastFit + 1;
            // The same word is now measured again from the new line start. Clearing lastFit keeps
            // it from breaking a second time at the same blank, so the loop moves on.
            lastFit = std::string_view::npos;
            continue;
        }
        if (blank == std::string_view::npos) break;
        lastFit = blank;
        pos = blank + 1;
    }
    return count;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(ControlKind kind, Control* container, std::string name)
    : kind_(kind), container_(container), name_(std::move(name)) {
    // The container only lists the child and does not own it.
    if (container_) container_->children_.push_back(this);
}

// Unlinks in both directions, so container and child may be destroyed in either order.
Control::~Control() {
    if (container_) {
        auto& siblings = container_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Control* child : children_) child->container_ = nullptr;
}

void Control::setLeft(Twips v) {
    // An unchanged value tells no one, so a view that writes back what it was just told starts no
    // second round.
    if (v == left_) return;
    left_ = v;
    notify();
}

void Control::setTop(Twips v) {
    if (v == top_) return;
    top_ = v;
    notify();
}

void Control::setWidth(Twips v) {
    if (v == width_) return;
    width_ = v;
    notify();
    // Window overrides this to run onResize, so the views already know the new size when the
    // layout handler starts.
    sizeChanged();
}

void Control::setHeight(Twips v) {
    if (v == height_) return;
    height_ = v;
    notify();
    sizeChanged();
}

// Stores all four values before telling anyone: views get one notice instead of up to four and
// never see a half-moved control.
void Control::move(Twips left, Twips top, Twips width, Twips height) {
    bool moved = left != left_ || top != top_;
    left_ = left;
    top_ = top;
    bool resized = assignSize(width, height);
    if (moved || resized) notify();
    if (resized) sizeChanged();
}

// Stores silently and reports whether anything differed; the caller has to notify and start any
// layout itself.
bool Control::assignSize(Twips width, Twips height) {
    bool changed = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    return changed;
}

void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    notify();
}

// A control's own flag is not enough, because a hidden container or window hides everything inside
// it.
bool Control::shownOnScreen() const {
    for (const Control* c = this; c; c = c->container_) {
        if (!c->visible_) return false;
    }
    return true;
}

void Control::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    notify();
}

void Control::setToolTipText(std::string text) {
    if (text == toolTip_) return;
    toolTip_ = std::move(text);
    notify();
}

void Control::attachView(View* view) {
    // Null is ignored, and a view attached twice is still told once per change. The list holds
    // plain pointers, so a view must detach before it is destroyed.
    if (view && std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void Control::detachView(View* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

// While the views are suspended the change stays stored, but its notice is dropped, not queued.
void Control::notify() {
    if (viewsSuspended()) return;
    notifySuspended();
}

void Control::notifySuspended() {
    if (views_.empty()) return;
    // Mostly one view, told without copying the list: nothing is read after it is told.
    if (views_.size() == 1) {
        views_.front()->changed(*this);
        return;
    }
    // A view may detach itself while it is told.
    auto views = views_;
    for (View* v : views) {
        // Checked against the live list, since an earlier view in this round may have detached
        // this one. A view attached during the round waits for the next change.
        if (std::find(views_.begin(), views_.end(), v) != views_.end()) v->changed(*this);
    }
}

// ---------------------------------------------------------------------------------------------
// Label, Frame, PictureBox, CommandButton

Label::Label(Control* container, std::string name, std::string caption)
    : Control(ControlKind::Label, container, std::move(name)), caption_(std::move(caption)) {}

void Label::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    notify();
}

void Label::setFont(Font font) {
    if (font == font_) return;
    font_ = std::move(font);
    notify();
}

void Label::setAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    notify();
}

void Label::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    notify();
}

void Label::setForeColor(Rgb color) {
    if (foreColor_ == color) return;
    foreColor_ = color;
    notify();
}

// Measured on each call, so a new caption or font leaves no stored size to update; the value given
// to setWidth is kept but not used while this applies.
Twips Label::width() const {
    // A word-wrapping label keeps its width and grows downwards.
    if (!autoSize_ || wordWrap_) return Control::width();
    const TextMetrics& m = TextMetrics::current();
    Twips widest = 0;
    for (std::string_view line : splitLines(caption_)) widest = std::max(widest, m.textWidth(font_, line));
    return widest;
}

// Adds up the rows of all hard lines: three lines of which one wraps into two make 4 line heights.
// An empty caption still takes one.
Twips Label::height() const {
    if (!autoSize_) return Control::height();
    const TextMetrics& m = TextMetrics::current();
    int lines = 0;
    for (std::string_view line : splitLines(caption_)) {
        lines += wordWrap_ ? wrappedLineCount(m, font_, line, Control::width()) : 1;
    }
    return lines * m.lineHeight(font_);
}

Frame::Frame(Control* container, std::string name, std::string caption)
    : Control(ControlKind::Frame, container, std::move(name)), caption_(std::move(caption)) {}

void Frame::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    notify();
}

PictureBox::PictureBox(Control* container, std::string name)
    : Control(ControlKind::PictureBox, container, std::move(name)) {}

void PictureBox::setPicture(Picture picture) {
    picture_ = std::move(picture);
    // A pixel counts as 15 twips, so a 40 by 20 picture makes the box 600 by 300.
    bool resized = assignSize(picture_.width * 15, picture_.height * 15);
    // Pictures are not compared, so the views are told each time, but sizeChanged runs only for a
    // new size.
    notify();
    if (resized) sizeChanged();
}

CommandButton::CommandButton(Control* container, std::string name, std::string caption)
    : Control(ControlKind::CommandButton, container, std::move(name)), caption_(std::move(caption)) {}

void CommandButton::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    notify();
}

void CommandButton::userClick() {
    if (enabled() && onClick) onClick();
}

// ---------------------------------------------------------------------------------------------
// TextBox

TextBox::TextBox(Control* container, std::string name, std::string text)
    : Control(ControlKind::TextBox, container, std::move(name)), text_(std::move(text)) {}

// The start is limited first because the room left for the length depends on it. In a text of 5
// characters, start 9 and length 3 become 5 and 0.
void TextBox::clampSelection() {
    int len = charLength(text_);
    selStart_ = std::clamp(selStart_, 0, len);
    selLength_ = std::clamp(selLength_, 0, len - selStart_);
}

// Setting the same text again ends here, so an onChange handler may write back its own result
// without looping once the text is settled.
void TextBox::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    clampSelection();
    notify();
    if (onChange) onChange();
}

// Common end of userKey and userSetText. The views are told even when the text is equal, as the
// caret may have moved, while onChange runs only for a real difference.
void TextBox::applyText(std::string&& text, int caret) {
    // Has to come before the swap, which puts the old text into the parameter.
    const bool changed = text_.compare(text) != 0;
    text_.swap(text);
    selStart_ = caret;
    selLength_ = 0;
    clampSelection();
    notify();
    if (changed && onChange) onChange();
}

// Drops the selection, so a caller that selects a range must set the start first and the length
// after it.
void TextBox::setSelStart(int v) {
    selStart_ = v;
    selLength_ = 0;
    clampSelection();
    notify();
}

void TextBox::setSelLength(int v) {
    selLength_ = v;
    clampSelection();
    notify();
}

// A result of 0 means the key is swallowed, which is what a disabled box returns and where userKey
// stops.
int TextBox::userFilterKey(int keyAscii) {
    if (!enabled()) return 0;
    if (onKeyPress) onKeyPress(keyAscii);
    return keyAscii;
}

void TextBox::userKey(int keyAscii) {
    int key = userFilterKey(keyAscii);
    if (key == 0) return;
    // The selection is kept in characters but the string is cut in bytes. Equal offsets mean that
    // nothing is selected.
    std::size_t from = byteOffset(text_, selStart_);
    std::size_t to = byteOffset(text_, selStart_ + selLength_);
    // Edits a copy, so applyText can still compare the result with the old text.
    std::string text = text_;
    int caret = selStart_;
    // Backspace removes the selection if there is one, otherwise the whole character before the
    // caret, however many bytes it has. At the start of the text it does nothing.
    if (key == 8) {
        if (from == to) {
            if (selStart_ == 0) return;
            from = byteOffset(text_, selStart_ - 1);
            --caret;
        }
        text.erase(from, to - from);
    } else if (key < 32) {
        // A one-line box has no place for control characters (Enter, Escape, Ctrl+letter).
        return;
    } else {
        // Also inserts when nothing is selected, as the replaced range is then empty. Typing "x"
        // over "bc" in "abcd" gives "axd" with the caret at 2.
        text.replace(from, to - from, keyCharText(key));
        ++caret;
    }
    applyText(std::move(text), caret);
}

void TextBox::userSetText(std::string text) {
    if (!enabled()) return;
    // The caret goes behind the last character, as after typing.
    int caret = charLength(text);
    applyText(std::move(text), caret);
}

void TextBox::userFocus() {
    if (enabled() && onGotFocus) onGotFocus();
}

// ---------------------------------------------------------------------------------------------
// ComboBox

ComboBox::ComboBox(Control* container, std::string name)
    : Control(ControlKind::ComboBox, container, std::move(name)) {}

void ComboBox::addItem(std::string item) {
    items_.push_back(std::move(item));
    notify();
}

void ComboBox::removeItem(int index) {
    if (index < 0 || index >= listCount()) raise(5, kPlatformSource, "Invalid procedure call or argument");
    items_.erase(items_.begin() + index);
    // Grows on removal and on clear but not in addItem: while it is unchanged, the known items
    // keep their places and new ones only follow them.
    ++listGeneration_;
    // The selection stays with its item: with 3 selected, removing 1 makes it 2. Removing the
    // selected item leaves -1, and onClick does not run in either case.
    if (index == index_)
        index_ = -1;
    else if (index < index_)
        --index_;
    notify();
}

void ComboBox::clear() {
    if (items_.empty() && index_ == -1) return;
    items_.clear();
    ++listGeneration_;
    index_ = -1;
    notify();
}

const std::string& ComboBox::item(int index) const {
    if (index < 0 || index >= listCount()) raiseGridIndex();
    return items_[static_cast<std::size_t>(index)];
}

// -1 clears the selection. onClick runs for changes made by the program as well as by the user,
// but not when the index stays the same.
void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) raiseInvalidProperty();
    if (index == index_) return;
    index_ = index;
    notify();
    if (onClick) onClick();
}

std::string ComboBox::text() const {
    return index_ < 0 ? std::string() : items_[static_cast<std::size_t>(index_)];
}

void ComboBox::userSelect(int index) {
    if (enabled()) setListIndex(index);
}

// ---------------------------------------------------------------------------------------------
// OptionButton, OptionGroup, CheckBox

OptionButton::OptionButton(Control* container, std::string name, std::string caption, OptionGroup& group)
    : Control(ControlKind::OptionButton, container, std::move(name)),
      caption_(std::move(caption)),
      group_(group) {
    // The order of construction fixes the index that selectedIndex reports. The destructor reaches
    // into the group again, so the group must outlive its buttons.
    group_.add(this);
}

OptionButton::~OptionButton() {
    auto& b = group_.buttons_;
    b.erase(std::remove(b.begin(), b.end(), this), b.end());
}

void OptionButton::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    notify();
}

void OptionButton::setValue(bool v) {
    // Switching off touches only this button and runs no onClick, so a group can end up with no
    // choice at all.
    if (!v) {
        if (!value_) return;
        value_ = false;
        notify();
        return;
    }
    // The others go off before this one goes on, so no view is told of two chosen buttons at once.
    for (OptionButton* other : group_.buttons_) {
        if (other != this && other->value_) {
            other->value_ = false;
            other->notify();
        }
    }
    if (!value_) {
        value_ = true;
        notify();
    }
    // Also when it was set already: the handlers guard by comparing with their stored choice.
    if (onClick) onClick();
}

void OptionButton::userClick() {
    if (enabled()) setValue(true);
}

int OptionGroup::selectedIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->value()) return static_cast<int>(i);
    }
    return -1;
}

CheckBox::CheckBox(Control* container, std::string name, std::string caption)
    : Control(ControlKind::CheckBox, container, std::move(name)), caption_(std::move(caption)) {}

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) raiseInvalidProperty();
    if (v == value_) return;
    value_ = v;
    notify();
    if (onClick) onClick();
}

// Turns 1 into 0, and both 0 and 2 into 1, so the value 2 can only come from the program.
void CheckBox::userClick() {
    if (enabled()) setValue(value_ == 1 ? 0 : 1);
}

// ---------------------------------------------------------------------------------------------
// TabStrip

TabStrip::TabStrip(Control* container, std::string name)
    : Control(ControlKind::TabStrip, container, std::move(name)) {}

void TabStrip::addTab(std::string caption, std::string toolTip) {
    tabs_.push_back(Tab{std::move(caption), std::move(toolTip)});
    // The first tab is selected from the start, without a Click.
    if (selected_ == 0) selected_ = 1;
    notify();
}

// Tabs are numbered from 1 but stored from 0; selected_ uses the same numbering, with 0 while
// there are no tabs.
const std::string& TabStrip::tabCaption(int index) const {
    if (index < 1 || index > tabCount()) raiseGridIndex();
    return tabs_[static_cast<std::size_t>(index - 1)].caption;
}

// Measured with the default font and the current TextMetrics on each call, plus a fixed padding
// per tab.
Twips TabStrip::tabWidth(int index) const {
    return TextMetrics::current().textWidth(Font{}, tabCaption(index)) + kTabPadding;
}

Twips TabStrip::tabsWidth() const {
    Twips sum = 0;
    for (int i = 1; i <= tabCount(); ++i) sum += tabWidth(i);
    return sum;
}

const std::string& TabStrip::tabToolTip(int index) const {
    if (index < 1 || index > tabCount()) raiseGridIndex();
    return tabs_[static_cast<std::size_t>(index - 1)].toolTip;
}

void TabStrip::select(int index) {
    if (index < 1 || index > tabCount()) raiseInvalidProperty();
    if (index != selected_) {
        selected_ = index;
        notify();
    }
    // Runs even when the tab was already selected, though the views are told only of a real
    // change.
    if (onClick) onClick();
}

void TabStrip::userSelect(int index) {
    if (enabled()) select(index);
}

// ---------------------------------------------------------------------------------------------
// Timer, menus

Timer::Timer(Control* container, std::string name)
    : Control(ControlKind::Timer, container, std::move(name)) {}

// Only stores the period and tells the views; no clock runs here, and a tick comes in through
// elapse.
void Timer::setInterval(int ms) {
    if (ms < 0) raiseInvalidProperty();
    if (ms == interval_) return;
    interval_ = ms;
    notify();
}

void Timer::setTimerEnabled(bool on) {
    if (on == timerEnabled_) return;
    timerEnabled_ = on;
    notify();
}

// Testing the flag here drops a tick that arrives after the timer was switched off, for instance
// by an unload.
void Timer::elapse() {
    if (timerEnabled_ && onTimer) onTimer();
}

void MenuItem::userClick() {
    if (enabled && onClick) onClick();
}

MenuItem& Menu::add(std::string caption, std::string shortcut, char mnemonic) {
    // Each item is allocated on its own, so the returned reference stays valid when later items
    // make the vector grow.
    items.push_back(std::make_unique<MenuItem>(std::move(caption), std::move(shortcut), mnemonic));
    return *items.back();
}

// ---------------------------------------------------------------------------------------------
// Window

namespace {
// Goes down the whole tree, since a timer may sit inside a frame or another container.
void stopTimers(Control& c) {
    for (Control* child : c.children()) {
        if (child->kind() == ControlKind::Timer) static_cast<Timer*>(child)->setTimerEnabled(false);
        stopTimers(*child);
    }
}
}  // namespace

Window::Window(std::string name) : Control(ControlKind::Window, nullptr, std::move(name)) {
    // A window stays hidden until it is shown.
    setVisible(false);
}

Window::~Window() = default;

void Window::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    notify();
}

void Window::setWidth(Twips v) {
    Control::setWidth(v);
}

void Window::setHeight(Twips v) {
    Control::setHeight(v);
}

void Window::sizeChanged() {
    raiseResize();
}

void Window::raiseResize() {
    if (onResize) onResize();
}

void Window::setWindowState(WindowState state) {
    if (state == state_) return;
    // Only the Normal bounds are saved, so going from Maximized to Minimized and then to Normal
    // restores the original size and not the screen's.
    if (state_ == WindowState::Normal) {
        normalLeft_ = left();
        normalTop_ = top();
        normalWidth_ = width();
        normalHeight_ = height();
    }
    state_ = state;
    switch (state) {
        case WindowState::Maximized:
            // Uses assignSize because setWidth and setHeight would each run onResize, on top of
            // the single run at the end.
            assignSize(screenWidth, screenHeight);
            break;
        case WindowState::Normal:
            setLeft(normalLeft_);
            setTop(normalTop_);
            assignSize(normalWidth_, normalHeight_);
            break;
        case WindowState::Minimized:
            break;
    }
    notify();
    // The state changed, so the layout runs once whether or not the size did.
    raiseResize();
}

void Window::show() {
    if (!loaded_) {
        // Set before onLoad, so a handler that calls show again does not load twice. The window
        // becomes visible only after the handler has finished.
        loaded_ = true;
        if (onLoad) onLoad();
    }
    setVisible(true);
}

void Window::unload() {
    // The second test stops an onUnload handler that calls unload again from starting a nested
    // run.
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    int cancel = 0;
    try {
        if (onUnload) onUnload(cancel);
    } catch (...) {
        // Without this reset a failed handler would block any later attempt to unload.
        unloading_ = false;
        throw;
    }
    unloading_ = false;
    if (cancel != 0) return;
    // Waits until the unload is certain; a cancelled one must leave the timers running.
    stopTimers(*this);
    loaded_ = false;
    unloaded_ = true;
    setVisible(false);
    // setVisible says nothing if the window was hidden already, so this makes sure that the views
    // hear of the unload.
    notify();
    // Runs last, when the state is final, and no member is used after it.
    if (onClosed) onClosed();
}

Menu& Window::addMenu(std::string caption, char mnemonic) {
    menus_.push_back(std::make_unique<Menu>());
    menus_.back()->caption = std::move(caption);
    menus_.back()->mnemonic = mnemonic;
    notify();
    return *menus_.back();
}

// Takes both sides at once, so the layout runs a single time and never with one old and one new
// side.
void Window::userResize(Twips width, Twips height) {
    if (!assignSize(width, height)) return;
    notify();
    raiseResize();
}

void Window::userSetState(WindowState state) {
    setWindowState(state);
}

void Window::userClose() {
    if (!loaded_ || unloading_) return;
    int cancel = 0;
    if (onQueryUnload) onQueryUnload(cancel);
    // The query handler may have unloaded the window itself, so loaded_ is tested again. After
    // this, onUnload can still cancel.
    if (cancel != 0 || !loaded_) return;
    unload();
}

void Window::userClick() {
    if (onClick) onClick();
}

void Window::userKey(int keyAscii) {
    if (onKeyPress) onKeyPress(keyAscii);
}

}  // namespace plat
