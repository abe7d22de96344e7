// Golden files: screens and reports kept as text under tests/golden/, compared exactly, the
// differing lines printed on failure. With QV_UPDATE_GOLDEN=1 in the environment a comparison
// writes the file instead (for a layout change that is intended; review it in the diff).
#pragma once

#include <string>

#include "tests/support/scenario.h"

namespace qv::testing {

// The 25 rows of a screen block, each ended by a line feed, then with `withAttributes` the 25
// rows of attributes.
std::string GoldenScreenText(const Screen& screen, bool withAttributes = false);

// Compares `actual` with tests/golden/`name`.
void ExpectMatchesGolden(const std::string& actual, const std::string& name);

inline void ExpectGoldenScreen(const Screen& screen, const std::string& name, bool withAttributes = false) {
    ExpectMatchesGolden(GoldenScreenText(screen, withAttributes), name);
}

}  // namespace qv::testing
