#include "shell/services/tunes.h"

#include <gtest/gtest.h>

namespace qv::services {
namespace {

TEST(Tunes, TheSuitesTunesAreSilencesAndAShortLowTone) {
    struct Case {
        const char* tune;
        std::vector<TuneStep> steps;
    };
    const Case cases[] = {
        {"MF", {}},
        {"mfp1p1p1", {{0, 6.0}}},
        {"MFp1p8", {{0, 2.25}}},
        {"mfp1p8", {{0, 2.25}}},
        {"o1a16", {{110, 0.125}}},
        {"mfo1a16p1p2", {{110, 0.125}, {0, 3.0}}},
    };
    for (const Case& c : cases) {
        const std::vector<TuneStep> steps = ParseTune(c.tune);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.tune;
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].hertz, c.steps[i].hertz) << c.tune;
            EXPECT_DOUBLE_EQ(steps[i].seconds, c.steps[i].seconds) << c.tune;
        }
    }
}

TEST(Tunes, NotesFollowOctaveLengthTempoAndDots) {
    // A of octave 3 is 440 Hz; a quarter note at tempo 120 lasts half a second.
    const std::vector<TuneStep> steps = ParseTune("o3a c# l8 b- t60 a4. > a");
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].hertz, 440);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 0.5);
    EXPECT_EQ(steps[1].hertz, 277);  // C sharp of octave 3
    EXPECT_EQ(steps[2].hertz, 466);  // B flat of octave 3, a semitone above A
    EXPECT_DOUBLE_EQ(steps[2].seconds, 0.25);
    EXPECT_DOUBLE_EQ(steps[3].seconds, 1.5);  // dotted quarter at tempo 60
    EXPECT_EQ(steps[4].hertz, 880);
}

// Note numbers count semitones from C of octave 0 (N 34 is A of octave 2, 440 / 2 Hz); beyond 84
// there are no notes, and a larger number plays nothing (found by fuzzing: N 333 gave a frequency
// beyond the range of int).
TEST(Tunes, NoteNumbers) {
    struct Case {
        const char* tune;
        std::vector<TuneStep> steps;
    };
    const Case cases[] = {
        {"n34", {{220, 0.5}}},
        {"n84", {{3951, 0.5}}},  // 440 * 2^(3 + 2/12): B of octave 6
        {"n0", {{0, 0.5}}},
        {"n85", {}},
        {">>>>>>>>>>>n333>", {}},
        {"n99999999999 n34", {{220, 0.5}}},
    };
    for (const Case& c : cases) {
        const std::vector<TuneStep> steps = ParseTune(c.tune);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.tune;
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].hertz, c.steps[i].hertz) << c.tune;
            EXPECT_DOUBLE_EQ(steps[i].seconds, c.steps[i].seconds) << c.tune;
        }
    }
}

}  // namespace
}  // namespace qv::services
