// The frequencies and tables program QV21CROS.
#pragma once

#include "platform/host.h"

namespace qv::frequencies {

void RunProgram(platform::Host& host);

}  // namespace qv::frequencies
