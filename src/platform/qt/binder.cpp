#include "platform/qt/binder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <unordered_map>
#include <vector>

#include "platform/chart.h"
#include "platform/grid.h"
#include "platform/qt/chart_widget.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_entry.h"
#include "platform/qt/grid_widget.h"

namespace plat::qt {

namespace {

// A menu's or item's caption with Qt's mark before its mnemonic letter (the first of the caption
// that matches, in either case); a caption without a mnemonic as it stands.
QString menuText(const std::string& caption, char mnemonic) {
    QString text = qstr(caption);
    if (mnemonic == 0 || mnemonic == '&') return text;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const qsizetype at = text.indexOf(QChar::fromLatin1(mnemonic), 0, Qt::CaseInsensitive);
    return at < 0 ? qstr(caption) : text.insert(at, QLatin1Char('&'));
}

// Falls back from the widget's own screen to the primary one, and to a fixed rectangle when Qt
// reports no screen, so callers have no null case to handle.
QRect availableGeometry(const QWidget* w) {
    const QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1040);
}

// ---------------------------------------------------------------------------------------------
// One binding per control: a view of the model that mirrors it into the widget.

class Binding : public View {
public:
    Binding(EventEntry& entry, Control& model, QWidget* widget)
        : entry_(entry), model_(model), widget_(widget) {}
    // The model is used here, so controls must outlive their bindings. Detaching keeps the model
    // from notifying a destroyed view.
    ~Binding() override { model_.detachView(this); }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    // Separate from the constructor because sync is virtual: called while the base is being built,
    // it would not reach the derived class's version.
    void attach() {
        model_.attachView(this);
        sync();
    }
    void changed(Control&) override { sync(); }
    // Makes the widget show the model; signals are blocked where the widget would report it.
    virtual void sync() { syncCommon(); }
    virtual QTimer* timer() const { return nullptr; }

    Control& model() const { return model_; }
    QWidget* widget() const { return widget_; }

protected:
    void syncCommon(bool withToolTip = true) {
        if (!widget_) return;
        const QRect g = toPxRect(model_.left(), model_.top(), model_.width(), model_.height());
        if (widget_->geometry() != g) widget_->setGeometry(g);
        // Hidden is the opposite of visible, so equal values mean that widget and model disagree;
        // the enabled test below reads the same way. isHidden is used because isVisible is also
        // false for a child whose parent is not shown.
        if (widget_->isHidden() == model_.visible()) widget_->setVisible(model_.visible());
        if (widget_->testAttribute(Qt::WA_Disabled) == model_.enabled())
            widget_->setEnabled(model_.enabled());
        if (withToolTip) {
            const QString tip = qstr(model_.toolTipText());
            if (widget_->toolTip() != tip) widget_->setToolTip(tip);
        }
    }

    EventEntry& entry_;
    Control& model_;
    // Qt's parent widget owns and deletes it, not the binding. The pointer then turns null, which
    // is why the syncs test it before use.
    QPointer<QWidget> widget_;
};

// ---------------------------------------------------------------------------------------------
// Simple controls

class LabelBinding : public Binding {
public:
    LabelBinding(EventEntry& e, Label& m, QWidget* parent) : Binding(e, m, new QLabel(parent)), label_(m) {
        auto* w = static_cast<QLabel*>(widget());
        w->setTextFormat(Qt::PlainText);
    }
    void sync() override {
        auto* w = static_cast<QLabel*>(widget());
        if (!w) return;
        if (!fontSet_ || !(font_ == label_.font())) {
            font_ = label_.font();
            fontSet_ = true;
            w->setFont(toQFont(font_));
        }
        const QString text = displayText(label_.caption());
        if (w->text() != text) w->setText(text);
        if (w->wordWrap() != label_.wordWrap()) w->setWordWrap(label_.wordWrap());
        const Qt::Alignment h = label_.alignment == 1   ? Qt::AlignRight
                                : label_.alignment == 2 ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
        if (w->alignment() != (h | Qt::AlignTop)) w->setAlignment(h | Qt::AlignTop);
        if (label_.foreColor() && w->palette().color(QPalette::WindowText) != toQColor(*label_.foreColor())) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::WindowText, toQColor(*label_.foreColor()));
            w->setPalette(palette);
        }
        syncCommon();
    }

private:
    Label& label_;
    Font font_;
    bool fontSet_ = false;
};

class PictureBinding : public Binding {
public:
    PictureBinding(EventEntry& e, PictureBox& m, QWidget* parent)
        : Binding(e, m, new QLabel(parent)), box_(m) {
        static_cast<QLabel*>(widget())->setScaledContents(true);
    }
    void sync() override {
        auto* w = static_cast<QLabel*>(widget());
        if (!w) return;
        const Picture& pic = box_.picture();
        // Comparing with a private copy of the last picture avoids rebuilding the pixmap on every
        // sync, for instance when only the position changed. An empty first picture equals the
        // empty copy, so no pixmap is set for it.
        if (pic.width != shown_.width || pic.height != shown_.height || pic.pixels != shown_.pixels) {
            shown_ = pic;
            w->setPixmap(QPixmap::fromImage(toQImage(pic)));
        }
        syncCommon();
    }

private:
    PictureBox& box_;
    Picture shown_;
};

// A drop-down list of a bounded number of rows with a scroll bar, whatever the style: some styles
// open a list over the whole screen, 2,000 species and all, that can only be scrolled at its ends.
class ComboStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

