/*
 * Asks on the console which one or two fields to analyse and leaves their numbers in the program
 * state's chosenFields, entry 1 first. Both dialogs loop in the same way: list the fields, read a
 * line, check it, then return true or print an error and ask again. An empty line is the way out
 * without a choice. The two-field answer is taken apart by ParseTwoFieldAnswer, which touches
 * neither console nor state.
 */
#include "frequencies/field_choice.h"

#include <optional>
#include <span>
#include <string>

#include "core/from_one.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "database/field_prompts.h"
#include "shell/services/error_steps.h"

namespace qv::frequencies {

namespace {

void PrintFieldList(shell::Session& session, bool numericOnly) {
    auto& console = session.console;
    const database::DatabaseState& database = session.database;
    console.printLine();
    console.printLine("Database in use:" + database.name);
    console.printLine();
    console.printLine(numericOnly ? "Numeric fields:" : "Fields are:");
    int listed = 0;
    for (int f = 1; f <= database.fieldCount(); ++f) {
        // A skipped field keeps its number but uses no place: if only fields 2 and 5 are numeric,
        // they are listed as 2 and 5 in the first two places.
        if (numericOnly && !database.isNumeric(f)) continue;
        const std::string entry = core::FreeNumberForm(f) + ")" + database.field(f).fieldName;
        // Places run 0 to 3 and start at columns 0, 20, 40 and 60; the fourth entry ends the line.
        const int place = listed % 4;
        ++listed;
        if (place > 0) console.tab(20 * place);
        if (place == 3) console.printLine(entry);
        else console.print(entry);
    }
    // After a line left open the first of these only ends it.
    console.printLine();
    console.printLine();
}

void PrintSelectionError(shell::Session& session) {
    session.console.printLine();
    session.console.printLine("Error in selection, try again");
}

}  // namespace

// With five fields, "2,9,3" takes 2 and 3 and is valid, since a bad piece in the middle is only
// passed over; "2,9" is refused because its last piece was not taken.
TwoFieldAnswer ParseTwoFieldAnswer(std::string_view answer, const std::vector<bool>& numericFields, bool numericOnly) {
    TwoFieldAnswer result;
    // Entry 0 stands for no field, so a vector of 6 means 5 fields; an empty vector gives 0
    // instead of -1.
    const int fieldCount = numericFields.empty() ? 0 : static_cast<int>(numericFields.size()) - 1;
    const std::vector<std::optional<float>> pieces = database::ListPieceValues(answer);
    bool lastTaken = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        const int field = pieces[i] ? core::RoundToInt16(*pieces[i]) : 0;  // beyond 16 bits: no field
        bool take = field >= 1 && field <= fieldCount;
        // The range test has to come first, as it keeps the index inside numericFields.
        if (take && last && numericOnly) take = numericFields[static_cast<size_t>(field)];
        if (take) result.taken.push_back(field);
        if (last) lastTaken = take;
    }
    // More than two numbers are still valid; the caller uses the first two.
    result.valid = result.taken.size() >= 2 && lastTaken;
    return result;
}

std::string ChosenFieldName(const shell::Session& session, const ProgramState& state, int entry) {
    const int field = state.chosenFields[static_cast<size_t>(entry)];
    // The stored number may be 0 or come from a table with more fields, so it is checked against
    // the open table before the name is looked up.
    if (field < 1 || field > session.database.fieldCount()) return {};
    return session.database.field(field).fieldName;
}

bool ChooseOneField(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    // The analysis that asked goes on under the field prompt's step until it names its own.
    shell::StepScope step(session, core::Ref::FieldPrompt);
    step.keepForCaller();
    for (;;) {
        PrintFieldList(session, false);
        console.printLine("Enter ONE field to use (ie 3) (Enter cancels):");
        console.print("ENTER:");
        const std::string answer = console.readLine();
        if (answer.empty()) return false;
        if (!database::DigitsAndCommasCheck(answer)) {
            const std::optional<double> typed = core::TypedNumber(answer, core::NumberRange::SingleInt16);
            const int n = typed ? core::RoundToInt16(core::ToSingle(*typed)) : 0;  // beyond 16 bits: no field
            if (n >= 1 && n <= session.database.fieldCount()) {
                // Written only after the range test, so a refused or cancelled answer leaves the
                // earlier choice standing.
                state.chosenFields[1] = n;
                return true;
            }
        }
        PrintSelectionError(session);
    }
}

bool ChooseTwoFields(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    // The analysis that asked goes on under the field prompt's step until it names its own.
    shell::StepScope step(session, core::Ref::FieldPrompt);
    step.keepForCaller();
    bool numericOnly = false;
    for (;;) {
        PrintFieldList(session, numericOnly);
        console.printLine("Enter TWO fields to use (ie 1,3) (Enter cancels):");
        console.print("ENTER:");
        const std::string answer = console.readLine();
        if (answer.empty()) return false;
        if (database::DigitsAndCommasCheck(answer)) {
            PrintSelectionError(session);
            // From here until the function returns, the list shows numeric fields only and the
            // last field must be numeric; an answer refused further down does not switch this on.
            numericOnly = true;
            continue;
        }
        const TwoFieldAnswer parsed =
            ParseTwoFieldAnswer(answer, database::NumericFields(session.database), numericOnly);
        // ChosenFields entries 1 and 2 take the first two fields named, even of an answer refused.
        const std::span<int> entries = core::FromOne(state.chosenFields, 2);
        // Bounded by both sizes: a third number is dropped, and a single number sets entry 1 while
        // entry 2 keeps its old value. This comes before the validity test, so a later cancel can
        // return false with the entries changed.
        for (size_t i = 0; i < parsed.taken.size() && i < entries.size(); ++i) entries[i] = parsed.taken[i];
        if (parsed.valid) return true;
        PrintSelectionError(session);
    }
}

}  // namespace qv::frequencies
