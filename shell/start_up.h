// Program start-up: the hand-off file, the title screen, qvent.ini and QVMENU.INI, the menu lines.
#pragma once

#include "shell/program.h"

namespace qv::shell {

// The start of a program before its database dialog: the start-up screen, the hand-off file,
// the title screen, qvent.ini and QVMENU.INI with the menu lines built from it. The database
// dialog and the main loop follow in RunProgram.
void StartUp(Session& session, const ProgramDefinition& definition);

}  // namespace qv::shell
