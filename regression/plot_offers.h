// The charts that the regressions offer after their results: the scatter plot with the fitted
// line followed by the simple residual dialog, and the residual menu of the multiple regression.
// Each reads the case arrays, the last fit and the plot inputs of the program state.
#pragma once

#include "regression/program_state.h"
#include "shell/services/session.h"

namespace qv::regression {

// After "Do you want to see a plot (y/N)" is answered Y, with the plot inputs set: the scatter
// plot, then the residual question.
void ShowSimpleRegressionPlots(shell::Session& session, ProgramState& state);

// After "Do you want to plot residuals (y/N):" is answered Y: the menu of variables to plot the
// residuals against.
void ShowMultipleResidualPlots(shell::Session& session, ProgramState& state);

}  // namespace qv::regression
