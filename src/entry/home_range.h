// How home ranges are given: continuous values, the six default bins or user-defined bins.
#pragma once

namespace quarnel {

class MainWindowForm;

// Puts type hrType (a HomeRangeType, tables/project_facts.h) in force: the breakpoint
// panel is enabled only for user-defined bins and the Area page shows the type's entry control.
// Another value changes only mHomeRangeType. Breakpoints and home ranges are kept.
void UpdateHRInfo(MainWindowForm& f, int hrType);
// The Area page shows the entry control of type hrType alone (none for another value).
void showHomeRangeEntry(MainWindowForm& f, int hrType);
// The breakpoint panel's labels, boxes and buttons (not its table) are enabled or disabled.
void enableBreakpointPanel(MainWindowForm& f, bool enabled);
// The first option of optHomeRangeType that is checked (its HomeRangeType), or -1 for none.
int checkedHomeRangeOption(const MainWindowForm& f);
// At least one species has a home range that is not blank.
bool HRDataExists(MainWindowForm& f);

}  // namespace quarnel
