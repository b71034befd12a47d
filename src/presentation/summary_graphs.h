// The Summary Graphs page: eight bar charts drawn from the totals bands of the two use matrices
// and of VulnerabilitySummary.
#pragma once

#include <string>
#include <vector>

namespace quarnel {

class MainWindowForm;

// Refills chtSummary 0 to 7 with one bar per habitat type, management zone, species or human
// activity; does nothing unless there is at least one of each.
void UpdateSummaryGraphs(MainWindowForm& f);

// The data of summary chart k (0 to 7) as UpdateSummaryGraphs gives it: per category its label
// (at most 25 characters) and the text of its cell.
std::vector<std::vector<std::string>> summaryChartData(const MainWindowForm& f, int k);

}  // namespace quarnel
