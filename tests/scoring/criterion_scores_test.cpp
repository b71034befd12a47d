// Criterion scores, normalisation, aggregate scores and ranks.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/numbers.h"
#include "presentation/score_graphs.h"
#include "scoring/criterion_scores.h"
#include "scoring/scoring_fixture.h"
#include "tables/table_schemas.h"

namespace quarnel::testing {
namespace {

// Base for the scoring tests. Species, habitats, zones and criterion columns are counted from 1,
// while the C++ arrays that feed them start at 0, hence the `- 1` on array lookups throughout.
class CriterionScoresTest : public ScoringTest {
protected:
    // The order matters: the first call prepares the threat part that the vulnerability score is
    // built on, and the second reads it when it computes, normalises and ranks the scores. A test
    // that calls GetVulnerabilityScore or UpdateScores directly has to make the first call itself.
    void Score() {
        CalculateVunerabilityScores(*f);
        CalculateScores(*f);
    }
    // Both helpers return the cell text, so the tests also pin down rounding and the decimal
    // separator. Here column 1 is the rank, column 2 the aggregate, and columns 3 to 7 are H, A,
    // V, F and S-E. The original table has no rank or aggregate, so the same criteria sit in
    // columns 1 to 5 there.
    std::string Normalized(int s, int c) { return f->NormalizedScores.text(s, c); }
    std::string Original(int s, int c) { return f->OriginalScores.text(s, c); }
};

// ---- The five criterion scores ----------------------------------------------------------------

TEST_F(CriterionScoresTest, HeterogeneityWeighsHabitatsTwiceAndCountsBlankLevelsAsZero) {
    // The score is twice the sum of the habitat levels plus the sum of the zone levels: 2 * (3 + 0
    // + 2) + (1 + 1) = 12. In the second case blanks and a lone space add nothing, leaving the
    // zones' 2. The third shows that fractions are kept: 2 * 1.5 + 2.5 = 5.5.
    buildProject({.species = 1, .habitats = 3, .zones = 2});
    struct Case {
        const char* habitats[3];
        const char* zones[2];
        double h;
    } cases[] = {
        {{"3", "0", "2"}, {"1", "1"}, 12},
        {{"", "", " "}, {"1", "1"}, 2},
        {{"0.5", "1", "0"}, {"", "2.5"}, 5.5},
    };
    for (const Case& c : cases) {
        for (int h = 1; h <= 3; ++h) setHabitatLevel(1, h, c.habitats[h - 1]);
        for (int z = 1; z <= 2; ++z) setZoneLevel(1, z, c.zones[z - 1]);
        EXPECT_DOUBLE_EQ(GetHeteroScore(g, 1, f->HabitatHeterogeneityDetailedSummary,
                                        f->ManagZonesHeterogeneityDetailedSummary),
                         c.h);
    }
}

TEST_F(CriterionScoresTest, AreaAddsDispersalConnectivityHomeRangeAndLandscape) {
    // A yes in either case of the letter is worth 1 and a no is worth 0; the home range sub-score
    // and the occupied share are added as they stand. First case: 1 + 0 + 1.5 + 0.25 = 2.75. Third
    // case: 0 + 1 + 0 + 1 = 2.
    buildProject({.species = 1});
    struct Case {
        const char *dispersal, *connectivity;
        double homeRange;
        const char* occupied;
        double a;
    } cases[] = {
        {"Y", "N", 1.5, "0.25", 2.75},
        {"y", "N", 1.5, "0.25", 2.75},
        {"N", "y", 0, "1", 2},
        {"N", "N", 3, "0.8333", 3.8333},
    };
    for (const Case& c : cases) {
        // The home range text stays "10" in each case while the expected score follows
        // c.homeRange. GetAreaScore therefore takes the already scaled sub-score from its argument
        // and does not add the table's raw value.
        setArea(1, c.dispersal, c.connectivity, "10", c.occupied);
        EXPECT_DOUBLE_EQ(GetAreaScore(1, c.homeRange, f->AreaSummary), c.a) << c.dispersal << c.connectivity;
    }
}

TEST_F(CriterionScoresTest, VulnerabilityCountsABlankStatusAsOne) {
    buildProject({.species = 1, .activities = 1});
    // The threat is the same for all cases and contributes 18, so the differences come from the
    // status alone, which adds 1 minus its value: 0.4 gives 18.6, 0 gives 19 and 1 gives 18. A
    // blank must match the last of these, not the 0 case.
    setThreat(1, 1, "2", "0.5", "3", "1", "4");
    CalculateVunerabilityScores(*f);
    struct Case {
        const char* status;
        double v;
    } cases[] = {{"0.4", 18.6}, {"", 18}, {"  ", 18}, {"0", 19}, {"1", 18}};
    for (const Case& c : cases) {
        f->VulnerabilitySummary.setText(1, 1, c.status);
        EXPECT_DOUBLE_EQ(GetVulnerabilityScore(1, f->VulnerabilitySummary), c.v) << "'" << c.status << "'";
    }
}

TEST_F(CriterionScoresTest, FunctionAndSocioEconomicScoresSumTheirRatings) {
    // Plain sums without weights: 3 + 0 + 2 = 5 for the functions and 2 + 1 + 0 + 2 + 1 = 6 for
    // the five socio-economic criteria.
    buildProject({.species = 1, .functions = 3});
    const char* functions[] = {"3", "0", "2"};
    for (int c = 1; c <= 3; ++c) f->FunctionalitySummary.setText(1, c, functions[c - 1]);
    const char* socio[] = {"2", "1", "0", "2", "1"};
    for (int c = 1; c <= 5; ++c) f->SocioEconSummary.setText(1, c, socio[c - 1]);
    EXPECT_DOUBLE_EQ(GetFunctionScore(g, 1, f->FunctionalitySummary), 5);
    EXPECT_DOUBLE_EQ(GetSocioEconScore(1, f->SocioEconSummary), 6);
}

TEST_F(CriterionScoresTest, ANonNumberIsReportedUnderItsProcedureAndPassedOn) {
    buildProject({.species = 1});
    CalculateVunerabilityScores(*f);
    f->FunctionalitySummary.setText(1, 2, "some");
    try {
        // UpdateScores is called directly so that the bad cell reaches the score function instead
        // of being met by the checks in CalculateScores. It takes the scaled home ranges as input,
        // one per species, so a single 3 is enough here.
        std::vector<double> homeRanges{3};
        UpdateScores(g, homeRanges, f->HabitatHeterogeneityDetailedSummary,
                     f->ManagZonesHeterogeneityDetailedSummary, f->AreaSummary, f->VulnerabilitySummary,
                     f->FunctionalitySummary, f->SocioEconSummary, f->NormalizedScores, f->OriginalScores);
        FAIL() << "no report";
    } catch (const plat::AppError& e) {
        // The source names the procedure that failed to read the number, not UpdateScores, through
        // which the error passed on its way out.
        EXPECT_EQ(e.source, "Quarnel.QuarnelUtilities.GetFunctionScore");
        EXPECT_EQ(e.number, plat::kObjectErrorBase + 9999);
    }
    // A run that ends in an error must not count as finished, so the flag stays unset.
    EXPECT_FALSE(g.gScoresCalculated);
}

// ---- Home-range sub-scores ------------------------------------------------------------------

TEST_F(CriterionScoresTest, ScalesHomeRangesToThreeByType) {
    struct Case {
        int type;
        std::vector<const char*> homeRanges;
        std::vector<double> expected;
    } cases[] = {
        {0, {"10", "5", "2.5"}, {3, 1.5, 0.75}},
        {0, {"", "4", "0"}, {0, 3, 0}},
        {0, {"0", "0", "0"}, {0, 0, 0}},
        {1, {"10 - 25 km2", "0 - 1 KM2", "100+ km2"}, {1.5, 0.5, 3}},
        {1, {"5 km2", "", "50 - 100 km2"}, {0, 0, 2.5}},
        {2, {"2 - 4 km2", "8+ km2", "3 - 5 km2"}, {1.5, 3, 0}},
        {7, {"10", "5", "2.5"}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        buildProject({.species = 3});
        g.gNumBins = 4;
        g.gUserDefBinLabels = {"1 - 2 km2", "2 - 4 km2", "4 - 8 km2", "8+ km2"};
        for (int s = 1; s <= 3; ++s) f->AreaSummary.setText(s, 3, c.homeRanges[s - 1]);
        // The vector starts with the wrong length and a value no case expects, so leftovers from
        // an earlier call would show. ScaleHomeRanges has to resize it to one entry per species
        // and overwrite what was there.
        std::vector<double> scores{99};
        ScaleHomeRanges(g, scores, f->AreaSummary, c.type);
        ASSERT_EQ(scores.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(scores[i], c.expected[i]) << "type " << c.type << ", species " << i + 1;
        }
    }
}

TEST_F(CriterionScoresTest, AUserLabelListShorterThanTheBinsIsReported) {
    buildProject({.species = 1});
    // "7 km2" matches neither of the two labels, so the lookup goes on to the third bin that
    // gNumBins promises and finds no label for it. A text that matched an earlier label might end
    // the search before that point.
    g.gNumBins = 3;
    g.gUserDefBinLabels = {"1 - 2 km2", "2+ km2"};
    f->AreaSummary.setText(1, 3, "7 km2");
    std::vector<double> scores;
    try {
        ScaleHomeRanges(g, scores, f->AreaSummary, 2);
        FAIL() << "no report";
    } catch (const plat::AppError& e) {
        EXPECT_EQ(e.source, "Quarnel.QuarnelUtilities.ScaleHomeRanges");
    }
}

// ---- Ranks ----------------------------------------------------------------------------------

// Ascending bubble sort carrying the species along, swapping only on "greater".
std::vector<int> bubbleRanks(std::vector<double> a) {
    const int n = static_cast<int>(a.size());
    std::vector<int> species(a.size());
    for (int k = 0; k < n; ++k) species[static_cast<std::size_t>(k)] = k + 1;
    // After pass p the p + 1 largest values are in their final places at the end, so the inner
    // loop can stop earlier each time. With fewer than two values neither loop runs.
    for (int p = 0; p <= n - 2; ++p) {
        for (int j = 0; j <= n - 2 - p; ++j) {
            const auto u = static_cast<std::size_t>(j);
            // The strict comparison keeps equal values in species order. With >= they would change
            // places, and the tie rule this function serves to check would be reversed.
            if (a[u] > a[u + 1]) {
                std::swap(a[u], a[u + 1]);
                std::swap(species[u], species[u + 1]);
            }
        }
    }
    std::vector<int> ranks(a.size());
    // Position k in ascending order gets rank n - k, so the last position is rank 1. Among equals
    // the later species stands further back and gets the better rank. For {3, 1, 3, 1} the species
    // end up in the order 2, 4, 1, 3, which gives the ranks {2, 4, 1, 3} when listed by species.
    for (int k = 0; k < n; ++k)
        ranks[static_cast<std::size_t>(species[static_cast<std::size_t>(k)] - 1)] = n - k;
    return ranks;
}

TEST(GetRanks, RanksTheLargestFirstAndGivesTiesToTheLaterSpecies) {
    struct Case {
        std::vector<double> aggregates;
        std::vector<int> ranks;
    } cases[] = {
        {{}, {}},
        {{0.5}, {1}},
        {{2.5, 2.5}, {2, 1}},
        {{1, 3, 2}, {3, 1, 2}},
        {{1, 1, 1}, {3, 2, 1}},
        {{3, 1, 3, 1}, {2, 4, 1, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(GetRanks(c.aggregates), c.ranks);
}

TEST(GetRanks, AgreesWithAnAscendingBubbleSortOnManyTies) {
    // The seed is fixed and the standard defines the output of mt19937, so each run sees the same
    // numbers.
    std::mt19937 random(7);
    for (int n : {2, 3, 17, 64, 257}) {
        std::vector<double> aggregates(static_cast<std::size_t>(n));
        // There are nine possible values, 0 to 2 in steps of a quarter, so from 17 species on ties
        // are certain. Quarters are exact in binary, which makes equal values truly equal.
        for (double& a : aggregates) a = static_cast<double>(random() % 9) / 4;
        EXPECT_EQ(GetRanks(aggregates), bubbleRanks(aggregates)) << n << " species";
    }
}

// ---- A whole scoring run ----------------------------------------------------------------------

class ScoringRunTest : public CriterionScoresTest {
protected:
    // Three species whose criterion scores are H 12, 6, 3; A 3.5, 2.75, 2.85; V 18.6, 18, 2;
    // F 0 for all; S-E 5, 10, 0.
    void buildThreeSpecies() {
        buildProject({.species = 3, .habitats = 2, .zones = 2, .activities = 1, .functions = 2});
        const char* habitats[3][2] = {{"3", "2"}, {"1", "1"}, {"1", "0"}};
        const char* zones[3][2] = {{"1", "1"}, {"1", "1"}, {"1", "0"}};
        for (int s = 1; s <= 3; ++s) {
            for (int u = 1; u <= 2; ++u) {
                setHabitatLevel(s, u, habitats[s - 1][u - 1]);
                setZoneLevel(s, u, zones[s - 1][u - 1]);
            }
            for (int c = 1; c <= 2; ++c) f->FunctionalitySummary.setText(s, c, "0");
        }
        // With home ranges 10, 5 and 2.5 the sub-scores are 3, 1.5 and 0.75. A is then 0 + 0 + 3 +
        // 0.5 = 3.5 for species 1, 1 + 0 + 1.5 + 0.25 = 2.75 for species 2 and 1 + 1 + 0.75 + 0.1
        // = 2.85 for species 3.
        setArea(1, "N", "N", "10", "0.5");
        setArea(2, "Y", "N", "5", "0.25");
        setArea(3, "y", "y", "2.5", "0.1");
        f->VulnerabilitySummary.setText(1, 1, "0.4");
        f->VulnerabilitySummary.setText(2, 1, "");
        f->VulnerabilitySummary.setText(3, 1, "1");
        // Species 3 gets no threat on purpose, which is why its V is far below the other two.
        setThreat(1, 1, "2", "0.5", "3", "1", "4");
        setThreat(2, 1, "2", "0.5", "3", "1", "4");
        const char* socio[3] = {"1", "2", "0"};
        for (int s = 1; s <= 3; ++s) {
            for (int c = 1; c <= 5; ++c) f->SocioEconSummary.setText(s, c, socio[s - 1]);
        }
    }
};

TEST_F(ScoringRunTest, FillsBothScoreTablesRanksAndTheRankOrder) {
    buildThreeSpecies();
    Score();
    const std::vector<std::vector<std::string>> original = {
        {"12", "3.5", "18.6", "0", "5"},
        {"6", "2.75", "18", "0", "10"},
        {"3", "2.85", "2", "0", "0"},
    };
    // H / 12; A / 3.5; V / 18.6; F all 0; S-E / 10; the aggregate their sum.
    const std::vector<std::vector<std::string>> normalized = {
        {"1", "3.5", "1", "1", "1", "0", "0.5"},
        {"2", "3.254", "0.5", "0.786", "0.968", "0", "1"},
        {"3", "1.172", "0.25", "0.814", "0.108", "0", "0"},
    };
    for (int s = 1; s <= 3; ++s) {
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(Original(s, c), original[s - 1][c - 1]) << s << "," << c;
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(Normalized(s, c), normalized[s - 1][c - 1]) << s << "," << c;
    }
    EXPECT_EQ(g.gSpeciesRankOrder, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(g.gScoresCalculated);
}

TEST_F(ScoringRunTest, SortsTheCopiesByRankAndByHeterogeneityWithTheSpeciesRowHidden) {
    // Without its socio-economic score species 1 has an aggregate of 1 + 1 + 1 + 0 + 0 = 3, below
    // the 3.254 of species 2, whose own scores do not move because it still holds the
    // socio-economic maximum.
    buildThreeSpecies();
    for (int c = 1; c <= 5; ++c) f->SocioEconSummary.setText(1, c, "0");  // species 1 drops to rank 2
    Score();
    ASSERT_EQ(Normalized(1, 1), "2");
    ASSERT_EQ(Normalized(2, 1), "1");

    const plat::Grid& byRank = f->SortedNormalizedScores;
    ASSERT_EQ(byRank.rows(), 4);
    const int rankOrder[] = {2, 1, 3};
    for (int r = 1; r <= 3; ++r) {
        const int s = rankOrder[r - 1];
        for (int c = 0; c <= 7; ++c)
            EXPECT_EQ(byRank.text(r, c), f->NormalizedScores.text(s, c)) << r << "," << c;
        // The extra last column keeps the species number of each row, so that a sorted row can be
        // traced back to its species. It is hidden from the user.
        EXPECT_EQ(byRank.text(r, 8), std::to_string(s));
    }
    EXPECT_TRUE(byRank.colHidden(8));

    const plat::Grid& byH = f->SortedOriginalScores;
    // The copy of the original scores is sorted by H ascending, 3, 6, 12, so it runs from species
    // 3 to species 1 and does not follow the ranks.
    const int hOrder[] = {3, 2, 1};
    for (int r = 1; r <= 3; ++r) {
        const int s = hOrder[r - 1];
        for (int c = 0; c <= 5; ++c) EXPECT_EQ(byH.text(r, c), f->OriginalScores.text(s, c)) << r << "," << c;
        EXPECT_EQ(byH.text(r, 6), std::to_string(s));
    }
    EXPECT_EQ(g.gSpeciesRankOrder, (std::vector<int>{2, 1, 3}));
}

TEST_F(ScoringRunTest, EqualAggregatesGiveTheLaterSpeciesTheBetterRank) {
    // Nothing is entered that tells the two species apart, so their aggregates are equal and the
    // tie rule alone decides the ranks.
    buildProject({.species = 2});
    Score();
    EXPECT_EQ(Normalized(1, 2), Normalized(2, 2));
    EXPECT_EQ(Normalized(1, 1), "2");
    EXPECT_EQ(Normalized(2, 1), "1");
    EXPECT_EQ(g.gSpeciesRankOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(f->SortedNormalizedScores.text(1, 8), "2");
}

TEST_F(ScoringRunTest, NormalisesTheStoredScoreByTheUnroundedMaximum) {
    buildProject({.species = 2});
    setArea(1, "N", "N", "10", "0.8333");  // A = 0 + 0 + 3 + 0.8333
    setArea(2, "N", "N", "5", "0.5");      // A = 1.5 + 0.5
    Score();
    EXPECT_EQ(Original(1, 2), "3.833");
    EXPECT_EQ(Normalized(1, 4), "1");      // 3.833 / 3.8333
    EXPECT_EQ(Normalized(2, 4), "0.522");  // 2 / 3.8333
}

TEST_F(ScoringRunTest, KeepsFunctionAndSocioEconomicScoresUnrounded) {
    buildProject({.species = 1});
    f->FunctionalitySummary.setText(1, 1, "0.1");
    f->FunctionalitySummary.setText(1, 2, "0.2");
    // Five times 0.3333 is 1.6665, which has four decimals; three-decimal rounding as for A would
    // change it. The function ratings 0.1 and 0.2 must show as 0.3, without the small binary error
    // of their sum.
    for (int c = 1; c <= 5; ++c) f->SocioEconSummary.setText(1, c, "0.3333");
    setArea(1, "N", "N", "1", "0.12345");
    Score();
    EXPECT_EQ(Original(1, 4), "0.3");
    EXPECT_EQ(Original(1, 5), "1.6665");
    EXPECT_EQ(Original(1, 2), "3.123");  // 3.12345 kept to 3 decimals
    EXPECT_EQ(Normalized(1, 1), "1");
    EXPECT_EQ(Normalized(1, 3), "1");  // a single species' whole H normalises to 1
}

TEST_F(ScoringRunTest, ReadsAndWritesScoresInTheLocaleForm) {
    // The locale has to be in force before the scores are read and stay so until the texts are
    // compared, hence a named object that lives to the end of the test. The shared setup writes
    // its fractions with a point, which is the grouping mark here, so each of those cells is
    // written again with a comma before the run.
    plat::LocaleScope comma(plat::Locale(',', "."));
    buildThreeSpecies();
    f->VulnerabilitySummary.setText(1, 1, "0,4");
    setArea(2, "Y", "N", "5", "0,25");
    setArea(1, "N", "N", "10", "0,5");
    setArea(3, "y", "y", "2,5", "0,1");
    setThreat(1, 1, "2", "0,5", "3", "1", "4");
    setThreat(2, 1, "2", "0,5", "3", "1", "4");
    Score();
    EXPECT_EQ(Original(1, 3), "18,6");
    EXPECT_EQ(Original(2, 2), "2,75");
    EXPECT_EQ(Normalized(2, 2), "3,254");
}

TEST_F(ScoringRunTest, AFailedCompletenessCheckEmptiesTheScoreTables) {
    struct Case {
        const char* name;
        bool blankHomeRange;  // else no human activities
    } cases[] = {{"blank home range", true}, {"no human activities", false}};
    for (const Case& c : cases) {
        buildThreeSpecies();
        // A passed run comes first so that there are scores and bars to clear. Without it, tables
        // and charts that had never been filled would satisfy the checks below.
        Score();
        ASSERT_TRUE(g.gScoresCalculated);
        for (const plat::Chart* chart :
             {&f->NormalizedScoresChart, &f->NormalizedCriterionScoresChart, &f->OriginalScoresChart})
            ASSERT_TRUE(chart->value(0, 1).has_value()) << "the passed run drew its scores";
        if (c.blankHomeRange) {
            f->AreaSummary.setText(2, 3, "");
            dialogs().expectMessage("Invalid value",
                                    "Enter a home range value for each species before proceeding.");
        } else {
            // No message is queued for this case, unlike the blank home range.
            g.gNumLandUses = 0;
        }
        CalculateScores(*f);

        EXPECT_FALSE(g.gScoresCalculated) << c.name;
        for (int s = 1; s <= 3; ++s) {
            for (std::size_t k = 0; k < 2; ++k) {
                const plat::Grid& unsorted = f->flxScores[k];
                const plat::Grid& sorted = f->flxScoresSort[k];
                EXPECT_EQ(unsorted.text(s, 0), speciesName(s)) << c.name;
                // The sorted copies also go back to plain species order, with the names kept in
                // column 0 and the other columns blank.
                EXPECT_EQ(sorted.text(s, 0), speciesName(s)) << c.name;
                for (int col = 1; col < unsorted.cols(); ++col)
                    EXPECT_EQ(unsorted.text(s, col), "") << c.name;
                for (int col = 1; col < sorted.cols(); ++col) EXPECT_EQ(sorted.text(s, col), "") << c.name;
            }
        }
        // The charts follow the emptied tables: every species, and no bar.
        for (const plat::Chart* chart :
             {&f->NormalizedScoresChart, &f->NormalizedCriterionScoresChart, &f->OriginalScoresChart}) {
            ASSERT_EQ(chart->categoryCount(), 3) << c.name;
            // Chart categories count from 0 and series from 1. A missing value is asked for, not a
            // 0, because a 0 would still be a score.
            for (int s = 1; s <= 3; ++s) {
                EXPECT_EQ(chart->label(s - 1), speciesName(s)) << c.name;
                for (int k = 1; k <= chart->seriesCount(); ++k)
                    EXPECT_FALSE(chart->value(s - 1, k).has_value()) << c.name << ", series " << k;
            }
        }
    }
}

// A run on unchanged scores leaves the sorted copies and the charts alone; after any change the
// run reads or makes, its tables and charts are those a run without anything kept gives.
TEST_F(ScoringRunTest, ARepeatedRunGivesWhatARunFromNothingGives) {
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"habitat use", [this] { setHabitatLevel(3, 1, "3"); }},
        {"zone use", [this] { setZoneLevel(1, 2, ""); }},
        {"species name", [this] { setSpeciesName(2, "Aardvark"); }},
        {"copy sorted by the user",
         [this] {
             f->SortedOriginalScores.select(0, 0);
             f->SortedOriginalScores.sort(plat::SortMode::TextNoCaseDescending);
         }},
        {"chart emptied", [this] { f->OriginalScoresChart.setData({}); }},
        {"area", [this] { setArea(2, "N", "Y", "7", "0.3"); }},
        {"status", [this] { f->VulnerabilitySummary.setText(3, VulnerabilitySummaryCol::CCS, "0.2"); }},
        {"function", [this] { f->FunctionalitySummary.setText(1, 2, "0.5"); }},
        {"socio-economics", [this] { f->SocioEconSummary.setText(3, 4, "2"); }},
        {"function count",
         [this] {
             f->FunctionalitySummary.setText(1, 2, "0.5");
             Score();
             g.gNumFunctions = 1;
         }},
        {"home range type",
         [this] {
             g.gDefaultBinLabels.at(1) = "10";  // species 1's home range, read as a bin
             Score();
             f->mHomeRangeType = 1;
         }},
        {"bin labels",
         [this] {
             f->mHomeRangeType = 1;
             for (int s = 1; s <= 3; ++s)
                 f->AreaSummary.setText(s, AreaSummaryCol::HomeRange, g.gDefaultBinLabels.at(s));
             Score();
             std::swap(g.gDefaultBinLabels.at(1), g.gDefaultBinLabels.at(3));
         }},
        {"score edited", [this] { f->NormalizedScores.setText(1, NormalizedScoresCol::H, "9"); }},
        {"rank order",
         [this] {
             g.gSpeciesRankOrder = {3, 2, 1};
         }},
    };
    // Copies everything a run produces into rows of text: the four tables with their header rows,
    // the data of the three charts, and the rank order as the last row. Being a copy, it can be
    // compared after a later run has overwritten the originals.
    auto outputs = [&] {
        std::vector<std::vector<std::string>> all;
        for (const plat::Grid* table : {&f->NormalizedScores, &f->OriginalScores, &f->SortedNormalizedScores,
                                        &f->SortedOriginalScores}) {
            for (int r = 0; r < table->rows(); ++r) {
                all.emplace_back();
                for (int c = 0; c < table->cols(); ++c) all.back().push_back(table->text(r, c));
            }
        }
        for (const plat::Chart* chart :
             {&f->NormalizedScoresChart, &f->NormalizedCriterionScoresChart, &f->OriginalScoresChart}) {
            all.insert(all.end(), chart->data().begin(), chart->data().end());
        }
        all.emplace_back();
        for (int species : g.gSpeciesRankOrder) all.back().push_back(std::to_string(species));
        return all;
    };
    for (const Case& c : cases) {
        buildThreeSpecies();
        Score();
        // The generation counters tell whether the copy and the chart were written at all; equal
        // content alone would not show that the second run skipped the work.
        const unsigned long copyGeneration = f->SortedNormalizedScores.contentGeneration();
        const unsigned long chartGeneration = f->NormalizedScoresChart.dataGeneration();
        Score();
        EXPECT_EQ(f->SortedNormalizedScores.contentGeneration(), copyGeneration) << c.name;
        EXPECT_EQ(f->NormalizedScoresChart.dataGeneration(), chartGeneration) << c.name;

        c.change();
        Score();
        ASSERT_TRUE(g.gScoresCalculated) << c.name;
        const auto kept = outputs();
        // Both memos are emptied so that the next run has to build its tables and charts anew. If
        // one were left filled, the comparison would set a kept result against itself.
        f->mKept.get<ScoringMemo>() = {};
        f->mKept.get<ScoreChartMemo>() = {};
        Score();
        EXPECT_EQ(kept, outputs()) << c.name;
    }
}

// A check that passed is not looked at again while nothing it reads changed; a change in any table it
// reads, or in the home range type, brings its message back.
TEST_F(ScoringRunTest, ACheckThatPassedLooksAgainAfterAnyChangeItReads) {
    struct Case {
        const char* name;
        // Each case holds a function that picks the table from the window when it is needed, after
        // the project has been built for that case.
        plat::Grid& (*table)(frmQuarnel&);
        int row, col;
        const char* text;
    } cases[] = {
        {"habitat use", [](frmQuarnel& w) -> plat::Grid& { return w.HabitatHeterogeneityDetailedSummary; }, 1,
         DetailedSummaryCol::LevelOfUse, "x"},
        {"zone use", [](frmQuarnel& w) -> plat::Grid& { return w.ManagZonesHeterogeneityDetailedSummary; }, 1,
         DetailedSummaryCol::LevelOfUse, "9"},
        {"dispersal", [](frmQuarnel& w) -> plat::Grid& { return w.AreaSummary; }, 1,
         AreaSummaryCol::Dispersal, ""},
        {"status", [](frmQuarnel& w) -> plat::Grid& { return w.VulnerabilitySummary; }, 1,
         VulnerabilitySummaryCol::CCS, "2"},
        {"severity", [](frmQuarnel& w) -> plat::Grid& { return w.VulnerabilityBySpeciesSummary; }, 1,
         VulnerabilityBySpeciesSummaryCol::Severity, ""},
        {"function", [](frmQuarnel& w) -> plat::Grid& { return w.FunctionalitySummary; }, 1,
         SummaryCol::FirstUnit, ""},
        {"socio-economics", [](frmQuarnel& w) -> plat::Grid& { return w.SocioEconSummary; }, 1,
         SocioEconSummaryCol::FirstCriterion, "x"},
    };
    for (const Case& c : cases) {
        buildThreeSpecies();
        Score();
        ASSERT_TRUE(g.gScoresCalculated) << c.name;
        CalculateScores(*f);  // passes again, with no box
        ASSERT_TRUE(g.gScoresCalculated) << c.name;

        plat::Grid& table = c.table(*f);
        // The change handler is taken off while the cell is written, so the check has to notice
        // the change from the table itself. Setting it to nullptr is needed because a moved-from
        // function object is not guaranteed to be empty.
        auto handler = std::move(table.onCellChanged);
        table.onCellChanged = nullptr;
        table.setText(c.row, c.col, c.text);
        table.onCellChanged = std::move(handler);
        dialogs().expectMessage("Invalid value");
        CalculateScores(*f);

        EXPECT_FALSE(g.gScoresCalculated) << c.name;
        // Confirms that the queued message was really shown; the flag alone would not prove that
        // the user was told.
        EXPECT_TRUE(dialogs().allAnswered()) << c.name;
    }
}

// After a check that passed, a unit no species rates any more is named, whichever table lost it.
TEST_F(ScoringRunTest, AUnitLeftUnusedAfterAPassedCheckIsNamed) {
    struct Case {
        bool habitat;  // else a management zone
        const char* kind;
    } cases[] = {{true, "habitat type"}, {false, "management zone"}};
    for (const Case& c : cases) {
        buildThreeSpecies();
        Score();
        ASSERT_TRUE(g.gScoresCalculated) << c.kind;
        // Unit 2 loses its rating from all three species while unit 1 keeps its ratings, so there
        // is exactly one unused unit for the message to name. Its name is read from row 2 of the
        // matching list.
        for (int s = 1; s <= 3; ++s) c.habitat ? setHabitatLevel(s, 2, "") : setZoneLevel(s, 2, "");
        const plat::Grid& list = c.habitat ? f->flxHabitatTypes : f->flxJurisUnits;
        dialogs().expectMessage("Invalid value",
                                "The '" + list.text(2, 1) + "' " + c.kind +
                                    " is not used by any candidate species. Either select or "
                                    "remove this " +
                                    c.kind + ".");
        CalculateScores(*f);
        EXPECT_FALSE(g.gScoresCalculated) << c.kind;
        EXPECT_TRUE(dialogs().allAnswered()) << c.kind;
    }
}

}  // namespace
}  // namespace quarnel::testing
