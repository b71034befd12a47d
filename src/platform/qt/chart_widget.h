// The bar chart: one painting, used by the widget on screen and by the chart's own picture
// (Copy and Save), so both show the same.
#pragma once

#include <QWidget>

#include "platform/chart.h"

class QPainter;

namespace plat::qt {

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
