// A selection run on the scores of a real scoring run, not on score tables written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/complementarity_fixture.h"
#include "scoring/criterion_scores.h"
#include "scoring/scoring_fixture.h"
#include "scoring/threat_scores.h"

namespace quarnel::testing {
namespace {

using SelectionAfterScoringTest = ScoringTest;

TEST_F(SelectionAfterScoringTest, SelectsFromTheScoresOfTheLastScoringRun) {
    // Two habitat types, one zone and two activities, each asking for level 2. Every other criterion
    // is the same for all three species, so heterogeneity decides: 2 x 4 + 1 for species 3, 2 x 3 + 2
    // for species 2, 0 for species 1; the ranks run against the species order.
    buildProject({3, 2, 1, 2, 2});
    const std::vector<std::vector<std::string>> levels = {{"0", "0", "0"}, {"1", "2", "2"}, {"3", "1", "1"}};
    for (int s = 1; s <= 3; ++s) {
        const std::vector<std::string>& l = levels[static_cast<std::size_t>(s - 1)];
        setHabitatLevel(s, 1, l[0]);
        setHabitatLevel(s, 2, l[1]);
        setZoneLevel(s, 1, l[2]);
    }
    CalculateVunerabilityScores(*f);
    CalculateScores(*f);
    ASSERT_TRUE(g.gScoresCalculated);
    ASSERT_EQ(f->SortedNormalizedScores.text(1, 0), "Species 3");

    f->txtErrorMargin.setText("1");
    f->cmdComplement.setEnabled(true);
    dialogs()
        .expectMessage(
            "Species Omitted",
            "Species 1 has been removed as it covers no additional habitats, management zones or threats.")
        .expectMessage(
            "Selection Report",
            "All habitat types, management zones and threats are covered by the current suite of tarvel.");

    f->cmdComplement.userClick();

    const plat::Grid& overall = f->OverallComplementarity;
    ASSERT_EQ(overall.rows(), 8);  // two blocks of three and two, each with its separator
    const std::vector<std::vector<std::string>> firstBlock = {
        {"Species 3", "5", "3"}, {"Species 2", "4.889", "2"}, {"Species 1", "4", "1"}};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ((std::vector<std::string>{overall.text(r, 0), overall.text(r, 2), overall.text(r, 11)}),
                  firstBlock[static_cast<std::size_t>(r - 1)]);
    }
    EXPECT_EQ(Rows(f->flxKTSuite),
              (std::vector<std::vector<std::string>>{{"1", "Species 3", "1", "0", "2"},
                                                     {"2", "Species 2", "1", "1", "0"}}));
    EXPECT_EQ(f->SortedNormalizedScores.text(1, 0), "Species 1");
}

}  // namespace
}  // namespace quarnel::testing
