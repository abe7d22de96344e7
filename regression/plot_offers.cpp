#include "regression/plot_offers.h"

namespace qv::regression {

void ShowSimpleRegressionPlots(shell::Session& session, ProgramState& state) {
    (void)session;
    (void)state;
}

void ShowMultipleResidualPlots(shell::Session& session, ProgramState& state) {
    (void)session;
    (void)state;
}

}  // namespace qv::regression
