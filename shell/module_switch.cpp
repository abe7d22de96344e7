#include "shell/module_switch.h"

#include "core/text.h"
#include "platform/files.h"
#include "platform/run_time_error.h"
#include "shell/services/error_steps.h"

namespace qv::shell {

namespace {

// Replaces pass.qvx of the working folder of `files` with the one line `databaseName`: a new
// file renamed over the old one, so a link at the name is replaced and never written through.
// Throws RunTimeError (with the system's words as its message) when it cannot be written.
void WriteHandOffFile(const platform::FileService& files, const std::string& databaseName) {
    const platform::FileStatus status = files.replace("pass.qvx", databaseName + "\n");
    if (!status) {
        throw platform::RunTimeError(platform::FileErrorCode(status, platform::FileOperation::Create, "pass.qvx"), 0,
                                     "pass.qvx: " + platform::FileErrorText(status));
    }
}

}  // namespace

void SwitchModule(Session& session, const std::string& moduleName) {
    auto& console = session.console;
    // Closing the table's file does not forget that a database was open: a second try writes the
    // hand-off file again.
    const bool databaseOpen = session.database.open;
    for (;;) {
        StepScope step(session, Ref::SwitchMessage);
        console.clear();
        console.printLine("Swapping to " + moduleName + " module...");
        if (databaseOpen) {
            step.next(Ref::WriteHandOff);
            // Written before the table is closed: when it fails, the session goes on as it was.
            try {
                WriteHandOffFile(session.host.files(), session.database.name);
            } catch (const platform::RunTimeError& error) {
                console.beep();
                console.printLine();
                console.printLine("The hand-off file cannot be written: " + error.deviceMessage());
                console.printLine();
                console.print(session.profile.errorPrompt);
                console.readLine();
                return;
            }
        }
        session.database.close();
        if (session.host.startProgram(moduleName)) throw ProgramEnd{};

        if (session.profile.toneWhenNotFound) {
            console.tone(100, 1);
        } else {
            console.beep();
        }
        // Whatever stretch the program was in, the general error handler is in force again.
        RestoreErrorHandler(session);
        console.printLine();
        console.printLine(session.profile.programNotFound);
        console.printLine();
        console.print("Choose (C)ancel request or (T)ry again :");
        step.next(Ref::SwitchAnswer);
        const std::string answer = console.readLine();
        if (session.profile.retry == RetryRule::ExactlyTOrEmpty) {
            const std::string upper = core::UpperCase(answer);
            if (upper == "T" || upper.empty()) continue;
            throw ProgramEnd{};
        }
        // An empty answer has no first character to look at.
        if (answer.empty()) throw platform::RunTimeError(platform::ErrorCode::IllegalFunctionCall);
        if (answer[0] == 'T' || answer[0] == 't') continue;
        throw ProgramEnd{};
    }
}

}  // namespace qv::shell
