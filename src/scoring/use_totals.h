// Totals bands of the two use matrices, and the proportion-of-landscape hint.
#pragma once

#include <string>

namespace quarnel {

class frmQuarnel;

// Adds the totals band to HabitatHeterogeneitySummary when it lacks one and rewrites its sums,
// counts, labels and colours. Does nothing without species or habitat types.
void CalculateHabitatUse(frmQuarnel& f);
// The same on ManagZonesHeterogeneitySummary with the management zones.
void CalculateJurisUnitUse(frmQuarnel& f);

// The hint shown under "Landscape Occupied" for species row `species`: the largest proportion of
// the landscape the habitat types and management zones it uses allow. Changes nothing, never fails.
std::string CalculatePropOccup(const frmQuarnel& f, int species);

}  // namespace quarnel