constexpr int kComboRows = 15;

class FrameBinding : public Binding {
public:
    FrameBinding(EventEntry& e, Frame& m, QWidget* parent) : Binding(e, m, make(m, parent)), frame_(m) {}
    void sync() override {
        if (auto* box = qobject_cast<QGroupBox*>(widget())) {
            const QString title = qstr(frame_.caption());
            if (box->title() != title) box->setTitle(title);
        }
        syncCommon();
    }

private:
    // The widget type is chosen once, when the frame is bound. A frame with neither caption nor
    // border becomes a plain widget, on which sync's cast fails and the title is skipped.
    static QWidget* make(Frame& m, QWidget* parent) {
        if (!m.caption().empty() || m.border) return new QGroupBox(parent);
        return new QWidget(parent);
    }
    Frame& frame_;
};

class ButtonBinding : public Binding {
public:
    ButtonBinding(EventEntry& e, CommandButton& m, QWidget* parent)
        : Binding(e, m, new QPushButton(parent)), button_(m) {
        auto* w = static_cast<QPushButton*>(widget());
        w->setAutoDefault(false);
        // The button is also the connection's context, so the connection ends with the widget. The
        // binder deletes widgets before bindings, so the captured binding is still there whenever
        // this runs.
        QObject::connect(w, &QPushButton::clicked, w,
                         [this] { entry_.run([this] { button_.userClick(); }); });
    }
    void sync() override {
        auto* w = static_cast<QPushButton*>(widget());
        if (!w) return;
        const QString text = qstr(button_.caption());
        if (w->text() != text) w->setText(text);
        syncCommon();
    }

private:
    CommandButton& button_;
};

class TextBoxBinding;

class TextBoxEdit : public QLineEdit {
public:
    TextBoxEdit(TextBoxBinding& binding, QWidget* parent) : QLineEdit(parent), binding_(binding) {}
    void baseKeyPress(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    TextBoxBinding& binding_;
};

class TextBoxBinding : public Binding {
public:
    // The editor gets a reference to this binding before the binding is fully built, so its
    // constructor may store the reference but not use it.
    TextBoxBinding(EventEntry& e, TextBox& m, QWidget* parent)
        : Binding(e, m, new TextBoxEdit(*this, parent)), box_(m) {
        auto* w = edit();
        // textEdited reports edits but not setText, so text written by sync does not come back as
        // typing.
        QObject::connect(w, &QLineEdit::textEdited, w, [this](const QString& text) { userEdited(text); });
    }
    TextBoxEdit* edit() const { return static_cast<TextBoxEdit*>(widget()); }

    void sync() override {
        TextBoxEdit* w = edit();
        if (!w) return;
        const QString text = qstr(box_.text());
        if (w->text() != text) {
            const QSignalBlocker block(w);
            w->setText(text);
        }
        // The caret stays where the user put it, unless the program set a selection.
        if (box_.selStart() != seenStart_ || box_.selLength() != seenLength_) {
            seenStart_ = box_.selStart();
            seenLength_ = box_.selLength();
            // During a user edit the new selection is only recorded here; userEdited decides
            // afterwards whether to apply it.
            if (!inUserEdit_) applySelection();
        }
        syncCommon();
    }

    void applySelection() {
        TextBoxEdit* w = edit();
        if (!w) return;
        const QSignalBlocker block(w);
        if (box_.selLength() > 0) {
            w->setSelection(box_.selStart(), box_.selLength());
        } else {
            w->setCursorPosition(box_.selStart());
        }
    }

    void key(QKeyEvent* e) {
        TextBoxEdit* w = edit();
        const int code = keyCode(*e);
        if (code == 0) {
            // Keys that type nothing (Delete, arrows, the editing keys Ctrl+A, Ctrl+V and the like)
            // reach the box without their text; their edits arrive as textEdited. An Alt key the
            // menus did not take goes on to the window.
            withoutText(e, [w](QKeyEvent* bare) { w->baseKeyPress(bare); });
            return;
        }
        if (typeEachCharacter(e, [this](QKeyEvent* one) { this->key(one); })) return;
        int key = code;
        entry_.run([&] { key = box_.userFilterKey(code); });
        if (!widget() || key == 0) return;
        if (key == code) {
            w->baseKeyPress(e);
            return;
        }
        // The handler replaced the key.
        if (key == 8) {
            w->backspace();
        } else if (key >= 32) {
            const auto cp = static_cast<char32_t>(key);
            w->insert(QString::fromUcs4(&cp, 1));
        }
        if (widget() && utf8(w->text()) != box_.text()) userEdited(w->text());
    }

    void focusIn(Qt::FocusReason reason) {
        // Focus that returns with the window or after a popup closes is not a new visit to the
        // box, so the model hears nothing and the caret stays put.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
        entry_.runSoon(widget(), [this] { box_.userFocus(); });
        // A click right after focus-in would clear a selection made now; apply it afterwards.
        QTimer::singleShot(0, widget(), [this] { applySelection(); });
    }

private:
    void userEdited(const QString& text) {
        const std::string typed = utf8(text);
        // While this is set, a sync set off by the model updates the text but leaves the caret
        // alone.
        inUserEdit_ = true;
        entry_.run([&] { box_.userSetText(typed); });
        inUserEdit_ = false;
        if (!widget()) return;
        // A handler that wrote the text back or selected something is shown; a plain edit keeps
        // the caret where the user typed.
        const bool plain = box_.text() == typed && box_.selLength() == 0 &&
                           box_.selStart() == static_cast<int>(qstr(typed).size());
        // The plain case expects the model's caret at the end: for "abc", a start of 3 and a
        // length of 0. The length is taken from the QString because Qt counts UTF-16 units, not
        // UTF-8 bytes. applySelection is called as well as sync because a sync during the edit may
        // have recorded the selection as seen without applying it.
        if (!plain) {
            sync();
            applySelection();
        }
    }

