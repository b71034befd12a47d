// Pure C++ models of the window system's controls. Setting a value from code raises the control's
// event inside the setter, exactly as a user's action does; views only mirror the model.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture.h"
#include "platform/types.h"

namespace plat {

class Control;

// Error 380, "Invalid property value": a property set to a value outside its range.
[[noreturn]] void raiseInvalidProperty();

// The UTF-8 text a key code types (codes are Latin-1).
std::string keyCharText(int keyAscii);
// The lines of a text broken at CR LF, LF or CR; always at least one.
std::vector<std::string_view> splitLines(std::string_view text);

// Observer through which a binding mirrors a model into a widget.
class View {
public:
    virtual ~View() = default;
    virtual void changed(Control& control) = 0;
};

enum class ControlKind {
    Window,
    Frame,
    Label,
    PictureBox,
    CommandButton,
    TextBox,
    ComboBox,
    OptionButton,
    CheckBox,
    TabStrip,
    Grid,
    Chart,
    Timer
};

class Control {
public:
    Control(ControlKind kind, Control* container, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* container() const { return container_; }
    const std::vector<Control*>& children() const { return children_; }

    Twips left() const { return left_; }
    Twips top() const { return top_; }
    virtual Twips width() const { return width_; }
    virtual Twips height() const { return height_; }
    Twips right() const { return left() + width(); }
    Twips bottom() const { return top() + height(); }
    virtual void setLeft(Twips v);
    virtual void setTop(Twips v);
    virtual void setWidth(Twips v);
    virtual void setHeight(Twips v);
    void move(Twips left, Twips top, Twips width, Twips height);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Shown on the screen: itself and every container visible.
    bool shownOnScreen() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(std::string text);

    void attachView(View* view);
    void detachView(View* view);
    // Which child has the keyboard focus is the binding's business; this is the model's record.
    virtual void userFocus() {}

protected:
    // Tells every attached view that something visible changed (unless views are suspended).
    void notify();
    // Tells them even while they are suspended: the moment they are, so they keep what holds then.
    void notifySuspended();
    // While true, notify() tells nobody (a grid with Redraw off).
    virtual bool viewsSuspended() const { return false; }
    // Runs after setWidth/setHeight/move changed the size (a window raises Resize here).
    virtual void sizeChanged() {}
    // Stores a size without notifying or calling sizeChanged(); true when it differs.
    bool assignSize(Twips width, Twips height);

private:
    ControlKind kind_;
    Control* container_;
    std::string name_;
    std::vector<Control*> children_;
    std::vector<View*> views_;
    Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
    std::string toolTip_;
};

class Label : public Control {
public:
    Label(Control* container, std::string name, std::string caption = {});
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const Font& font() const { return font_; }
    void setFont(Font font);
    // With autoSize on, the width and height follow the caption in its font.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // The caption's colour; none: the window system's text colour.
    const std::optional<Rgb>& foreColor() const { return foreColor_; }
    void setForeColor(Rgb color);
    int alignment = 0;  // 0 left, 1 right, 2 centre
    Twips width() const override;
    Twips height() const override;

private:
    std::string caption_;
    Font font_;
    bool autoSize_ = false, wordWrap_ = false;
    std::optional<Rgb> foreColor_;
};

class Frame : public Control {
public:
    Frame(Control* container, std::string name, std::string caption = {});
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool border = true;

private:
    std::string caption_;
};

class PictureBox : public Control {
public:
    PictureBox(Control* container, std::string name);
    const Picture& picture() const { return picture_; }
    // Sizes the control to the picture (twips at 15 per pixel).
    void setPicture(Picture picture);

private:
    Picture picture_;
};

class CommandButton : public Control {
public:
    CommandButton(Control* container, std::string name, std::string caption = {});
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    Handler<> onClick;
    void userClick();  // nothing while disabled

private:
    std::string caption_;
};

class TextBox : public Control {
public:
    TextBox(Control* container, std::string name, std::string text = {});
    const std::string& text() const { return text_; }
    // Raises Change only when the text really changes.
    void setText(std::string text);
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int v);
    void setSelLength(int v);

    Handler<> onChange, onGotFocus;
    Handler<int&> onKeyPress;  // the handler may replace the key; 0 drops it

