// Everything a running program keeps for the whole run: settings, menu state, the open
// database, and where errors go. One session per program run, passed by reference.
//
// It sits at the bottom of the shell, beside the screen services, because the database dialogs
// below the menu use it too; of the database it includes only the plain state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/table/database_state.h"
#include "platform/host.h"
#include "core/error_references.h"
#include "shell/services/console.h"
#include "shell/services/graphics.h"
#include "shell/services/program_profile.h"

namespace qv::shell {

using core::Ref;

// Settings of qvent.ini. The colours are held as read and rounded each time they are applied.
struct Settings {
    std::string defaultPath;
    double graphicsMode = 2;
    double textForeground = 7;
    double textBackground = 0;
    double barForeground = 0;
    double barBackground = 7;
};

struct MenuFileEntry {
    std::string moduleName;
    std::string description;
};

struct MenuState {
    // From QVMENU.INI, at most 10, in file order: entry e (from 1, on menu line ownItemCount + e)
    // at e - 1.
    std::vector<MenuFileEntry> entries;
    // The menu's lines, line l at index l from 1 as CurrentChoice counts them (element 0 unused):
    // the own items, one line an entry, the quit line.
    std::vector<std::string> lines = std::vector<std::string>(1);
    int ownItemCount = 0;
    int16_t currentChoice = 0;  // CurrentChoice: the highlighted menu line, from 1 (90 for help)
    int lineCount() const { return static_cast<int>(lines.size()) - 1; }
    // The entry that menu line l switches to; l is past the own items and before the quit line.
    const MenuFileEntry& entryOfLine(int l) const { return entries[l - ownItemCount - 1]; }
};

// Ends the program normally (quit line, Esc, "E" in the database dialog, a switch that started
// the other program, a cancelled switch).
struct ProgramEnd {};

struct Session {
    Session(platform::Host& runHost, ProgramId runProgram)
        : host(runHost), console(runHost), graphics(runHost), profile(ProfileOf(runProgram)) {}

    platform::Host& host;
    services::Console console;
    services::Graphics graphics;
    // The program's texts and rules where the three programs differ.
    const ProgramProfile& profile;

    Settings settings;
    MenuState menu;
    database::DatabaseState database;
    bool passFlag = false;  // a database name was handed over in pass.qvx

    // Where run-time errors go: the step that is running (for the reference number), and whether
    // the general error handler is in force (false in the stretches where an error ends the
    // program without the wait). The handler reads them; StepScope and HandlerSuspension
    // (error_steps.h) write them for a block.
    Ref step = Ref::None;
    bool errorHandlerInForce = true;
};

}  // namespace qv::shell
