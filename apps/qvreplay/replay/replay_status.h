// The exit status of a scripted run, apart from the runner, so that what reads a run's output
// (the tests' parsers among them) need not link the programs.
#pragma once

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

}  // namespace qv::apps
