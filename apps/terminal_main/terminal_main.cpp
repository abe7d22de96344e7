#include "apps/terminal_main/terminal_main.h"

#include <exception>
#include <iostream>
#include <optional>
#include <vector>

#include "apps/command_line/command_line.h"
#include "apps/programs/suite.h"
#include "platform/terminal/terminal_host.h"

namespace qv::apps {

namespace {

// Runs the suite's program `programName` in the terminal, guarded so; `argv0` is the program's own
// path. Returns the exit status: 0 a normal end, 1 an end through the error handler, kFaultEnd.
int RunInTerminal(const std::string& programName, const char* argv0);

}  // namespace

int RunGuarded(const std::string& programName, std::ostream& err, const std::function<int()>& run) {
    try {
        return run();
    } catch (const std::exception& fault) {
        err << programName << ": ended by a fault: " << fault.what() << '\n';
    } catch (...) {
        err << programName << ": ended by a fault of unknown kind\n";
    }
    return kFaultEnd;
}

namespace {

int RunInTerminal(const std::string& programName, const char* argv0) {
    return RunGuarded(programName, std::cerr, [&] {
        // The host gives the terminal back when it goes, so before a fault is reported.
        auto host = platform::MakeTerminalHost(argv0 != nullptr ? argv0 : programName.c_str());
        RunSuiteProgram(programName, *host);
        return host->exitStatus();
    });
}

}  // namespace

int ProgramMain(const std::string& programName, int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<int> answered =
            AnswerRequest(ReadProgramArguments(arguments), programName, ProgramUsage(programName), arguments,
                          std::cout, std::cerr)) {
        return *answered;
    }
    if (!HaveTerminal()) {
        std::cerr << NoTerminalSentence(programName) << '\n';
        return kUsageError;
    }
    return RunInTerminal(programName, argc > 0 ? argv[0] : nullptr);
}

}  // namespace qv::apps
