// Small shared helpers: combo boxes, text selection, home-range interval labels, Yes/No question,
// the box of a command that ran out of memory.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/services.h"

namespace quarnel {

int GetComboIndex(const plat::ComboBox& combo);
void SelectAllText(plat::TextBox& box);
void UpdateComboBox(plat::ComboBox& combo, const std::vector<std::string>& items);
void ConstructIntervals(const std::vector<std::string>& breakpoints, std::vector<std::string>& labels);
bool AskYesNo(plat::System& system, const std::string& question, const std::string& title);

// The box of a command that ran out of memory: "There is not enough memory to " + task, then
// `outcome`, what became of the project (see showWithinMemory).
void tellOutOfMemory(plat::System& system, const std::string& task, const std::string& outcome);

}  // namespace quarnel
