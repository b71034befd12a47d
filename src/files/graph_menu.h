// The Graph menu: the chart on the page saved as a picture file, or copied to the clipboard.
#pragma once

#include <string>

#include "platform/chart.h"

namespace quarnel {

class MainWindowForm;

// The last visible chart of the Summary Graphs or Aggregate Scores page; nullptr on other pages.
plat::Chart* GetCurrentChart(MainWindowForm& f);

// Runs a Graph menu command: "Save", "Copy" or "Print", letter case ignored.
void MenuSelectionGraph(MainWindowForm& f, std::string command);

}  // namespace quarnel
