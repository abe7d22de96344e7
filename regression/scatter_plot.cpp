/*
 * Runs the whole scatter plot dialog, from the questions about titles and ranges to the finished
 * drawing and the wait for a key. ScatterPlot takes its points from the shared case arrays, gets
 * default limits from AxisLimitsFromData, lets AskRange change them, and has LayOutScatterPlot
 * work out the positions before the screen leaves text mode. Drawing then only follows the
 * returned frame. A replot goes back to the data for new default limits, but edited titles stay in
 * state.plot.
 */
#include "regression/scatter_plot.h"

#include <vector>

#include "core/number_format.h"
#include "core/numbers.h"
#include "regression/scatter_plot_geometry.h"
#include "core/text.h"
#include "shell/services/axis_label_image.h"
#include "shell/services/chart_keys.h"
#include "shell/services/colours.h"

namespace qv::regression {

namespace {

constexpr int kPollsBeforeErase = 50;

// "Minimum and Maximum for x-axis (...)": asked until it is kept, or a pair with a comma and the
// minimum below the maximum is typed. A refused pair is shown the next time.
void AskRange(shell::Session& session, const char* axis, AxisLimits& limits) {
    services::Console& console = session.console;
    for (;;) {
        // The limits are shown and typed in axis units, after division by the scale: on an axis
        // marked (100s), 12000 is entered as 120. Only minimum and maximum change here, so the
        // scale that LayOutScatterPlot applies to the points stays valid.
        console.print(std::string("Minimum and Maximum for ") + axis + "-axis (" + core::FreeNumberForm(limits.minimum) +
                      "," + core::FreeNumberForm(limits.maximum) + "):");
        const RangeAnswer answer = ParseRangeAnswer(console.readLine());
        switch (answer.kind) {
        case RangeAnswer::Kind::Keep: return;
        case RangeAnswer::Kind::NoComma:
            console.beep();
            console.printLine("PLACE COMMA BETWEEN NUMBERS");
            break;
        case RangeAnswer::Kind::Illegal:
            limits.minimum = answer.minimum;
            limits.maximum = answer.maximum;
            console.printLine("ILLEGAL MIN AND MAX SPECIFIED");
            console.beep();
            break;
        case RangeAnswer::Kind::BeyondRange:
            // The limits stay as they were: no single-precision value can hold the answer.
            console.printLine("ILLEGAL MIN AND MAX SPECIFIED");
            console.beep();
            break;
        case RangeAnswer::Kind::Accepted:
            limits.minimum = answer.minimum;
            limits.maximum = answer.maximum;
            return;
        }
    }
}

enum class PlotKey { Exit, Replot };

// Esc or R under the plot; any other key shows the prompt again. The prompt is erased at the poll
// after the 50th since it was shown, and the key of that poll is not looked at.
PlotKey WaitForExitOrReplot(services::Console& console) {
    services::ChartKeyWait wait{.letters = "R", .erasePoll = kPollsBeforeErase + 1, .keyLostAtErase = true};
    wait.showPrompt = [&] {
        console.locate(25, 1);
        console.print("Choose    Esc:Exit    R:replot");
    };
    wait.erasePrompt = [&] {
        console.locate(25, 1);
        // Stops at 79 blanks because filling column 80 moves the cursor on to the next row, and
        // this is row 25.
        console.print(core::Blanks(79));
    };
    return services::WaitForChartKey(console, wait) == services::kEscCharacter ? PlotKey::Exit : PlotKey::Replot;
}

}  // namespace

void ScatterPlot(shell::Session& session, ProgramState& state) {
    services::Console& console = session.console;
    services::Graphics& graphics = session.graphics;
    PlotInputs& plot = state.plot;
    const bool highResolution = static_cast<float>(session.settings.graphicsMode) == 3.0f;

    for (;;) {
        shell::ScreenReset(session);
        std::vector<double> xs, ys;
        // Cases count from 1 while xs and ys count from 0, so case i becomes element i - 1 in
        // both.
        for (int i = 1; i <= plot.pointCount; ++i) {
            xs.push_back(state.caseMatrix(i, 2));
            ys.push_back(state.yValues[static_cast<size_t>(i)]);
        }
        // May append a unit suffix to the title, so it has to run before the title questions below
        // show their defaults.
        AxisLimits x = AxisLimitsFromData(xs, plot.xLabel);
        AxisLimits y = AxisLimitsFromData(ys, plot.yLabel);
        // Stored before AskRange, so these are the proposed limits in axis units and not the ones
        // the user types.
        state.savedXMin = x.minimum;
        state.savedXMax = x.maximum;

        console.printLine("Specifications for plot (" + std::string(session.profile.pressEnterText) +
                          " to accept default values)");
        console.print("Label for X-Axis (" + plot.xLabel + "):");
        // An empty answer keeps the default title, including any unit suffix.
        if (const std::string answer = console.readLine(); !answer.empty()) plot.xLabel = answer;
        console.print("Label for Y-Axis (" + plot.yLabel + "):");
        if (const std::string answer = console.readLine(); !answer.empty()) plot.yLabel = answer;
        AskRange(session, "x", x);
        AskRange(session, "y", y);

        console.clear();
        // Works from the accepted limits but the original data; the layout divides the points by
        // the axis scale itself.
        const ScatterFrame frame = LayOutScatterPlot(x, y, xs, ys, plot.line);
        graphics.switchMode(session.settings.graphicsMode);

        // Labels and ticks are parallel lists of five, so one index serves both. The label goes in
        // by its top-left corner, then "l3" draws the tick three units left from the point just
        // set.
        for (size_t k = 0; k < frame.yLabels.size(); ++k) {
            const platform::GraphicsImage label =
                services::AxisLabelImage(session, frame.yLabels[k].value, services::AxisLabelVariant::Regression);
            graphics.putImage(static_cast<double>(frame.yLabels[k].x), static_cast<double>(frame.yLabels[k].y), label);
            graphics.setPoint(static_cast<double>(frame.yTicks[k].x), static_cast<double>(frame.yTicks[k].y));
            graphics.draw("l3");
        }
        for (size_t k = 0; k < frame.xLabels.size(); ++k) {
            const platform::GraphicsImage label =
                services::AxisLabelImage(session, frame.xLabels[k].value, services::AxisLabelVariant::Regression);
            graphics.putImage(static_cast<double>(frame.xLabels[k].x), static_cast<double>(frame.xLabels[k].y), label);
            graphics.setPoint(static_cast<double>(frame.xTicks[k].x), static_cast<double>(frame.xTicks[k].y));
            graphics.draw("d3");
        }
        // From (74, 20) the pen goes down 150 to (74, 170) and right 500 to (574, 170). These are
        // the left edge and bottom that LayOutScatterPlot places points against, so the two must
        // change together.
        graphics.setPoint(74, 20);
        graphics.draw("d150r500");

        // The circles are drawn in colour 3 in graphics mode 1 and in colour 1 in the other modes;
        // the straight line uses colour 1 in each.
        const int foreground = graphics.mode() == 1 ? 3 : 1;
        for (const ScreenPoint& p : frame.points) graphics.circle(static_cast<double>(p.x), static_cast<double>(p.y), 3, foreground);
        // The frame has no line when none was asked for or when no part of it was found within the
        // y limits.
        if (frame.line) {
            graphics.line(static_cast<double>(frame.line->left.x), static_cast<double>(frame.line->left.y),
                          static_cast<double>(frame.line->right.x), static_cast<double>(frame.line->right.y), 1);
        }

        console.locate(highResolution ? 18 : 24, XTitleColumn(plot.xLabel));
        console.printLine(plot.xLabel);
        // Shortens plot.yLabel itself to 20 characters, and the cut title is the default on a
        // replot. The loop below relies on this, taking one character for each row returned.
        const std::vector<int> rows = YTitleRows(plot.yLabel, highResolution ? 3 : 2);
        for (size_t i = 0; i < rows.size(); ++i) {
            console.locate(rows[i], 1);
            console.printLine(plot.yLabel.substr(i, 1));
        }
        console.play("MF");

        if (WaitForExitOrReplot(console) == PlotKey::Exit) break;
    }
    graphics.switchToText();
}

}  // namespace qv::regression
