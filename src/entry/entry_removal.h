// Removal of one entry of an entry list: the list loses the row and is renumbered, and every table
// whose shape follows the list loses the matching row, column, block or block rows. An entry
// number outside the list only resets the panel's row-number box to "0".
#pragma once

#include <vector>

namespace quarnel {

class MainWindowForm;

void RemoveSpecies(MainWindowForm& f, int idx);
// Removes the species of these rows (strictly ascending): the tables RemoveSpecies leaves for
// each of them, from the last to the first, with each table cut in one pass.
void removeSpeciesRows(MainWindowForm& f, const std::vector<int>& rows);
void RemoveHabitatType(MainWindowForm& f, int idx);
void RemoveJurisUnit(MainWindowForm& f, int idx);
void RemoveLandUse(MainWindowForm& f, int idx);
void RemoveBin(MainWindowForm& f, int idx);
void RemoveFunction(MainWindowForm& f, int idx);

}  // namespace quarnel
