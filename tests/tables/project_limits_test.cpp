// The size limits a project holds to, shared by the list growth, the import and the reader.
#include "tables/project_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel {
namespace {

// A set of list lengths and the exact message they must bring; name only labels the case in a
// failure.
struct LimitCase {
    const char* name;
    // Positional, in the order the messages reveal: species, habitat types, management zones,
    // human activities, breakpoints, functions. Swapping two values would test another list.
    ListSizes sizes;
    std::string problem;  // empty: the lists fit
};

// Two limits apply: 100000 entries in a list and 2000000 rows in a species table with a block per
// species. 1000 species by 2000 units gives exactly 2000000 and fits, while 40001 by 50 gives
// 2000050 and does not.
TEST(ProjectLimits, ListsAndBlockTablesUpToTheLimitsFitOneMoreDoesNot) {
    const LimitCase cases[] = {
        {"empty", {}, ""},
        {"every list at its limit, no species", {0, 100000, 100000, 100000, 100000, 100000}, ""},
        {"species at the limit, no units", {100000, 0, 0, 0, 0, 0}, ""},
        {"one species too many",
         {100001, 0, 0, 0, 0, 0},
         "The candidate species list would hold 100001 entries; a project holds at most 100000 in one list."},
        {"one function too many",
         {0, 0, 0, 0, 0, 100001},
         "The function list would hold 100001 entries; a project holds at most 100000 in one list."},
        {"one breakpoint too many",
         {0, 0, 0, 0, 100001, 0},
         "The breakpoint list would hold 100001 entries; a project holds at most 100000 in one list."},
        {"block rows at the limit", {1000, 2000, 2000, 2000, 0, 0}, ""},
        {"a list over its limit is named before the tables it makes",
         {200000, 100, 0, 0, 0, 0},
         "The candidate species list would hold 200000 entries; a project holds at most 100000 in one list."},
        {"habitat blocks too many",
         {1000, 2001, 0, 0, 0, 0},
         "With 1000 species and 2001 habitat types a table of the project would need 2001000 rows; a project "
         "holds at most 2000000."},
        {"zone blocks too many",
         {40001, 0, 50, 0, 0, 0},
         "With 40001 species and 50 management zones a table of the project would need 2000050 rows; a "
         "project holds at most 2000000."},
        {"activity blocks too many",
         {2001, 0, 0, 1000, 0, 0},
         "With 2001 species and 1000 human activities a table of the project would need 2001000 rows; a "
         "project holds at most 2000000."},
    };
    for (const LimitCase& c : cases) EXPECT_EQ(sizeLimitPassed(c.sizes), c.problem) << c.name;
}

// Zero is replaced by one as long as the other factor is not zero, so 5 species without units
// still count 5 rows; two empty lists give 0.
TEST(ProjectLimits, AnEmptyListCountsAsOneItemOfItsBlockTable) {
    EXPECT_EQ(blockRows(0, 0), 0);
    EXPECT_EQ(blockRows(0, 7), 7);
    EXPECT_EQ(blockRows(5, 0), 5);
    EXPECT_EQ(blockRows(5, 7), 35);
}

}  // namespace
}  // namespace quarnel
