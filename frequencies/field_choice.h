// The field prompts of this program: one field for a frequency table, two for a cross-tabulation
// (with a variant that lists and accepts only numeric fields as the last). Both list the fields four
// to a line and set ChosenFields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frequencies/program_state.h"
#include "shell/services/session.h"

namespace qv::frequencies {

// The numbers a two-field answer names, in order: every piece before a comma that rounds to a
// field number 1 to the field count, and the piece after the last comma on the same condition and,
// when `numericOnly`, only when that field is numeric. `numericFields` says for each field whether
// it is numeric, indexed from 1 as database::NumericFields gives it, so the field count is its
// size - 1. Valid when at least two were taken and the last piece was.
struct TwoFieldAnswer {
    bool valid = false;
    std::vector<int> taken;  // the field numbers in the order typed, the first at 0
};
TwoFieldAnswer ParseTwoFieldAnswer(std::string_view answer, const std::vector<bool>& numericFields, bool numericOnly);

// The name of the field of ChosenFields entry 1 or 2; empty when none is picked or the open table has
// no such field.
std::string ChosenFieldName(const shell::Session& session, const ProgramState& state, int entry);

// False when cancelled (empty answer); else ChosenFields entry 1 is the field.
bool ChooseOneField(shell::Session& session, ProgramState& state);
// False when cancelled; else ChosenFields entries 1 and 2 are the fields.
bool ChooseTwoFields(shell::Session& session, ProgramState& state);

}  // namespace qv::frequencies
