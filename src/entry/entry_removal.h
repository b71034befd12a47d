// Removal of one entry of an entry list: the list loses the row and is renumbered, and every table
// whose shape follows the list loses the matching row, column, block or block rows. An entry
// number outside the list only resets the panel's row-number box to "0".
#pragma once

namespace quarnel {

class frmQuarnel;

void RemoveSpecies(frmQuarnel& f, int idx);
void RemoveHabitatType(frmQuarnel& f, int idx);
void RemoveJurisUnit(frmQuarnel& f, int idx);
void RemoveLandUse(frmQuarnel& f, int idx);
void RemoveBin(frmQuarnel& f, int idx);
void RemoveFunction(frmQuarnel& f, int idx);

}  // namespace quarnel
