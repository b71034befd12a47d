/*
 * Lays out and paints a bar chart in two stages. geometry() first measures the texts and divides
 * the area among titles, legend, axes, category labels and plot, and paintChart then draws from
 * that result. layOutChart hands out part of the same result, so it matches the painting as long
 * as it gets the same area and device, because font metrics depend on the device. The widget and
 * renderChart both go through paintChart, one onto the screen and the other into an image. Nothing
 * is cached between paints, so a change to the chart model shows at the next paint.
 */
#include "platform/qt/chart_widget.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/numbers.h"
#include "platform/qt/conversions.h"

namespace plat::qt {

namespace {

const QColor kInk(0, 0, 0);
const QColor kGridPen(192, 192, 192);
constexpr int kMargin = 8;
// A bar narrower than this is drawn without its edge: a pixel or two of edge would hide its colour.
constexpr int kEdgeMinWidth = 5;
// Room kept free beside a category label.
constexpr int kLabelGap = 2;
// Category labels never take more than this share of the room under the plot's top.
constexpr double kLabelBandShare = 0.5;

struct ValueScale {
    double lo = 0, hi = 1, step = 0.2;
};

// Rounds range / ticks up to 1, 2, 2.5, 5 or 10 times a power of ten. A range of 37 over 5 ticks
// gives raw 7.4, magnitude 1 and so a step of 10. The range must be above zero, since its
// logarithm is taken.
double niceStep(double range, int ticks) {
    const double raw = range / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
    return nice * magnitude;
}

// The value axis always includes 0, so bars grow from a baseline.
ValueScale valueScale(const Chart& chart) {
    // Starting both ends at 0 is what keeps 0 on the axis. Blank and non-finite values are passed
    // over, so they cannot stretch it.
    double lo = 0, hi = 0;
    for (int cat = 0; cat < chart.categoryCount(); ++cat) {
        for (int s = 1; s <= chart.seriesCount(); ++s) {
            if (auto v = chart.value(cat, s); v && std::isfinite(*v)) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
        }
    }
    // With no values, or with zeros alone, the axis runs from 0 to 1 in steps of 0.2.
    if (hi - lo <= 0) hi = lo + 1;
    ValueScale scale;
    scale.step = niceStep(hi - lo, 5);
    // Both ends move outwards to whole steps: values from -3 to 37 give step 10 and an axis from
    // -10 to 40.
    scale.lo = std::floor(lo / scale.step) * scale.step;
    scale.hi = std::ceil(hi / scale.step) * scale.step;
    // Keeps the span above zero, because yOf in paintChart divides by it.
    if (scale.hi <= scale.lo) scale.hi = scale.lo + scale.step;
    return scale;
}

std::vector<double> ticks(const ValueScale& scale) {
    std::vector<double> out;
    // Rounded rather than truncated, since the quotient may fall just short of a whole number and
    // the last tick would be lost. Each tick is computed from its index, so errors do not add up.
    const int n = static_cast<int>(std::lround((scale.hi - scale.lo) / scale.step));
    for (int i = 0; i <= n && i <= 50; ++i) out.push_back(scale.lo + i * scale.step);
    return out;
}

// Series are numbered from 1, so an unnamed first series reads "Series 1".
QString seriesName(const Chart& chart, int s) {
    const std::string label = chart.seriesLabel(s);
    return label.empty() ? QStringLiteral("Series %1").arg(s) : qstr(label);
}

// The smallest of 1, 2, 5, 10, 20, 25, 50, 100, ... that is at least `least`: labelled
// categories then fall on round positions.
int roundLabelStep(int least, int categories) {
    for (long long magnitude = 1; magnitude <= categories; magnitude *= 10) {
        for (double f : {1.0, 2.0, 2.5, 5.0}) {
            // Leaves out 2.5 itself, as a step must be a whole number of categories; 25 and 250
            // pass.
            if (f * magnitude != std::floor(f * magnitude)) continue;
            if (f * magnitude >= least)
                return static_cast<int>(std::min<long long>(f * magnitude, categories));
        }
    }
    // Reached when no step tried is large enough, such as least 7 of 9 categories, where 5 is the
    // last one tried. The step is then the category count, so the first category alone is
    // labelled.
    return std::max(1, categories);
}

QFontMetrics metricsOf(const QFont& font, const QPaintDevice* device) {
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
}

// Everything the painting places, worked out before anything is drawn.
struct Geometry {
    ChartLayout layout;
    QFont labelFont;
    int lineH = 0;
    // Each stays a null rectangle when the chart has no such part, and paintChart tests for that
    // before drawing it.
    QRect title, legend, yTitle;
    bool yUpwards = false;
    int legendLineH = 0, swatch = 0, legendWidest = 0;
    ValueScale scale;
    std::vector<double> tickValues;
    std::vector<QString> tickTexts;
    int valueLeft = 0, valueWidth = 0;
    // False when the plot would be under 10 pixels either way; the category labels are then left
    // empty and paintChart stops after the titles and legend.
    bool plotShown = false;
};

Geometry geometry(const Chart& chart, const QRect& area, const QPaintDevice* device) {
    Geometry g;
    // r is the room still free. Each block below cuts its part off r, so their order matters: the
    // title spans the full width, while the axis titles get what the legend leaves.
    QRect r = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    g.labelFont = toQFont(Font{});
    const QFontMetrics labels = metricsOf(g.labelFont, device);
    g.lineH = labels.height();
    const int nSeries = chart.seriesCount(), nCats = chart.categoryCount();

    if (!chart.title().empty()) {
        const QFontMetrics fm = metricsOf(toQFont(chart.titleFont()), device);
        g.title = QRect(r.left(), r.top(), r.width(), fm.height());
        r.setTop(r.top() + fm.height() + 6);
    }
    if (chart.showLegend() && nSeries > 0) {
        g.legendLineH = g.lineH;
        g.swatch = std::max(8, g.lineH - 4);
        for (int s = 1; s <= nSeries; ++s)
            g.legendWidest = std::max(g.legendWidest, labels.horizontalAdvance(seriesName(chart, s)));
        // These paddings must agree with the offsets paintChart uses for the swatches and names.
        // With a line height of 16 and three series the box is 8 + 3 * 20 + 4 = 72 pixels high.
        const int boxW = 8 + g.swatch + 6 + g.legendWidest + 8;
        const int boxH = 8 + nSeries * (g.lineH + 4) + 4;
        // QRect::right() is the last column inside, hence the + 1. A legend taller than the room
        // starts at its top instead of above it.
        g.legend = QRect(r.right() - boxW + 1, r.top() + std::max(0, (r.height() - boxH) / 2), boxW, boxH);
        r.setRight(g.legend.left() - 10);
    }
    if (!chart.axisTitle(Axis::X).empty()) {
        const QFontMetrics fm = metricsOf(toQFont(chart.axisFont(Axis::X)), device);
        g.layout.xTitle = QRect(r.left(), r.bottom() - fm.height() + 1, r.width(), fm.height());
        r.setBottom(r.bottom() - fm.height() - 4);
    }
    if (!chart.axisTitle(Axis::Y).empty()) {
        const QFontMetrics fm = metricsOf(toQFont(chart.axisFont(Axis::Y)), device);
        g.yUpwards = chart.axisTitleUpwards(Axis::Y);
        // Turned upwards, the title takes a column as wide as its font is high; otherwise it takes
        // a row above the plot.
        if (g.yUpwards) {
            g.yTitle = QRect(r.left(), r.top(), fm.height(), r.height());
            r.setLeft(r.left() + fm.height() + 4);
        } else {
            g.yTitle = QRect(r.left(), r.top(), r.width(), fm.height());
            r.setTop(r.top() + fm.height() + 4);
        }
    }

    g.scale = valueScale(chart);
    g.tickValues = ticks(g.scale);
    for (double v : g.tickValues) {
        // Rounding can leave a tiny remainder where a tick stands for zero, so anything far below
        // one step is written as 0.
        g.tickTexts.push_back(qstr(formatNumber(std::abs(v) < g.scale.step * 1e-9 ? 0.0 : v)));
        g.valueWidth = std::max(g.valueWidth, labels.horizontalAdvance(g.tickTexts.back()));
    }
    // The texts end 6 pixels left of the plot, which leaves room for the 3-pixel tick marks; the
    // other 2 are slack for the widest text.
    g.valueWidth += 8;
    g.valueLeft = r.left();

    ChartLayout& l = g.layout;
    const int plotLeft = r.left() + g.valueWidth, plotWidth = r.width() - g.valueWidth - 1;
    // The top tick's text is centred on its tick, so half a line must stay free above the plot.
    const int plotTop = r.top() + g.lineH / 2;
    // The plot and the category labels under it share this height; 5 pixels separate them.
    const int room = r.bottom() + 1 - plotTop - 5;
    // The slot width stays fractional and only final positions are rounded. Three categories in
    // 100 pixels end at 33, 67 and 100, with no drift to the right.
    l.group = nCats > 0 ? static_cast<double>(std::max(0, plotWidth)) / nCats : std::max(0, plotWidth);
    auto xOf = [&](double slot) { return plotLeft + static_cast<int>(std::lround(slot)); };

    // Across their bars, when every label fits there; else upwards, every labelStep-th one.
    bool across = nCats > 0 && l.group >= 2 * kLabelGap + 4;
    for (int cat = 0; across && cat < nCats; ++cat) {
        // One label that is too wide turns them all. A slot of 40 pixels accepts labels up to 36.
        across = labels.horizontalAdvance(qstr(chart.label(cat))) <= l.group - 2 * kLabelGap;
    }
    int band = g.lineH;
    if (!across && nCats > 0) {
        l.labelsTurned = true;
        // A turned label needs one line height plus a gap on both sides. With a line height of 16
        // and 60 categories in slots of 6 pixels, 20 / 6 rounds up to 4, and the step becomes 5.
        l.labelStep = roundLabelStep(
            static_cast<int>(std::ceil((g.lineH + 2 * kLabelGap) / std::max(l.group, 1e-9))), nCats);
        int longest = 0;
        // Visits the same categories as the label loop below, so a long name that is not shown
        // takes no room from the plot.
        for (int cat = 0; cat < nCats; cat += l.labelStep)
            longest = std::max(longest, labels.horizontalAdvance(qstr(chart.label(cat))));
        // The inner max keeps the upper bound from dropping under the lower one in a small area,
        // which std::clamp does not allow. With a room of 300, a 200-pixel name gets a band of
        // 150.
        band = std::clamp(longest, g.lineH, std::max(g.lineH, static_cast<int>(room * kLabelBandShare)));
    }
    l.plot = QRect(plotLeft, plotTop, plotWidth, room - band - 4);
    g.plotShown = l.plot.width() >= 10 && l.plot.height() >= 10;
    if (!g.plotShown) return g;

    // QRect::bottom() is the last row inside, so 4 pixels stay free here, where paintChart puts
    // its marks under the axis.
    const int labelTop = l.plot.bottom() + 5;
    for (int cat = 0; cat < nCats; cat += l.labelStep) {
        QString text = qstr(chart.label(cat));
        const int centre = xOf(l.group * (cat + 0.5));
        if (!l.labelsTurned) {
            const int w = labels.horizontalAdvance(text);
            l.labels.push_back({cat, text, QRect(centre - w / 2, labelTop, w, g.lineH)});
            continue;
        }
        // Only a name longer than the band is shortened, and the band takes up to half the room.
        if (labels.horizontalAdvance(text) > band) text = labels.elidedText(text, Qt::ElideRight, band);
        // Measured again because the shortened text may be narrower than the band. The box is
        // turned too: its height is the text's length.
        const int w = labels.horizontalAdvance(text);
        l.labels.push_back({cat, text, QRect(centre - g.lineH / 2, labelTop, g.lineH, w)});
    }
    return g;
}

// One bar: from the baseline to its value, across [x1, x2).
struct Bar {
    int x1, x2, top, height, series;
};

void drawBar(QPainter& p, const Chart& chart, const Bar& b) {
    const QRect bar(b.x1, b.top, b.x2 - b.x1, b.height);
    p.fillRect(bar, toQColor(chart.seriesFill(b.series)));
    if (bar.width() >= kEdgeMinWidth) {
        p.setPen(toQColor(chart.seriesEdge(b.series)));
        p.setBrush(Qt::NoBrush);
        // drawRect's outline reaches one pixel past the rectangle's width and height, so it is
        // shrunk to stay on the bar.
        p.drawRect(bar.adjusted(0, 0, -1, -1));
    }
}

}  // namespace

// Pass the device that will be painted on; with nullptr the metrics are those Qt uses without a
// device, and positions may differ from the painting.
ChartLayout layOutChart(const Chart& chart, const QRect& area, const QPaintDevice* device) {
    return geometry(chart, area, device).layout;
}

void paintChart(QPainter& p, const Chart& chart, const QRect& area) {
    const Geometry g = geometry(chart, area, p.device());
    const ChartLayout& l = g.layout;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setClipRect(area);
    // Must cover the whole area, as the widget tells Qt not to clear it beforehand.
    p.fillRect(area, toQColor(chart.backdrop()));
    p.setPen(kInk);
    const int nSeries = chart.seriesCount(), nCats = chart.categoryCount();

    if (!g.title.isNull()) {
        p.setFont(toQFont(chart.titleFont()));
        p.drawText(g.title, Qt::AlignHCenter | Qt::AlignTop, qstr(chart.title()));
    }
    if (!g.legend.isNull()) {
        p.fillRect(g.legend, Qt::white);
        p.setPen(kInk);
        p.setBrush(Qt::NoBrush);
        p.drawRect(g.legend.adjusted(0, 0, -1, -1));
        p.setFont(g.labelFont);
        for (int s = 1; s <= nSeries; ++s) {
            const int y = g.legend.top() + 8 + (s - 1) * (g.legendLineH + 4);
            // The swatch is centred in its line. The text below starts at right() + 7, which is
            // the 6-pixel gap counted in the box's width.
            const QRect sw(g.legend.left() + 8, y + (g.legendLineH - g.swatch) / 2, g.swatch, g.swatch);
            p.fillRect(sw, toQColor(chart.seriesFill(s)));
            p.setPen(toQColor(chart.seriesEdge(s)));
            p.drawRect(sw.adjusted(0, 0, -1, -1));
            // Back from the series' edge colour, otherwise the name would be written in it.
            p.setPen(kInk);
            p.drawText(QRect(sw.right() + 7, y, g.legendWidest + 2, g.legendLineH),
                       Qt::AlignLeft | Qt::AlignVCenter, seriesName(chart, s));
        }
    }
    if (!l.xTitle.isNull()) {
        p.setFont(toQFont(chart.axisFont(Axis::X)));
        p.drawText(l.xTitle, Qt::AlignHCenter, qstr(chart.axisTitle(Axis::X)));
    }
    if (!g.yTitle.isNull()) {
        p.setFont(toQFont(chart.axisFont(Axis::Y)));
        const QString title = qstr(chart.axisTitle(Axis::Y));
        if (g.yUpwards) {
            // Rotated a quarter turn anticlockwise, so it reads from the bottom upwards.
            p.save();
            // After the turn, x runs up the screen and y to the right. With the origin halfway up
            // the left side, the rectangle below swaps width and height to cover yTitle.
            p.translate(g.yTitle.left(), g.yTitle.top() + g.yTitle.height() / 2);
            p.rotate(-90);
            p.drawText(QRect(-g.yTitle.height() / 2, 0, g.yTitle.height(), g.yTitle.width()), Qt::AlignCenter,
                       title);
            p.restore();
        } else {
            p.drawText(g.yTitle, Qt::AlignLeft, title);
        }
    }
    if (!g.plotShown) {
        // This early way out needs its own restore to balance the save above.
        p.restore();
        return;
    }

    const QRect& plot = l.plot;
    const ValueScale& scale = g.scale;
    // Rows count downwards, so heights are taken off the bottom. On an axis from 0 to 40 in a plot
    // 200 high, the value 10 lies 50 pixels above the bottom row.
    auto yOf = [&](double v) {
        return plot.bottom() -
               static_cast<int>(std::lround((v - scale.lo) / (scale.hi - scale.lo) * plot.height()));
    };
    // Must round as xOf in geometry() does, so that labels stay centred under their bars.
    auto xOf = [&](double slot) { return plot.left() + static_cast<int>(std::lround(slot)); };
    const double group = l.group;

    p.setBrush(Qt::NoBrush);
    // The grid comes before the bars so that they cover it.
    if (chart.majorGrid(Axis::Y)) {
        p.setPen(kGridPen);
        for (double v : g.tickValues) {
            const int y = yOf(v);
            p.drawLine(plot.left(), y, plot.right(), y);
        }
    }
    if (chart.majorGrid(Axis::X) && nCats > 1) {
        p.setPen(kGridPen);
        for (int i = 1; i < nCats; ++i) p.drawLine(xOf(group * i), plot.top(), xOf(group * i), plot.bottom());
    }

    const int baseline = yOf(std::clamp(0.0, scale.lo, scale.hi));
    if (nCats > 0 && nSeries > 0) {
        // Bars take 80% of the slot, with a tenth free on either side. A slot of 50 with four
        // series gives bars of 10 pixels, the first starting 5 pixels in.
        const double barW = group * 0.8 / nSeries;
        std::vector<Bar> bars;
        bars.reserve(static_cast<std::size_t>(nSeries));
        for (int cat = 0; cat < nCats; ++cat) {
            bars.clear();
            const double groupLeft = group * cat + group * 0.1;
            for (int s = 1; s <= nSeries; ++s) {
                const auto v = chart.value(cat, s);
                if (!v || !std::isfinite(*v)) continue;  // a blank value draws no bar
                const int y = yOf(*v);
                // Negative values lie below the baseline, so the bar's top is whichever row is
                // higher on the screen.
                const int top = std::min(y, baseline), height = std::abs(y - baseline);
                // Skips zeros and also values too small to rise a pixel from the baseline.
                if (height == 0) continue;
                if (barW >= 1) {
                    const double left = groupLeft + barW * (s - 1);
                    const int x1 = xOf(left);
                    // A bar ends where the next one starts, both rounded the same way, so
                    // neighbours meet without gaps. Each is at least one pixel wide.
                    bars.push_back({x1, std::max(x1 + 1, xOf(left + barW)), top, height, s});
                } else {
                    // Too narrow for a pixel per series: the category's bars stand in front of one
                    // another, the tallest behind, so each series still shows its colour.
                    const int x1 = xOf(groupLeft);
                    bars.push_back({x1, std::max(x1 + 1, xOf(groupLeft + group * 0.8)), top, height, s});
                }
            }
            if (barW < 1) {
                // Bars are drawn in this order, so shorter ones end up in front. Equal heights
                // keep the series order, and the later series covers the earlier.
                std::stable_sort(bars.begin(), bars.end(),
                                 [](const Bar& a, const Bar& b) { return a.height > b.height; });
            }
            for (const Bar& b : bars) drawBar(p, chart, b);
        }
    }

    p.setPen(kInk);
    if (chart.wallOutline()) p.drawRect(plot.adjusted(0, 0, -1, -1));
    // The axes, drawn over the bars' feet.
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    // Lies at the value 0, which is above the plot's bottom when the axis reaches below zero.
    p.drawLine(plot.left(), baseline, plot.right(), baseline);

    p.setFont(g.labelFont);
    for (std::size_t i = 0; i < g.tickValues.size(); ++i) {
        const int y = yOf(g.tickValues[i]);
        p.drawLine(plot.left() - 3, y, plot.left(), y);
        p.drawText(QRect(g.valueLeft, y - g.lineH / 2, g.valueWidth - 6, g.lineH),
                   Qt::AlignRight | Qt::AlignVCenter, g.tickTexts[i]);
    }
    for (const ChartLabel& label : l.labels) {
        // Where not every bar is labelled, a mark under the axis shows which one is.
        if (l.labelStep > 1) {
            const int x = xOf(group * (label.category + 0.5));
            p.drawLine(x, plot.bottom() + 1, x, plot.bottom() + 3);
        }
        if (!l.labelsTurned) {
            p.drawText(label.box, Qt::AlignHCenter | Qt::AlignTop, label.text);
            continue;
        }
        // Upwards, its end against the axis.
        p.save();
        // The origin goes to the box's lower left corner, from where the turned text runs up to
        // the box's top.
        p.translate(label.box.left(), label.box.bottom() + 1);
        p.rotate(-90);
        p.drawText(QRect(0, 0, label.box.height(), label.box.width()), Qt::AlignLeft | Qt::AlignVCenter,
                   label.text);
        p.restore();
    }
    p.restore();
}

Picture renderChart(const Chart& chart) {
    int w = toPx(chart.width()), h = toPx(chart.height());
    // A chart without a usable size still yields a picture, 640 by 400.
    if (w <= 0 || h <= 0) {
        w = 640;
        h = 400;
    }
    QImage image(w, h, QImage::Format_RGB32);
    // Fonts are in points: the picture uses the screen's resolution, as the widget does.
    const int dotsPerMeter = static_cast<int>(std::lround(logicalDpi() / 0.0254));
    // Set before the painter opens, since text size and metrics follow the image's resolution. 96
    // dpi becomes 3780 dots per metre.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is converted.
        QPainter p(&image);
        paintChart(p, chart, image.rect());
    }
    return toPicture(image);
}

ChartWidget::ChartWidget(Chart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    // Qt then skips clearing the background before paintEvent, which avoids needless filling, so
    // each paint has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Lays out and paints the full widget, whichever region Qt asked for.
    paintChart(p, chart_, rect());
}

}  // namespace plat::qt
