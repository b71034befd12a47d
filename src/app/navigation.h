// Page navigation of the main tab strip: the gate of the page being left, what leaving a page
// moves into the tables, and the calculations that the page being entered shows.
#pragma once

namespace quarnel {

class MainWindowForm;

// The gate of main page `page`: Candidate Species and Parameter Specifications (its checked
// sub-page) may refuse to be left, after asking; every other page lets go.
bool mainPageGate(MainWindowForm& f, int page);

// What leaving main page `page` moves from the controls into the tables and derived lists.
void leaveMainPage(MainWindowForm& f, int page);

// The calculations and page set-up of main page `page` entered from page `old`.
void enterMainPage(MainWindowForm& f, int page, int old);

// The shown species' conservation status from its box into VulnerabilitySummary; nothing while
// no species is shown.
void storeShownStatus(MainWindowForm& f);

// Grows with every change of the entry lists and the summary tables: the data scoring reads.
unsigned long projectDataGeneration(const MainWindowForm& f);
// Notes the data that the scoring attempt just made read, whether it completed or not.
void recordScoredData(MainWindowForm& f);
// The data differ from what the last scoring attempt read (or no attempt was noted).
bool scoredDataChanged(const MainWindowForm& f);

}  // namespace quarnel