    TextBox& box_;
    // No real selection starts at -1, so the first sync sees a difference and applies the model's
    // selection.
    int seenStart_ = -1, seenLength_ = -1;
    bool inUserEdit_ = false;
};

void TextBoxEdit::keyPressEvent(QKeyEvent* e) {
    binding_.key(e);
}

void TextBoxEdit::inputMethodEvent(QInputMethodEvent* e) {
    // The boxes take digits and separators only: a composition in progress is not shown (Qt would
    // delete the selected text for it), and what it gives is typed through the filter.
    typeComposed(
        e, [](QInputMethodEvent*) {}, [this](QKeyEvent* typed) { binding_.key(typed); });
}

void TextBoxEdit::focusInEvent(QFocusEvent* e) {
    // Qt's handler goes first because on Tab focus it selects the whole text; the selection that
    // the binding applies later then replaces it.
    QLineEdit::focusInEvent(e);
    binding_.focusIn(e->reason());
}

// A drop-down list that changes its choice only when the user means it: the wheel turns it only
// while it has the keyboard focus (else the wheel goes on to what lies beneath), and an Alt key
// the menus did not take picks nothing.
class ComboEdit : public QComboBox {
public:
    explicit ComboEdit(QWidget* parent) : QComboBox(parent) {
        // Qt's own policy gives the focus to a combo box the wheel merely passes over.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (keyCode(*e) == 0) {
            withoutText(e, [this](QKeyEvent* bare) { QComboBox::keyPressEvent(bare); });
        } else {
            QComboBox::keyPressEvent(e);
        }
    }
    void wheelEvent(QWheelEvent* e) override {
        if (hasFocus()) {
            QComboBox::wheelEvent(e);
        } else {
            e->ignore();
        }
    }
};

class ComboBinding : public Binding {
public:
    ComboBinding(EventEntry& e, ComboBox& m, QWidget* parent)
        : Binding(e, m, new ComboEdit(parent)), combo_(m) {
        auto* w = static_cast<QComboBox*>(widget());
        auto* style = new ComboStyle;
        style->setParent(w);
        w->setStyle(style);
        w->setMaxVisibleItems(kComboRows);
        w->setEditable(false);
        QObject::connect(w, &QComboBox::activated, w, [this](int index) {
            entry_.run([&] { combo_.userSelect(index); });
            sync();
        });
    }
    void sync() override {
        auto* w = static_cast<QComboBox*>(widget());
        if (!w) return;
        const QSignalBlocker block(w);
        // The list is mirrored item by item only where it changed: a program filling it one item
        // at a time costs one append per item, not a new list.
        const int count = combo_.listCount();
        const bool appendOnly = shownGeneration_ == combo_.listGeneration() && w->count() <= count;
        if (!appendOnly) {
            w->clear();
            shownGeneration_ = combo_.listGeneration();
        }
        if (w->count() < count) {
            QStringList added;
            added.reserve(count - w->count());
            for (int i = w->count(); i < count; ++i) added.append(qstr(combo_.item(i)));
            w->addItems(added);
        }
        if (w->currentIndex() != combo_.listIndex()) w->setCurrentIndex(combo_.listIndex());
        syncCommon();
    }

private:
    ComboBox& combo_;
    unsigned long shownGeneration_ = ~0ul;
};

class OptionBinding : public Binding {
public:
    OptionBinding(EventEntry& e, OptionButton& m, QWidget* parent)
        : Binding(e, m, new QRadioButton(parent)), option_(m) {
        auto* w = static_cast<QRadioButton*>(widget());
        // The group's model clears the others; Qt's own exclusivity would fight it.
        w->setAutoExclusive(false);
        // With exclusivity off, Qt lets a click on a checked button uncheck it. The sync after the
        // event restores whatever value the model holds.
        QObject::connect(w, &QRadioButton::clicked, w, [this] {
            entry_.run([this] { option_.userClick(); });
            sync();
        });
    }
    void sync() override {
        auto* w = static_cast<QRadioButton*>(widget());
        if (!w) return;
        const QSignalBlocker block(w);
        const QString text = qstr(option_.caption());
        if (w->text() != text) w->setText(text);
        if (w->isChecked() != option_.value()) w->setChecked(option_.value());
        syncCommon();
    }

private:
    OptionButton& option_;
};

class CheckBinding : public Binding {
public:
    CheckBinding(EventEntry& e, CheckBox& m, QWidget* parent)
        : Binding(e, m, new QCheckBox(parent)), check_(m) {
        auto* w = static_cast<QCheckBox*>(widget());
        // Qt has already moved the box to its next state when this runs, so the sync afterwards
        // replaces that state with the model's.
        QObject::connect(w, &QCheckBox::clicked, w, [this] {
            entry_.run([this] { check_.userClick(); });
            sync();
        });
    }
    void sync() override {
        auto* w = static_cast<QCheckBox*>(widget());
        if (!w) return;
        const QSignalBlocker block(w);
        const QString text = qstr(check_.caption());
        if (w->text() != text) w->setText(text);
        const Qt::CheckState state = check_.value() == 1   ? Qt::Checked
                                     : check_.value() == 2 ? Qt::PartiallyChecked
                                                           : Qt::Unchecked;
        // Tristate is not switched off again, so later clicks step through three states in Qt; the
        // sync after each click still has the last word.
        if (state == Qt::PartiallyChecked) w->setTristate(true);
        if (w->checkState() != state) w->setCheckState(state);
        syncCommon();
    }

private:
    CheckBox& check_;
};

