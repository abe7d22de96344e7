// The older name of shell/program.h, until the program folders include that.
#pragma once

#include "shell/program.h"
