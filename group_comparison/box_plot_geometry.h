// Where the box-and-whisker plot of the groups goes: the value axis, its three labels and ticks,
// and for each group its name, box, whiskers and median mark, in pixels of the graphics screen.
// A plain function of the quantiles; the dialog (box_plot.h) draws what it returns.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qv::group_comparison {

// Minimum, lower quartile, median, upper quartile and maximum of one group.
using GroupQuantiles = std::array<float, 5>;
// The quantiles of group g at index g, 1 to k (at most 10); element 0 exists and is not used.
using QuantileTable = std::vector<GroupQuantiles>;

struct BoxPlotValueLabel {
    float value;  // the number the label shows
    float x;      // where its image goes
    float y;
};

// A point from which the pen string "d3" draws a tick.
struct BoxPlotTick {
    float x;
    float y;
};

struct BoxPlotBox {
    std::string name;  // the first 5 characters of the label, padded with blanks to 5
    float top;         // y of the top edge
    float nameX;       // where the image of the name goes
    float nameY;
    // Offsets from the left end of the axis: the quartile edges (reals), and the minimum, median
    // and maximum marks (whole pixels).
    float lowerQuartile;
    float upperQuartile;
    long minimum;
    long median;
    long maximum;
    float middle;  // y of the whiskers and marks
};

struct BoxPlotLayout {
    float axisLeft = 80;
    float axisRight = 550;
    float boxHeight = 0;
    // The axis range: the smallest and largest quantile of all groups, widened by one each way
    // when they are equal so that the scale stays finite.
    float minimum = 0;
    float maximum = 0;
    float scale = 0;  // axis units per pixel
    std::array<BoxPlotValueLabel, 3> valueLabels{};
    std::array<BoxPlotTick, 3> ticks{};
    float axisY = 0;  // the axis: a point at each whole x of axisLeft..axisRight, then "r1"
    std::vector<BoxPlotBox> boxes;  // in group order, group 1 first, at 0
};

// `labels[g]` is the label of group g, from 1 as the quantiles.
BoxPlotLayout LayOutBoxPlot(const QuantileTable& quantiles, const std::vector<std::string>& labels,
                            double graphicsMode);

// The label of the text table: cut or padded with blanks to 5 characters.
std::string QuantileTableLabel(const std::string& label);
// A value of the text table: "######.##", or "##.##^^^^" from 99999 on.
std::string QuantileTableValue(float value);

}  // namespace qv::group_comparison