// The style's margin beside a tab's caption, made the model's, so the caption fills its tab.
class StripStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return toPx(TabStrip::kTabPadding);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Each tab as wide as the model says, so the program's layout knows what the strip needs.
class StripBar : public QTabBar {
public:
    StripBar(TabStrip& strip, QWidget* parent) : QTabBar(parent), strip_(strip) {
        auto* style = new StripStyle;
        style->setParent(this);
        setStyle(style);
    }

protected:
    QSize tabSizeHint(int index) const override {
        const QSize hint = QTabBar::tabSizeHint(index);
        if (index < 0 || index >= strip_.tabCount()) return hint;
        return QSize(toPx(strip_.tabWidth(index + 1)), hint.height());
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    TabStrip& strip_;
};

// A strip of tabs over a panel; the pages are the program's frames, laid over the panel.
class TabStripBinding : public Binding {
public:
    TabStripBinding(EventEntry& e, TabStrip& m, QWidget* parent)
        : Binding(e, m, new QWidget(parent)), strip_(m) {
        QWidget* w = widget();
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar_ = new StripBar(m, w);
        bar_->setExpanding(false);
        bar_->setDrawBase(false);
        auto* panel = new QFrame(w);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        layout->addWidget(bar_);
        layout->addWidget(panel, 1);
        // The pages sit on top of the strip.
        w->lower();
        QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int index) {
            if (index < 0) return;
            entry_.run([&] { strip_.userSelect(index + 1); });
            sync();
        });
    }
    QTabBar* bar() const { return bar_; }
    TabStrip& strip() const { return strip_; }
    // Ctrl+Tab and Ctrl+Shift+Tab: the next or previous tab, round the end, chosen as a click
    // chooses it (the program's Click may refuse it and select the old tab again).
    void step(bool back) {
        QWidget* w = widget();
        const int n = strip_.tabCount();
        if (!w || n < 2 || !w->isVisible() || !w->isEnabled()) return;
        const int current = strip_.selectedIndex();
        const int next = back ? (current <= 1 ? n : current - 1) : (current >= n ? 1 : current + 1);
        QWidget* page = w->parentWidget();
        QWidget* focus = QApplication::focusWidget();
        const bool onPage = focus && page && page->isAncestorOf(focus) && !w->isAncestorOf(focus);
        const QByteArray kind = focus ? QByteArray(focus->metaObject()->className()) : QByteArray();
        entry_.run([&] { strip_.userSelect(next); });
        sync();
        // After the views have followed (tables refresh once the event is over).
        if (onPage)
            QMetaObject::invokeMethod(
                bar_, [this, kind] { keepFocusOnPage(kind); }, Qt::QueuedConnection);
    }
    // A tab widget keeps the keyboard on its page: when the control that had it went with the old
    // page, a control of the same kind on the new page takes it (the table shown in place of the
    // table hidden), else the strip's tabs.
    void keepFocusOnPage(const QByteArray& kind) {
        QWidget* w = widget();
        QWidget* page = w ? w->parentWidget() : nullptr;
        if (!page || !w->isVisible()) return;
        QWidget* focus = QApplication::focusWidget();
        if (focus && page->isAncestorOf(focus) && focus->isVisible()) return;
        for (QWidget* i = bar_->nextInFocusChain(); i && i != bar_; i = i->nextInFocusChain()) {
            if (!page->isAncestorOf(i) || w->isAncestorOf(i) || !i->isVisible() || !i->isEnabled()) continue;
            if (!(i->focusPolicy() & Qt::TabFocus) || kind != i->metaObject()->className()) continue;
            i->setFocus(Qt::TabFocusReason);
            return;
        }
        bar_->setFocus(Qt::TabFocusReason);
    }
    void sync() override {
        if (!widget()) return;
        const QSignalBlocker block(bar_);
        bool same = bar_->count() == strip_.tabCount();
        for (int i = 0; same && i < bar_->count(); ++i) {
            same = bar_->tabText(i) == qstr(strip_.tabCaption(i + 1)) &&
                   bar_->tabToolTip(i) == qstr(strip_.tabToolTip(i + 1));
        }
        if (!same) {
            while (bar_->count() > 0) bar_->removeTab(bar_->count() - 1);
            for (int i = 1; i <= strip_.tabCount(); ++i) {
                const int at = bar_->addTab(qstr(strip_.tabCaption(i)));
                bar_->setTabToolTip(at, qstr(strip_.tabToolTip(i)));
            }
        }
        if (bar_->currentIndex() != strip_.selectedIndex() - 1)
            bar_->setCurrentIndex(strip_.selectedIndex() - 1);
        syncCommon();
    }

private:
    TabStrip& strip_;
    QTabBar* bar_ = nullptr;
};

