// The scripted run: a program of the suite on the headless host, driven by a script.
//
//   qvreplay [--trace] [--printer FILE] PROGRAM [SCRIPT]
//
// SCRIPT is a file, or standard input when it is "-" or absent. A switch to another program of
// the suite continues with that program in the same run. Exit statuses: below and headless_host.h.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace qv::apps {

// The exit status of a run: its value is the status of the qvreplay process.
enum class ReplayStatus : int {
    Ended = 0,         // the program ended and every command of the script ran
    Usage = 2,         // a usage or script error
    ScriptRanOut = 3,  // the script ran out while the program waited for input
    ExpectFailed = 4,  // an expect did not find its text
    CommandsLeft = 5,  // the program ended before the script did
    ProgramFault = 6,  // an exception the program does not handle ended it
};

// `args` are the command-line arguments after the program name. The program's files are taken in
// `workingFolder` (none: the process's current folder); the script file is named as the command
// line names it.
ReplayStatus RunReplay(const std::vector<std::string>& args, std::istream& standardInput, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& workingFolder = {});

}  // namespace qv::apps
