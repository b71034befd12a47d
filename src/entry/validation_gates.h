// The gates that keep incomplete data from the next page and from scoring.
#pragma once

namespace quarnel {

class MainWindowForm;

// Main page `page` may be left (1 Candidate Species, 2 Parameter Specifications; any other page
// passes). Blank required cells are found and the user either has the incomplete rows deleted or
// stays on the page.
bool ValidateMainTab(MainWindowForm& f, int page);
// The Parameter Specifications sub-page `option` (0 to 4) may be left.
bool ValidateLandChar(MainWindowForm& f, int option);
// Every criterion value that scoring reads is present, and every value that scoring or the
// selection reads as a number is one; otherwise the user is told which to enter.
bool ValidateScoreValues(MainWindowForm& f);
// Every habitat type and management zone requires a level of use from 0 to 3, which the selection
// reads as a whole number; otherwise the user is told which unit lacks one.
bool ValidateRequiredLevels(MainWindowForm& f);

}  // namespace quarnel
