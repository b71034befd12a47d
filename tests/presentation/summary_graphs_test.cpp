/*
 * Checks which data the eight summary charts draw and which chart is on screen. A project is built
 * and rated first, then goTo enters the page, which redraws the charts from the summary tables,
 * and the result is compared with totals worked out by hand. Values therefore have to be in place
 * before goTo. Sub-pages are numbered from 1 and charts from 0, so sub-page 3 shows chart 2.
 */
#include "presentation/summary_graphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pages_fixture.h"

namespace quarnel {
namespace {

using testing::PagesTest;
using ChartData = std::vector<std::vector<std::string>>;

class SummaryGraphsTest : public PagesTest {
protected:
    // 3 species, 2 habitat types, 2 zones, 2 activities. Species 2 uses nothing and suffers no
    // threat; activity 2 is not urgent. Threat score per pair ((urgency + recovery) x severity)
    // x proportion x probability: activity 1 gives 9, activity 2 gives 3.
    void buildRatedProject() {
        buildProject(3, 2, 2, 2);
        f->flxLandUses.setText(2, 2, "0");
        rateSpecies(1, "2");
        rateSpecies(2, "0");
        rateSpecies(3, "3");
        for (int t = 1; t <= 2; ++t) {
            // Rows of the first table run by species and then activity, so species 2 has rows 3
            // and 4; in the second they run by activity and then species, giving rows 2 and 5.
            // Both are zeroed so that the totals by species and by activity agree.
            f->VulnerabilityBySpeciesSummary.setText(2 + t, 4, "0");  // species 2, severity 0
            f->VulnerabilityByThreatSummary.setText((t - 1) * 3 + 2, 2, "0");
        }
    }

    void subPage(int k) { f->tabGraphSummary.userSelect(k); }
};

TEST_F(SummaryGraphsTest, EachChartDrawsItsCountOrTotalWithItsColours) {
    struct Case {
        int chart;
        ChartData data;
        plat::Rgb fill;
    };
    // Species 2 adds nothing, so each habitat and zone gets 2 from species 1 and 3. Threat scores
    // add up per species, 9 + 3 = 12, and per activity, 9 + 0 + 9 = 18 and 3 + 0 + 3 = 6.
    const std::vector<Case> cases = {
        {0, {{"Habitat 1", "2"}, {"Habitat 2", "2"}}, {75, 200, 200}},
        {1, {{"Species 1", "2"}, {"Species 2", "0"}, {"Species 3", "2"}}, {75, 200, 200}},
        {2, {{"Zone 1", "2"}, {"Zone 2", "2"}}, {80, 20, 120}},
        {3, {{"Species 1", "2"}, {"Species 2", "0"}, {"Species 3", "2"}}, {80, 20, 120}},
        {4, {{"Species 1", "2"}, {"Species 2", "0"}, {"Species 3", "2"}}, {135, 50, 120}},
        {5, {{"Species 1", "12"}, {"Species 2", "0"}, {"Species 3", "12"}}, {255, 150, 50}},
        {6, {{"Activity 1", "2"}, {"Activity 2", "2"}}, {135, 50, 120}},
        {7, {{"Activity 1", "18"}, {"Activity 2", "6"}}, {255, 150, 50}},
    };
    buildRatedProject();
    goTo(kSummaryGraphs);
    for (const Case& c : cases) {
        const plat::Chart& chart = f->chtSummary[static_cast<std::size_t>(c.chart)];
        EXPECT_EQ(chart.data(), c.data) << chart.name();
        EXPECT_EQ(summaryChartData(*f, c.chart), c.data) << chart.name();
        EXPECT_EQ(chart.seriesFill(1), c.fill) << chart.name();
        EXPECT_EQ(chart.seriesEdge(1), (plat::Rgb{50, 50, 50})) << chart.name();
        EXPECT_GE(chart.refreshCount(), 1u) << chart.name();
    }
}

TEST_F(SummaryGraphsTest, BarLabelsAreCutToTwentyFiveCharacters) {
    buildRatedProject();
    f->flxHabitatTypes.setText(1, 1, "Mixed deciduous-coniferous wood");
    f->flxLandUses.setText(2, 1, "Short");
    goTo(kSummaryGraphs);
    // The 31 characters lose their last six, with no ellipsis added.
    EXPECT_EQ(f->HabitatUseChart.label(0), "Mixed deciduous-coniferou");
    EXPECT_EQ(f->HabitatUseChart.label(0).size(), 25u);
    // The bars of this chart are activities, so label(1) is the name in row 2 of flxLandUses.
    EXPECT_EQ(f->ThreatsBySpeciesChart.label(1), "Short");
}

TEST_F(SummaryGraphsTest, WithoutHumanActivitiesNoChartChanges) {
    buildProject(2, 2, 1, 0);
    rateAllSpecies();
    std::vector<unsigned long> refreshes;
    // Counts are compared with those before entry, so earlier refreshes do not matter.
    for (const plat::Chart& chart : f->chtSummary) refreshes.push_back(chart.refreshCount());
    goTo(kSummaryGraphs);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(f->chtSummary[k].data(), (ChartData{{"", ""}})) << k;
        EXPECT_EQ(f->chtSummary[k].refreshCount(), refreshes[k]) << k;
    }
}

TEST_F(SummaryGraphsTest, ChartsShowTheTotalsAsTheSummaryTablesLeftThem) {
    buildRatedProject();
    goTo(kSummaryTables);
    f->chkAllowSummaryEdit.userClick();
    ASSERT_TRUE(f->HabitatHeterogeneitySummary.userBeginEdit(2, 1));
    f->HabitatHeterogeneitySummary.userSetEditText("1");
    ASSERT_TRUE(f->HabitatHeterogeneitySummary.userCommitEdit());
    goTo(kSummaryGraphs);
    // Species 2 now uses habitat 1, so that habitat rises from 2 to 3 and the species from 0 to 1.
    EXPECT_EQ(f->HabitatUseChart.data()[0][1], "3");
    EXPECT_EQ(f->HabitatUseBySpeciesChart.data()[1][1], "1");
}

TEST_F(SummaryGraphsTest, SwitchingSubPagesShowsOneChart) {
    auto visible = [&] {
        std::vector<int> shown;
        for (std::size_t k = 0; k < f->chtSummary.size(); ++k) {
            if (f->chtSummary[k].visible()) shown.push_back(static_cast<int>(k));
        }
        return shown;
    };
    goTo(kSummaryGraphs);
    EXPECT_EQ(visible(), std::vector<int>{0});
    subPage(3);
    EXPECT_EQ(visible(), std::vector<int>{2});
    subPage(6);
    EXPECT_EQ(visible(), std::vector<int>{5});
    EXPECT_EQ(f->mCurrentGraphTab, 6);

    // The shown sub-page again changes nothing.
    f->chtSummary[5].setVisible(false);
    subPage(6);
    EXPECT_EQ(visible(), std::vector<int>{});

    // The sub-page survives leaving the page.
    goTo(kCandidateSpecies);
    goTo(kSummaryGraphs);
    EXPECT_EQ(f->mCurrentGraphTab, 6);
}

}  // namespace
}  // namespace quarnel
