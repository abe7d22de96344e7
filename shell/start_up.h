// Module start-up: the hand-off file, the title screen, qvent.ini and QVMENU.INI, the menu lines.
#pragma once

#include "shell/module.h"

namespace qv::shell {

// Start-up steps 1 to 5; the database step and the main loop follow in RunModule.
void StartUp(Session& session, const ModuleDefinition& definition);

// The steps on their own, in the order start-up runs them.
void ReadHandOffFile(Session& session);
void ShowTitleScreen(Session& session);
void ReadSettingsFile(Session& session);
void ReadMenuFile(Session& session, const ModuleDefinition& definition);
void BuildMenuLines(Session& session, const ModuleDefinition& definition);

// The column where `length` characters start when centred on 80: (80 - length) / 2, a half
// to the even neighbour, at least 1.
int CentredColumn(int length);

}  // namespace qv::shell
