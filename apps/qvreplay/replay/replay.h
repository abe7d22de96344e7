// The scripted run: a program of the suite on the headless host, driven by a script.
//
//   qvreplay [--trace] [--printer FILE] PROGRAM [SCRIPT]
//
// SCRIPT is a file, or standard input when it is "-" or absent. A switch to another program of
// the suite continues with that program in the same run. Exit statuses: headless_host.h.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace qv::apps {

inline constexpr int kReplayEnded = 0;
inline constexpr int kReplayUsage = 2;
inline constexpr int kReplayScriptRanOut = 3;
inline constexpr int kReplayExpectFailed = 4;
inline constexpr int kReplayCommandsLeft = 5;
inline constexpr int kReplayProgramFault = 6;

// `args` are the command-line arguments after the program name.
int RunReplay(const std::vector<std::string>& args, std::istream& standardInput, std::ostream& out, std::ostream& err);

}  // namespace qv::apps
