// The facts every part of the program holds to: the value scales, shared by the reader, the import,
// the edit rules, the summary tables and the check before scoring, and the size limits, shared by the
// list growth, the import and the reader.
#include "tables/project_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/numbers.h"
#include "tables/table_schemas.h"

namespace quarnel {
namespace {

struct LimitCase {
    const char* name;
    // In the order species, habitat types, management zones, human activities, breakpoints,
    // functions, as the messages in the cases show.
    ListSizes sizes;
    std::string problem;  // empty: the lists fit
};

// Two limits are tried: 100000 entries in a list and 2000000 rows in a table that has a row for
// each pair of species and unit. 1000 species with 2000 habitat types need exactly 2000000 rows
// and fit; one more habitat type makes 2001000 and does not. With 200000 species and 100 habitat
// types both limits are broken, and the message about the list must come first.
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

// An empty list counts as 1 in the product, so 0 species and 7 units still give 7 rows and not 0.
// Only when both lists are empty are there no rows.
TEST(ProjectLimits, AnEmptyListCountsAsOneItemOfItsBlockTable) {
    EXPECT_EQ(blockRows(0, 0), 0);
    EXPECT_EQ(blockRows(0, 7), 7);
    EXPECT_EQ(blockRows(5, 0), 5);
    EXPECT_EQ(blockRows(5, 7), 35);
}

struct ScaleCase {
    const char* name;
    ValueScale scale;
    const char* range;    // as the check before scoring names it
    const char* outside;  // as Open and Import name a doubtful value
    // Null when the case has no pick list to compare.
    const char* picks;    // the pick list of a scale of whole steps
};

// The pick list runs in whole steps from the lower to the upper bound, so data quality begins at 1
// while the other lists begin at 0.
TEST(ValueScales, NameTheirRangeAndOfferTheirStepsAsThePickLists) {
    const ScaleCase cases[] = {
        {"level of use", scales::kLevelOfUse, "0 to 3", "outside 0 to 3", "0|1|2|3"},
        {"urgency", scales::kUrgency, "0 to 3", "outside 0 to 3", "0|1|2|3"},
        {"severity", scales::kSeverity, "0 to 3", "outside 0 to 3", "0|1|2|3"},
        {"recovery", scales::kRecovery, "0 to 3", "outside 0 to 3", "0|1|2|3"},
        {"proportion affected", scales::kProportionAffected, "0 to 4", "outside 0 to 4", "0|1|2|3|4"},
        {"function", scales::kFunctionalSignificance, "0 to 3", "outside 0 to 3", "0|1|2|3"},
        {"socio-economics", scales::kSocioEconSignificance, "0 to 2", "outside 0 to 2", "0|1|2"},
        {"data quality", scales::kDataQuality, "1 to 6", "outside 1 to 6", "1|2|3|4|5|6"},
        {"probability", scales::kProbability, "0 to 1", "outside 0 to 1", "0|1"},
        {"home range", scales::kHomeRange, "0 to 10000000", "outside 0 to 10000000", nullptr},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(c.scale.rangeText(), c.range) << c.name;
        EXPECT_EQ(c.scale.outsideText(), c.outside) << c.name;
        // Skips the home range, whose bounds lie ten million steps apart.
        if (c.picks) {
            EXPECT_EQ(c.scale.pickList(), c.picks) << c.name;
        }
    }
    // Scales without an upper bound have no range to name, so the text for a doubtful value
    // mentions the lower bound alone.
    EXPECT_EQ(scales::kArea.outsideText(), "below 0");
    EXPECT_EQ(scales::kBreakpoint.outsideText(), "below 0");
    EXPECT_EQ(scales::kHomeRange.maxText(), "10000000");
    EXPECT_EQ(scales::kErrorMargin.maxText(), "100");
}

// Both ends belong to a scale and nothing is rounded before the comparison: 3 is held, 3.0001 is
// not. Data quality starts at 1, so 0 is outside it. Area has a lower bound only, which is why
// even 1e300 is held while bounded() is false.
TEST(ValueScales, HoldTheirBoundsAndNothingBeyond) {
    EXPECT_TRUE(scales::kLevelOfUse.holds(0));
    EXPECT_TRUE(scales::kLevelOfUse.holds(3));
    EXPECT_FALSE(scales::kLevelOfUse.holds(3.0001));
    EXPECT_FALSE(scales::kLevelOfUse.holds(-0.0001));
    EXPECT_FALSE(scales::kDataQuality.holds(0));
    EXPECT_TRUE(scales::kHomeRange.holds(10000000));
    EXPECT_FALSE(scales::kHomeRange.holds(10000000.5));
    EXPECT_TRUE(scales::kArea.holds(1e300));
    EXPECT_FALSE(scales::kArea.holds(-1));
    EXPECT_FALSE(scales::kArea.bounded());
    EXPECT_TRUE(scales::kProbability.bounded());
}

// The bounds are written in the locale's form, which for whole numbers is the same everywhere.
TEST(ValueScales, BoundsReadTheSameUnderADecimalComma) {
    // In force until the test ends, so the texts below are made under the decimal comma; 10000000
    // must come out without separators.
    plat::LocaleScope comma(plat::Locale(',', "."));
    EXPECT_EQ(scales::kHomeRange.maxText(), "10000000");
    EXPECT_EQ(scales::kProportionAffected.rangeText(), "0 to 4");
}

// The labels and the count are separate constants, so a change to one needs the same change to the
// other.
TEST(ProjectFacts, TheDefaultBinsHaveOneLabelEach) {
    EXPECT_EQ(static_cast<int>(kDefaultBinLabels.size()), kDefaultBinCount);
}

}  // namespace
}  // namespace quarnel
