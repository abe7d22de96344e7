// What a program brings to the shell: its own menu items, which of them run without a database,
// the limits text under the menu, its start-up data and the actions of its items.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "shell/services/session.h"

namespace qv::shell {

struct ProgramDefinition {
    ProgramId id = ProgramId::GroupComparison;
    std::vector<std::string> items;  // menu texts of the own items, in order, item 1 first, at 0
    // ItemAvailability: "0"/"1" per own item, which need an open database; item i's at i - 1.
    std::string itemAvailability;
    std::string limitsText;          // row 24 of the menu, from column 1
    // Runs own item 1..items.size(); returns to the main loop. The program's own state (case
    // arrays, tables, last results) lives in an object of its folder that its RunProgram creates
    // and this function carries.
    std::function<void(Session&, int item)> runItem;
};

// Runs the program on `host` from start-up to its end: start-up, the database step, the main
// loop; run-time errors end in the general error handler. Returns when the program ends (a
// switch has then asked the host to start the other program), with the host's exit status set:
// 0 for a normal end, 1 for an end through the general error handler.
void RunProgram(platform::Host& host, const ProgramDefinition& definition);

}  // namespace qv::shell
