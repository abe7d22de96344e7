/*
 * Polls the keyboard until Esc or a listed letter ends the wait, showing the prompt again after
 * other keys and erasing it once enough polls have passed. The poll count and the erased flag
 * steer this together, so a showing resets both or neither.
 */
#include "shell/services/chart_keys.h"

#include "platform/keys.h"
#include "platform/letter_case.h"

namespace qv::services {

namespace {

// The capital of a letter of `letters` that `key` is, typed in either case; 0 for any other key.
char ChosenLetter(const platform::Key& key, std::string_view letters) {
    // Refused first, so that the code of an extended key is not taken for a letter.
    if (key.extended) return 0;
    const char typed = platform::UpperCaseLetter(static_cast<char>(key.code));
    return letters.find(typed) == std::string_view::npos ? 0 : typed;
}

}  // namespace

char WaitForChartKey(Console& console, const ChartKeyWait& wait) {
    int polls = 0;
    bool erased = false;
    const auto show = [&] {
        if (wait.showPrompt) wait.showPrompt();
        if (wait.countFromEachShowing) {
            polls = 0;
            erased = false;
        }
    };
    show();
    for (;;) {
        const auto key = console.pollKey();
        ++polls;
        if (wait.toneEachPoll) console.tone(32767, 2);
        // With erasePoll 5 the fifth poll erases; polls 6, 7 and later do so only under
        // eraseEveryPollFrom.
        if (wait.erasePrompt && wait.erasePoll > 0 && polls >= wait.erasePoll &&
            (wait.eraseEveryPollFrom || !erased)) {
            wait.erasePrompt();
            erased = true;
            // Passes over the key tests, so even Esc is dropped at this poll.
            if (wait.keyLostAtErase) continue;
        }
        if (!key) continue;
        if (*key == platform::keys::Esc) return kEscCharacter;
        if (const char letter = ChosenLetter(*key, wait.letters)) return letter;
        show();
    }
}

}  // namespace qv::services
