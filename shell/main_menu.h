// The main loop and the menu: the box of items, the keys that move and choose, help, the refusal
// of items that need a database, and the hand-over to switching program.
#pragma once

#include "shell/program.h"

namespace qv::shell {

// Repeats for ever: screen reset, status line, menu, the chosen item.
[[noreturn]] void RunMainLoop(Session& session, const ProgramDefinition& definition);

// Shows the menu until an own item is chosen that may run; returns its number. Help, quitting,
// switching and refusals are handled inside.
int ShowMenu(Session& session, const ProgramDefinition& definition);

// The box and the highlight, then the keys: returns with CurrentChoice set (90 for help).
void RunSelection(Session& session);

// Clears the screen and runs the help viewer, waiting for it.
void RunHelp(Session& session);

// Box geometry of one menu display.
struct MenuGeometry {
    int width = 1;  // longest line, at least 1
    int top = 1;    // row of the top border
    int left = 1;   // column of the left border
};
MenuGeometry MenuGeometryOf(const MenuState& menu);
// The row of menu line i (1-based).
int MenuLineRow(const MenuState& menu, const MenuGeometry& geometry, int line);

}  // namespace qv::shell
