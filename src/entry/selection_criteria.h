// The Selection Criteria page: the species picker, loading one species into the page, and the
// rule that decides when the page's controls store what they show.
#pragma once

#include <string>

namespace quarnel {

class MainWindowForm;

// Refills the species picker from the common names and selects again: the first name when
// nothing or a position past the new end was selected, the new last name when the last one was,
// else the same position. The selection loads that species.
void UpdateSpeciesList(MainWindowForm& f);

// Shows the species chosen in the picker (mCurrentSpeciesIndex = its position + 1), or clears the
// page when none is chosen. Showing a species stores nothing back into the summary tables.
void RefreshSpeciesCriteriaVals(MainWindowForm& f);

// The controls of the page store their value for the shown species only: one is shown and it is
// not being loaded.
bool speciesStoreAllowed(const MainWindowForm& f);

// A species is shown on the page (its row exists in the per-species tables).
bool speciesShown(const MainWindowForm& f);

// The proportion-of-landscape hint for the shown species' levels of use as they stand now;
// nothing while no species is shown.
void showPropOccupHint(MainWindowForm& f);

// Shows the shown species' grade for the criterion sub-page in cbxDataQuality (no choice without a
// species or a valid grade), storing nothing back; a sub-page outside 1 to 5 leaves the box alone.
void showDataQuality(MainWindowForm& f);

// Position in cbxDataQuality of a stored grade: "1" to "6" give 0 to 5; an empty text and
// anything that is not a whole number from 1 to 6 give -1 (no choice).
int dataQualityPosition(const std::string& grade);

}  // namespace quarnel
