// Candidate evaluation and coverage marking against what the suite already covers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "scoring/complementarity_coverage.h"
#include "scoring/complementarity_evaluation.h"
#include "scoring/complementarity_fixture.h"

namespace quarnel::testing {
namespace {

TEST(roundScore, RoundsExactlyLikeTheFifteenDigitRounding) {
    // Hand-picked values cover exact halves in decimal terms, negatives and long quotients. The
    // loop below adds a regular sweep from -2 to about 200.
    std::vector<double> values = {0,           0.0005,  0.0015,    0.0025,    2.675,   0.125,
                                  1.4245,      23.9765, 0.1 + 0.2, -0.0004,   -2.5005, 99999.9995,
                                  123456.7895, 1e-20,   4.0 / 7,   2.0 / 36.8};
    // Thousandths, halves and near-halves on either side, over the range scores take.
    for (int m = -2000; m <= 200000; m += 7) {
        // Offsets are in thousandths. With m = 2, an offset of 0.5 gives 0.0025, halfway between
        // 0.002 and 0.003, and 0.4999999 and 0.5000001 fall just on either side. A shortcut that
        // only multiplies and rounds is most likely to go wrong there.
        for (double offset : {0.0, 0.5, 0.4999999, 0.5000001, 0.49999999999, 0.50000000001, 0.3}) {
            values.push_back((m + offset) / 1000);
        }
    }
    for (double v : values) {
        const double expected = plat::roundHalfEven(v, 3);
        const double actual = roundScore(v);
        EXPECT_EQ(actual, expected) << v;
        // -0.0004 rounds to zero, and only the sign bit shows whether both functions agree on
        // which zero.
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << v;
    }
}

class EvaluationTest : public MainWindowTest {
protected:
    // The base class must run first, since it provides the window whose tables are then filled.
    void SetUp() override {
        MainWindowTest::SetUp();
        fillLandscape(*f, heathLandscape());
    }

    // Bundles the four tables that the counting functions read. Tests that change a table call
    // this again after the write, so that their inputs hold the changed text.
    SelectionInputs Inputs() {
        return SelectionInputs(f->HabitatHeterogeneityDetailedSummary,
                               f->ManagZonesHeterogeneityDetailedSummary, f->VulnerabilitySummary,
                               f->VulnerabilityBySpeciesSummary);
    }

