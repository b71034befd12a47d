#include "files/project_menu.h"

#include <new>

#include "common/error_report.h"
#include "common/general_utilities.h"
#include "entry/derived_values.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/numbers.h"

namespace quarnel {

namespace {

constexpr const char* kProjectFilter = "Project Files (*.qrl)|*.qrl";
constexpr const char* kSaveTitle = "Save Project";
constexpr const char* kOpenTitle = "Open Project";
constexpr const char* kExitPrompt = "Would you like to save the current project before exiting?";

enum class Stage { Other, Saving, Opening };

std::string titleFor(const std::string& fileName) {
    return fileName.empty() ? "Quarnel" : "Quarnel - " + fileName;
}

void setTitle(MainWindowForm& f, const std::string& fileName) {
    f.window.setCaption(titleFor(fileName));
}

// The save question of New, Open and Exit. On Yes the project is saved to the file chosen in the
// save dialog; a Cancel there or a failed save ends the command.
void askToSave(MainWindowForm& f, const char* prompt, Stage& stage) {
    if (!f.mProjectChanged) return;
    if (!AskYesNo(f.sys, prompt, kSaveTitle)) return;
    f.cdgFileDialog.showSave();
    stage = Stage::Saving;
    SaveProject(f, f.cdgFileDialog.fileName);
    stage = Stage::Other;
}

void tellSaveFailed(MainWindowForm& f, const ProjectFileError& e) {
    showWithinMemory([&] {
        f.sys.dialogs().msgBox("The project could not be saved to\r\n" + e.file() + "\r\n\r\n" + e.reason() +
                                   "\r\n\r\nNo file has been changed.",
                               plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, kSaveTitle);
    });
}

void tellOpenFailed(MainWindowForm& f, const ProjectFileError& e, bool projectKept) {
    showWithinMemory([&] {
        std::string text = "The file\r\n" + e.file() + "\r\ncannot be opened as a project.\r\n\r\n";
        if (e.line() > 0) text += "Line " + std::to_string(e.line()) + ": ";
        text += e.reason();
        if (projectKept) text += "\r\n\r\nThe current project has not been changed.";
        f.sys.dialogs().msgBox(text, plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, kOpenTitle);
    });
}

// A command that ran out of memory where no more particular message says so. Open and Save
// change nothing that far; a project once read carries its name.
void tellCommandOutOfMemory(MainWindowForm& f, Stage stage) {
    switch (stage) {
        case Stage::Opening:
            tellOutOfMemory(f.sys, "open the project", "The current project has not been changed.");
            break;
        case Stage::Saving:
            tellOutOfMemory(f.sys, "save the project", "No file has been changed.");
            break;
        case Stage::Other:
            tellOutOfMemory(f.sys, "finish this command", "");
            break;
    }
}

// Runs a command of the menu; returns whether it ran to its end. Cancel in a file dialog ends it
// silently; a file that cannot be saved or opened is explained.
template <class Body>
bool runProjectCommand(MainWindowForm& f, Stage& stage, Body&& body) {
    ProjectState& g = f.g;
    try {
        body();
        return true;
    } catch (const ProjectLoadError& e) {
        // Unless the project that was open is back, the reset one stands for no file.
        if (!e.restored()) {
            g.gProjectFile = "";
            setTitle(f, "");
            f.mProjectChanged = false;
        }
        tellOpenFailed(f, e, false);
    } catch (const ProjectFileError& e) {
        if (stage == Stage::Opening) {
            tellOpenFailed(f, e, true);
        } else {
            tellSaveFailed(f, e);
        }
    } catch (const plat::AppError& e) {
        // Cancel in a file dialog ends the command without a word.
        if (e.number == plat::kDialogCancel) return false;
        if (!e.outOfMemory) {
            f.sys.dialogs().msgBox(e.description, plat::MsgButtons::Ok, plat::MsgIcon::Exclamation,
                                   f.sys.appTitle);
            return false;
        }
        tellCommandOutOfMemory(f, stage);
    } catch (const std::bad_alloc&) {
        tellCommandOutOfMemory(f, stage);
    }
    return false;
}

// The dialog is shared by every command, so each first sets what it needs.
void prepareDialog(MainWindowForm& f) {
    f.cdgFileDialog.fileName = f.g.gProjectFile;
    f.cdgFileDialog.filter = kProjectFilter;
    f.cdgFileDialog.defaultExt = ".qrl";
}

}  // namespace

void MenuSelectionProject(MainWindowForm& f, const std::string& word) {
    ProjectState& g = f.g;
    Stage stage = Stage::Other;
    runProjectCommand(f, stage, [&] {
        prepareDialog(f);

        if (plat::equalsNoCase(word, "New")) {
            askToSave(f, "Would you like to save the current project before starting a new project?", stage);
            f.InitializeProject();
            g.gProjectFile = "";
            setTitle(f, "");
            f.ResizeForm();
        } else if (plat::equalsNoCase(word, "Open")) {
            askToSave(f, "Would you like to save the current project before opening another project?", stage);
            f.cdgFileDialog.showOpen();
            const std::string fileName = f.cdgFileDialog.fileName;
            // The name the project will carry is made before it is read: once it is read, a lack
            // of memory must not leave it under the name of the one before.
            std::string projectFile = fileName, caption = titleFor(fileName);
            // The file is read and checked whole before the project is reset.
            stage = Stage::Opening;
            const ReadNotes notes = OpenProject(f, fileName);
            stage = Stage::Other;
            g.gProjectFile.swap(projectFile);
            f.window.setCaption(std::move(caption));
            f.mProjectChanged = false;
            // The area totals and intervals as leaving Parameter Specifications derives them, so the
            // proportion hint is right before that page is ever left.
            updateAreasAndIntervals(f);
            f.ResizeForm();
            // Values kept as the file gave them, and lines it lacks, for the user to check.
            if (!notes.empty()) {
                f.sys.dialogs().msgBox(describeReadNotes(notes), plat::MsgButtons::Ok,
                                       plat::MsgIcon::Exclamation, kOpenTitle);
            }
        } else if (plat::equalsNoCase(word, "Save")) {
            f.cdgFileDialog.fileName = g.gProjectFile;
            f.cdgFileDialog.showSave();
            const std::string fileName = f.cdgFileDialog.fileName;
            stage = Stage::Saving;
            SaveProject(f, plat::trimBlanks(fileName));
            stage = Stage::Other;
            g.gProjectFile = fileName;
            setTitle(f, fileName);
        } else if (plat::equalsNoCase(word, "Exit")) {
            askToSave(f, kExitPrompt, stage);
            // Ends the program; nothing may touch the window afterwards.
            f.window.unload();
            return;
        }

        // The next dialog opens in the folder used last.
        f.cdgFileDialog.initDir = "";
    });
}

bool mayCloseProject(MainWindowForm& f) {
    Stage stage = Stage::Other;
    return runProjectCommand(f, stage, [&] {
        prepareDialog(f);
        askToSave(f, kExitPrompt, stage);
    });
}

}  // namespace quarnel
