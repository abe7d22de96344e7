// The wait at the foot of a chart: the keyboard is polled (with a silent tone each poll, which
// paces the loop as the sound queue drains) until Esc or one of the chart's letters; any other key
// shows the prompt again. After a number of polls without a key the prompt is erased, so that the
// chart is seen whole.
#pragma once

#include <functional>
#include <string_view>

#include "platform/keys.h"
#include "shell/services/console.h"

namespace qv::services {

struct ChartKeyWait {
    // The letters that end the wait besides Esc, in capitals; either case is taken.
    std::string_view letters = {};
    // Shows the prompt: before the first poll and after any other key. None: nothing shown.
    std::function<void()> showPrompt = {};
    // Erases the prompt; none: it is never erased.
    std::function<void()> erasePrompt = {};
    // The poll at which the prompt is erased, counted from 1.
    int erasePoll = 0;
    // The prompt is erased again at every later poll, not only once.
    bool eraseEveryPollFrom = false;
    // Showing the prompt again starts the count of polls anew (else it runs on from the first
    // showing, and a prompt once erased is not erased again).
    bool countFromEachShowing = true;
    // The key of the poll that erases the prompt is not looked at.
    bool keyLostAtErase = false;
    // A tone of 32767 Hz for 2 ticks, not heard, after each poll.
    bool toneEachPoll = true;
};

// The character that ends the wait: Esc (`kEscCharacter`), or the letter in capitals.
inline constexpr char kEscCharacter = static_cast<char>(platform::keys::Esc.code);
char WaitForChartKey(Console& console, const ChartKeyWait& wait);

}  // namespace qv::services
