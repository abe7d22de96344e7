/*
 * Gives each rejected fit the same general message, since the caller passes no reason, and returns
 * only after a line has been read.
 */
#include "regression/fit_failure.h"

#include <string>

namespace qv::regression {

void ReportFitFailure(shell::Session& session) {
    auto& console = session.console;
    console.beep();
    console.printLine();
    console.printLine("ERROR- There are problems with the data, no solution is possible.");
    console.printLine("This could be due to sparseness, multicollinearity, zero variance, etc.");
    console.print(std::string(session.profile.pressEnterText) + " to continue:");
    console.readLine();
}

}  // namespace qv::regression
