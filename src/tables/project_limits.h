// The sizes a project can have. The entry lists, their growth, the import and the project reader
// all hold to these, so that every project the program can save it can also open again.
#pragma once

#include <cstddef>
#include <string>

namespace quarnel {

// Entries in any one list.
inline constexpr int kMaxListItems = 100000;
// Rows of a block table (one row per species and habitat type, zone or human activity).
inline constexpr long long kMaxBlockRows = 2000000;
// Bytes of a project or import file.
inline constexpr std::size_t kMaxFileBytes = 256u << 20;

// Rows of a block table whose lists hold a and b items; an empty list counts as one item (its
// template rows) unless both are empty.
long long blockRows(long long a, long long b);

struct ListSizes {
    long long species = 0, habitatTypes = 0, jurisUnits = 0, landUses = 0, bins = 0, functions = 0;
};

// The first limit that lists of these sizes pass, as a sentence naming it; empty when they fit.
std::string sizeLimitPassed(const ListSizes& sizes);

}  // namespace quarnel