class GridBinding : public Binding {
public:
    GridBinding(EventEntry& e, Grid& m, QWidget* parent) : Binding(e, m, new GridWidget(m, e, parent)) {}
    void sync() override {
        auto* w = static_cast<GridWidget*>(widget());
        if (!w) return;
        // The first sync fills the grid at once, so it has its contents before the window is
        // shown. Later ones only mark it as changed.
        if (first_) {
            first_ = false;
            w->applyModel();
            return;
        }
        // A bulk fill notifies once per cell: everything waits for one deferred refresh.
        w->modelChanged();
    }
    // Core::make installs this as the grid widget's beforeApply hook. sync does not call
    // syncCommon for a grid, so its position, visibility and enabled state are set here.
    void refresh() {
        // The grid shows its tooltip per cell itself.
        syncCommon(false);
    }

private:
    bool first_ = true;
};

class ChartBinding : public Binding {
public:
    ChartBinding(EventEntry& e, Chart& m, QWidget* parent) : Binding(e, m, new ChartWidget(m, parent)) {
        // Gives the model a way to draw itself. The lambda captures nothing, so it stays valid
        // even after this binding is gone.
        m.renderer = [](const Chart& chart) { return renderChart(chart); };
    }
    void sync() override {
        syncCommon();
        // There is no comparison here: every change asks for a repaint, and Qt merges pending
        // requests into one paint event.
        if (widget()) widget()->update();
    }
};

// A timer has no widget, so the base gets null and its own override of sync drives a QTimer
// instead. The owner object deletes that QTimer, hence the guarded pointer.
class TimerBinding : public Binding {
public:
    TimerBinding(EventEntry& e, Timer& m, QObject* owner)
        : Binding(e, m, nullptr), timer_(m), qtimer_(new QTimer(owner)) {
        QObject::connect(qtimer_, &QTimer::timeout, qtimer_,
                         [this] { entry_.run([this] { timer_.elapse(); }); });
    }
    QTimer* timer() const override { return qtimer_; }
    void sync() override {
        if (!qtimer_) return;
        // An interval of 0 means stopped here, whereas a QTimer started with 0 would fire on each
        // pass of the event loop.
        if (timer_.timerEnabled() && timer_.interval() > 0) {
            // A running timer keeps its count unless the interval changes.
            if (!qtimer_->isActive() || qtimer_->interval() != timer_.interval())
                qtimer_->start(timer_.interval());
        } else {
            qtimer_->stop();
        }
    }

private:
    Timer& timer_;
    QPointer<QTimer> qtimer_;
};

// ---------------------------------------------------------------------------------------------
// Windows

class WindowBinding;

// What a top-level widget tells its binding; cleared before the binder deletes the widget.
struct BindingSlot {
    virtual ~BindingSlot() = default;
    // Null until WindowBinding::create sets it and again after release, so the event overrides
    // test it before use.
    WindowBinding* binding_ = nullptr;
};

// A window with menus needs a QMainWindow and one without gets a plain QWidget; the template gives
// both the same overrides. The second base lets create keep either kind through one BindingSlot
// pointer.
template <class Base>
class TopLevel : public Base, public BindingSlot {
public:
protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
};

class WindowBinding : public Binding {
public:
    using Binding::Binding;

    // Builds the top-level widget and returns a binding that is not attached yet. client receives
    // the widget that child controls are placed in: the central widget below the menu bar, or the
    // top-level itself. The choice is made once, from the menus present at this moment, and
    // syncMenus does nothing for a window built without them.
    static WindowBinding* create(EventEntry& e, Window& m, const WindowOptions& options, QWidget*& client) {
        QWidget* top;
        BindingSlot* slot;
        QMainWindow* main = nullptr;
        if (!m.menus().empty()) {
            auto* t = new TopLevel<QMainWindow>();
            main = t;
            slot = t;
            client = new QWidget(main);
            main->setCentralWidget(client);
            top = main;
        } else {
            auto* t = new TopLevel<QWidget>();
            slot = t;
            client = top = t;
        }
        auto* b = new WindowBinding(e, m, top);
        b->slot_ = slot;
        slot->binding_ = b;
        b->window_ = &m;
        b->main_ = main;
        b->options_ = options;
        if (options.frameless) top->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        // The controls are laid out for the program's default font, so the window uses it.
        top->setFont(toQFont(Font{}));
        // The binder deletes the top-level widget itself, so closing must only hide it.
        top->setAttribute(Qt::WA_DeleteOnClose, false);
        const QRect avail = availableGeometry(top);
        m.screenWidth = toTwips(avail.width());
        m.screenHeight = toTwips(avail.height());
        return b;
    }
    // Before the binder deletes the widget: its last events go nowhere.
    void release() {
        // The slot is part of the widget, so it may be written only while the widget still exists.
        if (widget() && slot_) slot_->binding_ = nullptr;
        slot_ = nullptr;
    }

