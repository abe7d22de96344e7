/*
 * Beeps, shows the message between empty lines and returns to the caller only after a line has
 * been entered.
 */
#include "group_comparison/cannot_compute.h"

namespace qv::group_comparison {

void CannotCompute(shell::Session& session, std::string_view message) {
    auto& console = session.console;
    console.beep();
    console.printLine();
    console.printLine(message);
    console.printLine();
    console.print("Press Enter");
    console.readLine();
}

}  // namespace qv::group_comparison
