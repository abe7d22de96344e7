/*
 * Looks up fixed texts for a module id and keeps no state; group comparison gets an empty version
 * and prompt.
 */
#include "shell/services/session.h"

namespace qv::shell {

const char* ModuleName(ModuleId module) {
    switch (module) {
    case ModuleId::GroupComparison: return "QV21AOV1";
    case ModuleId::Frequencies: return "QV21CROS";
    case ModuleId::Regression: return "QV21REG";
    }
    // A value outside the three cases yields an empty string, not null.
    return "";
}

const char* VersionText(ModuleId module) {
    return module == ModuleId::GroupComparison ? "" : "QUORVENT 2.12";
}

const char* PressEnterText(ModuleId module) {
    return module == ModuleId::GroupComparison ? "" : "Press Enter";
}

}  // namespace qv::shell
