// The case limit of an analysis, seen: its message stays on the screen through the error tone and three
// seconds of silence before the analysis goes on, and the results say how much of the table was used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/services/session.h"

namespace qv::shell {

// Prints `message` as a line and plays the error tone with three seconds of silence ("mfo1a16p1p2"), in
// place of the beep that used to go before the message.
void ShowCaseLimit(Session& session, std::string_view message);

// "first N of M records used": N the records walked when the limit stopped the reading (deleted and missing
// ones included, so records N + 1 to M were not read), M the table's record count.
std::string RecordsUsedText(int64_t recordsWalked, int64_t recordCount);

}  // namespace qv::shell
