#include "apps/terminal_main/terminal_main.h"

#include <exception>
#include <iostream>

#include "apps/programs/suite.h"
#include "platform/terminal/terminal_host.h"

namespace qv::apps {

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

int RunInTerminal(const std::string& programName, const char* argv0) {
    return RunGuarded(programName, std::cerr, [&] {
        // The host gives the terminal back when it goes, so before a fault is reported.
        auto host = platform::MakeTerminalHost(argv0 != nullptr ? argv0 : programName.c_str());
        RunSuiteProgram(programName, *host);
        return host->exitStatus();
    });
}

}  // namespace qv::apps
