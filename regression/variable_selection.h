// The choice of variables shared by the analyses: the entry of one field number, and the list of
// field numbers typed in one answer (ParseVariableList).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/table/database_state.h"
#include "regression/field_list.h"
#include "shell/services/session.h"

namespace qv::regression {

// The name of field number `field` (from 1).
const std::string& FieldName(const database::DatabaseState& database, int field);

// The field number an accepted answer names: v rounded (half to even).
int FieldNumber(float v);

// The number value of an answer, held as a single-precision real; nothing when it is beyond the
// single range, an answer out of range wherever it was typed.
std::optional<float> AnswerValue(std::string_view answer);

// A field number v is accepted when 1 <= v <= the field count and the field numbered v rounded
// (half to even) has the type "N".
bool AcceptsFieldNumber(const database::DatabaseState& database, float v);

struct VariableList {
    bool valid = false;            // false: characters other than digits and commas, or an invalid last item
    FieldList fields;              // the valid items in order, at most ten
    bool reachedMaximum = false;   // an eleventh valid item was met; it and the rest were not read
};

// Splits the answer at its commas. An item is valid when it is above 0, at most the field count,
// and names a numeric field; an invalid item before the last is passed over, an invalid last
// item makes the whole answer invalid. So "1,,3" gives 1, 3; "1,3," is invalid; "3,3" gives 3, 3.
VariableList ParseVariableList(std::string_view answer, const database::DatabaseState& database);

// The question for a list of fields, after an empty line: "Enter ", `highlighted` in the bar
// colours, `tail` with a line break, and "ENTER:"; the answer through ParseVariableList, or
// nothing when it is empty (the question cancelled). When the maximum was reached it beeps and
// prints an empty line, "MAXIMUM NUMBER OF VARIABLES TO USE IS " with 10, and two empty lines.
std::optional<VariableList> AskVariableList(shell::Session& session, std::string_view highlighted,
                                            std::string_view tail);

}  // namespace qv::regression
