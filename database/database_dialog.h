// The database selection dialog: lists the tables of the default directory, asks for a name,
// opens the table, reads its header and loads its missing-value definitions.
#pragma once

#include <string>

#include "shell/services/session.h"

namespace qv::database {

// On return a database is open (header read) or not (counts 0). The user may end the program
// from it (ProgramEnd). A name handed over in pass.qvx is opened without questions.
void SelectDatabase(shell::Session& session);

}  // namespace qv::database
