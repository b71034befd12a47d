// The Aggregate Scores page: its three charts, the switching of its five views, sorting by a
// click and the tooltips of the score tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/score_graphs.h"
#include "scoring/criterion_scores.h"
#include "scoring/scoring_fixture.h"

namespace quarnel::testing {
namespace {

// Adds to the scoring fixture a project that is already scored. Row 0 of the tables is the header,
// and species s has row s in the unsorted ones.
class ScorePageTest : public ScoringTest {
protected:
    // Vulnerability scores are calculated first, then the overall ones. ASSERT_TRUE returns from
    // its function, so this helper must stay void.
    void scoreProject(const ProjectShape& shape) {
        buildProject(shape);
        CalculateVunerabilityScores(*f);
        CalculateScores(*f);
        ASSERT_TRUE(g.gScoresCalculated);
    }
    static std::vector<std::string> Column(const plat::Grid& table, int c) {
        std::vector<std::string> texts;
        for (int r = 1; r < table.rows(); ++r) texts.push_back(table.text(r, c));
        return texts;
    }
};

// ---- Charts ---------------------------------------------------------------------------------

TEST_F(ScorePageTest, ScoringDrawsTheThreeChartsWithTheirSeries) {
    scoreProject({.species = 3});
    setSpeciesName(2, "A species with a very long common name");
    for (int s = 1; s <= 3; ++s) {
        // Scores of 0, 1, 2 and areas of 4, 8, 12 make the species differ, so a mixed-up row would
        // show. These inputs change after the first scoring, hence the second CalculateScores,
        // which also draws the charts.
        f->SocioEconSummary.setText(s, 1, std::to_string(s - 1));
        f->AreaSummary.setText(s, 3, std::to_string(s * 4));
    }
    CalculateScores(*f);

    struct Series {
        const char* label;
        plat::Rgb fill;
    };
    // The order matters: a chart takes the entries from its firstSeries to the end, so the two
    // charts without Aggregate start at index 1 and have 5 series instead of 6.
    const std::vector<Series> all = {
        {"Aggregate", {0, 50, 100}},       {"Heterogeneity", {75, 200, 200}},
        {"Area", {255, 255, 200}},         {"Vulnerability", {100, 0, 100}},
        {"Functionality", {255, 150, 50}}, {"Socio-economics", {100, 50, 0}},
    };
    struct Case {
        const char* name;
        const plat::Chart& chart;
        const plat::Grid& table;
        // NormalizedScores has the rank in column 1 and the aggregate in column 2, so its criteria
        // begin at 3; OriginalScores has neither and begins at 1.
        int firstCol;             // table column of the chart's first series
        std::size_t firstSeries;  // index in `all`
    } cases[] = {
        {"NormalizedScoresChart", f->NormalizedScoresChart, f->NormalizedScores, 2, 0},
        {"NormalizedCriterionScoresChart", f->NormalizedCriterionScoresChart, f->NormalizedScores, 3, 1},
        {"OriginalScoresChart", f->OriginalScoresChart, f->OriginalScores, 1, 1},
    };
    for (const Case& c : cases) {
        const int seriesCount = static_cast<int>(all.size() - c.firstSeries);
        ASSERT_EQ(c.chart.categoryCount(), 3) << c.name;
        ASSERT_EQ(c.chart.seriesCount(), seriesCount) << c.name;
        EXPECT_TRUE(c.chart.showLegend()) << c.name;
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(c.chart.label(s - 1), f->NormalizedScores.text(s, 0)) << c.name;
            for (int k = 1; k <= seriesCount; ++k) {
                // Chart rows count from 0 and table rows from 1. Index 0 of a chart row is its
                // label, so series k sits at index k; series 5 of the original chart matches table
                // column 1 + 5 - 1 = 5.
                EXPECT_EQ(c.chart.data()[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(k)],
                          c.table.text(s, c.firstCol + k - 1))
                    << c.name << " species " << s << " series " << k;
            }
        }
        for (int k = 1; k <= seriesCount; ++k) {
            const Series& series = all[c.firstSeries + static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(c.chart.seriesLabel(k), series.label) << c.name;
            EXPECT_EQ(c.chart.seriesFill(k), series.fill) << c.name << " " << series.label;
            EXPECT_EQ(c.chart.seriesEdge(k), (plat::Rgb{50, 50, 50})) << c.name << " " << series.label;
        }
        EXPECT_FALSE(c.chart.visible()) << "drawing shows no chart: " << c.name;
    }
    EXPECT_EQ(f->NormalizedScoresChart.label(1), "A species with a very long common name");
}

// ---- Views ----------------------------------------------------------------------------------

enum Click { kNormalized, kOriginal, kGraphs, kAggregate };
// The values index the views array in the test below, so both must keep the same order.
enum View { kNormalizedTable, kOriginalTable, kNormalizedChart, kOriginalChart, kCriterionChart };

// The clicks run in order from the state after loading; visible and aggregateEnabled describe the
// page after the last one.
struct ViewCase {
    const char* name;
    std::vector<Click> clicks;
    View visible;
    bool aggregateEnabled;
};

class ScoreViewTest : public ScorePageTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ScoreViewTest, ShowsExactlyTheViewOfTheControls) {
    scoreProject({.species = 2});
    for (Click click : GetParam().clicks) {
        switch (click) {
            case kNormalized:
                f->optScoreDisplay[0].userClick();
                break;
            case kOriginal:
                f->optScoreDisplay[1].userClick();
                break;
            case kGraphs:
                f->chkShowGraphs.userClick();
                break;
            case kAggregate:
                f->chkShowAggregateScore.userClick();
                break;
        }
    }
    const plat::Control* views[] = {&f->SortedNormalizedScores, &f->SortedOriginalScores,
                                    &f->NormalizedScoresChart, &f->OriginalScoresChart,
                                    &f->NormalizedCriterionScoresChart};
    for (int v = 0; v < 5; ++v) {
        EXPECT_EQ(views[v]->visible(), v == GetParam().visible) << views[v]->name();
    }
    EXPECT_FALSE(f->NormalizedScores.visible());
    EXPECT_FALSE(f->OriginalScores.visible());
    EXPECT_EQ(f->chkShowAggregateScore.enabled(), GetParam().aggregateEnabled);
    EXPECT_EQ(f->mScoreDisplayOption, f->optScoreDisplay[1].value() ? 1 : 0);
}

// The first effective click on the aggregate box unticks it, and the tick matters only for charts
// of normalized scores. In AggregateTickTakesEffectLater the untick leaves the original chart up
// and shows only after the return to normalized, which brings the criterion chart. The box is
// enabled just while a chart is shown. Each name becomes part of a test name, so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AggregateScoresPage, ScoreViewTest,
    ::testing::Values(
        ViewCase{"AtLoad", {}, kNormalizedTable, false},
        ViewCase{"OriginalValues", {kOriginal}, kOriginalTable, false},
        ViewCase{"BackToNormalized", {kOriginal, kNormalized}, kNormalizedTable, false},
        ViewCase{"AggregateDisabledWithTables", {kOriginal, kAggregate}, kOriginalTable, false},
        ViewCase{"Graphs", {kGraphs}, kNormalizedChart, true},
        ViewCase{"GraphsWithoutAggregate", {kGraphs, kAggregate}, kCriterionChart, true},
        ViewCase{"AggregateBackOn", {kGraphs, kAggregate, kAggregate}, kNormalizedChart, true},
        ViewCase{"GraphsOfOriginal", {kOriginal, kGraphs}, kOriginalChart, true},
        ViewCase{"OriginalWhileGraphs", {kGraphs, kOriginal}, kOriginalChart, true},
        ViewCase{
            "AggregateChangesNothingForOriginal", {kGraphs, kOriginal, kAggregate}, kOriginalChart, true},
        ViewCase{"AggregateTickTakesEffectLater",
                 {kGraphs, kOriginal, kAggregate, kNormalized},
                 kCriterionChart,
                 true},
        ViewCase{"GraphsOff", {kGraphs, kGraphs}, kNormalizedTable, false},
        ViewCase{"GraphsOffShowsOriginalTable", {kOriginal, kGraphs, kGraphs}, kOriginalTable, false},
        ViewCase{
            "UntickedAggregateSurvives", {kGraphs, kAggregate, kGraphs, kGraphs}, kCriterionChart, true}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// ---- Sorting by a click ---------------------------------------------------------------------

TEST_F(ScorePageTest, AClickOnRankOrdersTheRanksAsNumbers) {
    // Twelve species are needed for ranks of two digits: as text, 10 would come before 2. The
    // levels repeat 1, 2, 3, 0, so three species share each, yet the ranks must still run from 1
    // to 12 without gaps or repeats.
    scoreProject({.species = 12, .habitats = 1, .zones = 1});
    for (int s = 1; s <= 12; ++s) setHabitatLevel(s, 1, std::to_string(s % 4));
    CalculateScores(*f);
    plat::Grid& table = f->SortedNormalizedScores;
    table.userMouseDown(0, 3);  // by H, descending
    table.userMouseDown(0, 1);
    std::vector<std::string> ranks;
    for (int r = 1; r <= 12; ++r) ranks.push_back(std::to_string(r));
    EXPECT_EQ(Column(table, 1), ranks);
    // The hidden column travels with its row.
    for (int r = 1; r <= 12; ++r) {
        // Column 8 holds the species number, which is the row in the unsorted table, so name and
        // rank can be compared with their source.
        const int s = std::stoi(table.text(r, 8));
        EXPECT_EQ(f->NormalizedScores.text(s, 1), table.text(r, 1));
        EXPECT_EQ(f->NormalizedScores.text(s, 0), table.text(r, 0));
    }
}

TEST_F(ScorePageTest, AClickOnCommonNameSortsEachTableItsOwnWay) {
    scoreProject({.species = 4});
    const char* names[] = {"bear", "Ant", "dog", "Cat"};
    for (int s = 1; s <= 4; ++s) setSpeciesName(s, names[s - 1]);
    CalculateScores(*f);
    // The same click sorts the original table ascending and the normalized one descending.
    f->SortedOriginalScores.userMouseDown(0, 0);
    EXPECT_EQ(Column(f->SortedOriginalScores, 0), (std::vector<std::string>{"Ant", "bear", "Cat", "dog"}));

    const char* capitalised[] = {"Bear", "Ant", "Dog", "Cat"};
    for (int s = 1; s <= 4; ++s) setSpeciesName(s, capitalised[s - 1]);
    CalculateScores(*f);
    f->SortedNormalizedScores.userMouseDown(0, 0);
    EXPECT_EQ(Column(f->SortedNormalizedScores, 0), (std::vector<std::string>{"Dog", "Cat", "Bear", "Ant"}));
}

TEST_F(ScorePageTest, NamesInMixedCaseSortWithoutRegardToCaseInBothTables) {
    scoreProject({.species = 4});
    const char* names[] = {"bear", "Ant", "dog", "Cat"};
    for (int s = 1; s <= 4; ++s) setSpeciesName(s, names[s - 1]);
    CalculateScores(*f);
    f->SortedNormalizedScores.userMouseDown(0, 0);
    // Byte order puts capitals before small letters and would give dog, bear, Cat, Ant when
    // descending; Cat ahead of bear shows that case is ignored.
    EXPECT_EQ(Column(f->SortedNormalizedScores, 0), (std::vector<std::string>{"dog", "Cat", "bear", "Ant"}));
    f->SortedOriginalScores.userMouseDown(0, 0);
    EXPECT_EQ(Column(f->SortedOriginalScores, 0), (std::vector<std::string>{"Ant", "bear", "Cat", "dog"}));
}

TEST_F(ScorePageTest, OtherColumnsSortDescendingAsNumbers) {
    scoreProject({.species = 12, .habitats = 2, .zones = 1});
    for (int s = 1; s <= 12; ++s) {
        setHabitatLevel(s, 1, std::to_string(s % 4));
        setHabitatLevel(s, 2, std::to_string(s % 4));
    }
    CalculateScores(*f);
    f->SortedOriginalScores.userMouseDown(0, 1);
    const std::vector<std::string> h = Column(f->SortedOriginalScores, 1);
    // Neighbours may be equal, as three species share each level. The numbers are compared through
    // stod because a text comparison would put 13 behind any score from 2 to 9.
    for (std::size_t k = 1; k < h.size(); ++k) EXPECT_GE(std::stod(h[k - 1]), std::stod(h[k])) << k;
    EXPECT_EQ(h.front(), "13");  // 2 x 6 + 1, ahead of the single-digit scores
}

// The sort memory: which clicks sort, in a fresh window per sequence.
struct SortClick {
    // Table 0 is the normalized one and 1 the original. Row 0 is the header; -1 or a row past the
    // last lies outside the cells. sorts tells whether the click must change the row order.
    int table, row, col;
    bool sorts;
};
struct SortCase {
    const char* name;
    std::vector<SortClick> clicks;
};

class ScoreSortMemoryTest : public ScorePageTest, public ::testing::WithParamInterface<SortCase> {
protected:
    // Four rows whose every column holds distinct values, in an order sorted by no column.
    void fillScrambled(plat::Grid& table) {
        // With this order column 3 reads 23, 43, 13, 33, neither ascending nor descending, so a
        // sort in either direction moves rows.
        const int order[] = {2, 4, 1, 3};
        table.setRows(5);
        for (int r = 1; r <= 4; ++r) {
            const int k = order[r - 1];
            table.setText(r, 0, "Name " + std::to_string(k));
            for (int c = 1; c < table.cols(); ++c) table.setText(r, c, std::to_string(k * 10 + c));
        }
    }
};

TEST_P(ScoreSortMemoryTest, SortsOnlyWhenTheClickMayStillSort) {
    buildProject({.species = 4});
    int step = 0;
    for (const SortClick& click : GetParam().clicks) {
        plat::Grid& table = f->flxScoresSort[static_cast<std::size_t>(click.table)];
        // Refilled before each click, because sorting an already sorted table again would leave it
        // the same and look like no sort. The memory under test therefore has to survive new cell
        // contents.
        fillScrambled(table);
        const std::vector<std::string> before = Column(table, 0);
        table.userMouseDown(click.row, click.col);
        EXPECT_EQ(Column(table, 0) != before, click.sorts) << "click " << step;
        ++step;
    }
}

// A header click is ignored if the click before it was in the same column of the same table,
// sorted or not. In TheLastColumnFollowsClicksThatDidNotSort header 2 sorts, a data cell in column
// 3 does not but is remembered, so header 3 is ignored and header 4 sorts. A data cell sorts only
// in a table not sorted before. A click outside the cells is not remembered, so header 2 still
// sorts after it.
INSTANTIATE_TEST_SUITE_P(
    AggregateScoresPage, ScoreSortMemoryTest,
    ::testing::Values(SortCase{"FirstClickOnADataCellSorts", {{0, 2, 3, true}, {0, 2, 3, false}}},
                      SortCase{"SameHeaderTwiceSortsOnce", {{0, 0, 2, true}, {0, 0, 2, false}}},
                      SortCase{"AnotherHeaderInBetweenSortsAgain",
                               {{0, 0, 2, true}, {0, 0, 3, true}, {0, 0, 2, true}}},
                      SortCase{"DataClicksSortOnlyANeverSortedTable", {{1, 3, 2, true}, {1, 1, 4, false}}},
                      SortCase{"TheLastColumnFollowsClicksThatDidNotSort",
                               {{0, 0, 2, true}, {0, 1, 3, false}, {0, 0, 3, false}, {0, 0, 4, true}}},
                      SortCase{"AClickInTheOtherTableFreesEveryColumn",
                               {{0, 0, 2, true}, {1, 0, 2, true}, {0, 0, 2, true}, {1, 0, 2, true}}},
                      SortCase{"AClickOutsideTheCellsSortsNothing",
                               {{0, -1, -1, false}, {0, 5, 2, false}, {0, 0, 2, true}}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// ---- Tooltips -------------------------------------------------------------------------------

TEST_F(ScorePageTest, HeaderCellsExplainTheirScoreColumn) {
    scoreProject({.species = 2});
    struct Case {
        int table, row, col;
        const char* tip;
    } cases[] = {
        {0, 0, 1, "Candidate species aggregate score rank"},
        {0, 0, 2, "Candidate species aggregate score"},
        {0, 0, 3, "Candidate species normalized heterogeneity score"},
        {0, 0, 4, "Candidate species normalized area requirements score"},
        {0, 0, 5, "Candidate species normalized vulnerability score"},
        {0, 0, 6, "Candidate species normalized functionality score"},
        {0, 0, 7, "Candidate species normalized socioeconomic score"},
        {0, 0, 8, ""},
        {0, 0, 0, ""},
        {0, 1, 3, ""},
        {0, -1, -1, ""},
        {1, 0, 1, "Candidate species heterogeneity score"},
        {1, 0, 2, "Candidate species area requirements score"},
        {1, 0, 3, "Candidate species vulnerability score"},
        {1, 0, 4, "Candidate species functionality score"},
        {1, 0, 5, "Candidate species socioeconomic score"},
        {1, 0, 6, ""},
        {1, 2, 0, ""},
    };
    for (const Case& c : cases) {
        plat::Grid& table = f->flxScoresSort[static_cast<std::size_t>(c.table)];
        // The old text proves that a cell without a tip clears it. Successive cases must name
        // different cells, since a move within the same cell would keep the stale text.
        table.setToolTipText("stale");
        table.userMouseMove(c.row, c.col);
        EXPECT_EQ(table.toolTipText(), c.tip) << c.table << ": " << c.row << "," << c.col;
    }
}

TEST_F(ScorePageTest, ATooltipIsSetOnlyWhenThePointerEntersAnotherCell) {
    scoreProject({.species = 2});
    plat::Grid& normalized = f->SortedNormalizedScores;
    plat::Grid& original = f->SortedOriginalScores;
    normalized.userMouseMove(0, 2);
    normalized.setToolTipText("kept");
    normalized.userMouseMove(0, 2);
    EXPECT_EQ(normalized.toolTipText(), "kept");

    // The same cell of the other table is another cell.
    original.userMouseMove(0, 2);
    EXPECT_EQ(original.toolTipText(), "Candidate species area requirements score");
    // Going back counts as entering again: one last cell is remembered for both tables together,
    // so the text set by hand is replaced.
    normalized.userMouseMove(0, 2);
    EXPECT_EQ(normalized.toolTipText(), "Candidate species aggregate score");
}

}  // namespace
}  // namespace quarnel::testing

namespace quarnel::testing {
namespace {

TEST_F(ScorePageTest, EnteringThePageScoresTheProjectAndDrawsItsCharts) {
    // This test calls no scoring function itself; selecting the page has to do it.
    buildProject({.species = 3});
    // Level 3 puts species 2 first: rank 1 in its own row 2 of the unsorted table, but row 1 of
    // the sorted one, with its number 2 in hidden column 8.
    setHabitatLevel(2, 1, "3");
    f->tabQuarnel.select(6);
    ASSERT_EQ(f->mCurrentMainTab, 6);
    EXPECT_TRUE(g.gScoresCalculated);
    EXPECT_EQ(g.gSpeciesRankOrder.size(), 3u);
    EXPECT_EQ(f->NormalizedScores.text(2, 1), "1");
    EXPECT_EQ(f->SortedNormalizedScores.text(1, 0), speciesName(2));
    EXPECT_EQ(f->SortedNormalizedScores.text(1, 8), "2");
    EXPECT_EQ(f->NormalizedScoresChart.categoryCount(), 3);
    EXPECT_TRUE(f->SortedNormalizedScores.shownOnScreen());
}

}  // namespace
}  // namespace quarnel::testing
