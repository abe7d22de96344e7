// When the terminal host shows the screen and waits, around the program's keyboard polls and
// silences. A program polls in loops (waiting for a key, a chart waiting for Esc with a short
// silence between its polls) and once to discard the keys waiting; the host must not spin a
// processor in a loop, nor show a half-drawn screen at a discard, nor keep a key waiting behind
// a silence that only paces a loop.
#pragma once

namespace qv::platform {

// Silences up to this long pace a loop that polls the keyboard between them; longer ones (a
// message shown for seconds) wait whole.
inline constexpr double kLongestPacingSilence = 0.25;

class PollPacing {
public:
    // A poll found no key: false for the first in a row, which returns at once and shows
    // nothing (the discard of waiting keys, before the program draws on); true for the next
    // ones, which show the screen and wait a little for a key.
    bool emptyPollWaits() {
        tookKey_ = false;
        const bool waits = foundNothing_;
        foundNothing_ = true;
        return waits;
    }
    // A poll handed a key over.
    void tookKey() {
        foundNothing_ = false;
        tookKey_ = true;
    }
    // Any other wait of the program (a key or a line read, a beep, a tone).
    void otherWait() {
        foundNothing_ = false;
        tookKey_ = false;
    }

    enum class Silence {
        Skip,       // a pacing silence right after the poll that took a key: the loop acts on it now
        EndsOnKey,  // a pacing silence: it ends as soon as a key is there, for the next poll
        Whole,
    };
    Silence silence(double seconds) {
        const bool afterKey = tookKey_;
        otherWait();
        if (seconds > kLongestPacingSilence) return Silence::Whole;
        return afterKey ? Silence::Skip : Silence::EndsOnKey;
    }

private:
    bool foundNothing_ = false;
    bool tookKey_ = false;
};

}  // namespace qv::platform