    // KeyPress, then the key applied at the selection (8 deletes backwards).
    void userKey(int keyAscii);
    // KeyPress alone: the key that survives, for a binding whose editor applies it.
    int userFilterKey(int keyAscii);
    // The user's editing produced this text (typing after the filter, pasting, deleting).
    void userSetText(std::string text);
    void userFocus() override;

private:
    // Stores an edited text with the caret at `caret` (characters) and raises Change if it differs.
    void applyText(std::string&& text, int caret);
    void clampSelection();
    std::string text_;
    int selStart_ = 0, selLength_ = 0;
};

class ComboBox : public Control {
public:
    ComboBox(Control* container, std::string name);
    void addItem(std::string item);
    void removeItem(int index);  // the selection follows its item; no event
    void clear();                // no event
    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& item(int index) const;
    int listIndex() const { return index_; }
    // Raises Click when the index changes, -1 included.
    void setListIndex(int index);
    std::string text() const;  // the selected item, or ""
    Handler<> onClick;
    void userSelect(int index);
    // Grows on every change of the list other than an item appended at its end, so a view that
    // has shown the first n items can tell whether appending the rest brings it up to date.
    unsigned long listGeneration() const { return listGeneration_; }

private:
    std::vector<std::string> items_;
    int index_ = -1;
    unsigned long listGeneration_ = 0;
};

// Option buttons of one group clear one another.
class OptionGroup;
class OptionButton : public Control {
public:
    OptionButton(Control* container, std::string name, std::string caption, OptionGroup& group);
    ~OptionButton() override;
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool value() const { return value_; }
    // True clears the others of the group and raises Click, also when it was already set.
    void setValue(bool v);
    Handler<> onClick;
    void userClick();  // nothing while disabled

private:
    friend class OptionGroup;
    std::string caption_;
    OptionGroup& group_;
    bool value_ = false;
};

class OptionGroup {
public:
    void add(OptionButton* button) { buttons_.push_back(button); }
    const std::vector<OptionButton*>& buttons() const { return buttons_; }
    int selectedIndex() const;  // -1 when none is set

private:
    friend class OptionButton;
    std::vector<OptionButton*> buttons_;
};

class CheckBox : public Control {
public:
    CheckBox(Control* container, std::string name, std::string caption = {});
    const std::string& caption() const { return caption_; }
    int value() const { return value_; }
    void setValue(int v);  // 0 or 1; Click when it changes
    Handler<> onClick;
    void userClick();  // toggles, then Click; nothing while disabled

private:
    std::string caption_;
    int value_ = 0;
};

class TabStrip : public Control {
public:
    TabStrip(Control* container, std::string name);
    void addTab(std::string caption, std::string toolTip = {});
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    const std::string& tabCaption(int index) const;  // 1-based
    const std::string& tabToolTip(int index) const;
    int selectedIndex() const { return selected_; }  // 1-based, 0 before any tab exists
    // A tab is as wide as its caption in the program's font and a margin on each side; the
    // strip shows them side by side in one row.
    static constexpr Twips kTabPadding = 180;
    Twips tabWidth(int index) const;  // 1-based
    Twips tabsWidth() const;
    // Selects the tab and raises Click, as a user's click does.
    void select(int index);
    Handler<> onClick;
    void userSelect(int index);

private:
    struct Tab {
        std::string caption, toolTip;
    };
    std::vector<Tab> tabs_;
    int selected_ = 0;
};

class Timer : public Control {
public:
    Timer(Control* container, std::string name);
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool timerEnabled() const { return timerEnabled_; }
    void setTimerEnabled(bool on);
    Handler<> onTimer;
    // One elapse of the interval, delivered by the event loop (or a test).
    void elapse();

private:
    int interval_ = 0;
    bool timerEnabled_ = false;
};

class MenuItem {
public:
    MenuItem(std::string caption, std::string shortcut, char mnemonic = 0)
        : caption(std::move(caption)), shortcut(std::move(shortcut)), mnemonic(mnemonic) {}
    std::string caption, shortcut;  // shortcut such as "Ctrl+N"
    // A letter of the caption that chooses the item in its open menu; 0 for none.
    char mnemonic = 0;
    bool enabled = true;
    Handler<> onClick;
    void userClick();
};

struct Menu {
    std::string caption;
    // A letter of the caption that opens the menu with Alt; 0 for none.
    char mnemonic = 0;
    std::vector<std::unique_ptr<MenuItem>> items;
    MenuItem& add(std::string caption, std::string shortcut, char mnemonic = 0);
};

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

class Window : public Control {
public:
    explicit Window(std::string name);
    ~Window() override;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    WindowState windowState() const { return state_; }
    // Maximised takes the screen's available size; a change raises Resize.
    void setWindowState(WindowState state);
    // A change of width or height raises Resize.
    void setWidth(Twips v) override;
    void setHeight(Twips v) override;

    // The first call runs Load before it returns; later calls only show the window.
    void show();
    // Raises Unload, stops the window's timers and marks it unloaded; nothing when not loaded.
    void unload();
    bool loaded() const { return loaded_; }
    bool everUnloaded() const { return unloaded_; }

    Menu& addMenu(std::string caption, char mnemonic = 0);
    const std::vector<std::unique_ptr<Menu>>& menus() const { return menus_; }

    Handler<> onLoad, onResize, onClick;
    // Every key pressed on the window itself; 0 for a key without a character.
    Handler<int&> onKeyPress;
    Handler<int&> onUnload;
    // Raised by the close box only, before Unload: a cancel other than 0 keeps the window open.
    Handler<int&> onQueryUnload;
    // The main window ends the program when it unloads.
    Handler<> onClosed;

    void userResize(Twips width, Twips height);  // Resize only on a real change
    void userSetState(WindowState state);
    void userClose();  // the close box: QueryUnload, then Unload unless it was cancelled
    void userClick();
    void userKey(int keyAscii);

    // The screen's available area, set by the binding; used for the maximised size.
    Twips screenWidth = 28800, screenHeight = 15600;

protected:
    void sizeChanged() override;

private:
    void raiseResize();
    std::string caption_;
    WindowState state_ = WindowState::Normal;
    Twips normalLeft_ = 0, normalTop_ = 0, normalWidth_ = 0, normalHeight_ = 0;
    bool loaded_ = false, unloaded_ = false, unloading_ = false;
    std::vector<std::unique_ptr<Menu>> menus_;
};

}  // namespace plat
