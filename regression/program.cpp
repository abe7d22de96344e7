/*
 * Describes the regression program to the shell, which runs it and calls back with the number of
 * the chosen menu item. One program state serves all the analyses of a run.
 */
#include "regression/program.h"

#include "core/number_format.h"
#include "database/database_dialog.h"
#include "shell/program.h"
#include "regression/correlations.h"
#include "regression/multiple_regression.h"
#include "regression/program_state.h"
#include "regression/simple_regression.h"

namespace qv::regression {

namespace {

// The numbers count the menu texts A to D from 1, so a change in their order must be made here as
// well.
void RunItem(shell::Session& session, ProgramState& state, int item) {
    switch (item) {
    case 1: database::SelectDatabase(session); break;
    case 2: RunSimpleRegression(session, state); break;
    case 3: RunMultipleRegression(session, state); break;
    case 4: RunCorrelations(session, state); break;
    default: break;
    }
}

}  // namespace

void RunProgram(platform::Host& host) {
    shell::ProgramDefinition definition;
    definition.id = shell::ProgramId::Regression;
    definition.items = {
        "A) Choose another database to use",
        "B) Simple Linear Regression analysis",
        "C) Multiple Linear Regression analysis",
        "D) Correlations",
    };
    definition.itemAvailability = "011";
    definition.limitsText = "Max Cases:Simple:" + core::NumberToText(static_cast<float>(kMaxSimpleCases)) + ";, Multiple:" +
                            core::NumberToText(static_cast<float>(kMaxMultipleCases)) + "; cases,10 variables";
    ProgramState state;
    // The state is captured by reference, which holds because it is a local that outlives the call
    // to the shell below.
    definition.runItem = [&state](shell::Session& session, int item) { RunItem(session, state, item); };
    shell::RunProgram(host, definition);
}

}  // namespace qv::regression
