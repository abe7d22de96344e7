// Finding the programs the suite starts (another program of the suite, the help viewer): next to the running
// program first, then on PATH; in each place the name compared exactly, then without regard to
// case (menu files name the programs in any case).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv::platform {

// The places to look, in order: the folder of `programPath` (made absolute; a bare name is
// looked up on PATH), the folder of the running executable when that differs, then every
// entry of `pathVariable` (an empty entry is the current folder; null means the system's
// default search path).
std::vector<std::string> ProgramSearchDirectories(const std::string& programPath, const char* pathVariable);

// The path of the executable file `name` in the first folder of `directories` that has one.
// A name holding a '/' is taken as a path of its own.
std::optional<std::string> FindProgram(const std::string& name, const std::vector<std::string>& directories);

}  // namespace qv::platform
