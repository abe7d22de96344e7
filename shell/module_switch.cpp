#include "shell/module_switch.h"

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/run_time_error.h"
#include "core/text.h"

namespace qv::shell {

void WriteHandOffFile(const std::string& databaseName) {
    std::FILE* file = std::fopen("pass.qvx", "wb");
    if (!file) throw platform::RunTimeError(platform::ErrorCodeFromErrno(errno), RefNumber(Ref::WriteHandOff));
    const std::string line = databaseName + "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        throw platform::RunTimeError(platform::ErrorCodeFromErrno(written ? errno : writeError),
                                     RefNumber(Ref::WriteHandOff));
    }
}

void SwitchModule(Session& session, const std::string& moduleName) {
    auto& console = session.console;
    // Closing the table's file does not forget that a database was open: a second try writes the
    // hand-off file again.
    const bool databaseOpen = session.database.open;
    for (;;) {
        session.at(Ref::SwitchMessage);
        console.clear();
        console.printLine("Swapping to " + moduleName + " module...");
        session.database.close();
        if (databaseOpen) {
            session.at(Ref::WriteHandOff);
            WriteHandOffFile(session.database.name);
        }
        if (session.host.startProgram(moduleName)) throw ProgramEnd{};

        if (session.profile.toneWhenNotFound) {
            console.tone(100, 1);
        } else {
            console.beep();
        }
        // Whatever stretch the program was in, the general error handler is in force again.
        session.errorHandlerInForce = true;
        console.printLine();
        console.printLine(session.profile.programNotFound);
        console.printLine();
        console.print("Choose (C)ancel request or (T)ry again :");
        session.at(Ref::SwitchAnswer);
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
