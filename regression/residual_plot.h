// Residual plots: the residuals (observed minus fitted) put into YValues and the chosen x values
// into CaseMatrix column 2, drawn by the scatter plot with the zero line, and the saved values put
// back (as single-precision reals).
#pragma once

#include <optional>
#include <string>

#include "regression/program_state.h"
#include "shell/services/session.h"

namespace qv::regression {

// After the scatter plot of a simple regression: "Do you wish to examine the residuals", then
// the residuals against the independent variable.
void SimpleResidualDialog(shell::Session& session, ProgramState& state);

// After a multiple regression: the menu of variables to plot the residuals against (the
// dependent variable, each independent variable, the run order), until its last entry.
void MultipleResidualMenu(shell::Session& session, ProgramState& state);

// The menu choice typed: the entry's number, or nothing for an empty or out-of-range answer.
// `independentCount` is k; entries run 1 to k + 3, the last only when typed exactly. An answer
// with a fraction inside 1 to k + 2 names the nearest entry.
std::optional<int> ResidualMenuChoice(const std::string& answer, int independentCount);

}  // namespace qv::regression
