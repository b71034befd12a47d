// How home ranges are given: continuous values, the six default bins or user-defined bins.
#pragma once

namespace quarnel {

class frmQuarnel;

// Puts type hrType (0 continuous, 1 default bins, 2 user-defined bins) in force: the breakpoint
// panel is enabled only for user-defined bins and the Area page shows the type's entry control.
// Another value changes only mHomeRangeType. Breakpoints and home ranges are kept.
void UpdateHRInfo(frmQuarnel& f, int hrType);
// At least one species has a home range that is not blank.
bool HRDataExists(frmQuarnel& f);

}  // namespace quarnel
