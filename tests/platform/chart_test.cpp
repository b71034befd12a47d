/*
 * Checks the Chart control: how setData turns rows of text into labels and values, how styles and
 * settings are stored and announced to views, and how render paints them. The first cell of a row
 * is the category label and the further cells are series, so categories count from 0 and series
 * from 1. ChartRenderTest gives fills, edges and backdrop distinct colours and counts their
 * pixels. copyToClipboard delivers the same pixels as render, or the picture of an installed
 * renderer.
 */
#include "platform/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/numbers.h"

namespace plat {
namespace {

struct CountingView : View {
    int count = 0;
    void changed(Control&) override { ++count; }
};

// Counts exact matches, so a pixel blended from two colours counts for neither.
long pixelsOf(const Picture& p, Rgb color) {
    return std::count(p.pixels.begin(), p.pixels.end(), rgbValue(color));
}

TEST(ChartTest, DataHoldsLabelsAndOneSeriesPerFurtherColumn) {
    Chart ch(nullptr, "chtScores");
    EXPECT_EQ(ch.categoryCount(), 0);
    EXPECT_EQ(ch.seriesCount(), 0);
    // The rows differ in length on purpose: the last has five cells, a label and four series,
    // while "Lark" has one value.
    ch.setData({{"Owl", "0.5", "", "x"}, {"Lark", "12"}, {"Wren", "-3", "1E+2", "2", " 4 "}});
    EXPECT_EQ(ch.categoryCount(), 3);
    EXPECT_EQ(ch.seriesCount(), 4);  // the widest row decides
    EXPECT_EQ(ch.label(1), "Lark");
    struct Case {
        int category, series;
        std::optional<double> value;
    };
    // A blank cell, the text "x" and a cell past the end of a short row all read as no value, not
    // as 0. " 4 " is read despite its spaces, and series 0 is the label column, which has no
    // value.
    const Case cases[] = {{0, 1, 0.5},   {0, 2, std::nullopt}, {0, 3, std::nullopt},
                          {1, 1, 12.0},  {1, 2, std::nullopt}, {2, 1, -3.0},
                          {2, 2, 100.0}, {2, 4, 4.0},          {0, 0, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ch.value(c.category, c.series), c.value) << c.category << "," << c.series;
    ch.setData({{"", ""}});  // the empty shape used at set-up
    EXPECT_EQ(ch.categoryCount(), 1);
    EXPECT_EQ(ch.seriesCount(), 1);
    EXPECT_EQ(ch.value(0, 1), std::nullopt);
    // The lambda returns the error number, or 0 if nothing is thrown. Index 1 is one past the
    // single category.
    EXPECT_NE(0, [&] {
        try {
            ch.label(1);
        } catch (const AppError& e) {
            return e.number;
        }
        return 0;
    }());
}

TEST(ChartTest, ValuesAreReadInTheLocalesFormat) {
    // With a comma as decimal separator "0.5" is no number, so it becomes a missing value and is
    // not misread.
    LocaleScope comma(Locale(',', " "));
    Chart ch(nullptr, "cht");
    ch.setData({{"a", "0,5"}, {"b", "0.5"}});
    EXPECT_EQ(ch.value(0, 1), 0.5);
    EXPECT_EQ(ch.value(1, 1), std::nullopt);
}

TEST(ChartTest, SeriesStylesGrowOnDemand) {
    Chart ch(nullptr, "cht");
    // No data is set here: styles are stored independently of it, and writing series 6 makes room
    // for those before it. Reading series 7, past the end, gives an empty label and no error.
    ch.setSeriesFill(6, Rgb{100, 50, 0});
    ch.setSeriesEdge(6, Rgb{50, 50, 50});
    ch.setSeriesLabel(1, "Aggregate");
    EXPECT_EQ(ch.seriesFill(6), (Rgb{100, 50, 0}));
    EXPECT_EQ(ch.seriesEdge(6), (Rgb{50, 50, 50}));
    EXPECT_EQ(ch.seriesLabel(1), "Aggregate");
    EXPECT_EQ(ch.seriesLabel(7), "");
    EXPECT_NE(ch.seriesFill(2), ch.seriesFill(3));  // distinct defaults
    try {
        ch.setSeriesFill(0, Rgb{});
        ADD_FAILURE() << "series 0 accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 380);
    }
}

TEST(ChartTest, SettingsAreKeptAndShown) {
    Chart ch(nullptr, "cht");
    CountingView v;
    ch.attachView(&v);
    Font arial{"Arial", 11, false};
    ch.setTitle("Heterogeneity", arial);
    ch.setAxisTitle(Axis::Y, "Score", Font{"Arial", 9, false}, true);
    ch.setMajorGrid(Axis::X, false);
    ch.setWallOutline(false);
    ch.setBackdrop(Rgb{255, 255, 255});  // already white: nothing to show
    ch.setShowLegend(true);
    EXPECT_EQ(ch.title(), "Heterogeneity");
    EXPECT_EQ(ch.titleFont(), arial);
    EXPECT_EQ(ch.axisTitle(Axis::Y), "Score");
    EXPECT_TRUE(ch.axisTitleUpwards(Axis::Y));
    EXPECT_FALSE(ch.axisTitleUpwards(Axis::X));
    EXPECT_EQ(ch.axisFont(Axis::Y).points, 9);
    EXPECT_FALSE(ch.majorGrid(Axis::X));
    EXPECT_TRUE(ch.majorGrid(Axis::Y));
    EXPECT_FALSE(ch.wallOutline());
    EXPECT_TRUE(ch.showLegend());
    // Title, axis title, grid, wall outline and legend each notify once; the unchanged backdrop
    // does not. Each refresh then notifies although no setting changed, giving 5 + 2 = 7.
    EXPECT_EQ(v.count, 5);
    ch.refresh();
    ch.refresh();
    EXPECT_EQ(ch.refreshCount(), 2u);
    EXPECT_EQ(v.count, 7);
}

// Series 2 has no value in category B, so the two series cover clearly different areas.
class ChartRenderTest : public ::testing::Test {
protected:
    Chart ch{nullptr, "cht"};
    const Rgb fill1{75, 200, 200}, fill2{255, 150, 50}, edge{50, 50, 50}, back{250, 250, 240};
    void SetUp() override {
        ch.setData({{"A", "10", "5"}, {"B", "4", ""}});
        ch.setSeriesFill(1, fill1);
        ch.setSeriesFill(2, fill2);
        ch.setSeriesEdge(1, edge);
        ch.setSeriesEdge(2, edge);
        ch.setBackdrop(back);
    }
};

TEST_F(ChartRenderTest, BarsAreDrawnInTheirSeriesColoursScaledToTheValues) {
    Picture p = ch.render();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.at(0, 0), rgbValue(back));
    // With equal bar widths the areas follow the values, here 14 / 5 = 2.8. The leeway of 0.3
    // leaves room for whole-pixel rounding and for outlines that cover part of a fill.
    long s1 = pixelsOf(p, fill1), s2 = pixelsOf(p, fill2);
    EXPECT_GT(s1, 0);
    EXPECT_GT(s2, 0);
    EXPECT_GT(pixelsOf(p, edge), 0);
    // Series 1 has 10 + 4 against 5 for series 2 (bars of equal width).
    EXPECT_NEAR(static_cast<double>(s1) / static_cast<double>(s2), 14.0 / 5.0, 0.3);
    EXPECT_EQ(ch.render().pixels, p.pixels);  // deterministic
}

TEST_F(ChartRenderTest, BlankValuesDrawNoBarButTheLegendShowsEverySeries) {
    ch.setData({{"A", "10", ""}, {"B", "4", ""}, {"C", "", ""}});
    // Series 2 still exists as a column, but without values or a legend its colour must not
    // appear.
    EXPECT_EQ(pixelsOf(ch.render(), fill2), 0);
    ch.setShowLegend(true);
    EXPECT_GT(pixelsOf(ch.render(), fill2), 0);  // its swatch
}

TEST_F(ChartRenderTest, EmptyChartRendersTheBackdrop) {
    ch.setData({{"", ""}});
    Picture p = ch.render();
    EXPECT_EQ(pixelsOf(p, fill1), 0);
    // Axes or grid lines may still be drawn, so more than half of the picture must be backdrop,
    // not all of it.
    EXPECT_GT(pixelsOf(p, back), p.width * p.height / 2);
}

TEST_F(ChartRenderTest, InstalledRendererIsUsedForRenderAndCopy) {
    MemoryClipboard clip;
    ch.copyToClipboard(clip);
    ASSERT_TRUE(clip.picture().has_value());
    EXPECT_EQ(clip.picture()->pixels, ch.render().pixels);
    // A 3 by 2 picture in one colour cannot be mistaken for the chart's own drawing.
    ch.renderer = [](const Chart&) { return Picture(3, 2, 0x123456); };
    ch.copyToClipboard(clip);
    EXPECT_EQ(clip.picture()->width, 3);
    EXPECT_EQ(clip.picture()->at(2, 1), 0x123456u);
}

}  // namespace
}  // namespace plat
