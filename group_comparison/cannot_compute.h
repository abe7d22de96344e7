// The end of an analysis whose data leave a statistic undefined (no variance, too few groups or cases): one line
// saying what cannot be computed and why, a wait for Enter, and back to the menu.
#pragma once

#include <string_view>

#include "shell/services/session.h"

namespace qv::group_comparison {

void CannotCompute(shell::Session& session, std::string_view message);

}  // namespace qv::group_comparison
