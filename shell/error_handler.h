// The end of every run-time error that no local handling catches.
#pragma once

#include "platform/run_time_error.h"
#include "shell/services/session.h"

namespace qv::shell {

// Beeps, prints the program's error label with the error number and, from column 29, the
// reference number of the failing step, waits for Enter and returns so that the program ends.
// In the stretches where the handler is not in force it reports the error without the wait.
void GeneralErrorHandler(Session& session, const platform::RunTimeError& error);

}  // namespace qv::shell