    // Title, menus and child controls are brought up to date before the visibility test, so a
    // window is complete when it first appears. An unloaded or invisible window is hidden and its
    // size and state are left alone.
    void sync() override {
        QWidget* w = widget();
        if (!w) return;
        const QString title = qstr(window_->caption());
        if (w->windowTitle() != title) w->setWindowTitle(title);
        syncMenus();
        if (bindChildren) bindChildren();
        if (!window_->loaded() || !window_->visible()) {
            if (w->isVisible()) w->hide();
            return;
        }
        // True each time the window goes from hidden to shown, not just once. Raising and
        // activating depend on it, so an ordinary sync does not pull the focus to this window.
        const bool firstShow = !w->isVisible();
        switch (window_->windowState()) {
            case WindowState::Maximized:
                if (firstShow) {
                    // Without a window manager nobody maximises: take the available area first.
                    w->setGeometry(availableGeometry(w));
                    w->showMaximized();
                } else if (!(w->windowState() & Qt::WindowMaximized)) {
                    // Only the minimised and maximised bits change; Qt's other state flags are
                    // kept.
                    w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
                }
                break;
            case WindowState::Minimized:
                if (firstShow) {
                    w->showMinimized();
                } else if (!(w->windowState() & Qt::WindowMinimized)) {
                    w->setWindowState(w->windowState() | Qt::WindowMinimized);
                }
                break;
            case WindowState::Normal: {
                if (w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
                    w->setWindowState(Qt::WindowNoState);
                }
                const QSize deco = decoration();
                // Remembered so that resized can tell when the frame differs from what was
                // subtracted here. While the window is hidden the decoration counts as 0, so a
                // first show is usually corrected by a second sync.
                appliedDeco_ = deco;
                // The frame is taken off the model's outer size: 400 pixels with a frame 8 wide
                // leave 392 for the widget. At least 1 pixel remains.
                const QSize size(std::max(1, toPx(window_->width()) - deco.width()),
                                 std::max(1, toPx(window_->height()) - deco.height()));
                if (w->size() != size) w->resize(size);
                QPoint pos(toPx(window_->left()), toPx(window_->top()));
                // A centred window ignores the model's position. On an area 1920 wide, a 392
                // widget with a frame of 8 starts (1920 - 392 - 8) / 2 = 760 pixels from the left.
                if (options_.centred) {
                    const QRect avail = availableGeometry(w);
                    pos = avail.topLeft() + QPoint((avail.width() - size.width() - deco.width()) / 2,
                                                   (avail.height() - size.height() - deco.height()) / 2);
                }
                if (w->pos() != pos) w->move(pos);
                if (firstShow) w->show();
                break;
            }
        }
        if (firstShow) {
            w->raise();
            w->activateWindow();
        }
    }

    // The outer size is the model's; Qt's widget size leaves out the window manager's frame.
    QSize decoration() const {
        QWidget* w = widget();
        if (!w || !w->isVisible()) return QSize(0, 0);
        const QSize d = w->frameGeometry().size() - w->geometry().size();
        return QSize(std::max(0, d.width()), std::max(0, d.height()));
    }

    void resized() {
        // One pending report stands for a whole burst, because the callback reads the size when it
        // runs and not when it was queued.
        if (reportPending_ || !widget()) return;
        reportPending_ = true;
        // Reported once the burst of resizes from the window manager is over.
        QTimer::singleShot(0, widget(), [this] {
            reportPending_ = false;
            QWidget* w = widget();
            if (!w || !w->isVisible() || !window_->loaded()) return;
            // A minimised window's size says nothing about the size the user wants, so the model
            // keeps its own.
            if (window_->windowState() == WindowState::Minimized || (w->windowState() & Qt::WindowMinimized))
                return;
            const QSize deco = decoration();
            // The frame became known (or changed) after the size was applied: apply it again.
            if (window_->windowState() == WindowState::Normal && deco != appliedDeco_) {
                // This sync records the new frame size, so the same difference does not bring
                // later reports back to this branch.
                sync();
                return;
            }
            const Twips width = toTwips(w->width() + deco.width());
            const Twips height = toTwips(w->height() + deco.height());
            if (width == window_->width() && height == window_->height()) return;
            entry_.run([&] { window_->userResize(width, height); });
        });
    }

    // The close is accepted directly only when the window is not loaded or the entry is no longer
    // open. Otherwise Qt's close is refused and the model is asked; if it unloads, the next sync
    // hides the window.
    void closeRequested(QCloseEvent* e) {
        if (!window_->loaded() || !entry_.open()) {
            e->accept();
            return;
        }
        // The model decides; it hides the window when it unloads.
        e->ignore();
        entry_.run([this] { window_->userClose(); });
    }

    void clicked() {
        entry_.run([this] { window_->userClick(); });
    }

    bool key(QKeyEvent* e) {
        const int code = keyCode(*e);
        // A window that takes key presses (the splash hands over on any key) gets the keys
        // without a character too, arrows, function keys and Shift among them, as code 0.
        if (code == 0 && !window_->onKeyPress) return false;
        entry_.run([&] { window_->userKey(code); });
        return true;
    }

