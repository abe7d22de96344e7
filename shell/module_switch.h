// Switching to another program of the suite: the hand-off file and the not-found dialog.
#pragma once

#include <string>

#include "shell/services/session.h"

namespace qv::shell {

// Writes pass.qvx when a database is open and starts `moduleName`; the program then ends (by
// throwing ProgramEnd, or through the general error handler). Returns only when pass.qvx could
// not be written: the user was told so, the database stays open and the menu is shown again.
void SwitchModule(Session& session, const std::string& moduleName);

}  // namespace qv::shell
