// The gates that keep incomplete data from the next page and from scoring.
#pragma once

namespace quarnel {

class frmQuarnel;

// The Candidate Species page may be left: every species has a common name (asks to delete the
// incomplete rows otherwise).
bool ValidateMainTab(frmQuarnel& f);
// The Parameter Specifications sub-page `option` (0 to 4) may be left.
bool ValidateLandChar(frmQuarnel& f, int option);
// Every criterion value that scoring reads is present and a number in its scale.
bool ValidateScoreValues(frmQuarnel& f);

}  // namespace quarnel
