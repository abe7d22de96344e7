// The scripted run: a program of the suite on the headless host, driven by a script.
//
//   qvreplay [--trace] [--printer FILE] PROGRAM [SCRIPT]
//
// SCRIPT is a file, or standard input when it is "-" or absent. A switch to another program of
// the suite continues with that program in the same run. Exit statuses: replay_status.h and
// headless_host.h.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "apps/qvreplay/replay/replay_status.h"

namespace qv::apps {

// `args` are the command-line arguments after the program name. The program's files are taken in
// `workingFolder` (none: the process's current folder); the script file is named as the command
// line names it.
ReplayStatus RunReplay(const std::vector<std::string>& args, std::istream& standardInput, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& workingFolder = {});

}  // namespace qv::apps
