// Threat scores per species and human activity, with their totals band.
#include <gtest/gtest.h>

#include <string>

#include "platform/numbers.h"
#include "scoring/scoring_colors.h"
#include "scoring/scoring_fixture.h"
#include "scoring/threat_scores.h"

namespace quarnel::testing {
namespace {

// After a run with nS species and n activities the score table has the name in column 0, the
// status in 1, a blank column 2, the activities in 3 to n + 2, a blank column, the total in n + 4
// and the count in n + 5. Below the species come a blank row, the totals in row nS + 2 and the
// counts in row nS + 3. The cell numbers in these tests follow from that.
class ThreatScoresTest : public ScoringTest {
protected:
    plat::Grid& scores() { return f->VulnerabilitySummary; }
};

TEST_F(ThreatScoresTest, LeavesTheTableAloneWithoutSpeciesOrActivities) {
    struct Case {
        int species, activities;
    } cases[] = {{0, 2}, {2, 0}};
    for (const Case& c : cases) {
        buildProject({.species = 2, .activities = 2});
        // Only the counts are changed, after the tables have got their size, so a run that went by
        // the size of the table would still add a band. The size must stay at 2 + 3 columns and 2
        // + 1 rows.
        g.gNumSpecies = c.species;
        g.gNumLandUses = c.activities;
        CalculateVunerabilityScores(*f);
        EXPECT_EQ(scores().cols(), 5);
        EXPECT_EQ(scores().rows(), 3);
        EXPECT_EQ(scores().text(1, 3), "");
    }
}

// The score is (urgency + recovery) x probability x severity x proportion: the first case gives (2
// + 1) x 0.5 x 3 x 4 = 18, the second 6 x 0.333 x 3 x 4 = 23.976, shown as 23.98. A blank factor
// reads as 0, and blanks around a number do no harm.
TEST_F(ThreatScoresTest, ScoresOnePairFromItsFiveFactors) {
    struct Case {
        const char *urgency, *probability, *severity, *recovery, *proportion;
        const char* shown;
        bool counted;
    } cases[] = {
        {"2", "0.5", "3", "1", "4", "18", true},
        {"3", "0.333", "3", "3", "4", "23.98", true},
        {"3", "1", "0", "3", "4", "0", false},
        {"3", "1", "", "3", "4", "0", false},
        {"", "", "", "", "", "0", false},
        {" 1 ", "0.125", " 1", "0", "1 ", "0.12", true},  // halves to even
        // Shown as 0 but not 0: coloured and counted.
        {"1", "0.004", "1", "0", "1", "0", true},
    };
    for (const Case& c : cases) {
        buildProject({.species = 1, .activities = 1});
        setThreat(1, 1, c.urgency, c.probability, c.severity, c.recovery, c.proportion);
        CalculateVunerabilityScores(*f);
        const std::string label = std::string("urgency '") + c.urgency + "', severity '" + c.severity + "'";
        EXPECT_EQ(scores().text(1, 3), c.shown) << label;
        // With one species and one activity, column 6 counts the threats and row 4 the species
        // affected. Both counts and the colour go by the score before rounding.
        EXPECT_EQ(scores().text(1, 6), c.counted ? "1" : "0") << label;
        EXPECT_EQ(scores().text(4, 3), c.counted ? "1" : "0") << label;
        EXPECT_EQ(scores().cellBackColorAt(1, 3), c.counted ? kThreatScoreCell : kWhiteCell) << label;
    }
}

TEST_F(ThreatScoresTest, TotalsComeFromTheUnroundedScores) {
    buildProject({.species = 2, .activities = 2});
    for (int s = 1; s <= 2; ++s) {
        for (int t = 1; t <= 2; ++t) setThreat(s, t, "1", "0.004", "1", "0", "1");
    }
    CalculateVunerabilityScores(*f);
    EXPECT_EQ(scores().text(1, 3), "0");
    // Adding up the shown cells would give 0, while the unrounded sum 0.008 is shown as 0.01.
    EXPECT_EQ(scores().text(1, 6), "0.01");  // 0.004 + 0.004
    EXPECT_EQ(scores().text(1, 7), "2");
    EXPECT_EQ(scores().text(4, 3), "0.01");
    EXPECT_EQ(scores().text(5, 4), "2");
}

TEST_F(ThreatScoresTest, FillsTheBandOfEverySpeciesAndActivity) {
    buildProject({.species = 2, .activities = 3});
    setThreat(1, 1, "2", "0.5", "3", "1", "4");    // 18
    setThreat(1, 2, "3", "0.333", "3", "3", "4");  // 23.976
    setThreat(1, 3, "1", "1", "0", "1", "1");      // 0
    setThreat(2, 1, "1", "1", "1", "1", "1");      // 2
    setThreat(2, 2, "", "", "", "", "");           // 0
    setThreat(2, 3, "0", "0.5", "2", "3", "1");    // 3
    CalculateVunerabilityScores(*f);

    // Columns: 0 name, 1 status, 2 blank, 3..5 activities, 6 blank, 7 total, 8 count.
    ASSERT_EQ(scores().cols(), 9);
    ASSERT_EQ(scores().rows(), 6);
    const char* expected[6][9] = {
        {"Common Name", "CCS", "", "", "", "", "", "Total by species", "No. threats"},
        {"Species 1", "0.5", "", "18", "23.98", "0", "", "41.98", "2"},
        {"Species 2", "0.5", "", "2", "0", "3", "", "5", "2"},
        {"", "", "", "", "", "", "", "", ""},
        {"Total by threat", "", "", "20", "23.98", "3", "", "", ""},
        {"No. species affected", "", "", "2", "1", "1", "", "", ""},
    };
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (r == 0 && c >= 3 && c <= 5) continue;  // activity headers belong to the list upkeep
            EXPECT_EQ(scores().text(r, c), expected[r][c]) << r << "," << c;
        }
    }
    for (int r = 0; r <= 5; ++r) {
        for (int c = 0; c <= 8; ++c) {
            const bool label = (r == 0 && c >= 7) || (c == 0 && r >= 4);
            EXPECT_EQ(scores().cellBoldAt(r, c), label) << r << "," << c;
            if (r == 0 || c == 0) continue;
            plat::Bgr colour = kWhiteCell;
            // The band's colour comes first, so it also covers the empty corner and the cells
            // where the blank row and column cross the band. Elsewhere only an activity score
            // other than 0 is coloured.
            if (c >= 7 || r >= 4) {
                colour = kTotalsBandCell;
            } else if (std::string(expected[r][c]) != "0" && c >= 3 && c <= 5 && r <= 2) {
                colour = kThreatScoreCell;
            }
            EXPECT_EQ(scores().cellBackColorAt(r, c), colour) << r << "," << c;
        }
    }
}

