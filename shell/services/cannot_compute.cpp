/*
 * Beeps, shows the message between empty lines and holds it until Enter; what is typed is dropped.
 */
#include "shell/services/cannot_compute.h"

namespace qv::shell {

void CannotCompute(Session& session, std::string_view message) {
    auto& console = session.console;
    console.beep();
    console.printLine();
    console.printLine(message);
    console.printLine();
    console.print("Press Enter");
    console.readLine();
}

}  // namespace qv::shell
