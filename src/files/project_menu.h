// The Project menu: New, Open, Save and Exit, with the save question, the shared file dialog, the
// window title and the current file name.
#pragma once

#include <string>

namespace quarnel {

class MainWindowForm;

// Runs the command named by `word` ("New", "Open", "Save", "Exit", letter case ignored). Cancel in
// a file dialog ends the command silently; a file that cannot be saved or opened is explained in a
// message box and changes nothing else. Any other word only prepares the dialog.
void MenuSelectionProject(MainWindowForm& f, const std::string& word);

// The window's close box: with unsaved changes, the save question of Exit. True when the window may
// close: nothing was changed, the answer was No, or the project was saved. False after a Cancel in
// the save dialog or a failed save (which is explained), and the project stays as it was.
bool mayCloseProject(MainWindowForm& f);

}  // namespace quarnel
