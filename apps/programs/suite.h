// The programs of the suite, by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace qv::apps {

// "QV21AOV1", "QV21CROS", "QV21REG".
const std::vector<std::string>& SuiteProgramNames();

// Runs the program of that exact name on `host` until it ends, its exit status then in
// host.exitStatus(); false when there is none.
bool RunSuiteProgram(const std::string& name, platform::Host& host);

}  // namespace qv::apps
