// The main of a program of the suite in the real terminal.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace qv::apps {

// The exit status of a program that a fault of its own (an exception no handler caught) ended.
inline constexpr int kFaultEnd = 2;

// Runs `run` and returns its exit status. An exception that escapes it is caught: everything
// `run` set up is undone first (the terminal given back), then one line names the fault on
// `err`, and the status is kFaultEnd.
int RunGuarded(const std::string& programName, std::ostream& err, const std::function<int()>& run);

// The main of the program `programName`: --help and --version answered, any other argument a
// usage error, no terminal told in one sentence (both status 2); else the program runs in the
// terminal, guarded as RunGuarded does.
int ProgramMain(const std::string& programName, int argc, char** argv);

}  // namespace qv::apps
