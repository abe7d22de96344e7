// Loading a table's missing-value definitions from its .mv file, and showing them.
#pragma once

#include "shell/services/error_steps.h"
#include "shell/services/session.h"

namespace qv::database {

// Runs right after the header is read: trims the field names, reads the .mv file beside the
// table when there is one, shows the definitions and waits for Enter. No file: no definitions,
// nothing shown. `suspension` is the stretch without the general error handler that opening the
// table began: it ends once the file has been tried, and goes on when there is no file to try.
void LoadMissingValues(shell::Session& session, shell::HandlerSuspension& suspension);

}  // namespace qv::database
