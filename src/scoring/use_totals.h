// Totals bands of the two use matrices, and the proportion-of-landscape hint.
#pragma once

#include <string>

namespace quarnel {

class MainWindowForm;

// Adds the totals band to HabitatHeterogeneitySummary when it lacks one and rewrites its sums,
// counts, labels and colours. Does nothing without species or habitat types.
void CalculateHabitatUse(MainWindowForm& f);
// The same on ManagZonesHeterogeneitySummary with the management zones.
void CalculateJurisUnitUse(MainWindowForm& f);

// The hint shown under "Landscape Occupied" for species row `species`: the largest proportion of
// the landscape the habitat types and management zones it uses allow. Changes nothing, never fails.
std::string CalculatePropOccup(const MainWindowForm& f, int species);

}  // namespace quarnel
