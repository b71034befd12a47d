// The project file reader. A file is read and checked whole into a staged project first; only a
// sound one is then put into the window, so a bad file never costs the project on screen.
#pragma once

#include <string>
#include <utility>

#include "files/project_parser.h"

namespace quarnel {

class MainWindowForm;

// The settings of the window's new-project state.
ReaderSettings readerSettingsOf(const MainWindowForm& f);

// Puts a staged project into a window in the new-project state, through the lists' growth
// procedures and the cells' write-through, refreshes the species picker and, for the older
// format, completes the project with default values and says so.
void applyStagedProject(MainWindowForm& f, const StagedProject& project);

// Opens the project file: reads and checks it whole, and only then resets the project and loads
// it; returns what the user should check. A refused file raises ProjectFileError with the project
// untouched. A failure while loading (which a checked file does not cause) puts the project that
// was open back as it was, or, should that fail too, leaves a new one, and raises
// ProjectLoadError saying which.
ReadNotes OpenProject(MainWindowForm& f, const std::string& fileName);

class ProjectLoadError : public ProjectFileError {
public:
    ProjectLoadError(std::string file, std::string reason, bool restored)
        : ProjectFileError(std::move(file), 0, std::move(reason)), restored_(restored) {}
    // The project that was open before is back (title, file name and changes flag too).
    bool restored() const { return restored_; }

private:
    bool restored_;
};

// The project shown in a window as the reader would stage it from its file, with every cell as
// the window holds it; loading it into a new project gives the same lists and values.
StagedProject stageWindowProject(const MainWindowForm& f);

}  // namespace quarnel
