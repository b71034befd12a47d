// The Graph menu: the chart on the page saved as a picture file, or copied to the clipboard.
#pragma once

#include <string>

#include "platform/chart.h"

namespace quarnel {

class frmQuarnel;

// The last visible chart of the Summary Graphs or Aggregate Scores page; nullptr on other pages.
plat::Chart* GetCurrentChart(frmQuarnel& f);

// Runs a Graph menu command: "Save", "Copy" or "Print", letter case ignored.
void MenuSelectionGraph(frmQuarnel& f, std::string Command);

}  // namespace quarnel
