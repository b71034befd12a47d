/*
 * Puts value scales into words for range checks, messages and pick lists, and tests list sizes
 * against the project's limits. sizeLimitPassed looks at each list alone first, then at the tables
 * that pair species with another list, sized by blockRows. Nothing here changes any state.
 */
#include "tables/project_facts.h"

#include <algorithm>
#include <utility>

#include "platform/numbers.h"

namespace quarnel {

// ---- Value scales -------------------------------------------------------------------------------

std::string ValueScale::minText() const {
    return plat::formatNumber(min);
}

std::string ValueScale::maxText() const {
    return plat::formatNumber(max);
}

std::string ValueScale::rangeText() const {
    return minText() + " to " + maxText();
}

std::string ValueScale::outsideText() const {
    // Without an upper bound only the lower one can be broken, so infinity never reaches the
    // message.
    if (!bounded()) return "below " + minText();
    return "outside " + rangeText();
}

// Needs finite bounds, since both are cast to whole numbers: 1 to 6 gives "1|2|3|4|5|6".
std::string ValueScale::pickList() const {
    std::string list;
    for (long long step = static_cast<long long>(min); step <= static_cast<long long>(max); ++step) {
        if (!list.empty()) list += '|';
        list += plat::formatLong(step);
    }
    return list;
}

// ---- Size limits --------------------------------------------------------------------------------

long long blockRows(long long a, long long b) {
    // 20 and 0 give 20, 0 and 5 give 5.
    if (a == 0 && b == 0) return 0;
    return std::max(a, 1LL) * std::max(b, 1LL);
}

std::string sizeLimitPassed(const ListSizes& s) {
    const std::pair<long long, const char*> lists[] = {
        {s.species, "candidate species"}, {s.habitatTypes, "habitat type"}, {s.jurisUnits, "management zone"},
        {s.landUses, "human activity"},   {s.bins, "breakpoint"},           {s.functions, "function"},
    };
    for (const auto& [count, name] : lists) {
        // A list of exactly kMaxListItems still fits.
        if (count > kMaxListItems) {
            return "The " + std::string(name) + " list would hold " + std::to_string(count) +
                   " entries; a project holds at most " + std::to_string(kMaxListItems) + " in one list.";
        }
    }
    // Lists that fit alone can still be too large together: 3000 species and 700 habitat types
    // need 2100000 rows, above kMaxBlockRows. Breakpoints and functions are not paired with
    // species here.
    const std::pair<long long, const char*> units[] = {{s.habitatTypes, "habitat types"},
                                                       {s.jurisUnits, "management zones"},
                                                       {s.landUses, "human activities"}};
    for (const auto& [count, name] : units) {
        const long long rows = blockRows(s.species, count);
        if (rows > kMaxBlockRows) {
            return "With " + std::to_string(s.species) + " species and " + std::to_string(count) + " " +
                   name + " a table of the project would need " + std::to_string(rows) +
                   " rows; a project holds at most " + std::to_string(kMaxBlockRows) + ".";
        }
    }
    return "";
}

}  // namespace quarnel
