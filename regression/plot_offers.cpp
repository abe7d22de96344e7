/*
 * Passes the session and the program state on to the chart dialogs, so that the regressions need
 * not include the plotting headers themselves.
 */
#include "regression/plot_offers.h"

#include "regression/residual_plot.h"
#include "regression/scatter_plot.h"

namespace qv::regression {

void ShowSimpleRegressionPlots(shell::Session& session, ProgramState& state) {
    ScatterPlot(session, state);
    SimpleResidualDialog(session, state);
}

void ShowMultipleResidualPlots(shell::Session& session, ProgramState& state) { MultipleResidualMenu(session, state); }

}  // namespace qv::regression
