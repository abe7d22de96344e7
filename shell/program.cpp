/*
 * Carries one Session through start-up, the choice of a database and the main loop, in that order,
 * since each step builds on the last. A ProgramEnd or a run-time error thrown from these steps
 * stops the sequence and leads to the database close.
 */
#include "shell/program.h"

#include "database/database_dialog.h"
#include "shell/error_handler.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"

namespace qv::shell {

namespace {

constexpr int kNormalEnd = 0;
constexpr int kErrorEnd = 1;

}  // namespace

void RunProgram(platform::Host& host, const ProgramDefinition& definition) {
    Session session(host, definition.id);
    host.setExitStatus(kNormalEnd);
    try {
        StartUp(session, definition);
        database::SelectDatabase(session);
        RunMainLoop(session, definition);
    } catch (const ProgramEnd&) {
    } catch (const platform::RunTimeError& error) {
        // Set before the error is reported, so a second run-time error inside the handler still
        // leaves status 1.
        host.setExitStatus(kErrorEnd);
        try {
            GeneralErrorHandler(session, error);
        } catch (const platform::RunTimeError&) {
            // An error while reporting an error ends the program all the same.
        }
    }
    session.database.close();
}

}  // namespace qv::shell
