// The command-line conventions every command of the suite shares: --help and --version print and
// exit 0 without touching the terminal; the programs of the suite take no other argument.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qv::apps {

// Exit status of a usage error, and of a program that has no terminal to run in.
inline constexpr int kUsageError = 2;

// "QUORVENT 2.12", the version of the build.
std::string SuiteVersion();

// What the arguments after the command's name ask for.
enum class CommandLineRequest { Run, Help, Version, UsageError };

// For a command that takes no arguments of its own: no argument runs it, --help or --version
// alone asks for the usage text or the version, anything else is a usage error.
CommandLineRequest ReadProgramArguments(const std::vector<std::string>& arguments);

// For a command with arguments of its own: --help or --version as the first argument; anything
// else (no argument included) runs it and the command reads its arguments itself.
CommandLineRequest ReadInformationOption(const std::vector<std::string>& arguments);

// Answers Help, Version and UsageError: the usage text or the version line on `out`, or one
// line naming the first argument and the short usage on `err`. Returns the exit status, or
// nothing for Run.
std::optional<int> AnswerRequest(CommandLineRequest request, const std::string& command, const std::string& usage,
                                 const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The usage text of the program `programName` (QV21AOV1, QV21CROS, QV21REG).
std::string ProgramUsage(const std::string& programName);

// True when the process has a controlling terminal it can open.
bool HaveTerminal();

// The sentence a command prints, with status kUsageError, when it has no terminal.
std::string NoTerminalSentence(const std::string& command);

}  // namespace qv::apps
