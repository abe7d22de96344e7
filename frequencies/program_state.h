// What the frequencies program keeps between its analyses for the whole run: created by RunProgram, handed
// to every item.
#pragma once

namespace qv::frequencies {

struct ProgramState {};

}  // namespace qv::frequencies
