// Tunes in the music language of the speaker: a string of commands, letters in either case.
//
//   A-G [#|+|-] [n] [.]   a note, optionally sharp or flat, of length 1/n (default: L), dots
//                         lengthen it by half each
//   N n                   note number n (1-84, 0 is a rest; a larger n is passed over)
//   O n, <, >             octave 0-6 (default 4; A of octave 3 is 440 Hz), down, up
//   L n                   default length 1/n (default 4)
//   P n [.]               a rest of 1/n whole note
//   T n                   tempo in quarter notes a minute (default 120)
//   MF, MB, MN, ML, MS    foreground, background, normal, legato, staccato: accepted; notes play
//                         their whole length and the caller always waits
//
// So "mfp1p1p1" is 6 seconds of silence, "mfp1p8" 2.25 seconds and "o1a16" a short low tone.
#pragma once

#include <string_view>
#include <vector>

namespace qv::services {

struct TuneStep {
    int hertz = 0;         // 0: a silence
    double seconds = 0.0;  // consecutive rests are joined into one silence
};

std::vector<TuneStep> ParseTune(std::string_view tune);

}  // namespace qv::services
