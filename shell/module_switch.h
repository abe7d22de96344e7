// Switching to another program of the suite: the hand-off file and the not-found dialog.
#pragma once

#include <string>

#include "shell/services/session.h"

namespace qv::shell {

// Writes pass.qvx when a database is open and starts `moduleName`; never returns (the program
// ends by throwing ProgramEnd, or through the general error handler).
[[noreturn]] void SwitchModule(Session& session, const std::string& moduleName);

// Replaces pass.qvx with the one line `databaseName`.
void WriteHandOffFile(const std::string& databaseName);

}  // namespace qv::shell