TEST_F(ThreatScoresTest, RepeatedRunsKeepOneBandWithTheLatestValues) {
    buildProject({.species = 2, .activities = 2});
    CalculateVunerabilityScores(*f);
    EXPECT_EQ(scores().text(1, 6), "4");  // (1 + 1) x 1 x 1 x 1, twice
    setThreat(1, 1, "2", "0.5", "3", "1", "4");
    CalculateVunerabilityScores(*f);
    // The second run finds the band in place, so the size is still 2 + 6 columns and 2 + 4 rows.
    // Old totals must not enter the new sums: 18 + 2 = 20 both across and down.
    EXPECT_EQ(scores().cols(), 8);
    EXPECT_EQ(scores().rows(), 6);
    EXPECT_EQ(scores().text(1, 6), "20");
    EXPECT_EQ(scores().text(4, 3), "20");
    EXPECT_EQ(scores().text(4, 6), "");
    EXPECT_EQ(scores().text(5, 7), "");
}

TEST_F(ThreatScoresTest, AnUnreadableFactorKeepsTheValueOfThePairBefore) {
    buildProject({.species = 1, .activities = 2});
    setThreat(1, 1, "1", "1", "3", "1", "1");  // 6
    // Severity stays at 3 from the first pair, which gives (1 + 1) x 1 x 3 x 1 = 6 again. A blank
    // here would have given 0.
    setThreat(1, 2, "1", "1", "n/a", "1", "1");
    CalculateVunerabilityScores(*f);
    EXPECT_EQ(scores().text(1, 3), "6");
    EXPECT_EQ(scores().text(1, 4), "6");
}

TEST_F(ThreatScoresTest, AMissingSourceRowScoresZero) {
    buildProject({.species = 2, .activities = 1});
    // Row 1 remains below the header. The absent pair must not inherit the factors of species 1 as
    // an unreadable cell would; it scores 0 and is left out of the count.
    f->VulnerabilityBySpeciesSummary.setRows(2);  // species 2's row is gone
    CalculateVunerabilityScores(*f);
    EXPECT_EQ(scores().text(1, 3), "2");
    EXPECT_EQ(scores().text(2, 3), "0");
    EXPECT_EQ(scores().text(4, 3), "2");
    EXPECT_EQ(scores().text(5, 3), "1");
}

TEST_F(ThreatScoresTest, ReadsAndWritesNumbersInTheLocaleForm) {
    // The scope has to be open before the run, since both the reading of 0,333 and the writing of
    // the score depend on it.
    plat::LocaleScope comma(plat::Locale(',', "."));
    buildProject({.species = 1, .activities = 1});
    setThreat(1, 1, "3", "0,333", "3", "3", "4");
    CalculateVunerabilityScores(*f);
    EXPECT_EQ(scores().text(1, 3), "23,98");
}

}  // namespace
}  // namespace quarnel::testing
