/*
 * Turns the values of the groups into a graphics screen with a text table of quantiles above one
 * box plot per group. GroupBoxPlot cuts state.values into a sample per group, has DescribeSample
 * find the quantiles and passes the full table to LayOutBoxPlot, which fixes the pixel positions.
 * The quantiles must be complete before the layout, because the groups share one axis. Headings,
 * axis, group names, table rows and boxes are then drawn in that order, and Esc leads to the
 * screen reset.
 */
#include "group_comparison/box_plot.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "group_comparison/box_plot_geometry.h"
#include "core/numbers.h"
#include "platform/graphics_screen.h"
#include "group_comparison/describe_sample.h"
#include "shell/services/axis_label_image.h"
#include "shell/services/chart_keys.h"
#include "shell/services/colours.h"

namespace qv::group_comparison {

namespace {

// Padded on the left to 10 characters, so that a name starting at column 9 ends in the same column
// as a 9-character value starting at column 10.
constexpr const char* kQuantileNames[5] = {"   Minimum", "25th %tile", "    Median", "75th %tile", "   Maximum"};
constexpr const char* kQuantileRule = " -----------";

// The image of the first 7 characters of `text`, printed at row 1, column 1 and blanked again.
platform::GraphicsImage TextLabelImage(shell::Session& session, const std::string& text) {
    // The text has to pass through the screen, because the image is taken from the pixels there.
    // The blanks cover columns 1 to 7 and the first table heading starts at column 9, so the
    // headings survive.
    services::Console& console = session.console;
    console.locate(1, 1);
    console.printLine(text.substr(0, std::min<size_t>(text.size(), 7)));
    platform::GraphicsImage image = session.settings.graphicsMode == 3 ? session.graphics.takeImage(0, 0, 62, 10)
                                                                       : session.graphics.takeImage(0, 0, 56, 8);
    console.locate(1, 1);
    console.print("       ");
    return image;
}

}  // namespace

void GroupBoxPlot(shell::Session& session, ProgramState& state) {
    services::Console& console = session.console;
    services::Graphics& graphics = session.graphics;
    const int k = state.groupCount;

    console.clear();
    graphics.switchMode(session.settings.graphicsMode);
    console.printLine("Calculating...");

    QuantileTable quantileTable(static_cast<size_t>(k) + 1);
    std::vector<std::string> labels(static_cast<size_t>(k) + 1);  // group g's at index g, from 1
    // The element of state.values where the current group starts: with counts 4 and 6, group 1
    // takes elements 1 to 4 and group 2 takes 5 to 10.
    size_t first = 1;
    for (int g = 1; g <= k; ++g) {
        const Group& group = state.groups[static_cast<size_t>(g)];
        // The sample array: the group's values at 1 to its count.
        std::vector<float> sample(1);
        // A copy, because DescribeSample sorts what it is given; state.values keeps its order.
        sample.insert(sample.end(), state.values.begin() + static_cast<long>(first),
                      state.values.begin() + static_cast<long>(first) + group.count);
        first += static_cast<size_t>(group.count);
        quantileTable[static_cast<size_t>(g)] = DescribeSample(sample).quantiles;
        labels[static_cast<size_t>(g)] = group.label;
    }
    const BoxPlotLayout layout = LayOutBoxPlot(quantileTable, labels, session.settings.graphicsMode);

    console.clear();
    // The five quantiles q (0 the minimum, 4 the maximum) in columns 12 apart.
    for (int q = 0; q < 5; ++q) {
        console.locate(1, 12 * q + 9);
        console.printLine(kQuantileNames[q]);
        console.locate(2, 12 * q + 9);
        console.printLine(kQuantileRule);
    }

    for (const BoxPlotValueLabel& label : layout.valueLabels) {
        const platform::GraphicsImage image =
            services::AxisLabelImage(session, label.value, services::AxisLabelVariant::GroupComparison);
        graphics.putImage(label.x, label.y, image);
    }
    for (const BoxPlotTick& tick : layout.ticks) {
        graphics.setPoint(tick.x, tick.y);
        graphics.draw("d3");
    }
    for (long x = static_cast<long>(layout.axisLeft); x <= static_cast<long>(layout.axisRight); ++x) {
        graphics.setPoint(static_cast<double>(x), layout.axisY);
        graphics.draw("r1");
    }

    for (const BoxPlotBox& box : layout.boxes) {
        graphics.putImage(box.nameX, box.nameY, TextLabelImage(session, box.name));
    }

    for (int g = 1; g <= k; ++g) {
        console.locate(g + 2, 1);
        console.printLine(QuantileTableLabel(labels[static_cast<size_t>(g)]));
        for (int q = 0; q < 5; ++q) {
            console.locate(g + 2, 12 * q + 10);
            console.printLine(QuantileTableValue(quantileTable[static_cast<size_t>(g)][static_cast<size_t>(q)]));
        }
    }

    const float x0 = layout.axisLeft;
    const float h = layout.boxHeight;
    for (const BoxPlotBox& box : layout.boxes) {
        const float y = box.top;
        const float a = box.lowerQuartile;
        const float b = box.upperQuartile;
        // Top edge.
        graphics.setPoint(x0 + a, y);
        for (long i = core::RoundToInteger(a); i <= core::RoundToInteger(b); ++i) {
            graphics.setPoint(x0 + static_cast<float>(i), y);
            graphics.draw("r1");
        }
        // Sides.
        for (long i = 1; i <= core::RoundToInteger(h); ++i) {
            // With h = 20 the strokes start at y + 1 to y + 20 and the last ends at y + 21, the
            // height of the bottom edge.
            graphics.setPoint(x0 + a, y + static_cast<float>(i));
            graphics.draw("d1");
            graphics.setPoint(x0 + b, y + static_cast<float>(i));
            graphics.draw("d1");
        }
        // Bottom edge.
        graphics.setPoint(x0 + a, y + h + 1.0f);
        // Each stroke goes on from the end of the last, so their number is the rounded width;
        // equal quartiles draw nothing.
        for (long i = 0; i < core::RoundToInteger(b - a); ++i) graphics.draw("r1");
        // Whiskers, the median mark and the end ticks.
        const float middle = box.middle;
        // The strokes up and down cancel out and leave the pen on the middle line, where the
        // whisker starts. With the minimum at 0 and the quartile at 100.4, 101 strokes run right.
        graphics.setPoint(x0 + static_cast<float>(box.minimum), middle);
        graphics.draw("u2d4u2");
        for (long i = box.minimum; i <= core::RoundToInteger(a); ++i) graphics.draw("r1");
        graphics.setPoint(x0 + static_cast<float>(box.median), middle);
        graphics.draw("u2d4u2r2l4");
        graphics.setPoint(x0 + static_cast<float>(box.maximum), middle);
        graphics.draw("u2d4u2");
        // This whisker runs leftwards, from the maximum mark back to the box.
        for (long i = core::RoundToInteger(b); i <= box.maximum; ++i) graphics.draw("l1");
    }

    console.locate(25, 1);
    console.print("Press Esc to Continue:");
    // Only Esc ends the wait; the prompt stays, and the polls are not paced by a tone.
    services::WaitForChartKey(console, {.toneEachPoll = false});
    shell::ScreenReset(session);
}

}  // namespace qv::group_comparison
