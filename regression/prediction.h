// Predicted Y values from the last fit: the table of the simple regression (one x, or a range
// with an increment) and the form of the multiple regression (one value per independent variable).
#pragma once

#include <optional>
#include <vector>


#include "regression/program_state.h"
#include "shell/services/session.h"

namespace qv::regression {

// Repeats until "Do you want to predict one or more values (y/N):" is declined. Uses the
// equation and the field numbers of the last simple regression and the axis limits of its plot.
void SimplePredictionDialog(shell::Session& session, ProgramState& state);

// Repeats while "Calculate another (y/N)" is answered Y, the typed values kept as defaults.
void MultiplePredictionDialog(shell::Session& session, ProgramState& state);

// The prediction of the multiple form: the intercept rounded to single precision, then each
// coefficient times its value added, the sum rounded to single precision after each step; nothing
// when the intercept or a sum is beyond the single range.
std::optional<float> MultiplePrediction(const LeastSquaresResult& fit, const std::vector<float>& values, int k);

}  // namespace qv::regression