    // Required levels in the order of the units, Forest then Meadow. A unit is reached when the
    // level of use is at least this high.
    const std::vector<int> forestMeadow = {2, 2};
    const std::vector<int> north = {1};
    const std::vector<double> largest = {4, 3};  // Logging, Roads
};

// Species numbers start at 1 and match the rows of the species tables. In a detailed list with two
// habitats, species s has rows 2s - 1 and 2s.
constexpr int kOwl = 1, kFox = 2, kBear = 3;

// Plain digits take a short way; every other form is read as a cell number.
TEST(wholeCellNumber, ReadsPlainDigitsAsEveryOtherNumberText) {
    // Both routes must give one result. The ten-digit number still fits into 32 bits, leading
    // zeros do not change the base, and halves go to the even neighbour, so 2.5 gives 2 while 3.5
    // gives 4.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"0", 0},
                 {"7", 7},
                 {"007", 7},
                 {"123456789", 123456789},
                 {"1234567890", 1234567890},
                 {"12.0", 12},
                 {" 5 ", 5},
                 {"-3", -3},
                 {"2.5", 2},
                 {"3.5", 4}};
    for (const auto& c : cases) EXPECT_EQ(wholeCellNumber(c.text), c.value) << c.text;
}

TEST_F(EvaluationTest, UnitsUsedCountsReachedUnitsNotYetCovered) {
    SelectionInputs in = Inputs();
    EXPECT_EQ(GetUnitsUsed(in.habitatUse, 2, forestMeadow, kBear, 2, {0, 0}), 1);  // Forest 3
    // With Forest covered nothing is left to count, because Bear does not reach the level asked
    // for Meadow.
    EXPECT_EQ(GetUnitsUsed(in.habitatUse, 2, forestMeadow, kBear, 2, {1, 0}), 0);
    EXPECT_EQ(GetUnitsUsed(in.habitatUse, 2, forestMeadow, kOwl, 2, {0, 0}), 1);  // Forest 2 equals the level
    // A required level of 0 is reached by everyone, even with a blank level of use.
    quietWrite(f->HabitatHeterogeneityDetailedSummary, [](plat::Grid& t) { t.setText(4, 2, ""); });
    // The blank is in row 4, Fox with Meadow, and the inputs are built again to take it in.
    SelectionInputs fresh = Inputs();
    EXPECT_EQ(GetUnitsUsed(fresh.habitatUse, 2, {0, 0}, kFox, 2, {0, 0}), 2);
    // Forest at level 0 still counts, but the blank Meadow level does not reach 1.
    EXPECT_EQ(GetUnitsUsed(fresh.habitatUse, 2, {0, 1}, kFox, 2, {0, 0}), 1);
    EXPECT_EQ(GetUnitsUsed(in.zoneUse, 1, north, kBear, 2, {0}), 1);
}

TEST_F(EvaluationTest, ThreatImpactIsRelativeToTheLargestScoreOfEachThreat) {
    SelectionInputs in = Inputs();
    EXPECT_EQ(GetThreatImpact(in.vulnerability, 0.5, largest, kFox, {0, 0}), 1);   // Roads 3 of 3
    EXPECT_EQ(GetThreatImpact(in.vulnerability, 0.5, largest, kOwl, {0, 0}), 0);   // 1 of 4, 1 of 3
    // The threshold is the share times the largest score: 0.3 x 4 = 1.2 is above Owl's 1, while
    // 0.3 x 3 = 0.9 is below it.
    EXPECT_EQ(GetThreatImpact(in.vulnerability, 0.3, largest, kOwl, {0, 0}), 1);   // 1 of 3, not 1 of 4
    EXPECT_EQ(GetThreatImpact(in.vulnerability, 0.25, largest, kOwl, {0, 0}), 2);  // 1 is a quarter of 4
    // A share of 0 puts both thresholds at 0, so any score meets them; the next call shows that a
    // covered threat is still left out.
    EXPECT_EQ(GetThreatImpact(in.vulnerability, 0, largest, kOwl, {0, 0}), 2);
    EXPECT_EQ(GetThreatImpact(in.vulnerability, 0, largest, kOwl, {0, 1}), 1);
    // A threat that affects nobody is met by everyone at any threshold.
    EXPECT_EQ(GetThreatImpact(in.vulnerability, 1, {0, 0}, kFox, {0, 0}), 2);
}

TEST_F(EvaluationTest, RecountedHeterogeneityCountsOnlyUncoveredUnits) {
    SelectionInputs in = Inputs();
    // Habitat levels count twice and zone levels once.
    EXPECT_EQ(RecalcHeteroScore(kBear, in.habitatUse, in.zoneUse, {0, 0}, {0}), 2 * 3 + 1);
    // Owl's Meadow level of 1 is below the required 2 and still adds to the sum, because the
    // recount takes the levels themselves and ignores the requirements.
    EXPECT_EQ(RecalcHeteroScore(kOwl, in.habitatUse, in.zoneUse, {1, 0}, {0}), 2 * 1);
    EXPECT_EQ(RecalcHeteroScore(kBear, in.habitatUse, in.zoneUse, {1, 1}, {1}), 0);
}

TEST_F(EvaluationTest, RecountedVulnerabilityAddsUnroundedProductsOfUncoveredThreats) {
    // The status is passed in as a number and enters as 1 - status, so 0.2 contributes 0.8. The
    // rest is a product for each threat not yet covered.
    SelectionInputs in = Inputs();
    // Bear and Logging: (1 + 2) x 3 x 4 x 1; Fox and Roads: (2 + 1) x 3 x 2 x 0.5.
    EXPECT_DOUBLE_EQ(RecalcVulnerabilityScore(kBear, in.vulnerabilityBySpecies, 0.2, {0, 0}), 0.8 + 36);
    EXPECT_DOUBLE_EQ(RecalcVulnerabilityScore(kFox, in.vulnerabilityBySpecies, 0.5, {1, 0}), 0.5 + 9);
    // Every threat covered: one minus the status.
    EXPECT_DOUBLE_EQ(RecalcVulnerabilityScore(kFox, in.vulnerabilityBySpecies, 0.5, {1, 1}), 0.5);
    // Probability 1/3 keeps every digit.
    quietWrite(f->VulnerabilityBySpeciesSummary, [](plat::Grid& t) { t.setText(4, 3, "0.333333333333333"); });
    SelectionInputs fresh = Inputs();
    // The product is 18 times the probability, close to 6. Rounding the probability to 0.333 first
    // would give 5.994 and fail.
    EXPECT_DOUBLE_EQ(RecalcVulnerabilityScore(kFox, fresh.vulnerabilityBySpecies, 0.5, {1, 0}),
                     0.5 + 3.0 * 3 * 2 * 0.333333333333333);
}

TEST_F(EvaluationTest, TextThatIsNoNumberIsReportedByTheReadingProcedure) {
    quietWrite(f->HabitatHeterogeneityDetailedSummary, [](plat::Grid& t) { t.setText(1, 2, "high"); });
    quietWrite(f->VulnerabilitySummary, [](plat::Grid& t) { t.setText(2, 3, ""); });
    // Building the inputs from unreadable text must not fail. The error appears later, in the
    // function that needs the value, so that its source names that function.
    SelectionInputs in = Inputs();
    // Returns the source of the failure, or a fixed text when the call succeeds. It catches
    // AppError only, so another kind of exception still fails the test.
    auto sourceOf = [](auto&& call) {
        try {
            call();
        } catch (const plat::AppError& e) {
            return e.source;
        }
        return std::string("no failure");
    };
    EXPECT_EQ(sourceOf([&] {
                  GetUnitsUsed(in.habitatUse, 2, forestMeadow, kOwl, 2, {0, 0});
              }),
              "Quarnel.QuarnelUtilities.GetUnitsUsed");
    EXPECT_EQ(sourceOf([&] {
                  RecalcHeteroScore(kOwl, in.habitatUse, in.zoneUse, {0, 0}, {0});
              }),
              "Quarnel.QuarnelUtilities.RecalcHeteroScore");
    // The Forest level is not read once Forest is covered.
    EXPECT_EQ(sourceOf([&] {
                  RecalcHeteroScore(kOwl, in.habitatUse, in.zoneUse, {1, 0}, {0});
              }),
              "no failure");
    // A threat score is never blank after scoring; a blank one is no number.
    EXPECT_EQ(sourceOf([&] {
                  GetThreatImpact(in.vulnerability, 0.5, largest, kFox, {0, 0});
              }),
              "Quarnel.QuarnelUtilities.GetThreatImpact");
}

// A later block of Owl and Fox after Bear joined (Forest, North and Logging covered).
class BlockScoring : public EvaluationTest {
protected:
    void SetUp() override {
        // Must come first, because the block rows are copied from a landscape that the input
        // tables also have to hold.
        EvaluationTest::SetUp();
        plat::Grid& t = f->OverallComplementarity;
        t.setRows(4);
        const Landscape heath = heathLandscape();
        for (int r : {1, 2}) {
            const int s = r;  // Owl, then Fox
            const SpeciesRow& species = heath.species[static_cast<std::size_t>(s - 1)];
            t.setText(r, 0, species.name);
            // These three scores do not change as the suite grows, so they are copied in;
            // heterogeneity, vulnerability and the aggregate are left for the scoring to write.
            t.setText(r, 4, species.scores[2]);
            t.setText(r, 6, species.scores[4]);
            t.setText(r, 7, species.scores[5]);
            // Column 11 ties a block row to its species number. Block rows are not in species
            // order in general, so the row number cannot be used for it.
            t.setText(r, 11, str(s));
        }
        // Leaves Meadow and Roads as the only unit and threat a candidate can still add.
        state.habitatsCovered = {1, 0};
        state.zonesCovered = {1};
        state.threatsCovered = {1, 0};
        state.largestThreatScores = largest;
    }

