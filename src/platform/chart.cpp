/*
 * Holds a bar chart's table of texts with its styling and can draw a plain picture of both in
 * memory. Setters store a value and notify the attached views, several of them only when the value
 * differs; render then reads that state back, through an installed renderer or else renderPlain.
 * Cell texts are parsed with the current Locale at each read, so no number is cached. Categories
 * count from 0 but series from 1, because column 0 of a row is its label.
 */
#include "platform/chart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/error.h"
#include "platform/numbers.h"

namespace plat {

namespace {

// Default bar colours, by series, until the program sets its own.
constexpr Rgb kDefaultFills[] = {{100, 100, 220}, {220, 100, 100}, {100, 180, 100}, {220, 180, 60},
                                 {150, 80, 180},  {60, 170, 190},  {200, 120, 60},  {128, 128, 128}};
// Derived from the table, so a colour added there also lengthens the cycle used by series and
// seriesFill.
constexpr std::size_t kDefaultFillCount = sizeof(kDefaultFills) / sizeof(kDefaultFills[0]);

// The headless picture's size and layout, in pixels.
constexpr int kPlainWidth = 600, kPlainHeight = 400;
// Without a legend these leave a plot of 600 - 50 - 20 = 530 by 400 - 30 - 40 = 330 pixels.
constexpr int kMarginLeft = 50, kMarginRight = 20, kMarginTop = 30, kMarginBottom = 40;
constexpr int kLegendWidth = 110, kSwatch = 12;
constexpr std::uint32_t kBlack = 0x000000, kGridGrey = 0xC0C0C0;

}  // namespace

Chart::Chart(Control* container, std::string name)
    : Control(ControlKind::Chart, container, std::move(name)) {}

// Equal data are not detected: the generation grows and the views are told on each call.
void Chart::setData(std::vector<std::vector<std::string>> rows) {
    data_ = std::move(rows);
    ++dataGeneration_;
    notify();
}

// The widest row decides, so rows may differ in length: rows of 3 and 5 cells give 4 series. No
// rows, or rows with labels alone, give 0.
int Chart::seriesCount() const {
    std::size_t widest = 0;
    for (const auto& row : data_) widest = std::max(widest, row.size());
    return widest > 1 ? static_cast<int>(widest - 1) : 0;
}

// The result is a reference, so an empty row needs a static text that outlives the call. A
// reference to a real label lasts only until the next setData.
const std::string& Chart::label(int category) const {
    static const std::string kNone;
    if (category < 0 || category >= categoryCount()) raiseGridIndex();
    const auto& row = data_[static_cast<std::size_t>(category)];
    return row.empty() ? kNone : row[0];
}

std::optional<double> Chart::value(int category, int series) const {
    if (category < 0 || category >= categoryCount()) raiseGridIndex();
    const auto& row = data_[static_cast<std::size_t>(category)];
    // A series beyond the end of its row counts as blank, since rows may be shorter than the
    // widest one. Series 0 is refused because that cell is the label.
    if (series < 1 || static_cast<std::size_t>(series) >= row.size()) return std::nullopt;
    const std::string& text = row[static_cast<std::size_t>(series)];
    const Locale& locale = Locale::current();
    if (!locale.isNumeric(text)) return std::nullopt;
    return locale.toDouble(text);
}

void Chart::setShowLegend(bool on) {
    if (on == showLegend_) return;
    showLegend_ = on;
    notify();
}

// Creates the missing entries up to s, so styling series 3 first also makes 1 and 2. A later call
// may grow the vector, so the reference must not be kept.
Chart::SeriesStyle& Chart::series(int s) {
    if (s < 1) raiseInvalidProperty();
    while (series_.size() < static_cast<std::size_t>(s)) {
        SeriesStyle style;
        // The size before the push is the new entry's 0-based place: series 9 is made at size 8,
        // and 8 % 8 = 0 repeats the first colour.
        style.fill = kDefaultFills[series_.size() % kDefaultFillCount];
        series_.push_back(std::move(style));
    }
    return series_[static_cast<std::size_t>(s - 1)];
}

// Lets the const readers look up a style without creating it; null means that no setter has
// reached this series yet.
const Chart::SeriesStyle* Chart::seriesOrNull(int s) const {
    if (s < 1 || static_cast<std::size_t>(s) > series_.size()) return nullptr;
    return &series_[static_cast<std::size_t>(s - 1)];
}

void Chart::setSeriesLabel(int s, std::string label) {
    series(s).label = std::move(label);
    notify();
}

std::string Chart::seriesLabel(int s) const {
    const SeriesStyle* style = seriesOrNull(s);
    return style ? style->label : std::string();
}

void Chart::setTitle(std::string text, Font font) {
    title_ = std::move(text);
    titleFont_ = std::move(font);
    notify();
}

// The enum value is the array index, X 0 and Y 1, here and in the other per-axis members.
const std::string& Chart::axisTitle(Axis axis) const {
    return axisTitle_[static_cast<int>(axis)];
}

const Font& Chart::axisFont(Axis axis) const {
    return axisFont_[static_cast<int>(axis)];
}

bool Chart::axisTitleUpwards(Axis axis) const {
    return axisUpwards_[static_cast<int>(axis)];
}

void Chart::setAxisTitle(Axis axis, std::string text, Font font, bool upwards) {
    int a = static_cast<int>(axis);
    axisTitle_[a] = std::move(text);
    axisFont_[a] = std::move(font);
    axisUpwards_[a] = upwards;
    notify();
}

bool Chart::majorGrid(Axis axis) const {
    return majorGrid_[static_cast<int>(axis)];
}

void Chart::setMajorGrid(Axis axis, bool on) {
    bool& grid = majorGrid_[static_cast<int>(axis)];
    if (grid == on) return;
    grid = on;
    notify();
}

void Chart::setWallOutline(bool on) {
    if (on == wallOutline_) return;
    wallOutline_ = on;
    notify();
}

void Chart::setSeriesFill(int s, Rgb color) {
    series(s).fill = color;
    notify();
}

void Chart::setSeriesEdge(int s, Rgb color) {
    series(s).edge = color;
    notify();
}

Rgb Chart::seriesFill(int s) const {
    if (const SeriesStyle* style = seriesOrNull(s)) return style->fill;
    // Must match the colour that series() would assign, or a bar would change colour when another
    // series is styled first.
    return s >= 1 ? kDefaultFills[static_cast<std::size_t>(s - 1) % kDefaultFillCount] : Rgb{};
}

Rgb Chart::seriesEdge(int s) const {
    const SeriesStyle* style = seriesOrNull(s);
    return style ? style->edge : Rgb{};
}

void Chart::setBackdrop(Rgb color) {
    if (color == backdrop_) return;
    backdrop_ = color;
    notify();
}

// Tells the views although no property changed, which the comparing setters would not do.
void Chart::refresh() {
    ++refreshes_;
    notify();
}

Picture Chart::render() const {
    return renderer ? renderer(*this) : renderPlain();
}

void Chart::copyToClipboard(Clipboard& clipboard) const {
    clipboard.setPicture(render());
}

// Later drawing covers earlier: grid, wall outline, bars, axes, legend.
Picture Chart::renderPlain() const {
    Picture pic(kPlainWidth, kPlainHeight, rgbValue(backdrop_));
    const int nSeries = seriesCount(), nCats = categoryCount();
    const int plotLeft = kMarginLeft, plotTop = kMarginTop;
    const int plotRight = kPlainWidth - kMarginRight - (showLegend_ ? kLegendWidth : 0);
    const int plotBottom = kPlainHeight - kMarginBottom;
    const int plotW = plotRight - plotLeft, plotH = plotBottom - plotTop;

    // The value range always includes 0, so bars grow from a baseline.
    double lowest = 0, highest = 0;
    for (int cat = 0; cat < nCats; ++cat) {
        for (int s = 1; s <= nSeries; ++s) {
            if (auto v = value(cat, s)) {
                lowest = std::min(lowest, *v);
                highest = std::max(highest, *v);
            }
        }
    }
    // With no values, or only zeros, the range would be 0 and yOf would divide by it; the scale
    // becomes 0 to 1 instead.
    if (highest - lowest <= 0) highest = lowest + 1;
    // Pixel rows grow downwards, hence the subtraction. For a range of 0 to 10, the value 5 lands
    // at 360 - 165 = 195.
    auto yOf = [&](double v) {
        return plotBottom - static_cast<int>(std::lround((v - lowest) / (highest - lowest) * plotH));
    };

    if (majorGrid_[static_cast<int>(Axis::Y)]) {
        for (int i = 1; i <= 4; ++i) {
            int y = plotBottom - plotH * i / 5;
            pic.fillRect(plotLeft, y, plotW, 1, kGridGrey);
        }
    }
    if (majorGrid_[static_cast<int>(Axis::X)] && nCats > 0) {
        for (int i = 1; i < nCats; ++i)
            pic.fillRect(plotLeft + plotW * i / nCats, plotTop, 1, plotH, kGridGrey);
    }
    if (wallOutline_) pic.drawRect(plotLeft, plotTop, plotW, plotH, kBlack);

    if (nCats > 0 && nSeries > 0) {
        // Bars share four fifths of a slot. For 4 categories, 2 series and no legend, slot is 530
        // / 4 = 132 and barW is 132 * 4 / 5 / 2 = 52, which leaves 14 pixels on either side of the
        // group.
        const int slot = plotW / nCats;
        const int barW = std::max(1, slot * 4 / 5 / nSeries);
        const int baseline = yOf(0);
        for (int cat = 0; cat < nCats; ++cat) {
            int x = plotLeft + cat * slot + (slot - barW * nSeries) / 2;
            // x advances in the loop header, so a skipped value leaves its gap and later series
            // keep their places.
            for (int s = 1; s <= nSeries; ++s, x += barW) {
                auto v = value(cat, s);
                if (!v) continue;  // a blank value draws no bar
                int y = yOf(*v);
                // A negative value lies below the baseline, so its bar hangs from there: top is
                // the smaller y in either case.
                int top = std::min(y, baseline), h = std::abs(y - baseline);
                if (h == 0) continue;
                pic.fillRect(x, top, barW, h, rgbValue(seriesFill(s)));
                pic.drawRect(x, top, barW, h, rgbValue(seriesEdge(s)));
            }
        }
    }

    // Axes last, so bars do not cover them.
    pic.fillRect(plotLeft, plotTop, 1, plotH + 1, kBlack);
    // The horizontal axis is drawn at value 0, which is above the plot's bottom when there are
    // negative values.
    pic.fillRect(plotLeft, yOf(0), plotW, 1, kBlack);

    if (showLegend_ && nSeries > 0) {
        // The box stands in the strip that plotRight gave up: lx is 480, ten pixels right of the
        // plot's end at 470. Three series make it 3 * 20 + 8 = 68 high.
        const int lx = kPlainWidth - kMarginRight - kLegendWidth + 10, ly = plotTop;
        const int lh = nSeries * (kSwatch + 8) + 8;
        pic.fillRect(lx, ly, kLegendWidth - 10, lh, 0xFFFFFF);
        pic.drawRect(lx, ly, kLegendWidth - 10, lh, kBlack);
        for (int s = 1; s <= nSeries; ++s) {
            int sy = ly + 8 + (s - 1) * (kSwatch + 8);
            pic.fillRect(lx + 8, sy, kSwatch, kSwatch, rgbValue(seriesFill(s)));
            pic.drawRect(lx + 8, sy, kSwatch, kSwatch, rgbValue(seriesEdge(s)));
        }
    }
    return pic;
}

}  // namespace plat
