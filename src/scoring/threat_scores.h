// Threat scores of every species and human activity, with their totals band.
#pragma once

namespace quarnel {

class MainWindowForm;

// Recomputes every score of VulnerabilitySummary from VulnerabilityBySpeciesSummary, adding the
// totals band when it lacks one, and fits the columns. A failing step is skipped, never reported.
void CalculateVunerabilityScores(MainWindowForm& f);

}  // namespace quarnel