    // Owl's text comes first, then Fox's, matching the order of the block rows.
    std::vector<std::string> Column(int c) const {
        return {f->OverallComplementarity.text(1, c), f->OverallComplementarity.text(2, c)};
    }

    // Declared before the state because members are initialised in the order of declaration, and
    // the state's initialiser uses these vectors.
    std::vector<bool> unavailable = std::vector<bool>(3, false);
    std::vector<int> habitatLevels = {2, 2}, zoneLevels = {1};
    SelectionState state{unavailable, habitatLevels, zoneLevels, {}, {}, {}, {}, 0, 0};
};

TEST_F(BlockScoring, NormalisesByTheLargestValueOfTheBlock) {
    SelectionInputs in = Inputs();
    scoreSelectionBlock(f->OverallComplementarity, 1, 2, in, state, 0.5);

    // Fox adds Meadow and Roads. Owl adds nothing, since its Meadow level is too low and its Roads
    // score of 1 is under 0.5 x 3 = 1.5.
    EXPECT_EQ(Column(8), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Column(9), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(Column(10), (std::vector<std::string>{"0", "1"}));
    // The uncovered levels give 2 for Owl and 4 for Fox, divided by the larger one.
    EXPECT_EQ(Column(3), (std::vector<std::string>{"0.5", "1"}));
    // Fox has 0.5 + 9 = 9.5 and Owl 1, and 1 / 9.5 rounds to 0.105.
    EXPECT_EQ(Column(5), (std::vector<std::string>{"0.105", "1"}));
    // Owl's 0.5 + 0.105 leaves 0.8 for the scores that were copied into the row.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"1.405", "3.5"}));
    EXPECT_EQ(state.heteroMax, 4);
    EXPECT_EQ(state.vulnerabilityMax, 9.5);
}

TEST_F(BlockScoring, MaximaOfAnEarlierBlockKeepTheScoresBelowOne) {
    // Twice what this block reaches, as if an earlier block had held stronger candidates. Fox then
    // gets 4 / 8 and 9.5 / 19, both 0.5.
    state.heteroMax = 8;
    state.vulnerabilityMax = 19;
    SelectionInputs in = Inputs();
    scoreSelectionBlock(f->OverallComplementarity, 1, 2, in, state, 0.5);

    EXPECT_EQ(Column(3), (std::vector<std::string>{"0.25", "0.5"}));
    EXPECT_EQ(Column(5), (std::vector<std::string>{"0.053", "0.5"}));
    // A block raises the maxima but never lowers them, which keeps scores of different blocks on
    // one scale.
    EXPECT_EQ(state.heteroMax, 8);
    EXPECT_EQ(state.vulnerabilityMax, 19);
}

TEST_F(BlockScoring, ABlockWithoutHeterogeneityLeftWritesZeros) {
    // North is covered from SetUp, so no level is left for either species and the maximum stays 0.
    // The scores must be written as 0 without dividing by it.
    state.habitatsCovered = {1, 1};
    SelectionInputs in = Inputs();
    scoreSelectionBlock(f->OverallComplementarity, 1, 2, in, state, 0.5);

    EXPECT_EQ(Column(3), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(state.heteroMax, 0);
}

TEST_F(BlockScoring, ABlankStatusCountsAsOneAsInTheScoringRun) {
    // Fox over Roads alone: 1 - 1 + 3 x 3 x 2 x 0.5 = 9 (a blank read as 0 would give 10).
    quietWrite(f->VulnerabilitySummary, [](plat::Grid& t) { t.setText(kFox, 1, ""); });
    SelectionInputs in = Inputs();
    scoreSelectionBlock(f->OverallComplementarity, 1, 2, in, state, 0.5);

    EXPECT_EQ(state.vulnerabilityMax, 9);
    // Owl's value of 1 is now divided by 9, which gives 0.111.
    EXPECT_EQ(Column(5), (std::vector<std::string>{"0.111", "1"}));
}

TEST_F(BlockScoring, TheMaximumKeepsTheRoundedValue) {
    // Fox over Roads alone with probability 0.33335: 0.5 + 3 x 3 x 2 x 0.33335 = 6.5003.
    quietWrite(f->VulnerabilityBySpeciesSummary, [](plat::Grid& t) { t.setText(4, 3, "0.33335"); });
    SelectionInputs in = Inputs();
    scoreSelectionBlock(f->OverallComplementarity, 1, 2, in, state, 0.5);

    // 6.5003 is kept as 6.5. Dividing the unrounded value by it gives slightly more than 1, which
    // rounding brings back to 1 in the table.
    EXPECT_EQ(state.vulnerabilityMax, 6.5);
    EXPECT_EQ(Column(5)[1], "1");
}

TEST_F(BlockScoring, LaterBlocksOfARunCountTheAdditionsAsTheCountingProceduresDo) {
    // The same block scored again and again in one run, as coverage grows and with another threat
    // representation: the counts kept from earlier blocks must agree with a fresh count.
    struct Step {
        std::vector<int> habitats, zones, threats;
        double threatRep;
    };
    // Coverage shrinks as well as grows, and the threat share goes from 0.5 to 0.9 and then 0.1.
    // Counts kept for one share or one set of flags must not be reused for another.
    const std::vector<Step> steps = {
        {{0, 0}, {0}, {0, 0}, 0.5}, {{1, 0}, {0}, {0, 0}, 0.5}, {{1, 0}, {1}, {1, 0}, 0.5},
        {{0, 1}, {0}, {0, 1}, 0.5}, {{0, 0}, {0}, {0, 0}, 0.9}, {{0, 0}, {0}, {1, 0}, 0.1},
        {{1, 1}, {1}, {1, 1}, 0.1},
    };
    // Fox's Meadow level is no whole number and Owl's North level is too large for a byte: their
    // recounted heterogeneity must come out as a plain sum of the levels does.
    quietWrite(f->HabitatHeterogeneityDetailedSummary, [](plat::Grid& t) { t.setText(4, 2, "2.25"); });
    quietWrite(f->ManagZonesHeterogeneityDetailedSummary, [](plat::Grid& t) { t.setText(1, 2, "300"); });
    SelectionInputs in = Inputs();
    // Used only by the counting functions called one at a time, so their results cannot lean on
    // anything the block scoring keeps in the other inputs.
    SelectionInputs fresh = Inputs();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        state.habitatsCovered = step.habitats;
        state.zonesCovered = step.zones;
        state.threatsCovered = step.threats;
        // A maximum carried over from an earlier step would hide a wrong recount in a later one.
        state.heteroMax = 0;
        scoreSelectionBlock(f->OverallComplementarity, 1, 2, in, state, step.threatRep);
        double heteroMax = 0;
        for (int s : {kOwl, kFox}) {
            const double x = RecalcHeteroScore(s, fresh.habitatUse, fresh.zoneUse, step.habitats, step.zones);
            // The maximum is rounded as it is stored, and the next unrounded value is compared
            // with that rounded one, in the order of the rows. Rounding once at the end could give
            // a different result.
            if (x > heteroMax) heteroMax = roundScore(x);
        }
        EXPECT_EQ(state.heteroMax, heteroMax) << "step " << i;
        for (int s : {kOwl, kFox}) {
            const int r = s;  // Owl in row 1, Fox in row 2
            // Names the step and species in a failure, since the three checks below give the same
            // message in every round.
            SCOPED_TRACE("step " + std::to_string(i) + ", species " + std::to_string(s));
            EXPECT_EQ(f->OverallComplementarity.text(r, 8),
                      str(GetUnitsUsed(fresh.habitatUse, 2, habitatLevels, s, 2, step.habitats)));
            EXPECT_EQ(f->OverallComplementarity.text(r, 9),
                      str(GetUnitsUsed(fresh.zoneUse, 1, zoneLevels, s, 2, step.zones)));
            EXPECT_EQ(f->OverallComplementarity.text(r, 10),
                      str(GetThreatImpact(fresh.vulnerability, step.threatRep, largest, s, step.threats)));
        }
    }
}

TEST_F(EvaluationTest, HighlightMarksCoverageAndKeepsTheFirstMember) {
    plat::Grid& covered = f->HabitatsCovered;
    covered.setRows(3);
    covered.setText(1, 0, "Forest");
    covered.setText(2, 0, "Meadow");
    SelectionInputs in = Inputs();
    // Shared by the three calls below, so each call sees what the earlier ones have covered.
    std::vector<int> flags = {0, 0};

    HighlightCoverUnitsUsed(in.habitatUse, covered, 2, kOwl, forestMeadow, flags, 2, 2);   // Forest
    // Bear reaches Forest too, but the flag is already set, so the 2 written for Owl must stay.
    HighlightCoverUnitsUsed(in.habitatUse, covered, 2, kBear, forestMeadow, flags, 2, 3);  // Forest again
    // Fox is the first to reach Meadow. The last argument is the number written into the cell, and
    // it also decides the colour.
    HighlightCoverUnitsUsed(in.habitatUse, covered, 2, kFox, forestMeadow, flags, 2, 12);  // Meadow

    EXPECT_EQ(flags, (std::vector<int>{1, 1}));
    EXPECT_EQ(covered.text(1, 1), "2");
    EXPECT_EQ(covered.cellBackColorAt(1, 1), GetCellColor(2));
    EXPECT_EQ(covered.text(2, 1), "12");
    EXPECT_EQ(covered.cellBackColorAt(2, 1), 0xC8FFFFu);
}

TEST_F(EvaluationTest, HighlightThreatsUsesTheSameTestAsTheCount) {
    plat::Grid& threats = f->ThreatsCovered;
    threats.setRows(3);
    SelectionInputs in = Inputs();
    std::vector<int> flags = {0, 0};

    // Owl scores 1 for both threats. With a share of 0.3 Logging needs 1.2 and Roads 0.9, so the
    // flag, the number and the colour are set for Roads alone.
    HighlightThreatsEncountered(in.vulnerability, threats, 0.3, largest, kOwl, flags, 1);  // Roads only

    EXPECT_EQ(flags, (std::vector<int>{0, 1}));
    // A threat that is not met keeps its empty text and default colour, so a later member can
    // still claim it.
    EXPECT_EQ(threats.text(1, 1), "");
    EXPECT_EQ(threats.cellBackColorAt(1, 1), plat::kDefaultCellBack);
    EXPECT_EQ(threats.text(2, 1), "1");
    EXPECT_EQ(threats.cellBackColorAt(2, 1), GetCellColor(1));
}

}  // namespace
}  // namespace quarnel::testing
