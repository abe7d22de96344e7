// The three-dimensional bar graph of the last contingency table: the title and axis-name
// questions, the floor grid with its labels, the count axis, the bars back to front, and the
// prompt with Esc, R (the item again) and D (the detail dialog: a range of rows and columns).
#pragma once

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

enum class BarGraphEnd { Left, Replot };

// Called by item E once the table has been checked and cut to at most 10 x 12, from the line
// "For the previously defined ... table." on. Returns on the text screen; Replot when the user
// asked for the item again.
BarGraphEnd BarGraph3d(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
