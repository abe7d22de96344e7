// What the group-comparison program keeps between its analyses for the whole run: created by RunProgram, handed
// to every item.
#pragma once

namespace qv::group_comparison {

struct ProgramState {};

}  // namespace qv::group_comparison
