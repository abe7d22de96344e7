// The prompts that pick fields of the open database before an analysis reads it: one grouping
// field, one numeric data field, or a list of 2 to 10 numeric fields; and the check and splitting
// of typed field lists that every program's list prompts share.
//
// Each prompt prints on the current screen (nothing is cleared, so repeated questions scroll),
// lists the fields with their numbers, reads one line and either returns the choice, returns
// cancelled (empty answer), or prints one error line and starts again with the whole listing.
// No prompt beeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "shell/services/session.h"

namespace qv::database {

// A single field chosen by number. The value is the answer's number value as a single-precision
// real, fractions included; it names the field whose number is the value rounded half to even
// (2.5 -> field 2, 3.5 -> field 4).
struct FieldChoice {
    bool cancelled = true;
    float value = 0.0f;
    int16_t fieldNumber() const { return core::RoundToInt16(value); }
};

// A list of field numbers in the order typed; the same field may appear twice.
struct FieldListChoice {
    bool cancelled = true;
    std::vector<int16_t> fields;  // 2 to 10 field numbers when not cancelled, the first typed at 0
};

// The list check: true (the answer fails) when `text` is empty or holds any character other than
// the digits 0-9 and the comma.
bool DigitsAndCommasCheck(std::string_view text);

// The pieces of a list answer between its commas, in order, each as its number value (the
// text-to-number rule) held as a single-precision real. An empty piece is 0: "1,,3" gives 1, 0, 3
// and "1,3," gives 1, 3, 0. An answer without commas is one piece. A piece that cannot be a field
// number, its value being beyond the single range or rounding to beyond 16 bits ("99999"), is
// nothing: it names no field.
std::vector<std::optional<float>> ListPieceValues(std::string_view answer);

// Whether each field of the open table is numeric, indexed from 1 by field number (entry 0 unused,
// false), so the field count is its size - 1.
std::vector<bool> NumericFields(const DatabaseState& database);

// The list answer of ChooseFieldList checked against the fields of a table, `numericFields[f]`
// telling whether field f is numeric (as NumericFields gives them, from 1). Valid when the answer passes
// the list check, its last piece names a numeric field, and at least two pieces do; pieces before
// the last that name no numeric field (0, beyond the count or beyond 16 bits, not numeric) are
// passed over. Each piece is rounded to a field number before it is compared. Of more than ten
// valid pieces the first ten are kept.
struct FieldListCheck {
    bool valid = false;
    std::vector<int16_t> fields;  // the field numbers kept, in the order typed, the first at 0
};
FieldListCheck CheckNumericFieldList(std::string_view answer, const std::vector<bool>& numericFields);

// The fields of the open database two to a line, the second at column 20: the field number in
// the free number form, ")" and the name; only the fields of type "N" when `numericOnly`. After an
// odd count the last line is left open.
void ListFields(shell::Session& session, bool numericOnly);

// Any field may be chosen, numeric or not.
FieldChoice ChooseGroupingField(shell::Session& session);
// Only numeric fields are listed and accepted.
FieldChoice ChooseDataField(shell::Session& session);
// 2 to 10 numeric fields, typed as numbers separated by commas.
FieldListChoice ChooseFieldList(shell::Session& session);

}  // namespace qv::database
