// The margin-of-error test and the dialogue between near-equal candidates, on a block written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/complementarity_coverage.h"
#include "scoring/complementarity_fixture.h"
#include "scoring/complementarity_margin.h"

namespace quarnel::testing {
namespace {

const char* const kOptionTitle = "Species with aggregate score within the set margin of error";
const char* const kNumberTitle = "Select the species within the margin or error";
// This message and the next both go with the same outcome: in each case below that expects one of
// them, the selection ends on row 1, the best row of the block.
const char* const kInvalidOption =
    "The option entered was invalid. The first species will be added to the suite.";
const char* const kInvalidNumber =
    "The species number entered was invalid. The first species will be added to the suite.";

// One row of the block as grid text. The species number is separate from the row position: Dog
// stands in row 2 but is species 4, so a mix-up of row and species number shows up in the results.
struct BlockRow {
    std::string name, aggregate, hetero, vulnerability, socioEcon, habitats, zones, threats;
    int species;
};

// A sorted block at rows 1 to 4 and its separator: Bee, Dog and Cat lie within 5 % of Bee's 3.
const std::vector<BlockRow> kBlock = {
    {"Bee", "3", "0.4", "0.8", "0.1", "1", "0", "1", 2},
    {"Dog", "2.95", "0.9", "0.8", "0.2", "0", "1", "1", 4},
    {"Cat", "2.9", "0.7", "0.5", "0.3", "1", "1", "0", 3},
    {"Ant", "2", "0.5", "0.5", "0.25", "0", "0", "0", 1},
};

// The prompt for rows 1 to 3. Each braced list keeps row order, so the second entry belongs to Dog
// throughout: 2.95, 0.9, 0.8, 0.2. Ant, in row 4, lies outside the range and does not appear.
const std::string kPrompt =
    "To select between \r{Bee; Dog; Cat}\ruse either (scores for each species shown in brackets):\r"
    "(a)   the aggregate score {3; 2.95; 2.9}\r(b)   the heterogeneity score {0.4; 0.9; 0.7}\r"
    "(c)   the threats score {0.8; 0.8; 0.5}\r(d)   the socio-economic value or {0.1; 0.2; 0.3}\r"
    "(e)   select the species yourself\r\rNOTE: Each species covers\r"
    "      {1; 0; 1} additional habitats\r      {0; 1; 1} additional management zones\r"
    "      {1; 1; 0} additional threats\r";

// Runs the margin test and the dialogue directly on the grid, without a selection run. A test may
// rewrite the block or mark species unavailable, then calls check, Select or both; the two share
// the grid and the unavailable list.
class MarginTest : public MainWindowTest {
protected:
    // The base set-up has to come first, because writeBlock reaches the grid through f.
    void SetUp() override {
        MainWindowTest::SetUp();
        writeBlock(kBlock);
    }

    void writeBlock(const std::vector<BlockRow>& block) {
        plat::Grid& t = f->OverallComplementarity;
        // Cutting the grid back to its header drops the rows of an earlier block, since a test may
        // write its own after SetUp. Four entries then give six rows: header, rows 1 to 4 and the
        // empty separator.
        t.setRows(1);
        t.setRows(static_cast<int>(block.size()) + 2);
        for (std::size_t i = 0; i < block.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const BlockRow& b = block[i];
            // Column 1 gets the row number and column 11 the species number. Columns 4 and 6 are
            // not filled here.
            for (auto [c, text] : std::vector<std::pair<int, std::string>>{{0, b.name},
                                                                           {1, str(r)},
                                                                           {2, b.aggregate},
                                                                           {3, b.hetero},
                                                                           {5, b.vulnerability},
                                                                           {7, b.socioEcon},
                                                                           {8, b.habitats},
                                                                           {9, b.zones},
                                                                           {10, b.threats},
                                                                           {11, str(b.species)}}) {
                t.setText(r, c, text);
            }
        }
    }

    // Reads rows 1 to 4 only, so a block of another length would need this loop changed along with
    // check.
    std::vector<std::string> nameColours() const {
        std::vector<std::string> colours;
        for (int r = 1; r <= 4; ++r)
            colours.push_back(colourName(f->OverallComplementarity.cellBackColorAt(r, 0)));
        return colours;
    }

