// The group-comparison program QV21AOV1: t-tests, ANOVA and non-parametric tests.
#pragma once

#include "platform/host.h"

namespace qv::group_comparison {

void RunProgram(platform::Host& host);

}  // namespace qv::group_comparison
