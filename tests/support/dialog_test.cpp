/*
 * Replays a script against one dialog and returns the outcome as a status, the printed output and
 * the error text. A table set beforehand is kept in members, so later runs in the same test open
 * it again, each on a new host and session. The inner handlers turn the ways a dialog can stop
 * into a status while the host still exists; the outer one deals with script errors.
 */
#include "tests/support/dialog_test.h"

#include <sstream>

#include "database/table/byte_source.h"
#include "platform/headless_host.h"
#include "platform/replay_script.h"
#include "platform/run_time_error.h"
#include "platform/screen_picture.h"
#include "shell/services/colours.h"

namespace qv::testing {

void DialogTest::useTable(const std::string& name, std::string dbfBytes, std::string missingValueText) {
    tableName_ = name;
    tableBytes_ = std::move(dbfBytes);
    missingValueText_ = std::move(missingValueText);
}

ReplayResult DialogTest::runDialog(shell::ProgramId program, const std::string& script,
                                   const std::function<void(shell::Session&)>& dialog) {
    std::istringstream scriptText(script);
    std::ostringstream out, err;
    platform::HeadlessOptions options;
    options.savePicture = platform::SaveScreenPicture;
    // A fixed date keeps dated output the same on whatever day the test runs.
    options.today = {2026, 12, 24};
    options.workingFolder = directory_;
    ReplayStatus status = ReplayStatus::Ended;
    try {
        platform::HeadlessHost host(platform::ParseScript(scriptText), out, options);
        shell::Session session(host, program);
        if (!tableName_.empty()) {
            session.database.name = tableName_;
            session.database.openTable(std::make_unique<database::MemoryByteSource>(tableBytes_));
            // Without a table the dialog still runs, but the missing-value text is ignored.
            if (session.database.table) {
                // Trimming comes first because the names collected below are handed to the
                // missing-code parser.
                session.database.table->TrimFieldNames();
                if (!missingValueText_.empty()) {
                    std::vector<std::string> names;
                    for (const auto& field : session.database.table->fields()) names.push_back(field.fieldName);
                    session.database.missing =
                        database::MissingValueDefinitions(database::ParseMissingCodes(missingValueText_, names));
                }
            }
        }
        shell::ScreenReset(session);
        try {
            dialog(session);
        } catch (const shell::ProgramEnd&) {
        } catch (const platform::ScriptExhausted&) {
            status = ReplayStatus::ScriptRanOut;
        } catch (const platform::ExpectFailed& failure) {
            err << failure.what() << "\n";
            status = ReplayStatus::ExpectFailed;
        } catch (const platform::RunTimeError& error) {
            err << error.what() << "\n";
            status = ReplayStatus::ProgramFault;
        }
        // Placed after the inner handlers, so a dialog stopped by one of them still yields its
        // last screen.
        host.printScreen("final");
    } catch (const platform::ScriptError& error) {
        err << error.what() << "\n";
        status = ReplayStatus::Usage;
    }
    return ParseReplayOutput(status, out.str(), err.str());
}

}  // namespace qv::testing
