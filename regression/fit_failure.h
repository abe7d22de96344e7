// The message of a rejected fit.
#pragma once

#include "shell/services/session.h"

namespace qv::regression {

// Beeps and prints that no solution is possible, then waits for Enter.
void ReportFitFailure(shell::Session& session);

}  // namespace qv::regression
