// Item D: a two-way table typed in or cross-tabulated from two fields, tested by chi-square, and for
// a 2 x 2 table by the Yates chi-square and Fisher's exact test; printing echoes the statistics.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

// A typed cell: the number value rounded to a whole number, or nothing when that is negative or
// beyond the 32-bit range (the cell is then asked again, with a beep).
std::optional<int64_t> TypedCellCount(std::string_view answer);

void RunContingencyTable(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
