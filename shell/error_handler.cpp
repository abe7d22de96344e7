/*
 * Reports one run-time error on the console from its own fields and the session, then returns to
 * its caller.
 */
#include "shell/error_handler.h"

#include "core/number_format.h"

namespace qv::shell {

void GeneralErrorHandler(Session& session, const platform::RunTimeError& error) {
    auto& console = session.console;
    // A reference of 0 means the error carries none, so the session's current step supplies the
    // number.
    const int reference = error.reference() != 0 ? error.reference() : RefNumber(session.step);

    console.beep();
    console.printLine();
    console.printLine();
    if (!error.deviceMessage().empty()) console.printLine(error.deviceMessage().substr(0, 79));
    console.print(session.profile.errorLabel);
    console.print(core::FreeNumberForm(error.number()));
    console.tab(29);
    console.printLine(core::FreeNumberForm(reference));
    if (!session.errorHandlerInForce) return;
    console.printLine();
    console.print(session.profile.errorPrompt);
    console.readLine();
}

}  // namespace qv::shell