    // The row range is fixed at 1 to 4. bestOffset is counted from row 1, so 0 means row 1 and 1
    // means row 2.
    int check(double margin, int& bestOffset) {
        return Check4ErrorMargin(margin, f->OverallComplementarity, 1, 4, unavailable, bestOffset);
    }
    // Returns a grid row, not a species number. marginCount is the number of rows after the best
    // one, so Select(0, 2) covers rows 1 to 3.
    int Select(int bestOffset, int marginCount) {
        return SelectErrorMarginSpecies(sys, f->OverallComplementarity, 1, bestOffset, marginCount,
                                        unavailable);
    }

    // Indexed by species number less one, not by row: Dog in row 2 is entry 3. It needs one entry
    // per species in the block.
    std::vector<bool> unavailable = std::vector<bool>(4, false);
};

struct MarginCase {
    double margin;
    // Species numbers from column 11, so {2} takes out Bee in row 1.
    std::vector<int> unavailableSpecies;
    // marginCount leaves out the best row itself: at 5 % the limit is 3 - 0.15 = 2.85, which Dog
    // and Cat reach, giving 2.
    int bestOffset, marginCount;
    std::vector<std::string> colours;  // names of rows 1 to 4
};

class MarginCount : public MarginTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(MarginCount, CountsTheRowsWithinTheMarginOfTheBestAvailableRow) {
    for (int s : GetParam().unavailableSpecies) unavailable[static_cast<std::size_t>(s - 1)] = true;
    // No case expects -7, so the later comparison fails unless the call writes the offset,
    // including the -1 for no available row.
    int bestOffset = -7;
    EXPECT_EQ(check(GetParam().margin, bestOffset), GetParam().marginCount);
    EXPECT_EQ(bestOffset, GetParam().bestOffset);
    EXPECT_EQ(nameColours(), GetParam().colours);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, MarginCount,
    ::testing::Values(MarginCase{5, {}, 0, 2, {"green", "green", "green", "-"}},
                      MarginCase{0, {}, 0, 0, {"green", "-", "-", "-"}},
                      // Every aggregate of at least 0 lies within 100 %.
                      MarginCase{100, {}, 0, 3, {"green", "green", "green", "green"}},
                      // A removed Dog is counted but not marked.
                      MarginCase{5, {4}, 0, 2, {"green", "-", "green", "-"}},
                      // Without Bee the best row is Dog, and 5 % of 2.95 still reaches Cat.
                      MarginCase{5, {2}, 1, 1, {"-", "green", "green", "-"}},
                      // No available row: nothing is chosen or marked.
                      MarginCase{5, {1, 2, 3, 4}, -1, 0, {"-", "-", "-", "-"}}));

struct AnswerCase {
    // Used as the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string option;
    // An empty string differs from "-": the number box does appear, but comes back without an
    // answer.
    std::string number;   // "-" when no number box follows
    std::string invalid;  // message shown, or ""
    int chosenRow;
};

class MarginAnswer : public MarginTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MarginAnswer, ChoosesByTheAnsweredRule) {
    const AnswerCase& c = GetParam();
    // The expected boxes are queued before the call in the order they should appear: option, then
    // number, then the message.
    dialogs().expectInput(kOptionTitle, c.option, kPrompt);
    if (c.number != "-") {
        dialogs().expectInput(kNumberTitle, c.number,
                              "Enter the number of the candidate species\r1: Bee\r2: Dog\r3: Cat\r");
    }
    if (!c.invalid.empty()) dialogs().expectMessage("Invalid value", c.invalid);

    EXPECT_EQ(Select(0, 2), c.chosenRow);

    const std::vector<plat::ShownBox>& shown = dialogs().shown();
    // The size checks are ASSERTs because the indexing after them would be out of range if no box
    // had been shown.
    ASSERT_GE(shown.size(), 1u);
    EXPECT_EQ(shown[0].defaultText, "a");
    if (c.number != "-") {
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1].defaultText, "1");
    }
}

