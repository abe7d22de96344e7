// The main loop and the menu: the box of items, the keys that move and choose, help, the refusal
// of items that need a database, and the hand-over to switching program.
#pragma once

#include "shell/program.h"

namespace qv::shell {

// Repeats for ever: screen reset, status line, menu, the chosen item.
[[noreturn]] void RunMainLoop(Session& session, const ProgramDefinition& definition);

}  // namespace qv::shell
