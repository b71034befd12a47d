/*
 * Paints a bar chart by carving up one rectangle: the title, legend and axis titles each draw at
 * an edge of `r` and then shrink it, and what remains becomes the plot with its tick and category
 * labels. The order of those steps therefore fixes the layout. valueScale and ticks turn the data
 * into a rounded axis, and yOf and xOf map values and category slots to pixels for grid, bars,
 * axes and labels alike. The widget and renderChart both go through paintChart, one on screen and
 * one on an image.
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

struct ValueScale {
    double lo = 0, hi = 1, step = 0.2;
};

// Rounds range / ticks up to 1, 2, 2.5, 5 or 10 times a power of ten. A range of 230 with 5 ticks
// gives raw 46, magnitude 10 and f 4.6, so the step is 50. The range must be above 0, as log10 has
// no finite result for 0.
double niceStep(double range, int ticks) {
    const double raw = range / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
    return nice * magnitude;
}

// The value axis always includes 0, so bars grow from a baseline.
ValueScale valueScale(const Chart& chart) {
    double lo = 0, hi = 0;
    for (int cat = 0; cat < chart.categoryCount(); ++cat) {
        for (int s = 1; s <= chart.seriesCount(); ++s) {
            // Infinite and NaN values are skipped like blank ones, since a single infinity would
            // make the step infinite.
            if (auto v = chart.value(cat, s); v && std::isfinite(*v)) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
        }
    }
    // With no data or only zeros the range would be 0, so the axis runs from 0 to 1.
    if (hi - lo <= 0) hi = lo + 1;
    ValueScale scale;
    scale.step = niceStep(hi - lo, 5);
    // Both ends move outwards to whole steps: values from -30 to 230 give a step of 100 and an
    // axis from -100 to 300.
    scale.lo = std::floor(lo / scale.step) * scale.step;
    scale.hi = std::ceil(hi / scale.step) * scale.step;
    if (scale.hi <= scale.lo) scale.hi = scale.lo + scale.step;
    return scale;
}

std::vector<double> ticks(const ValueScale& scale) {
    std::vector<double> out;
    // The quotient is whole but for rounding error, which lround removes: 0 to 250 by 50 gives n =
    // 5 and six ticks. Each tick is computed from lo, so errors do not add up.
    const int n = static_cast<int>(std::lround((scale.hi - scale.lo) / scale.step));
    for (int i = 0; i <= n && i <= 50; ++i) out.push_back(scale.lo + i * scale.step);
    return out;
}

QString seriesName(const Chart& chart, int s) {
    const std::string label = chart.seriesLabel(s);
    return label.empty() ? QStringLiteral("Series %1").arg(s) : qstr(label);
}

}  // namespace

void paintChart(QPainter& p, const Chart& chart, const QRect& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setClipRect(area);
    p.fillRect(area, toQColor(chart.backdrop()));
    p.setPen(kInk);

    const int margin = 8;
    QRect r = area.adjusted(margin, margin, -margin, -margin);
    const QFont labelFont = toQFont(Font{});
    const QFontMetrics labelMetrics(labelFont, p.device());
    const int nSeries = chart.seriesCount(), nCats = chart.categoryCount();

    if (!chart.title().empty()) {
        const QFont font = toQFont(chart.titleFont());
        const QFontMetrics fm(font, p.device());
        p.setFont(font);
        p.drawText(QRect(r.left(), r.top(), r.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   qstr(chart.title()));
        r.setTop(r.top() + fm.height() + 6);
    }

    if (chart.showLegend() && nSeries > 0) {
        const int lineH = labelMetrics.height();
        const int swatch = std::max(8, lineH - 4);
        int widest = 0;
        for (int s = 1; s <= nSeries; ++s)
            widest = std::max(widest, labelMetrics.horizontalAdvance(seriesName(chart, s)));
        const int boxW = 8 + swatch + 6 + widest + 8;
        const int boxH = 8 + nSeries * (lineH + 4) + 4;
        const QRect box(r.right() - boxW + 1, r.top() + std::max(0, (r.height() - boxH) / 2), boxW, boxH);
        p.fillRect(box, Qt::white);
        p.setPen(kInk);
        p.setBrush(Qt::NoBrush);
        // A one pixel pen draws the right and bottom edge of drawRect just outside the rectangle,
        // so each outline here is drawn one pixel smaller.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setFont(labelFont);
        for (int s = 1; s <= nSeries; ++s) {
            const int y = box.top() + 8 + (s - 1) * (lineH + 4);
            const QRect sw(box.left() + 8, y + (lineH - swatch) / 2, swatch, swatch);
            p.fillRect(sw, toQColor(chart.seriesFill(s)));
            p.setPen(toQColor(chart.seriesEdge(s)));
            p.drawRect(sw.adjusted(0, 0, -1, -1));
            p.setPen(kInk);
            p.drawText(QRect(sw.right() + 7, y, widest + 2, lineH), Qt::AlignLeft | Qt::AlignVCenter,
                       seriesName(chart, s));
        }
        r.setRight(box.left() - 10);
    }

    if (const std::string& title = chart.axisTitle(Axis::X); !title.empty()) {
        const QFont font = toQFont(chart.axisFont(Axis::X));
        const QFontMetrics fm(font, p.device());
        p.setFont(font);
        p.drawText(QRect(r.left(), r.bottom() - fm.height() + 1, r.width(), fm.height()), Qt::AlignHCenter,
                   qstr(title));
        r.setBottom(r.bottom() - fm.height() - 4);
    }

    if (const std::string& title = chart.axisTitle(Axis::Y); !title.empty()) {
        const QFont font = toQFont(chart.axisFont(Axis::Y));
        const QFontMetrics fm(font, p.device());
        p.setFont(font);
        if (chart.axisTitleUpwards(Axis::Y)) {
            // Rotated a quarter turn anticlockwise, so it reads from the bottom upwards.
            p.save();
            // The origin moves to the middle of the left edge. After the turn local x runs up the
            // page and local y to the right, so the rectangle is r.height() wide and one line
            // deep.
            p.translate(r.left(), r.top() + r.height() / 2);
            p.rotate(-90);
            p.drawText(QRect(-r.height() / 2, 0, r.height(), fm.height()), Qt::AlignCenter, qstr(title));
            p.restore();
            r.setLeft(r.left() + fm.height() + 4);
        } else {
            p.drawText(QRect(r.left(), r.top(), r.width(), fm.height()), Qt::AlignLeft, qstr(title));
            r.setTop(r.top() + fm.height() + 4);
        }
    }

    const ValueScale scale = valueScale(chart);
    const std::vector<double> tickValues = ticks(scale);
    std::vector<QString> tickTexts;
    int valueWidth = 0;
    for (double v : tickValues) {
        // Rounding may leave a minute remainder where a tick stands for 0; below a billionth of a
        // step it is shown as 0.
        tickTexts.push_back(qstr(formatNumber(std::abs(v) < scale.step * 1e-9 ? 0.0 : v)));
        valueWidth = std::max(valueWidth, labelMetrics.horizontalAdvance(tickTexts.back()));
    }
    valueWidth += 8;
    const int lineH = labelMetrics.height();
    // Room is kept for half a label above the top tick, since tick labels are centred on their
    // lines, and for one row of category labels below the plot.
    const QRect plot(r.left() + valueWidth, r.top() + lineH / 2, r.width() - valueWidth - 1,
                     r.height() - lineH / 2 - lineH - 5);
    if (plot.width() < 10 || plot.height() < 10) {
        p.restore();
        return;
    }
    auto yOf = [&](double v) {
        // Pixel y grows downwards, so values count up from the bottom. On a 0 to 250 axis and a
        // plot 200 high, 50 lands 40 pixels above the bottom. valueScale keeps hi above lo, so the
        // division is defined.
        return plot.bottom() -
               static_cast<int>(std::lround((v - scale.lo) / (scale.hi - scale.lo) * plot.height()));
    };
    auto xOf = [&](double slot) { return plot.left() + static_cast<int>(std::lround(slot)); };
    const double group = nCats > 0 ? static_cast<double>(plot.width()) / nCats : plot.width();

    p.setBrush(Qt::NoBrush);
    if (chart.majorGrid(Axis::Y)) {
        p.setPen(kGridPen);
        for (double v : tickValues) {
            const int y = yOf(v);
            p.drawLine(plot.left(), y, plot.right(), y);
        }
    }
    if (chart.majorGrid(Axis::X) && nCats > 1) {
        p.setPen(kGridPen);
        for (int i = 1; i < nCats; ++i) p.drawLine(xOf(group * i), plot.top(), xOf(group * i), plot.bottom());
    }

    if (nCats > 0 && nSeries > 0) {
        // Bars fill 80 percent of a category's slot, with a tenth free on each side: a slot of 100
        // pixels and two series give bars at 10 to 50 and 50 to 90.
        const double barW = group * 0.8 / nSeries;
        const int baseline = yOf(std::clamp(0.0, scale.lo, scale.hi));
        for (int cat = 0; cat < nCats; ++cat) {
            for (int s = 1; s <= nSeries; ++s) {
                const auto v = chart.value(cat, s);
                if (!v || !std::isfinite(*v)) continue;  // a blank value draws no bar
                const double left = group * cat + group * 0.1 + barW * (s - 1);
                // Both edges are rounded from the exact position, so neighbouring bars meet
                // without gaps; a bar narrower than a pixel still gets one.
                const int x1 = xOf(left), x2 = std::max(x1 + 1, xOf(left + barW));
                const int y = yOf(*v);
                const int top = std::min(y, baseline), height = std::abs(y - baseline);
                if (height == 0) continue;
                const QRect bar(x1, top, x2 - x1, height);
                p.fillRect(bar, toQColor(chart.seriesFill(s)));
                p.setPen(toQColor(chart.seriesEdge(s)));
                p.drawRect(bar.adjusted(0, 0, -1, -1));
            }
        }
    }

    p.setPen(kInk);
    if (chart.wallOutline()) p.drawRect(plot.adjusted(0, 0, -1, -1));
    // The axes, drawn over the bars' feet.
    const int baseline = yOf(std::clamp(0.0, scale.lo, scale.hi));
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    p.drawLine(plot.left(), baseline, plot.right(), baseline);

    p.setFont(labelFont);
    for (std::size_t i = 0; i < tickValues.size(); ++i) {
        const int y = yOf(tickValues[i]);
        p.drawLine(plot.left() - 3, y, plot.left(), y);
        p.drawText(QRect(r.left(), y - lineH / 2, valueWidth - 6, lineH), Qt::AlignRight | Qt::AlignVCenter,
                   tickTexts[i]);
    }
    for (int cat = 0; cat < nCats; ++cat) {
        const int x1 = xOf(group * cat), x2 = xOf(group * (cat + 1));
        const QString text =
            labelMetrics.elidedText(qstr(chart.label(cat)), Qt::ElideRight, std::max(0, x2 - x1 - 2));
        p.drawText(QRect(x1, plot.bottom() + 4, x2 - x1, lineH), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    p.restore();
}

Picture renderChart(const Chart& chart) {
    int w = toPx(chart.width()), h = toPx(chart.height());
    // One missing dimension replaces both, so the fallback keeps its own proportions.
    if (w <= 0 || h <= 0) {
        w = 640;
        h = 400;
    }
    QImage image(w, h, QImage::Format_RGB32);
    // Fonts are in points: the picture uses the screen's resolution, as the widget does.
    const int dotsPerMeter = static_cast<int>(std::lround(logicalDpi() / 0.0254));
    // At 96 dots per inch this is 3780 per metre; it reaches the font metrics through the
    // painter's device.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        paintChart(p, chart, image.rect());
    }
    return toPicture(image);
}

ChartWidget::ChartWidget(Chart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    // Qt then skips erasing the background before a paint, which works only because paintChart
    // first fills the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintChart(p, chart_, rect());
}

}  // namespace plat::qt
