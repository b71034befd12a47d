/*
 * Small helpers over controls and message boxes. The combo, text and interval helpers run inside
 * reportErrors, so a failure leaves them as a report naming the helper, and the two that take a
 * list raise a subscript error for an empty one.
 */
#include "common/general_utilities.h"

#include "common/error_report.h"
#include "platform/error.h"
#include "platform/numbers.h"

namespace quarnel {

int GetComboIndex(const plat::ComboBox& combo) {
    return reportErrors("GeneralUtilities.GetComboIndex",
                        [&] { return combo.listCount() > 0 ? combo.listIndex() : -1; });
}

void SelectAllText(plat::TextBox& box) {
    reportErrors("GeneralUtilities.SelectAllText", [&] {
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(plat::charCount(box.text())));
    });
}

void UpdateComboBox(plat::ComboBox& combo, const std::vector<std::string>& items) {
    reportErrors("GeneralUtilities.UpdateComboBox", [&] {
        // A list without elements has no bounds to walk: the callers always pass a filled one.
        if (items.empty()) plat::raiseSubscript();
        // Items are appended to what the box holds, so a caller that refills it clears it first.
        for (const std::string& item : items) combo.addItem(item);
    });
}

// Gives one label per breakpoint, in the order given: 10 and 50 become "10 - 50 km2" and "50+
// km2".
void ConstructIntervals(const std::vector<std::string>& breakpoints, std::vector<std::string>& labels) {
    reportErrors("GeneralUtilities.ConstructIntervals", [&] {
        if (breakpoints.empty()) plat::raiseSubscript();
        // Needs the empty check above, as size() - 1 would wrap round to a huge value.
        const std::size_t last = breakpoints.size() - 1;
        // Built aside and moved in at the end, so labels keeps its old content if building fails.
        std::vector<std::string> built(last + 1);
        for (std::size_t i = 0; i < last; ++i)
            built[i] = breakpoints[i] + " - " + breakpoints[i + 1] + " km2";
        built[last] = breakpoints[last] + "+ km2";
        labels = std::move(built);
    });
}

// Any answer but Yes counts as no.
bool AskYesNo(plat::System& system, const std::string& question, const std::string& title) {
    return system.dialogs().msgBox(question, plat::MsgButtons::YesNo, plat::MsgIcon::Question, title) ==
           plat::MsgResult::Yes;
}

void tellOutOfMemory(plat::System& system, const std::string& task, const std::string& outcome) {
    // The text is put together inside the lambda, so a failed allocation there gets the second try
    // too.
    showWithinMemory([&] {
        system.dialogs().msgBox("There is not enough memory to " + task + "." +
                                    (outcome.empty() ? std::string() : "\r\n\r\n" + outcome),
                                plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, "Not enough memory");
    });
}

}  // namespace quarnel
