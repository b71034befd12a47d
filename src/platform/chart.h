// The bar chart control: a table of category labels and series values, drawn as 2D bars.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/services.h"

namespace plat {

enum class Axis { X, Y };

class Chart : public Control {
public:
    Chart(Control* container, std::string name);

    int chartType = 1;  // 1: two-dimensional bars

    // rows[i][0] is the label of category i, rows[i][1..] one value text per series.
    void setData(std::vector<std::vector<std::string>> rows);
    const std::vector<std::vector<std::string>>& data() const { return data_; }
    // Grows with every setData, so a caller can tell whether the data are still the ones it set.
    unsigned long dataGeneration() const { return dataGeneration_; }
    int categoryCount() const { return static_cast<int>(data_.size()); }
    int seriesCount() const;
    const std::string& label(int category) const;
    // The value of series s (1-based) of a category; none for a blank or non-numeric text.
    std::optional<double> value(int category, int series) const;

    bool showLegend() const { return showLegend_; }
    void setShowLegend(bool on);
    void setSeriesLabel(int series, std::string label);  // 1-based
    std::string seriesLabel(int series) const;

    int columnCount = 1, columnLabelCount = 1, column = 1;
    std::string columnLabel, footnote;

    const std::string& title() const { return title_; }
    const Font& titleFont() const { return titleFont_; }
    void setTitle(std::string text, Font font);
    const std::string& axisTitle(Axis axis) const;
    const Font& axisFont(Axis axis) const;
    bool axisTitleUpwards(Axis axis) const;
    void setAxisTitle(Axis axis, std::string text, Font font, bool upwards = false);
    bool majorGrid(Axis axis) const;
    void setMajorGrid(Axis axis, bool on);
    bool wallOutline() const { return wallOutline_; }
    void setWallOutline(bool on);

    // Colours of every bar of series s (1-based).
    void setSeriesFill(int series, Rgb color);
    void setSeriesEdge(int series, Rgb color);
    Rgb seriesFill(int series) const;
    Rgb seriesEdge(int series) const;
    Rgb backdrop() const { return backdrop_; }
    void setBackdrop(Rgb color);

    void refresh();
    unsigned long refreshCount() const { return refreshes_; }

    // The chart's picture; a binding installs a renderer that draws with the real toolkit.
    Picture render() const;
    std::function<Picture(const Chart&)> renderer;
    void copyToClipboard(Clipboard& clipboard) const;

private:
    struct SeriesStyle {
        std::string label;
        Rgb fill{100, 100, 220};
        Rgb edge{0, 0, 0};
    };
    SeriesStyle& series(int s);
    const SeriesStyle* seriesOrNull(int s) const;
    Picture renderPlain() const;

    std::vector<std::vector<std::string>> data_;
    unsigned long dataGeneration_ = 0;
    std::vector<SeriesStyle> series_;
    bool showLegend_ = false;
    std::string title_;
    Font titleFont_;
    std::string axisTitle_[2];
    Font axisFont_[2];
    bool axisUpwards_[2] = {false, false};
    bool majorGrid_[2] = {true, true};
    bool wallOutline_ = true;
    Rgb backdrop_{255, 255, 255};
    unsigned long refreshes_ = 0;
};

}  // namespace plat
