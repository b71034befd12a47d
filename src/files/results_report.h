// The plain-text results report of the last selection run ("Export the results").
#pragma once

#include <string>

namespace quarnel {

class MainWindowForm;

// The report's text, lines ended by CR LF: the excluded species, all species by rank, the run's
// thresholds, the suite, the selection table with a code per row (S chosen, X removed, M within the
// margin of error, read from the row's colours) and the units left uncovered. Reading the colours
// moves the selection table's current cell.
std::string resultsReportText(MainWindowForm& f);

// The button's command: asks for the file with the shared file dialog and writes the report there.
// A Cancel or a failing table read ends it silently; a file that cannot be written is announced.
void exportResults(MainWindowForm& f);

}  // namespace quarnel
