// Predicted Y values from the last fit: the table of the simple regression (one x, or a range
// with an increment) and the form of the multiple regression (one value per independent variable).
#pragma once

#include "regression/program_state.h"
#include "shell/services/session.h"

namespace qv::regression {

// Repeats until "Do you want to predict one or more values (y/N):" is declined. Uses the
// equation and the field numbers of the last simple regression and the axis limits of its plot.
void SimplePredictionDialog(shell::Session& session, ProgramState& state);

// Repeats while "Calculate another (y/N)" is answered Y, the typed values kept as defaults.
void MultiplePredictionDialog(shell::Session& session, ProgramState& state);

}  // namespace qv::regression
