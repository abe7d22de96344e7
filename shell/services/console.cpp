#include "shell/services/console.h"

#include "core/text.h"
#include "shell/services/tunes.h"

namespace qv::services {

namespace {
constexpr size_t kMaxLineLength = 255;
constexpr int kSilenceFrequency = 32767;
}  // namespace

void Console::print(std::string_view text) { host_.screen().write(text); }

void Console::printLine(std::string_view text) {
    host_.screen().write(text);
    host_.screen().newLine();
}

void Console::locate(int row, int column) { host_.screen().locate(row, column); }

void Console::tab(int column) {
    auto& screen = host_.screen();
    if (screen.cursorColumn() > column) screen.newLine();
    while (screen.cursorColumn() < column) screen.put(' ');
}

void Console::setColours(int foreground, int background) {
    host_.screen().setColours(foreground, background);
}

void Console::clear() { host_.screen().clear(); }

void Console::showCursor(bool visible) { host_.screen().showCursor(visible); }

std::string Console::readLine() {
    auto& screen = host_.screen();
    const bool wasVisible = screen.cursorVisible();
    screen.showCursor(true);
    std::string text;
    for (;;) {
        const platform::Key key = host_.waitKey(platform::WaitReason::Line);
        if (key.extended) continue;
        if (key == platform::keys::Enter) break;
        if (key == platform::keys::Backspace) {
            if (!text.empty()) {
                text.pop_back();
                screen.backspace();
                screen.put(' ');
                screen.backspace();
            }
            continue;
        }
        if (key.code < 32 || key.code == 127 || text.size() >= kMaxLineLength) continue;
        text += static_cast<char>(key.code);
        screen.put(key.code);
    }
    screen.newLine();
    screen.showCursor(wasVisible);
    return text;
}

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
        host_.silence(ticks / kTicksPerSecond);
    } else {
        host_.tone(hertz, ticks);
    }
}

void Console::play(std::string_view tune) {
    for (const TuneStep& step : ParseTune(tune)) {
        if (step.hertz == 0) {
            host_.silence(step.seconds);
        } else {
            host_.tone(step.hertz, step.seconds * kTicksPerSecond);
        }
    }
}

}  // namespace qv::services
