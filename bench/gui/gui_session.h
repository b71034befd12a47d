// The program as a user meets it: the main window bound to its Qt widgets on the offscreen
// platform, text measured by Qt, a large project opened through the Project menu. Every box is
// answered at once without a widget: OK, Yes to the "delete the incomplete rows?" question of a
// gate, No to every other question, the offered default of an input box, and the path set for
// the file dialog.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>

#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "form/project_state.h"
#include "large_project.h"
#include "platform/headless.h"
#include "platform/qt/binder.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_entry.h"
#include "platform/services.h"

namespace quarnel::bench::gui {

class GuiSystem : public plat::System {
public:
    GuiSystem() : System(dialogs, clipboard) { dialogs.yesTitle = "Invalid value"; }
    void doEvents() override { QCoreApplication::processEvents(); }
    void showFatal(std::int32_t number, const std::string& description) override {
        fatal = std::to_string(number) + ": " + description;
    }
    plat::AnsweringDialogs dialogs;
    plat::MemoryClipboard clipboard;
    std::string fatal;
};

// Runs what the event loop has queued (deferred refreshes, layouts, paints) until it is idle.
inline void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The project file of a large project of n species, written once per size for the whole run.
inline const std::string& largeProjectFile(int species) {
    static std::map<int, std::string> files;
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-gui-bench-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()) ? pattern
                                                     : std::filesystem::temp_directory_path().string());
    }();
    auto found = files.find(species);
    if (found != files.end()) return found->second;
    const std::string file = folder + "/large-" + std::to_string(species) + ".qrl";
    {
        // Built with the fixed metrics: only the file is wanted, and it does not depend on them.
        const plat::TextMetrics& metrics = plat::TextMetrics::current();
        plat::TextMetrics::setCurrent(nullptr);
        {
            LargeProject p(species);
            SaveProject(*p.f, file);
        }
        plat::TextMetrics::setCurrent(&metrics);
    }
    return files.emplace(species, file).first->second;
}

// A started program with its main window on screen.
class Session {
public:
    GuiSystem sys;
    ProjectState g;
    std::unique_ptr<frmQuarnel> f;
    std::unique_ptr<plat::qt::Binder> binder;

    Session() {
        f = std::make_unique<frmQuarnel>(sys, g);
        binder = std::make_unique<plat::qt::Binder>(sys);
        binder->bind(f->window);
        f->window.show();
        settle();
    }
    ~Session() {
        binder.reset();
        settle();
    }

    QMainWindow* top() const { return qobject_cast<QMainWindow*>(binder->widget(f->window)); }

    // Clicks an item of a menu on the menu bar, and lets the event loop finish its work.
    void Menu(const QString& menu, const QString& item) {
        for (QAction* m : top()->menuBar()->actions()) {
            if (m->text().remove(QLatin1Char('&')) != menu || !m->menu()) continue;
            for (QAction* a : m->menu()->actions()) {
                if (a->text().remove(QLatin1Char('&')) == item) a->trigger();
            }
        }
        settle();
    }

    void Open(const std::string& file) {
        sys.dialogs.openPath = sys.dialogs.savePath = file;
        Menu(QStringLiteral("Project"), QStringLiteral("Open"));
    }

    // A click on a tab of the main tab strip (1-based).
    void Page(int page) {
        QTabBar* bar = binder->widget(f->tabQuarnel)->findChild<QTabBar*>();
        bar->setCurrentIndex(page - 1);
        settle();
    }

    void Click(plat::CommandButton& button) {
        qobject_cast<QPushButton*>(binder->widget(button))->click();
        settle();
    }

    // Types a text over a text box's text, as one edit.
    void Type(plat::TextBox& box, const std::string& text) {
        binder->entry().run([&] { box.userSetText(text); });
        settle();
    }

    bool alive() const { return !sys.terminated(); }
};

inline double peakMiB() {
    return peakMemoryMiB();
}

}  // namespace quarnel::bench::gui
