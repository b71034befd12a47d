// Placement of the repeated list-editing panels: a list with its add, update, remove and move
// controls, and the home-range breakpoint list.
#pragma once

#include "platform/controls.h"
#include "platform/grid.h"

namespace quarnel {

// Lays out an entry list and its panel inside the list's frame. The row step is not used. Ends
// silently on a failure, leaving the rest of the panel where it was.
void ArrangeFrameContents(plat::Grid& table, plat::Label& addLabel, plat::TextBox& countBox,
                          plat::Label& addedLabel, plat::CommandButton& updateButton,
                          plat::CommandButton& removeButton, plat::TextBox& removeIndexBox,
                          plat::CommandButton& upButton, plat::CommandButton& downButton, float columnLeft,
                          float rowStep, float topOffset);

// Lays out the breakpoint list and its panel from `top` down.
void ArrangeHRFrameContents(plat::Grid& table, plat::Label& addLabel, plat::TextBox& countBox,
                            plat::Label& addedLabel, plat::CommandButton& updateButton,
                            plat::CommandButton& removeButton, plat::TextBox& removeIndexBox, float top);

class MainWindowForm;

// Lays out one page (1 to 7) as the window's layout does, fitting its tables to what they hold
// now: a page is shown with its tables fitted, whatever changed them since the last resize.
void layOutShownPage(MainWindowForm& w, int page);

// Fits a shown table's columns again when rows added or removed bring its vertical scroll bar or
// take it away, as the layout fitted them: they keep to the width the bar leaves, with no
// horizontal bar they do not need.
void refitTablesOnScrollBarChange(MainWindowForm& w);

}  // namespace quarnel
