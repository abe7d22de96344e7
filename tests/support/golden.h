// Golden files: screens and reports kept as text under tests/golden/, compared exactly, the
// differing lines printed on failure. With QV_UPDATE_GOLDEN=1 in the environment a comparison
// writes the file instead (for a layout change that is intended; review it in the diff).
#pragma once

#include <string>
#include <vector>

#include "tests/support/replay_output.h"

namespace qv::testing {

// The 25 rows of a screen block, each ended by a line feed, then with `withAttributes` (and
// when the screen was printed with its colours) the colours as ColourRuns gives them.
std::string GoldenScreenText(const Screen& screen, bool withAttributes = false);

// Rows of attributes (two hexadecimal digits a cell) as runs of one colour, a line a row:
//
//     colours (rows not listed: 1-80 07)
//     row 1: 1-79 70, 80 07
//     rows 24-25: 1-79 70, 80 07
//
// The rows not listed are those all in the colour that fills the most whole rows; a run of
// identical rows next to each other shares a line.
std::string ColourRuns(const std::vector<std::string>& attributes);

// The lines of `actual` that differ from `expected`, numbered, the golden one first; empty when
// the texts are equal.
std::string GoldenDifference(const std::string& expected, const std::string& actual);

// Compares `actual` with tests/golden/`name`.
void ExpectMatchesGolden(const std::string& actual, const std::string& name);

inline void ExpectGoldenScreen(const Screen& screen, const std::string& name, bool withAttributes = false) {
    ExpectMatchesGolden(GoldenScreenText(screen, withAttributes), name);
}

}  // namespace qv::testing
