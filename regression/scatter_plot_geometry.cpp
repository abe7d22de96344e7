/*
 * Computes the numbers behind the scatter plot without touching a screen. Values pass through
 * three units: data units as read, axis units after division by the scale of 1, 100 or 1000, and
 * screen positions in the frame. AxisLimitsFromData chooses the scale and limits, ParseRangeAnswer
 * checks limits typed in axis units, and LayOutScatterPlot turns limits, points and line into
 * positions. The line is evaluated in data units, so its ends are converted separately from the
 * points.
 */
#include "regression/scatter_plot_geometry.h"

#include <cmath>
#include <optional>

#include "core/numbers.h"

namespace qv::regression {

namespace {

// The frame's lower left corner, matching the axes that ScatterPlot draws from (74, 20) down 150.
constexpr long kFrameLeft = 74;
constexpr long kFrameBottom = 170;
// Steps are a hundredth of the x span, so 201 values are the starting end and 200 steps, twice the
// width of the axis.
constexpr int kLineWalkLimit = 201;

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a title shorter
    // than the suffix.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void AppendSuffix(std::string& title, const std::string& suffix) {
    if (!EndsWith(title, suffix)) title += suffix;
}

void WidenIfEqual(float& minimum, float& maximum) {
    // Equal limits would give a span of 0 and a division by zero in the factors. Limits 7 and 7
    // become 6 and 8.
    if (minimum == maximum) {
        minimum -= 1.0f;
        maximum += 1.0f;
    }
}

// Walks an end of the line along x by `step` until it lies within the y range: at most 201 values.
std::optional<std::pair<float, float>> WalkIntoRange(float x, float step, const LineEquation& line, float yScale,
                                                     float yMinimum, float yMaximum) {
    for (int tries = 0; tries < kLineWalkLimit; ++tries) {
        // Here x is in data units, as the equation needs, while y is divided by its scale to
        // compare with limits in axis units.
        const float y = (line.slope * x + line.intercept) / yScale;
        if (y >= yMinimum && y <= yMaximum) return std::make_pair(x, y);
        x += step;
    }
    return std::nullopt;
}

}  // namespace

AxisLimits AxisLimitsFromData(const std::vector<double>& values, std::string& title) {
    AxisLimits axis;
    axis.minimum = 9.9E+31f;
    axis.maximum = 9.9E-29f;  // a tiny positive start: all-negative data leave the maximum near 0
    for (double v : values) {
        if (v < axis.minimum) axis.minimum = core::ToSingle(v);
        if (v > axis.maximum) axis.maximum = core::ToSingle(v);
    }
    // Only the maximum decides the unit, and the bounds are strict: 9999 stays as it is, 10000 and
    // 100000 are shown in hundreds, and anything larger in thousands.
    if (axis.maximum > 100000.0f) {
        axis.scale = 1000;
        AppendSuffix(title, " (1000s)");
    } else if (axis.maximum > 9999.0f) {
        axis.scale = 100;
        AppendSuffix(title, " (100s)");
    }
    axis.minimum /= axis.scale;
    axis.maximum /= axis.scale;

    const float span = axis.maximum - axis.minimum;
    // The span is measured after the division by the scale, and later tests override earlier ones.
    // A span of 5 or less keeps step 0 and the exact data limits.
    if (span > 5.0f) axis.step = 1;
    if (span > 100.0f) axis.step = 10;
    if (span > 10000.0f) axis.step = 1000;
    if (axis.step > 0) {
        // A full step is added outward before rounding down, so the extreme points stay off the
        // frame's edge. Data from 2000 to 12345 become 20 to 123.45 in hundreds, take step 10, and
        // give limits 10 and 130.
        axis.minimum = std::floor((axis.minimum - axis.step) / axis.step) * axis.step;
        axis.maximum = std::floor((axis.maximum + axis.step) / axis.step) * axis.step;
    }
    return axis;
}

RangeAnswer ParseRangeAnswer(const std::string& answer) {
    if (answer.empty()) return {RangeAnswer::Kind::Keep};
    const size_t comma = answer.find(',');
    if (comma == std::string::npos) return {RangeAnswer::Kind::NoComma};
    const std::optional<double> minimum = core::TypedNumber(answer, core::NumberRange::Single);
    const std::optional<double> maximum = core::TypedNumber(answer.substr(comma + 1), core::NumberRange::Single);
    if (!minimum || !maximum) return {RangeAnswer::Kind::BeyondRange};
    RangeAnswer range{RangeAnswer::Kind::Accepted, core::ToSingle(*minimum), core::ToSingle(*maximum)};
    // Compared after rounding to single precision, so two numbers that round to the same value are
    // refused. The pair is still returned, since AskRange shows it in the next prompt.
    if (range.minimum >= range.maximum) range.kind = RangeAnswer::Kind::Illegal;
    return range;
}

