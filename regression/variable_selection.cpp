/*
 * Turns typed answers into numeric field numbers. A list typed at AskVariableList goes through
 * ReadVariableList to ParseVariableList, which cuts it at commas, converts each piece with
 * AnswerValue and tests it with AcceptsFieldNumber before FieldNumber rounds it. No state is kept
 * between calls; the field count and types come from the database passed in.
 */
#include "regression/variable_selection.h"

#include "core/number_format.h"
#include "core/numbers.h"
#include "database/field_prompts.h"
#include "shell/services/colours.h"
#include "regression/program_state.h"

namespace qv::regression {

const std::string& FieldName(const database::DatabaseState& database, int field) {
    return database.field(field).fieldName;
}

int FieldNumber(float v) { return core::RoundToInt16(v); }

std::optional<float> AnswerValue(std::string_view answer) {
    const std::optional<double> value = core::TypedNumber(answer, core::NumberRange::Single);
    if (!value) return std::nullopt;
    return core::ToSingle(*value);
}

// The upper bound applies to v before rounding: with 5 fields, 5.4 is refused although it would
// round to 5.
bool AcceptsFieldNumber(const database::DatabaseState& database, float v) {
    // The range is tested first, so that only a field number in range is rounded.
    return v >= 1 && v <= static_cast<float>(database.fieldCount()) && database.isNumeric(core::RoundToInt16(v));
}

VariableList ParseVariableList(std::string_view answer, const database::DatabaseState& database) {
    VariableList list;
    // A true result refuses the answer: the list goes back empty, with valid still false.
    if (database::DigitsAndCommasCheck(answer)) return list;
    auto validItem = [&](std::optional<float> v) { return v && *v > 0 && AcceptsFieldNumber(database, *v); };
    for (;;) {
        const size_t comma = answer.find(',');
        const std::optional<float> v = AnswerValue(answer.substr(0, comma));
        const bool valid = validItem(v);
        // The fields gathered so far stay in the list, so callers must test valid before using
        // them.
        if (comma == std::string_view::npos && !valid) return list;
        if (valid) {
            // Tested only when a further valid item turns up, so exactly kMaxIndependent items
            // leave reachedMaximum false.
            if (list.fields.count() >= kMaxIndependent) {
                list.reachedMaximum = true;
                list.valid = true;
                return list;
            }
            list.fields.append(FieldNumber(*v));
        }
        if (comma == std::string_view::npos) {
            list.valid = true;
            return list;
        }
        // The last item has returned above, so a comma was found here; after a trailing comma the
        // rest is empty and is judged as the last item.
        answer.remove_prefix(comma + 1);
    }
}

namespace {

// ParseVariableList on the screen: when the maximum was reached, beeps and prints an empty line,
// "MAXIMUM NUMBER OF VARIABLES TO USE IS " with 10, and two empty lines.
VariableList ReadVariableList(shell::Session& session, std::string_view answer) {
    VariableList list = ParseVariableList(answer, session.database);
    if (list.reachedMaximum) {
        auto& console = session.console;
        console.beep();
        console.printLine();
        console.printLine("MAXIMUM NUMBER OF VARIABLES TO USE IS " + core::FreeNumberForm(static_cast<float>(kMaxIndependent)));
        console.printLine();
        console.printLine();
    }
    return list;
}

}  // namespace

std::optional<VariableList> AskVariableList(shell::Session& session, std::string_view highlighted,
                                            std::string_view tail) {
    auto& console = session.console;
    console.printLine();
    console.print("Enter ");
    shell::PrintInBarColours(session, highlighted);
    console.printLine(tail);
    console.print("ENTER:");
    const std::string answer = console.readLine();
    // Nothing returned means cancelled; a refused answer comes back as a list with valid false.
    if (answer.empty()) return std::nullopt;
    return ReadVariableList(session, answer);
}

}  // namespace qv::regression
