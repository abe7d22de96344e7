/*
 * Turns a tune string into a list of tones and silences with their durations. ParseTune takes one
 * command letter at a time from a TuneReader, which also reads the numbers and dots behind it.
 * Octave, default length and tempo are kept between commands, so a change affects only the notes
 * and rests that follow it.
 */
#include "shell/services/tunes.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"

namespace qv::services {

namespace {

class TuneReader {
public:
    explicit TuneReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ >= text_.size(); }
    // Call only when atEnd is false: the index is not checked here.
    char next() { return core::UpperCase(text_[position_++]); }
    bool peekIs(char c) const {
        return !atEnd() && core::UpperCase(text_[position_]) == c;
    }
    // Without a digit at the position, nothing is consumed and the fallback is returned, so the
    // result is never negative as long as the fallback is not.
    int number(int fallback) {
        if (atEnd() || !std::isdigit(static_cast<unsigned char>(text_[position_]))) return fallback;
        int value = 0;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(text_[position_]))) {
            value = value * 10 + (text_[position_++] - '0');
            // Capping after each digit keeps a long run of digits from overflowing int: the value
            // never passes 10000 * 10 + 9 before it is cut back.
            if (value > 10000) value = 10000;
        }
        return value;
    }
    int dots() {
        int count = 0;
        while (!atEnd() && text_[position_] == '.') {
            ++position_;
            ++count;
        }
        return count;
    }

private:
    std::string_view text_;
    size_t position_ = 0;
};

// Semitones of C D E F G A B above C.
constexpr int kNoteOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // indexed by letter - 'A'

double Frequency(int octave, int semitone) {
    // A of octave 3 is 440 Hz; semitone 9 is A.
    return 440.0 * std::pow(2.0, (octave - 3) + (semitone - 9) / 12.0);
}

}  // namespace

std::vector<TuneStep> ParseTune(std::string_view tune) {
    std::vector<TuneStep> steps;
    TuneReader reader(tune);
    int octave = 4;
    int defaultLength = 4;
    int tempo = 120;
    auto lengthSeconds = [&](int length, int dots) {
        // A length of 0, as in "A0", would divide by zero below; it counts as a whole note.
        if (length < 1) length = 1;
        double seconds = 4.0 * 60.0 / tempo / length;
        double extra = seconds;
        for (int i = 0; i < dots; ++i) {
            // Each dot adds half of the previous addition: a quarter at tempo 120 lasts 0.5
            // seconds, with one dot 0.75, with two 0.875.
            extra /= 2.0;
            seconds += extra;
        }
        return seconds;
    };
    auto addRest = [&](double seconds) {
        if (!steps.empty() && steps.back().hertz == 0) {
            steps.back().seconds += seconds;
        } else {
            steps.push_back({0, seconds});
        }
    };
    auto addNote = [&](int octaveOfNote, int semitone, double seconds) {
        steps.push_back({static_cast<int>(std::lround(Frequency(octaveOfNote, semitone))), seconds});
    };

    while (!reader.atEnd()) {
        const char c = reader.next();
        if (c >= 'A' && c <= 'G') {
            int semitone = kNoteOffsets[c - 'A'];
            if (reader.peekIs('#') || reader.peekIs('+')) {
                reader.next();
                // The semitone may leave 0 to 11 here without a change of octave, since Frequency
                // takes any value: B# of octave 3 is semitone 12, about 523 Hz, the same as C of
                // octave 4.
                ++semitone;
            } else if (reader.peekIs('-')) {
                reader.next();
                --semitone;
            }
            const int length = reader.number(defaultLength);
            const int dots = reader.dots();
            addNote(octave, semitone, lengthSeconds(length, dots));
        } else if (c == 'N') {
            const int n = reader.number(0);
            const int dots = reader.dots();
            if (n == 0) {
                addRest(lengthSeconds(defaultLength, dots));
            } else if (n <= 84) {
                // Note 1 is C of octave 0. Note 46 gives 45 / 12 = 3 and 45 % 12 = 9, the A of 440
                // Hz.
                addNote((n - 1) / 12, (n - 1) % 12, lengthSeconds(defaultLength, dots));
            }
        } else if (c == 'P') {
            const int length = reader.number(defaultLength);
            const int dots = reader.dots();
            addRest(lengthSeconds(length, dots));
        } else if (c == 'O') {
            octave = std::min(6, reader.number(octave));
        } else if (c == '<') {
            if (octave > 0) --octave;
        } else if (c == '>') {
            if (octave < 6) ++octave;
        } else if (c == 'L') {
            defaultLength = std::max(1, std::min(64, reader.number(defaultLength)));
        } else if (c == 'T') {
            tempo = std::max(32, std::min(255, reader.number(tempo)));
        } else if (c == 'M') {
            // The letter after M must be consumed, or the B of "MB" would be played as a note.
            if (!reader.atEnd()) reader.next();  // F, B, N, L or S
        }
        // Blanks and anything else are passed over.
    }
    return steps;
}

}  // namespace qv::services
