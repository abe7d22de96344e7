/*
 * Turns requests from the dialogs into calls on the host's display, keyboard and sound. Line
 * output goes through print, which adds the early wrap of the text screen, while readLine hands
 * its keys to a LineEditor that echoes them. The class keeps no state of its own, so cursor
 * position and colours are whatever the display holds.
 */
#include "shell/services/console.h"

#include <algorithm>

#include "core/text.h"
#include "shell/services/line_editor.h"
#include "shell/services/tunes.h"

namespace qv::services {

namespace {
constexpr int kSilenceFrequency = 32767;
}  // namespace

// Text goes through the display: on a graphics screen it is drawn in the cells as well.
void Console::print(std::string_view text) {
    auto& display = host_.display();
    display.write(text);
    // Tested once, after the whole text: wraps in the middle of a long text are left to the
    // display.
    if (!display.graphicsShown() && display.text().wrapPending()) display.newLine();
}

void Console::printLine(std::string_view text) {
    print(text);
    host_.display().newLine();
}

void Console::locate(int row, int column) { host_.display().locate(row, column); }

void Console::tab(int column) {
    auto& screen = host_.display();
    const int kWidth = screen.text().columns();
    column = std::max(column, 1);
    // A column beyond the row is counted on into the next row, as printed blanks would wrap.
    if (column > kWidth) {
        screen.newLine();
        // Taking 1 off and adding it back keeps multiples of the width in the last column: 160
        // gives 159 mod 80 + 1 = 80, not 0. However large the column, only one line is advanced.
        column = (column - 1) % kWidth + 1;
    }
    if (screen.text().cursorColumn() > column) screen.newLine();
    while (screen.text().cursorColumn() < column) screen.put(' ');
}

void Console::setColours(int foreground, int background) {
    host_.display().setColours(foreground, background);
}

void Console::clear() { host_.display().clear(); }

void Console::showCursor(bool visible) { host_.display().showCursor(visible); }

std::string Console::readLine() {
    auto& screen = host_.display();
    const bool wasVisible = screen.text().cursorVisible();
    screen.showCursor(true);
    LineEditor editor(screen);
    for (;;) {
        const platform::Key key = host_.waitKey(platform::WaitReason::Line);
        if (key == platform::keys::Enter) break;
        editor.apply(key);
    }
    editor.apply(platform::keys::End);  // the next line starts after all of the text
    screen.newLine();
    screen.showCursor(wasVisible);
    return editor.text();
}

// The copy is made within this expression, while the line returned by readLine still exists.
std::string Console::readAnswer() { return std::string(core::TrimBlanks(readLine())); }

platform::Key Console::waitForKey() {
    for (;;) {
        if (auto key = host_.pollKey()) return *key;
    }
}

void Console::discardWaitingKeys() {
    while (host_.pollKey()) {
    }
}

void Console::tone(int hertz, double ticks) {
    if (hertz == kSilenceFrequency) {
        // The host takes a silence in seconds but a tone in ticks, so only this branch converts.
        host_.silence(ticks / platform::kTicksPerSecond);
    } else {
        host_.tone(hertz, ticks);
    }
}

void Console::play(std::string_view tune) {
    for (const TuneStep& step : ParseTune(tune)) {
        // Steps of a tune are in seconds, the reverse of tone(), so here the sounding branch
        // converts; 0 hertz marks a rest.
        if (step.hertz == 0) {
            host_.silence(step.seconds);
        } else {
            host_.tone(step.hertz, step.seconds * platform::kTicksPerSecond);
        }
    }
}

}  // namespace qv::services
