// The end of an analysis whose data leave a statistic undefined (no variance, too few groups or cases) or whose
// arithmetic leaves the range of the numbers it holds: one line saying what cannot be computed and why, a wait
// for Enter, and back to the menu. The same line and wait in every program.
#pragma once

#include <string_view>

#include "shell/services/session.h"

namespace qv::shell {

void CannotCompute(Session& session, std::string_view message);

}  // namespace qv::shell
