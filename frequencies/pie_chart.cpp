/*
 * Runs the pie chart dialog from the title question to Esc. The counts become fractions,
 * LayOutPieChart turns these into slices with positions, and the loop here draws each one and
 * waits for a key. Title and fractions live outside the loop, so a redo starts from the last title
 * and from values that are already fractions.
 */
#include "frequencies/pie_chart.h"

#include "frequencies/draw_label.h"
#include "frequencies/pie_chart_geometry.h"
#include "shell/services/chart_keys.h"
#include "shell/services/colours.h"

namespace qv::frequencies {

namespace {

constexpr const char* kPrompt = " Choose R:Redo or Esc:End";
constexpr int kPollsBeforeErase = 50;

// R (redo with another title) or Esc; the prompt is erased at the 50th poll after each showing.
bool WaitForRedo(shell::Session& session) {
    services::Console& console = session.console;
    services::ChartKeyWait wait{.letters = "R", .erasePoll = kPollsBeforeErase};
    wait.showPrompt = [&] {
        console.locate(25, 1);
        console.print(kPrompt);
    };
    // The box covers text row 25, where the prompt stands: at 8 pixels a row it starts at y = 24 *
    // 8 = 192.
    wait.erasePrompt = [&] { session.graphics.filledBox(8, 192, 320, 200, 0); };
    return services::WaitForChartKey(console, wait) == 'R';
}

}  // namespace

void PieChart(shell::Session& session, const PieChartInputs& inputs) {
    services::Console& console = session.console;
    services::Graphics& graphics = session.graphics;
    const std::string pressEnter(session.profile.pressEnterText);

    // Refused before the graphics mode is switched, so this return needs no ScreenReset.
    if (inputs.counts.size() > 10) {
        console.beep();
        console.locate(25, 1);
        console.print("Too many slices. " + pressEnter);
        console.readLine();
        return;
    }
    // The chart computes in single precision, as it holds the counts.
    std::vector<float> fractions;
    for (int64_t count : inputs.counts) fractions.push_back(static_cast<float>(count));
    std::string title = inputs.defaultTitle;

    for (;;) {
        graphics.switchMode(session.settings.graphicsMode == 3 ? 3 : 1);
        console.clear();
        console.print("Title(" + title + "):");
        const std::string answer = console.readLine();
        // An empty answer keeps the title shown in brackets; a new one becomes the default of the
        // next redo.
        if (!answer.empty()) title = answer;
        console.print("Incude percent in labels (y/N):");
        const std::string percent = console.readLine();
        const bool percentLabels = percent == "Y" || percent == "y";

        // Harmless on a redo: counts 1 and 3 become 0.25 and 0.75, whose sum of 1 leaves them
        // unchanged the second time.
        fractions = PieFractions(fractions);
        console.clear();
        console.locate(1, 1);
        console.printLine(title);
        for (const PieSlice& slice : LayOutPieChart(fractions, inputs.labels, percentLabels)) {
            graphics.arc(kPieCentreX, kPieCentreY, kPieRadius, 1, slice.startAngle, slice.endAngle, kPieAspect);
            // The outline in colour 1 has to be closed before this, since the fill spreads until
            // it meets that colour.
            graphics.fill(slice.fillX, slice.fillY, slice.tile, 1);
            DrawLabel(session, static_cast<double>(slice.labelColumn), static_cast<double>(slice.labelRow), slice.label);
        }
        if (!WaitForRedo(session)) break;
    }
    shell::ScreenReset(session);
}

}  // namespace qv::frequencies
