// The demonstration of the graphics screens: every drawing operation, in each mode, on pages
// the user steps through, so that they can be checked and looked at. Part of the tests, not of
// the programs.
//
// Page 0 is a text screen; pages 1-3 are graphics screens of modes 2, 1 and 3; then the text
// screen again. Each page waits, as the charts do, in a poll loop with a silence of 2 clock
// ticks, erasing its prompt after 50 polls; any key goes on, Esc ends at once.
#pragma once

#include "platform/host.h"

namespace qv::testing {

void RunGraphicsDemo(platform::Host& host);

}  // namespace qv::testing
