/*
 * Checks how a chart is drawn by counting pixels of exact colours in the picture it renders. The
 * fixture gives two series distinct fill colours, so a bar or a legend swatch can be found by its
 * colour alone. The same picture is then compared with what the widget paints on screen and with
 * what is copied to the clipboard.
 */
#include <QImage>

#include <cstdint>

#include "gui/gui_fixture.h"
#include "platform/chart.h"
#include "platform/qt/chart_widget.h"

namespace plat::qt::test {
namespace {

// Only exact matches count, so pixels blended at the edge of a bar are left out.
int countPixels(const Picture& picture, std::uint32_t rgb) {
    int n = 0;
    for (std::uint32_t p : picture.pixels) n += p == rgb;
    return n;
}

class ChartWidgetTest : public BoundWindowTest {
protected:
    void SetUp() override {
        BoundWindowTest::SetUp();
        // At 15 twips to the pixel this is 500 by 300 pixels, the size the render test expects.
        chart.move(0, 0, 7500, 4500);
        // Each row is a category label and one value for each series; an empty string is a blank
        // value.
        chart.setData({{"Heron", "3", "1"}, {"Otter", "1.5", ""}, {"Newt", "", "2"}});
        chart.setTitle("Aggregate", Font{"Arial", 11, false});
        chart.setAxisTitle(Axis::Y, "Score", Font{"Arial", 9, false}, true);
        chart.setSeriesFill(1, Rgb{255, 150, 50});
        chart.setSeriesFill(2, Rgb{75, 200, 200});
        chart.setSeriesEdge(1, Rgb{50, 50, 50});
        chart.setSeriesEdge(2, Rgb{50, 50, 50});
        chart.setMajorGrid(Axis::X, false);
        chart.setWallOutline(false);
        showWindow();
    }
    Chart chart{&window, "chtTest"};
};

TEST_F(ChartWidgetTest, RenderDrawsEachSeriesInItsFillColour) {
    const Picture picture = chart.render();
    EXPECT_EQ(picture.width, 500);
    EXPECT_EQ(picture.height, 300);
    // 0xFF9632 is the fill 255, 150, 50 of series 1, and 0x4BC8C8 the fill 75, 200, 200 of series
    // 2.
    EXPECT_GT(countPixels(picture, 0xFF9632), 200);
    EXPECT_GT(countPixels(picture, 0x4BC8C8), 200);
    // The backdrop is white.
    EXPECT_EQ(picture.at(2, 2), 0xFFFFFFu);
}

TEST_F(ChartWidgetTest, BlankValuesDrawNoBar) {
    const int withBars = countPixels(chart.render(), 0xFF9632);
    chart.setData({{"Heron", "", "1"}, {"Otter", "", ""}});
    EXPECT_EQ(countPixels(chart.render(), 0xFF9632), 0);
    // Shows that the colour was there before, so the zero above comes from the blank values.
    EXPECT_GT(withBars, 0);
}

TEST_F(ChartWidgetTest, WidgetPaintsWhatTheCopyHolds) {
    QWidget* w = widgetOf(chart);
    ASSERT_NE(w, nullptr);
    const Picture onScreen = toPicture(w->grab().toImage());
    const Picture copied = chart.render();
    ASSERT_EQ(onScreen.width, copied.width);
    ASSERT_EQ(onScreen.height, copied.height);
    EXPECT_EQ(onScreen.pixels, copied.pixels);

    MemoryClipboard clipboard;
    chart.copyToClipboard(clipboard);
    ASSERT_TRUE(clipboard.picture().has_value());
    EXPECT_EQ(clipboard.picture()->pixels, copied.pixels);
}

TEST_F(ChartWidgetTest, LegendShowsASwatchPerSeries) {
    // Blank values leave no bars, so fill colours found once the legend is on must come from its
    // swatches.
    chart.setData({{"Heron", "", ""}});
    EXPECT_EQ(countPixels(chart.render(), 0xFF9632), 0);
    chart.setShowLegend(true);
    chart.setSeriesLabel(1, "Aggregate");
    chart.setSeriesLabel(2, "Heterogeneity");
    const Picture picture = chart.render();
    EXPECT_GT(countPixels(picture, 0xFF9632), 20);
    EXPECT_GT(countPixels(picture, 0x4BC8C8), 20);
}

}  // namespace
}  // namespace plat::qt::test
