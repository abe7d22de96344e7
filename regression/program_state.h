// What the regression program keeps between its analyses for the whole run: created by RunProgram, handed
// to every item.
#pragma once

namespace qv::regression {

struct ProgramState {};

}  // namespace qv::regression
