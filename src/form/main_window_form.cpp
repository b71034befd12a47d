/*
 * Builds the numbered control names and the up/down button pairs used while MainWindowForm's
 * members are constructed, and supplies the data that stands for an empty chart.
 */
#include "form/main_window_form.h"

#include "platform/numbers.h"

namespace quarnel {

namespace detail {

std::string indexedName(const char* base, int index) {
    return std::string(base) + "(" + plat::formatLong(index) + ")";
}

std::array<plat::CommandButton, 2> movePair(plat::Control* container, const char* base) {
    return makeControlSet<plat::CommandButton, 2>([&](int i) {
        return plat::CommandButton(container, indexedName(base, i), i == 0 ? "\u2191" : "\u2193");
    });
}

}  // namespace detail

std::vector<std::vector<std::string>> MainWindowForm::emptyChartData() {
    // The inner braces make one row of two empty strings.
    return {{"", ""}};
}

}  // namespace quarnel
