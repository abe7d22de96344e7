// The regression program QV21REG.
#pragma once

#include "platform/host.h"

namespace qv::regression {

void RunProgram(platform::Host& host);

}  // namespace qv::regression
