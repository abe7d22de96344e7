// The real machine: the program runs in the terminal it was started from.
//
// The screen model is shown through TerminalOutput before every wait (a key, a line, a
// silence); keys come through KeyDecoder; the terminal is taken over and given back by
// TerminalSession. A terminal smaller than 80 x 25 is asked to grow; if it stays small the user
// is told so and may resize it or press a key to go on anyway. Other programs are found next
// to the running one first, then on PATH (program_lookup.h), and started without a shell.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace qv::platform {

// `programPath`: the running program's own path (argv[0]), for finding the programs next to it.
// Throws std::runtime_error when there is no terminal.
std::unique_ptr<Host> MakeTerminalHost(const std::string& programPath);

}  // namespace qv::platform