// The expected value is the chosen row. Rule b picks row 2 for Dog's 0.9 and rule d row 3 for
// Cat's 0.3, while a typed number counts the listed species from 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, MarginAnswer,
    ::testing::Values(AnswerCase{"a", "a", "-", "", 1}, AnswerCase{"upper_case_A", "A", "-", "", 1},
                      AnswerCase{"b_with_blanks", " b ", "-", "", 2},
                      // Bee and Dog share the highest threats score, so the number decides.
                      AnswerCase{"c_tie_then_number", "c", "2", "", 2},
                      AnswerCase{"c_tie_then_cancel", "c", "", kInvalidNumber, 1},
                      AnswerCase{"d", "d", "-", "", 3}, AnswerCase{"e_3", "e", "3", "", 3},
                      AnswerCase{"e_1_is_the_best_row", "e", "1", "", 1},
                      AnswerCase{"upper_case_E_number_with_blanks", "E", " 2 ", "", 2},
                      AnswerCase{"e_0", "e", "0", kInvalidNumber, 1},
                      AnswerCase{"e_4", "e", "4", kInvalidNumber, 1},
                      AnswerCase{"e_word", "e", "two", kInvalidNumber, 1},
                      AnswerCase{"e_leading_zero", "e", "02", kInvalidNumber, 1},
                      AnswerCase{"unknown_letter", "f", "-", kInvalidOption, 1},
                      AnswerCase{"two_letters", "ab", "-", kInvalidOption, 1},
                      AnswerCase{"cancelled", "", "-", kInvalidOption, 1}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// With 0.9, 0.9 and 1 the highest value stands alone in row 3, yet the number box is expected. The
// answer "x" is no number, so the result is row 1.
TEST_F(MarginTest, AnEqualValueBeforeAHigherOneStillAsksForTheNumber) {
    std::vector<BlockRow> block = kBlock;
    block[0].hetero = "0.9";
    block[1].hetero = "0.9";
    block[2].hetero = "1";
    writeBlock(block);
    dialogs()
        .expectInput(kOptionTitle, "b")
        .expectInput(kNumberTitle, "x")
        .expectMessage("Invalid value", kInvalidNumber);

    EXPECT_EQ(Select(0, 2), 1);
}

// The range still spans rows 1 to 3, but the numbering skips Dog: answer 2 means Cat, and the
// result is Cat's grid row 3.
TEST_F(MarginTest, ARemovedRowInTheRangeIsNeitherListedNorNumbered) {
    unavailable[3] = true;  // Dog
    dialogs()
        .expectInput(
            kOptionTitle, "e",
            "To select between \r{Bee; Cat}\ruse either (scores for each species shown in brackets):\r"
            "(a)   the aggregate score {3; 2.9}\r(b)   the heterogeneity score {0.4; 0.7}\r"
            "(c)   the threats score {0.8; 0.5}\r(d)   the socio-economic value or {0.1; 0.3}\r"
            "(e)   select the species yourself\r\rNOTE: Each species covers\r"
            "      {1; 1} additional habitats\r      {0; 1} additional management zones\r"
            "      {1; 0} additional threats\r")
        .expectInput(kNumberTitle, "2", "Enter the number of the candidate species\r1: Bee\r2: Cat\r");

    EXPECT_EQ(Select(0, 2), 3);
}

// At 2 % the limit is 3 - 0.06 = 2.94, so Dog's 2.95 is counted although removed. Bee is then the
// only candidate left, and no dialogue answer is queued.
TEST_F(MarginTest, AnOnlyRemovedRowInTheRangeAsksNothing) {
    unavailable[3] = true;  // Dog, 0.05 below Bee; Cat lies outside 2 %
    int bestOffset = -1;
    const int count = check(2, bestOffset);
    EXPECT_EQ(count, 1);

    EXPECT_EQ(Select(bestOffset, count), 1);
}

TEST_F(MarginTest, ScoresInTheDialogueAreRoundedToThreeDecimals) {
    std::vector<BlockRow> block = kBlock;
    block[0].hetero = "0.12345";
    block[1].hetero = "0.0005";  // a half: to the even neighbour 0
    writeBlock(block);
    // No prompt is given here, as only the heterogeneity line matters and it is searched for after
    // the call.
    dialogs().expectInput(kOptionTitle, "a");

    // Covers rows 1 and 2 only, which is why the expected list has two values.
    Select(0, 1);

    const std::string& prompt = dialogs().shown().at(0).prompt;
    EXPECT_NE(prompt.find("(b)   the heterogeneity score {0.123; 0}\r"), std::string::npos) << prompt;
}

TEST_F(MarginTest, ANonNumericAggregateIsReportedByTheMarginTest) {
    f->OverallComplementarity.setText(2, 2, "n/a");
    int bestOffset = 0;
    // The exception is caught by hand because its source text is checked too. If check returns
    // normally, ADD_FAILURE makes the test fail.
    try {
        check(5, bestOffset);
        ADD_FAILURE() << "no failure";
    } catch (const plat::AppError& e) {
        EXPECT_EQ(e.source, "Quarnel.QuarnelUtilities.Check4ErrorMargin");
    }
}

}  // namespace
}  // namespace quarnel::testing