ScatterFrame LayOutScatterPlot(const AxisLimits& x, const AxisLimits& y, const std::vector<double>& xs,
                               const std::vector<double>& ys, const std::optional<LineEquation>& line) {
    ScatterFrame frame;
    frame.xMinimum = x.minimum;
    frame.xMaximum = x.maximum;
    frame.yMinimum = y.minimum;
    frame.yMaximum = y.maximum;
    WidenIfEqual(frame.xMinimum, frame.xMaximum);
    WidenIfEqual(frame.yMinimum, frame.yMaximum);
    const float xSpan = frame.xMaximum - frame.xMinimum;
    const float ySpan = frame.yMaximum - frame.yMinimum;
    // Screen units per axis unit: limits 0 to 50 give an xFactor of 10, and limits 0 to 30 a
    // yFactor of 5.
    frame.xFactor = 500.0 / static_cast<double>(xSpan);
    frame.yFactor = 150.0 / static_cast<double>(ySpan);

    double value = frame.yMaximum;
    for (int k = 0; k <= 4; ++k) {
        // The label's top edge is 3 above its tick. Values run downward from the maximum in
        // quarters of the span, in step with the screen rows.
        frame.yLabels.push_back({static_cast<float>(value), 10, core::RoundToInteger(17.0 + 37.5 * k)});
        frame.yTicks.push_back({kFrameLeft, core::RoundToInteger(20.0 + 37.5 * k)});
        value -= static_cast<double>(ySpan) / 4.0;
    }
    value = frame.xMinimum;
    for (int k = 0; k <= 4; ++k) {
        frame.xLabels.push_back({static_cast<float>(value), 36 + 125 * k, 175});
        frame.xTicks.push_back({kFrameLeft + 125 * k, kFrameBottom});
        value += static_cast<double>(xSpan) / 4.0;
    }

    for (size_t i = 0; i < xs.size(); ++i) {
        const double px = xs[i] / x.scale;
        const double py = ys[i] / y.scale;
        // Subtracted from the bottom because screen y grows downward. With the factors 10 and 5
        // above, point (12, 10) lands at (194, 120). Points outside typed limits are kept and get
        // positions outside the frame.
        frame.points.push_back({core::RoundToInteger(kFrameLeft + (px - frame.xMinimum) * frame.xFactor),
                                core::RoundToInteger(kFrameBottom - (py - frame.yMinimum) * frame.yFactor)});
    }

    if (line) {
        const float step = xSpan * x.scale / 100.0f;
        // Each end walks inward from its own limit. For y = 2x with x limits 0 to 50 and y limits
        // 0 to 30, the left end stays at 0 and the right one moves by 0.5 from 50 down to 15,
        // where y is 30.
        const auto left = WalkIntoRange(frame.xMinimum * x.scale, step, *line, y.scale, frame.yMinimum, frame.yMaximum);
        const auto right = WalkIntoRange(frame.xMaximum * x.scale, -step, *line, y.scale, frame.yMinimum, frame.yMaximum);
        // One end alone cannot make a line, so if either walk fails frame.line stays empty.
        if (left && right) {
            // The ends in axis units, in single precision, then scaled by the double-precision factors.
            auto place = [&](std::pair<float, float> end) {
                const float xOffset = end.first / x.scale - frame.xMinimum;
                const float yOffset = end.second - frame.yMinimum;
                return ScreenPoint{core::RoundToInteger(kFrameLeft + static_cast<double>(xOffset) * frame.xFactor),
                                   core::RoundToInteger(kFrameBottom - static_cast<double>(yOffset) * frame.yFactor)};
            };
            frame.line = ScatterLine{place(*left), place(*right)};
        }
    }
    return frame;
}

std::vector<int> YTitleRows(std::string& title, double graphicsMode) {
    if (title.size() > 20) title.resize(20);
    const int length = static_cast<int>(title.size());
    std::vector<int> rows;
    for (int i = 1; i <= length; ++i) {
        // In modes other than 3 the title is centred on rows 4 to 23: six characters take rows 11
        // to 16. In mode 3 it starts at row 3 whatever its length.
        rows.push_back(graphicsMode == 3 ? i + 2 : static_cast<int>(std::floor((20 - length) / 2.0 + 3.5 + i)));
    }
    return rows;
}

int XTitleColumn(const std::string& title) {
    // A title of 10 characters starts at column 35; one of 80 gives 0, which is raised to 1.
    const long column = core::RoundToInteger((80.0 - static_cast<double>(title.size())) / 2.0);
    return column < 1 ? 1 : static_cast<int>(column);
}

}  // namespace qv::regression