    void stateChanged() {
        QWidget* w = widget();
        if (!w || !w->isVisible() || !window_->loaded()) return;
        const Qt::WindowStates s = w->windowState();
        // Full screen counts as maximised, since the model's states used here have no separate
        // value for it.
        const WindowState state = (s & Qt::WindowMinimized) ? WindowState::Minimized
                                  : (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
                                      ? WindowState::Maximized
                                      : WindowState::Normal;
        // When sync itself changed the widget's state, the model already holds that state, so the
        // echo stops here.
        if (state == window_->windowState()) return;
        entry_.run([&] { window_->userSetState(state); });
    }

    // Menu items announce nothing, so their state is read again after every event.
    void refreshMenus() {
        for (auto& [action, item] : actions_) {
            if (!action) continue;
            if (action->isEnabled() != item->enabled) action->setEnabled(item->enabled);
            const QString text = menuText(item->caption, item->mnemonic);
            if (action->text() != text) action->setText(text);
        }
    }

    // Filled in by Binder::bind, since creating bindings needs the binder's tables. sync calls it
    // even while the window is hidden.
    std::function<void()> bindChildren;

private:
    void syncMenus() {
        if (!main_) return;
        std::vector<const void*> shape;
        for (const auto& menu : window_->menus()) {
            shape.push_back(menu.get());
            for (const auto& item : menu->items) shape.push_back(item.get());
        }
        if (shape == menuShape_) {
            refreshMenus();
            return;
        }
        menuShape_ = shape;
        actions_.clear();
        QMenuBar* bar = main_->menuBar();
        bar->clear();
        for (const auto& menu : window_->menus()) {
            QMenu* qmenu = bar->addMenu(menuText(menu->caption, menu->mnemonic));
            QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [this] { refreshMenus(); });
            for (const auto& item : menu->items) {
                MenuItem* model = item.get();
                QAction* action = qmenu->addAction(menuText(model->caption, model->mnemonic));
                if (!model->shortcut.empty()) {
                    action->setShortcut(
                        QKeySequence::fromString(qstr(model->shortcut), QKeySequence::PortableText));
                }
                // A focused editor still gets Ctrl+C and Ctrl+X through Qt's shortcut override.
                action->setShortcutContext(Qt::WindowShortcut);
                action->setEnabled(model->enabled);
                QObject::connect(action, &QAction::triggered, action,
                                 [this, model] { entry_.run([model] { model->userClick(); }); });
                actions_.emplace_back(action, model);
            }
        }
    }

    BindingSlot* slot_ = nullptr;
    Window* window_ = nullptr;
    QMainWindow* main_ = nullptr;
    WindowOptions options_;
    bool reportPending_ = false;
    QSize appliedDeco_{0, 0};
    // These addresses serve for comparison only and are not dereferenced.
    std::vector<const void*> menuShape_;
    std::vector<std::pair<QPointer<QAction>, MenuItem*>> actions_;
};

template <class Base>
void TopLevel<Base>::resizeEvent(QResizeEvent* e) {
    Base::resizeEvent(e);
    if (binding_) binding_->resized();
}

template <class Base>
void TopLevel<Base>::closeEvent(QCloseEvent* e) {
    // A widget without a binding, as during teardown, closes the way Qt closes it by default.
    if (binding_) {
        binding_->closeRequested(e);
    } else {
        Base::closeEvent(e);
    }
}

template <class Base>
void TopLevel<Base>::mousePressEvent(QMouseEvent* e) {
    Base::mousePressEvent(e);
    if (binding_) binding_->clicked();
}

template <class Base>
void TopLevel<Base>::keyPressEvent(QKeyEvent* e) {
    // Qt's own handling runs only for keys that the model did not take.
    if (!binding_ || !binding_->key(e)) Base::keyPressEvent(e);
}

template <class Base>
void TopLevel<Base>::changeEvent(QEvent* e) {
    Base::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && binding_) binding_->stateChanged();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Binder

struct Binder::Core {
    explicit Core(System& system) : entry(system) {}

    EventEntry entry;
    // Owns the bindings. byModel and windows hold plain pointers to them, which stay valid because
    // bindings are only added until the binder is destroyed, and growing the vector does not move
    // the objects.
    std::vector<std::unique_ptr<Binding>> bindings;
    std::unordered_map<const Control*, Binding*> byModel;
    std::vector<WindowBinding*> windows;
    // Guarded pointers, so a top-level widget that is already gone is not deleted a second time.
    std::vector<QPointer<QWidget>> topLevels;

    Binding* add(std::unique_ptr<Binding> b) {
        Binding* raw = b.get();
        byModel[&raw->model()] = raw;
        bindings.push_back(std::move(b));
        return raw;
    }

    // Creates the binding that fits the control's kind, without attaching it. A nested window
    // gives null, which bindTree skips. Timers hang on timerOwner instead of the parent, because
    // they have no place in the layout.
    std::unique_ptr<Binding> make(Control& c, QWidget* parent, QObject* timerOwner) {
        switch (c.kind()) {
            case ControlKind::Frame:
                return std::make_unique<FrameBinding>(entry, static_cast<Frame&>(c), parent);
            case ControlKind::Label:
                return std::make_unique<LabelBinding>(entry, static_cast<Label&>(c), parent);
            case ControlKind::PictureBox:
                return std::make_unique<PictureBinding>(entry, static_cast<PictureBox&>(c), parent);
            case ControlKind::CommandButton:
                return std::make_unique<ButtonBinding>(entry, static_cast<CommandButton&>(c), parent);
            case ControlKind::TextBox:
                return std::make_unique<TextBoxBinding>(entry, static_cast<TextBox&>(c), parent);
            case ControlKind::ComboBox:
                return std::make_unique<ComboBinding>(entry, static_cast<ComboBox&>(c), parent);
            case ControlKind::OptionButton:
                return std::make_unique<OptionBinding>(entry, static_cast<OptionButton&>(c), parent);
            case ControlKind::CheckBox:
                return std::make_unique<CheckBinding>(entry, static_cast<CheckBox&>(c), parent);
            case ControlKind::TabStrip:
                return std::make_unique<TabStripBinding>(entry, static_cast<TabStrip&>(c), parent);
            case ControlKind::Grid: {
                auto b = std::make_unique<GridBinding>(entry, static_cast<Grid&>(c), parent);
                GridBinding* raw = b.get();
                // The hook is stored in the grid widget, which the binder deletes before the
                // binding that raw points to.
                static_cast<GridWidget*>(raw->widget())->beforeApply = [raw] { raw->refresh(); };
                return b;
            }
            case ControlKind::Chart:
                return std::make_unique<ChartBinding>(entry, static_cast<Chart&>(c), parent);
            case ControlKind::Timer:
                return std::make_unique<TimerBinding>(entry, static_cast<Timer&>(c), timerOwner);
            case ControlKind::Window:
                break;
        }
        return nullptr;
    }

