// The database status line that the group-comparison program shows on row 25 of its menu.
#pragma once

#include "shell/services/session.h"

namespace qv::database {

void DrawStatusLine(shell::Session& session);

}  // namespace qv::database
