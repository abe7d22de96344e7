#include "apps/programs/suite.h"

#include "frequencies/program.h"
#include "group_comparison/program.h"
#include "regression/program.h"

namespace qv::apps {

const std::vector<std::string>& SuiteProgramNames() {
    static const std::vector<std::string> names = {"QV21AOV1", "QV21CROS", "QV21REG"};
    return names;
}

bool RunSuiteProgram(const std::string& name, platform::Host& host) {
    if (name == "QV21AOV1") {
        group_comparison::RunProgram(host);
    } else if (name == "QV21CROS") {
        frequencies::RunProgram(host);
    } else if (name == "QV21REG") {
        regression::RunProgram(host);
    } else {
        return false;
    }
    return true;
}

}  // namespace qv::apps
