#include "files/graph_menu.h"

#include <exception>
#include <optional>

#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/file_writer.h"
#include "platform/numbers.h"
#include "tables/project_facts.h"

namespace quarnel {

namespace {

template <std::size_t N>
plat::Chart* lastVisible(std::array<plat::Chart, N>& charts, std::size_t count) {
    plat::Chart* found = nullptr;
    for (std::size_t k = 0; k < count && k < N; ++k) {
        if (charts[k].visible()) found = &charts[k];
    }
    return found;
}

void saveChart(MainWindowForm& f, const plat::Chart& chart) {
    try {
        plat::FileDialog& dialog = f.cdgFileDialog;
        dialog.filter = "Pictures (*.bmp)|*.bmp";
        dialog.defaultExt = "bmp";
        dialog.fileName.clear();
        dialog.showSave();
        const std::string path = dialog.fileName;
        dialog.initDir.clear();

        chart.copyToClipboard(f.sys.clipboard());
        const std::optional<plat::Picture> picture = f.sys.clipboard().picture();
        if (!picture) plat::raise(plat::kInvalidPicture, plat::kPlatformSource, "Invalid picture");
        plat::replaceFile(path, picture->toBmp());
    } catch (const plat::AppError& e) {
        // A Cancel in the dialog and a file that cannot be written arrive here too, and are shown
        // like any other failure: its own description in a plain box.
        f.sys.dialogs().msgBox(e.description, plat::MsgButtons::Ok, plat::MsgIcon::None, f.sys.appTitle);
    } catch (const std::exception& e) {
        f.sys.dialogs().msgBox(e.what(), plat::MsgButtons::Ok, plat::MsgIcon::None, f.sys.appTitle);
    }
}

}  // namespace

plat::Chart* GetCurrentChart(MainWindowForm& f) {
    // The charts that are never shown never count.
    if (f.mCurrentMainTab == MainPage::SummaryGraphs) return lastVisible(f.chtSummary, kSummaryChartsShown);
    if (f.mCurrentMainTab == MainPage::AggregateScores) return lastVisible(f.chtScores, f.chtScores.size());
    return nullptr;
}

void MenuSelectionGraph(MainWindowForm& f, std::string command) {
    plat::Chart* chart = nullptr;
    try {
        chart = GetCurrentChart(f);
        if (!chart) {
            f.sys.dialogs().msgBox("Graphs currently not visible!", plat::MsgButtons::Ok,
                                   plat::MsgIcon::Exclamation, "Graph error");
            return;
        }
    } catch (const plat::AppError&) {
        return;  // nothing is said before the command is known
    }

    if (plat::equalsNoCase(command, "Save")) {
        saveChart(f, *chart);
    } else if (plat::equalsNoCase(command, "Copy")) {
        try {
            chart->copyToClipboard(f.sys.clipboard());
        } catch (const plat::AppError&) {
            // Copy fails without a word.
        }
    } else if (plat::equalsNoCase(command, "Print")) {
        // Printing hands the picture to the clipboard, exactly as Copy; nothing goes to a printer.
        try {
            chart->copyToClipboard(f.sys.clipboard());
        } catch (const plat::AppError&) {
            f.sys.dialogs().msgBox("Unable to print the graph!", plat::MsgButtons::Ok,
                                   plat::MsgIcon::Exclamation, "Printing error");
        }
    }
}

}  // namespace quarnel
