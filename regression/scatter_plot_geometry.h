// The scatter plot without a screen: the default axis limits with their unit divisors, suffixes
// and rounding steps; the checking of a typed range; and where the labels, ticks, points, the
// line and the y title go in the 500 x 150 frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv::regression {

// One axis as the dialog proposes it.
struct AxisLimits {
    float minimum = 0;
    float maximum = 0;
    float scale = 1;  // unit divisor: 1, 100 or 1000
    float step = 0;   // rounding step: 0, 1, 10 or 1000
};

// The limits of one axis from its data (held as single-precision reals; point 1 first, at 0),
// divided by the unit and moved outward to the step. `title` gets " (1000s)" or " (100s)" when the
// values need it, unless it ends with it already.
AxisLimits AxisLimitsFromData(const std::vector<double>& values, std::string& title);

// The answer to "Minimum and Maximum for ... axis": kept (empty), refused (no comma, a minimum
// not below the maximum, or a number beyond the single range), or the new pair.
struct RangeAnswer {
    enum class Kind { Keep, NoComma, Illegal, BeyondRange, Accepted } kind;
    float minimum = 0;
    float maximum = 0;
};
RangeAnswer ParseRangeAnswer(const std::string& answer);

struct AxisLabelPlace {
    float value;
    long x;  // top-left corner of the label image
    long y;
};

struct ScreenPoint {
    long x;
    long y;
};

struct ScatterLine {
    ScreenPoint left;
    ScreenPoint right;
};

struct ScatterFrame {
    // The limits the frame uses: equal limits widened by one unit each way.
    float xMinimum, xMaximum, yMinimum, yMaximum;
    double xFactor, yFactor;
    std::vector<AxisLabelPlace> yLabels;  // top to bottom
    std::vector<ScreenPoint> yTicks;      // each the start of "l3"
    std::vector<AxisLabelPlace> xLabels;  // left to right
    std::vector<ScreenPoint> xTicks;      // each the start of "d3"
    std::vector<ScreenPoint> points;      // circle centres
    std::optional<ScatterLine> line;
};

// The straight line y = intercept + slope * x, in data units.
struct LineEquation {
    float intercept;
    float slope;
};

// `xs` and `ys` hold the points in data units, point 1 first, at 0; `line` the line to draw, if any.
ScatterFrame LayOutScatterPlot(const AxisLimits& x, const AxisLimits& y, const std::vector<double>& xs,
                               const std::vector<double>& ys, const std::optional<LineEquation>& line);

// The y title down column 1: the title cut to 20 characters (in place), and the row of each of
// its characters.
std::vector<int> YTitleRows(std::string& title, double graphicsMode);
// The column of the x title, centred (at least 1).
int XTitleColumn(const std::string& title);

}  // namespace qv::regression
