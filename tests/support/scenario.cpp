/*
 * Feeds a script to RunReplay through string streams and hands its status and both outputs to
 * ParseReplayOutput. The program's name follows the options in the arguments, and directory_ must
 * already have been set by SetUp.
 */
#include "tests/support/scenario.h"

#include <sstream>

#include "apps/qvreplay/replay/replay.h"

namespace qv::testing {

ReplayResult ScenarioTest::run(const std::string& program, const std::string& script,
                               const std::vector<std::string>& options) {
    std::vector<std::string> args = options;
    args.push_back(program);
    std::istringstream in(script);
    std::ostringstream out, err;
    const ReplayStatus status = apps::RunReplay(args, in, out, err, directory_);
    return ParseReplayOutput(status, out.str(), err.str());
}

}  // namespace qv::testing
