// The bar chart: one painting, used by the widget on screen and by the chart's own picture
// (Copy and Save), so both show the same.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

#include "platform/chart.h"

class QPaintDevice;
class QPainter;

namespace plat::qt {

// A category label as it is drawn: the text shown and the room it takes on the chart.
struct ChartLabel {
    int category = 0;
    QString text;
    QRect box;
};

// Where each part of a chart goes in a given area.
struct ChartLayout {
    QRect plot;
    // Labels that do not fit across their bars run upwards; where even then they would overlap,
    // every labelStep-th category is labelled.
    bool labelsTurned = false;
    int labelStep = 1;
    std::vector<ChartLabel> labels;
    double group = 0;  // pixels per category
    QRect xTitle;      // empty without an X-axis title
};

// The layout of the chart in `area` of a device of that resolution (nullptr: the screen's).
ChartLayout layOutChart(const Chart& chart, const QRect& area, const QPaintDevice* device = nullptr);
// Paints the chart into `area` of any paint device.
void paintChart(QPainter& painter, const Chart& chart, const QRect& area);
// The chart's picture at its own size in pixels (a default size while it has none).
Picture renderChart(const Chart& chart);

class ChartWidget : public QWidget {
public:
    ChartWidget(Chart& chart, QWidget* parent = nullptr);
    Chart& chart() const { return chart_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chart& chart_;
};

}  // namespace plat::qt
