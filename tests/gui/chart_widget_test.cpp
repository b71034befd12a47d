/*
 * Checks a chart bound to a real widget in two ways: by counting pixels of known colours in the
 * picture from render(), and by examining the rectangles and labels that layOutChart() computes.
 * Both fixtures set titles and colours before showWindow(), and the tests then change data or size
 * and render again. Small charts cover fills, blank values and the legend. Charts with more bars
 * are run at the sizes in kScreens, with laidOutAt() as the step that resizes, lays out and checks
 * the labels. Screen, render and clipboard are compared pixel for pixel.
 */
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_fixture.h"
#include "platform/chart.h"
#include "platform/qt/chart_widget.h"

namespace plat::qt::test {
namespace {

// The whole 32-bit value must match, so rgb is given as 0xRRGGBB with a zero top byte. Blended
// pixels, such as smoothed text edges, do not count, which is why the tests ask for lower bounds
// and not exact numbers.
int countPixels(const Picture& picture, std::uint32_t rgb) {
    int n = 0;
    for (std::uint32_t p : picture.pixels) n += p == rgb;
    return n;
}

class ChartWidgetTest : public BoundWindowTest {
protected:
    void SetUp() override {
        BoundWindowTest::SetUp();
        chart.move(0, 0, 7500, 4500);
        // A row is the category name followed by one value per series, all as text. An empty
        // string is a missing value: Otter has no bar in series 2 and Newt has none in series 1.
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
    // The window belongs to the base class, so it exists before the chart that is given its
    // address and is destroyed after it.
    Chart chart{&window, "chtTest"};
};

TEST_F(ChartWidgetTest, RenderDrawsEachSeriesInItsFillColour) {
    const Picture picture = chart.render();
    // The size comes from the twips in SetUp at 15 to the pixel: 7500 / 15 = 500 and 4500 / 15 =
    // 300.
    EXPECT_EQ(picture.width, 500);
    EXPECT_EQ(picture.height, 300);
    EXPECT_GT(countPixels(picture, 0xFF9632), 200);
    EXPECT_GT(countPixels(picture, 0x4BC8C8), 200);
    // The backdrop is white.
    EXPECT_EQ(picture.at(2, 2), 0xFFFFFFu);
}

TEST_F(ChartWidgetTest, BlankValuesDrawNoBar) {
    const int withBars = countPixels(chart.render(), 0xFF9632);
    // Series 1 is blank in both rows while series 2 keeps one value, so the chart is not empty and
    // only the first fill may vanish. The count taken beforehand shows that this fill was there to
    // lose.
    chart.setData({{"Heron", "", "1"}, {"Otter", "", ""}});
    EXPECT_EQ(countPixels(chart.render(), 0xFF9632), 0);
    EXPECT_GT(withBars, 0);
}

TEST_F(ChartWidgetTest, WidgetPaintsWhatTheCopyHolds) {
    QWidget* w = widgetOf(chart);
    ASSERT_NE(w, nullptr);
    const Picture onScreen = toPicture(w->grab().toImage());
    const Picture copied = chart.render();
    // The sizes come first and end the test if they differ, since comparing the pixels of pictures
    // with different dimensions would say nothing useful.
    ASSERT_EQ(onScreen.width, copied.width);
    ASSERT_EQ(onScreen.height, copied.height);
    EXPECT_EQ(onScreen.pixels, copied.pixels);

    MemoryClipboard clipboard;
    chart.copyToClipboard(clipboard);
    ASSERT_TRUE(clipboard.picture().has_value());
    EXPECT_EQ(clipboard.picture()->pixels, copied.pixels);
}

TEST_F(ChartWidgetTest, LegendShowsASwatchPerSeries) {
    // With no values there are no bars, so any fill colour found later can only come from the
    // legend. The zero count before setShowLegend() confirms that starting point.
    chart.setData({{"Heron", "", ""}});
    EXPECT_EQ(countPixels(chart.render(), 0xFF9632), 0);
    chart.setShowLegend(true);
    chart.setSeriesLabel(1, "Aggregate");
    chart.setSeriesLabel(2, "Heterogeneity");
    const Picture picture = chart.render();
    EXPECT_GT(countPixels(picture, 0xFF9632), 20);
    EXPECT_GT(countPixels(picture, 0x4BC8C8), 20);
}

// ---------------------------------------------------------------------------------------------
// Many categories, as the large project draws them, at the sizes the charts take on the three
// screens (the summary charts' size at 1600x1000, 1280x800 and 1024x768).

struct ChartSize {
    int width, height;
};
const ChartSize kScreens[] = {{1577, 870}, {1257, 670}, {1000, 600}};

// The fixture's fill and edge colours in the form countPixels() compares: 75 is 0x4B, 200 is 0xC8
// and 50 is 0x32.
constexpr std::uint32_t kTeal = 0x4BC8C8, kEdge = 0x323232;

// Builds rows for setData() with names numbered from 1 and values from 1 to 11, so no bar is blank
// or zero. For i = 1 and s = 1 the value is 1 + (7 + 3) % 11 = 11; for i = 2 it is 1 + 17 % 11 =
// 7. Neighbouring bars therefore differ in height, and the data is the same on every run.
std::vector<std::vector<std::string>> namedBars(const std::string& stem, int n, int series = 1) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= n; ++i) {
        std::vector<std::string> row{stem + " " + std::to_string(i)};
        for (int s = 1; s <= series; ++s) row.push_back(std::to_string(1 + (i * 7 + s * 3) % 11));
        rows.push_back(row);
    }
    return rows;
}

class ManyBarsTest : public BoundWindowTest {
protected:
    void SetUp() override {
        BoundWindowTest::SetUp();
        chart.setTitle("Number of species using the habitat", Font{"Arial", 11, false});
        chart.setAxisTitle(Axis::X, "Habitat Type", Font{"Arial", 9, false});
        chart.setAxisTitle(Axis::Y, "Number of species", Font{"Arial", 9, false}, true);
        chart.setMajorGrid(Axis::X, false);
        chart.setWallOutline(false);
        chart.setSeriesFill(1, Rgb{75, 200, 200});
        chart.setSeriesEdge(1, Rgb{50, 50, 50});
        showWindow();
    }
    // Takes pixels and converts them for the model. The window is made 20 pixels larger each way
    // so that the chart fits inside it, and flush() runs before anything is measured or grabbed.
    void sizeTo(const ChartSize& size) {
        window.move(0, 0, toTwips(size.width + 20), toTwips(size.height + 20));
        chart.move(0, 0, toTwips(size.width), toTwips(size.height));
        flush();
    }
    static std::string describe(const ChartSize& size) { return std::to_string(size.width) + " px"; }
    // The chart sized to one screen and laid out as it is painted there, its labels checked whole.
    ChartLayout laidOutAt(const ChartSize& size) {
        sizeTo(size);
        // The area starts at 0, 0 because the layout is in the chart's own coordinates, not the
        // window's.
        const QRect area(0, 0, size.width, size.height);
        ChartLayout layout = layOutChart(chart, area);
        expectLabelsWhole(layout, area, describe(size));
        return layout;
    }
    // Every label shown is the whole name, stands clear of the plot, of the axis title and of
    // the other labels, and lies within the chart.
    void expectLabelsWhole(const ChartLayout& layout, const QRect& area, const std::string& where) {
        // ASSERT_ macros need a function returning void, so the checks live here and not in
        // laidOutAt(). A failure leaves only this function, before front() is called on an empty
        // list; the calling test goes on.
        ASSERT_FALSE(layout.labels.empty()) << where;
        for (std::size_t i = 0; i < layout.labels.size(); ++i) {
            const ChartLabel& label = layout.labels[i];
            EXPECT_EQ(label.text, qstr(chart.label(label.category)))
                << where << " category " << label.category;
            EXPECT_TRUE(area.contains(label.box)) << where << " category " << label.category;
            EXPECT_FALSE(label.box.intersects(layout.plot)) << where << " category " << label.category;
            // A chart whose axis title is empty may have a null rectangle here, which leaves
            // nothing to keep clear of.
            if (!layout.xTitle.isNull()) {
                EXPECT_FALSE(label.box.intersects(layout.xTitle)) << where << " category " << label.category;
            }
            if (i > 0) {
                EXPECT_FALSE(label.box.intersects(layout.labels[i - 1].box))
                    << where << " categories " << layout.labels[i - 1].category << " and " << label.category;
            }
        }
        // Every k-th category, from the first; none left out in between.
        EXPECT_EQ(layout.labels.front().category, 0) << where;
        // Rounds the division up, because the first category is labelled even when the last group
        // is incomplete. With 2000 categories and a step of 60 that gives (2000 + 59) / 60 = 34
        // labels, for categories 0, 60 and so on to 1980.
        EXPECT_EQ(static_cast<int>(layout.labels.size()),
                  (chart.categoryCount() + layout.labelStep - 1) / layout.labelStep)
            << where;
    }
    Chart chart{&window, "chtMany"};
};

TEST_F(ManyBarsTest, FiftyHabitatTypesAreEachLabelledInFullAndShowTheirEdges) {
    chart.setData(namedBars("Habitat type", 50));
    for (const ChartSize& size : kScreens) {
        const std::string where = describe(size);
        const ChartLayout layout = laidOutAt(size);
        // Even if the plot took the full width, a category would have about 31 pixels on the
        // widest screen and 20 on the narrowest, too few for the name written across.
        EXPECT_TRUE(layout.labelsTurned) << where << ": \"Habitat type 50\" does not fit across its bar";
        EXPECT_EQ(layout.labelStep, 1) << where;
        // Bars wide enough keep their edge.
        const Picture picture = chart.render();
        EXPECT_GT(countPixels(picture, kTeal), layout.plot.width() * layout.plot.height() / 4) << where;
        // Asks for edge pixels worth a quarter of the plot's height for each of the 50 bars on
        // average.
        EXPECT_GT(countPixels(picture, kEdge), 50 * layout.plot.height() / 4) << where;
    }
}

TEST_F(ManyBarsTest, TwoThousandBarsShowTheirColourAndARoundShareOfTheirNames) {
    chart.setAxisTitle(Axis::X, "Species common name", Font{"Arial", 9, false});
    chart.setData(namedBars("Candidate species", 2000));
    for (const ChartSize& size : kScreens) {
        const std::string where = describe(size);
        const ChartLayout layout = laidOutAt(size);
        // 2000 categories share at most 1577 pixels, less than one each, so labelling all of them
        // is impossible. The next check sets the opposite limit: thinning must still leave 20
        // names.
        EXPECT_GT(layout.labelStep, 1) << where;
        EXPECT_GE(layout.labels.size(), 20u) << where << ": the axis is labelled";
        const Picture picture = chart.render();
        const int teal = countPixels(picture, kTeal), edge = countPixels(picture, kEdge);
        EXPECT_GT(teal, layout.plot.width() * layout.plot.height() / 4) << where;
        EXPECT_LT(edge, teal / 100) << where << ": bars a pixel wide have no edge to hide their fill";
    }
}

TEST_F(ManyBarsTest, EverySeriesOfTwoThousandSpeciesKeepsItsColour) {
    // An empty title also runs the label checks on a chart without an X axis title.
    chart.setAxisTitle(Axis::X, "", Font{"Arial", 9, false});
    const Rgb fills[] = {{0, 50, 100},  {75, 200, 200}, {255, 255, 200},
                         {100, 0, 100}, {255, 150, 50}, {100, 50, 0}};
    for (int s = 1; s <= 6; ++s) {
        chart.setSeriesFill(s, fills[s - 1]);
        chart.setSeriesEdge(s, Rgb{50, 50, 50});
        chart.setSeriesLabel(s, "Series " + std::to_string(s));
    }
    chart.setShowLegend(true);
    chart.setData(namedBars("Candidate species", 2000, 6));
    for (const ChartSize& size : kScreens) {
        const std::string where = describe(size);
        const ChartLayout layout = laidOutAt(size);
        const Picture picture = chart.render();
        const int plotPixels = layout.plot.width() * layout.plot.height();
        for (int s = 1; s <= 6; ++s) {
            const Rgb c = fills[s - 1];
            // Packs the channels as 0xRRGGBB for countPixels(): 255, 150, 50 becomes 0xFF9632.
            const auto rgb = static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
            // 12000 bars compete for the plot, so each series need only keep half a percent of its
            // pixels. The edge colour, shared by all six series, must stay below that same amount.
            EXPECT_GT(countPixels(picture, rgb), plotPixels / 200) << where << " series " << s;
        }
        EXPECT_LT(countPixels(picture, kEdge), plotPixels / 200) << where;
    }
}

// The score charts name every species in full, however long its name.
TEST_F(ManyBarsTest, LongNamesOfTenSpeciesAppearInFull) {
    std::vector<std::vector<std::string>> rows = namedBars("Black woodpecker", 10, 6);
    // Only the name of the fourth row changes; its values stay. laidOutAt() compares the label
    // texts with the full names, so a shortened name fails there, and the step of 1 below rules
    // out skipped ones.
    rows[3][0] = "Eurasian three-toed woodpecker (mountain forests)";
    chart.setShowLegend(true);
    for (int s = 1; s <= 6; ++s) chart.setSeriesLabel(s, "Socio-economics");
    chart.setData(rows);
    for (const ChartSize& size : kScreens) {
        const std::string where = describe(size);
        const ChartLayout layout = laidOutAt(size);
        EXPECT_EQ(layout.labelStep, 1) << where;
    }
}

// What Graph > Copy and Save take is the chart as it is on screen, many bars and turned names
// included.
TEST_F(ManyBarsTest, TheCopyOfAChartWithManyBarsIsWhatTheScreenShows) {
    chart.setData(namedBars("Candidate species", 2000));
    for (const ChartSize& size : kScreens) {
        sizeTo(size);
        QWidget* w = widgetOf(chart);
        ASSERT_NE(w, nullptr);
        // Confirms that the widget has taken the new size before its pixels are compared.
        ASSERT_EQ(w->size(), QSize(size.width, size.height));
        const Picture onScreen = toPicture(w->grab().toImage());
        // A new clipboard for each size, so a picture found in it must come from this pass.
        MemoryClipboard clipboard;
        chart.copyToClipboard(clipboard);
        ASSERT_TRUE(clipboard.picture().has_value());
        EXPECT_EQ(clipboard.picture()->pixels, onScreen.pixels) << size.width << " px";
    }
}

}  // namespace
}  // namespace plat::qt::test
