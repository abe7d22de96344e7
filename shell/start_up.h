// Program start-up: the hand-off file, the title screen, qvent.ini and QVMENU.INI, the menu lines.
#pragma once

#include "shell/program.h"

namespace qv::shell {

// The start of a program before its database dialog: the start-up screen, the hand-off file,
// the title screen, qvent.ini and QVMENU.INI with the menu lines built from it. The database
// dialog and the main loop follow in RunProgram.
void StartUp(Session& session, const ProgramDefinition& definition);

// The steps on their own, in the order start-up runs them.
void ReadHandOffFile(Session& session);
void ShowTitleScreen(Session& session);
void ReadSettingsFile(Session& session);
void ReadMenuFile(Session& session, const ProgramDefinition& definition);
void BuildMenuLines(Session& session, const ProgramDefinition& definition);

// The column where `length` characters start when centred on 80: (80 - length) / 2, a half
// to the even neighbour, at least 1.
int CentredColumn(int length);

}  // namespace qv::shell
