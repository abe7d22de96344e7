// Scenario tests: a program of the suite run through the scripted runner in a fresh working
// folder, driven by a script, with its output taken apart into screens and events.
#pragma once

#include <string>
#include <vector>

#include "tests/support/replay_output.h"
#include "tests/support/folder_test.h"

namespace qv::testing {

class ScenarioTest : public FolderTest {
protected:
    // Runs `program` with `script` (lines joined by line ends) through the scripted runner, the
    // test's folder its working folder.
    ReplayResult run(const std::string& program, const std::string& script, const std::vector<std::string>& options = {});
};

}  // namespace qv::testing