    // The strip that Ctrl+Tab switches: the innermost one that holds the keyboard focus, else the
    // window's own page strip (the one not inside a frame). A strip holds the focus on its own tabs
    // and anywhere on the page that carries it: the program lays the strip's pages beside it, in
    // the same frame, as a tab widget holds them.
    void stepTabs(Window& window, QWidget* top, bool back) {
        TabStripBinding* pageStrip = nullptr;
        TabStripBinding* holder = nullptr;
        int holderDepth = -1;
        QWidget* focus = QApplication::focusWidget();
        for (const auto& b : bindings) {
            auto* strip = dynamic_cast<TabStripBinding*>(b.get());
            if (!strip || !strip->widget() || strip->widget()->window() != top) continue;
            if (!strip->widget()->isVisible()) continue;
            if (strip->strip().container() == &window && !pageStrip) pageStrip = strip;
            QWidget* page = strip->widget()->parentWidget();
            const bool holds =
                focus && (strip->widget()->isAncestorOf(focus) || (page && page->isAncestorOf(focus)));
            if (!holds) continue;
            int depth = 0;
            for (QWidget* p = page; p; p = p->parentWidget()) ++depth;
            if (depth > holderDepth) {
                holder = strip;
                holderDepth = depth;
            }
        }
        if (holder) {
            holder->step(back);
        } else if (pageStrip) {
            pageStrip->step(back);
        }
    }

    // Binds every control under `container` that has no widget yet.
    void bindTree(Control& container, QWidget* parent, QObject* timerOwner, std::vector<Binding*>& fresh) {
        for (Control* child : container.children()) {
            auto found = byModel.find(child);
            Binding* b = found == byModel.end() ? nullptr : found->second;
            if (!b) {
                std::unique_ptr<Binding> made = make(*child, parent, timerOwner);
                if (!made) continue;
                b = add(std::move(made));
                // New bindings are collected here, not attached, so the caller can attach them
                // once the whole tree has its widgets.
                fresh.push_back(b);
            }
            // Frames bound earlier are entered as well, so a control added to an old frame is
            // still found. Children take the frame's widget as parent, which makes their positions
            // relative to it.
            if (child->kind() == ControlKind::Frame && b->widget())
                bindTree(*child, b->widget(), timerOwner, fresh);
        }
    }
};

Binder::Binder(System& system) : core_(std::make_unique<Core>(system)) {
    // The entry is a member of the core, so the plain pointer is valid for as long as the hook
    // exists.
    core_->entry.afterEvent = [core = core_.get()] {
        for (WindowBinding* w : core->windows) w->refreshMenus();
    };
}

// The order matters. Deleting a top-level widget can still send it events, so each window drops
// its link to its binding first. The deletion takes child widgets and timers along, and with them
// the connections that capture bindings. Only then are the bindings destroyed, and each detaches
// from its model, so the models must outlive the binder.
Binder::~Binder() {
    core_->entry.shutDown();
    for (WindowBinding* w : core_->windows) w->release();
    for (auto& top : core_->topLevels) delete top.data();
    core_->bindings.clear();
}

QWidget* Binder::bind(Window& window, const WindowOptions& options) {
    if (auto found = core_->byModel.find(&window); found != core_->byModel.end())
        return found->second->widget();
    QWidget* client = nullptr;
    WindowBinding* wb = WindowBinding::create(core_->entry, window, options, client);
    core_->add(std::unique_ptr<Binding>(wb));
    core_->windows.push_back(wb);
    QWidget* top = wb->widget();
    core_->topLevels.emplace_back(top);

    // Controls that the window creates later (in its Load, say) are bound when it shows them.
    Core* core = core_.get();
    QPointer<QWidget> clientPtr = client;
    wb->bindChildren = [core, &window, clientPtr, top] {
        if (!clientPtr) return;
        std::vector<Binding*> fresh;
        core->bindTree(window, clientPtr, top, fresh);
        for (Binding* b : fresh) b->attach();
    };
    wb->attach();

    const std::pair<QKeySequence, bool> tabKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), false},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), true},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), true},
    };
    for (const auto& [keys, back] : tabKeys) {
        auto* shortcut = new QShortcut(keys, top);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, top,
                         [core, &window, top, back = back] { core->stepTabs(window, top, back); });
    }
    return top;
}

// Null means either that the control was not bound or that its binding has no widget, as with a
// timer.
QWidget* Binder::widget(const Control& control) const {
    auto found = core_->byModel.find(&control);
    return found == core_->byModel.end() ? nullptr : found->second->widget();
}

QTimer* Binder::timer(const Timer& t) const {
    auto found = core_->byModel.find(&t);
    return found == core_->byModel.end() ? nullptr : found->second->timer();
}

EventEntry& Binder::entry() {
    return core_->entry;
}

}  // namespace plat::qt
