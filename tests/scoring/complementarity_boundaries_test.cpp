// Whole selection runs whose candidates lie exactly on the margin of error or whose threat scores
// lie exactly on the representation threshold, in decimal terms, together with near misses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scoring/complementarity_fixture.h"

namespace quarnel::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

const std::string kAllCovered =
    "All habitat types, management zones and threats are covered by the current suite of tarvel.";
const char* const kOptionTitle = "Species with aggregate score within the set margin of error";

struct BoundaryCase {
    const char* name;
    std::string margin, threatRep;
    std::string leadAggregate, nearAggregate;
    // Lead's threat score; Near holds the largest one.
    std::string leadThreat, largestThreat;
    bool nearWithinMargin;
    bool leadMeetsThreat;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
    *os << c.name;
}

// Lead (best aggregate) uses the habitat type, Near the zone; both suffer the one threat, Near the
// most. Lead is chosen first, so whether it meets the threat decides who covers it.
Landscape boundaryLandscape(const BoundaryCase& c) {
    Landscape l;
    l.habitats = {{"Heath", "2"}};
    l.zones = {{"Coast", "1"}};
    l.threats = {{"Grazing", "1", "1"}};
    l.species = {
        {"Lead",
         {"2"},
         {"0"},
         "0",
         {c.leadThreat},
         {{{"1", "1", "1"}}},
         {c.leadAggregate, "1", "0", "1", "0", "0"}},
        {"Near",
         {"0"},
         {"1"},
         "0",
         {c.largestThreat},
         {{{"1", "1", "1"}}},
         {c.nearAggregate, "0", "0", "1", "0", "0"}},
    };
    return l;
}

class BoundaryRun : public SelectionRunTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(BoundaryRun, TheRunTheSuiteAndTheCoverageTablesAgree) {
    const BoundaryCase& c = GetParam();
    load(boundaryLandscape(c));
    f->txtErrorMargin.setText(c.margin);
    f->txtThreatRep.setText(c.threatRep);
    if (c.nearWithinMargin) dialogs().expectInput(kOptionTitle, "a");
    dialogs().expectMessage("Selection Report", kAllCovered);

    press();

    const std::string leadThreats = c.leadMeetsThreat ? "1" : "0";
    const std::string nearThreats = c.leadMeetsThreat ? "0" : "1";
    const plat::Grid& overall = f->OverallComplementarity;
    ASSERT_GE(overall.rows(), 3);
    EXPECT_EQ(overall.text(1, 0), "Lead");
    EXPECT_EQ(overall.text(1, 10), leadThreats) << "Lead's threats in the first block";
    EXPECT_EQ(overall.text(2, 0), "Near");
    EXPECT_EQ(colourName(overall.cellBackColorAt(2, 0)), c.nearWithinMargin ? "green" : "-")
        << "Near marked within the margin";
    EXPECT_EQ(Rows(f->flxKTSuite),
              (Table{{"1", "Lead", "1", "0", leadThreats}, {"2", "Near", "0", "1", nearThreats}}));
    EXPECT_EQ(Rows(f->ThreatsCovered), (Table{{"Grazing", c.leadMeetsThreat ? "1" : "2"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, BoundaryRun,
    ::testing::Values(
        // 1 - 0.95 and 2 - 1.9 exceed 5 % of the best score by a rounding error only.
        BoundaryCase{"MarginOfOne", "5", "0.5", "1", "0.95", "2", "4", true, true},
        BoundaryCase{"MarginOfTwo", "5", "0.5", "2", "1.9", "2", "4", true, true},
        BoundaryCase{"HalfWithinTenPercent", "10", "0.5", "0.5", "0.45", "2", "4", true, true},
        BoundaryCase{"OneThousandthBeyondTheMargin", "5", "0.5", "1", "0.949", "2", "4", false, true},
        BoundaryCase{"TieWithoutMargin", "0", "0.5", "1", "1", "2", "4", true, true},
        BoundaryCase{"OneThousandthBelowWithoutMargin", "0", "0.5", "1", "0.999", "2", "4", false, true},
        // 0.2 x 24 and 0.1 x 3 exceed 4.8 and 0.3 by a rounding error only.
        BoundaryCase{"TwentyPercentOf24", "5", "0.2", "1", "0.5", "4.8", "24", false, true},
        BoundaryCase{"TenPercentOf3", "5", "0.1", "1", "0.5", "0.3", "3", false, true},
        BoundaryCase{"HalfOf3", "5", "0.5", "1", "0.5", "1.5", "3", false, true},
        BoundaryCase{"OneHundredthBelowTwentyPercentOf24", "5", "0.2", "1", "0.5", "4.79", "24", false,
                     false}),
    [](const ::testing::TestParamInfo<BoundaryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarnel::testing
