#include "database/field_prompts.h"

#include <optional>
#include <string>

#include "core/number_format.h"
#include "shell/services/error_steps.h"

namespace qv::database {

namespace {

constexpr int kSecondColumn = 20;
constexpr size_t kMostListFields = 10;
constexpr size_t kFewestListFields = 2;

// The number value of an answer or a piece, held as a single-precision real; nothing when it
// cannot be a field number, being beyond the single or the 16-bit range.
std::optional<float> FieldNumberValue(std::string_view text) {
    const std::optional<double> value = core::TypedNumber(text, core::NumberRange::SingleInt16);
    if (!value) return std::nullopt;
    return core::ToSingle(*value);
}

// The listing that opens every prompt: the database name, the title and the listed fields two to
// a line, the second at column 20.
void PrintFieldListing(shell::Session& session, std::string_view title, bool numericOnly) {
    auto& console = session.console;
    const DatabaseState& database = session.database;
    console.printLine();
    console.printLine("Database in use:" + database.name);
    console.printLine();
    console.printLine(title);
    ListFields(session, numericOnly);
    // After an odd count the first of these only ends the line of the last field.
    console.printLine();
    console.printLine();
}

void PrintError(shell::Session& session, std::string_view message) {
    session.console.printLine();
    session.console.printLine(message);
}

}  // namespace

void ListFields(shell::Session& session, bool numericOnly) {
    auto& console = session.console;
    const DatabaseState& database = session.database;
    int listed = 0;
    for (int f = 1; f <= database.fieldCount(); ++f) {
        if (numericOnly && !database.isNumeric(f)) continue;
        ++listed;
        const std::string entry = core::FreeNumberForm(f) + ")" + database.field(f).fieldName;
        if (listed % 2 == 1) {
            console.print(entry);
        } else {
            console.tab(kSecondColumn);
            console.printLine(entry);
        }
    }
}

std::vector<bool> NumericFields(const DatabaseState& database) {
    std::vector<bool> numeric(1, false);
    for (int f = 1; f <= database.fieldCount(); ++f) numeric.push_back(database.isNumeric(f));
    return numeric;
}

bool DigitsAndCommasCheck(std::string_view text) {
    if (text.empty()) return true;
    for (char c : text) {
        if (c != ',' && (c < '0' || c > '9')) return true;
    }
    return false;
}

std::vector<std::optional<float>> ListPieceValues(std::string_view answer) {
    std::vector<std::optional<float>> values;
    for (;;) {
        const size_t comma = answer.find(',');
        values.push_back(FieldNumberValue(answer.substr(0, comma)));
        if (comma == std::string_view::npos) return values;
        answer.remove_prefix(comma + 1);
    }
}

FieldListCheck CheckNumericFieldList(std::string_view answer, const std::vector<bool>& numericFields) {
    FieldListCheck check;
    if (DigitsAndCommasCheck(answer)) return check;
    const int fieldCount = numericFields.empty() ? 0 : static_cast<int>(numericFields.size()) - 1;
    // The piece is rounded to a field number first, as the list holds 16-bit numbers; a piece
    // beyond them names no field.
    auto namesNumericField = [&](std::optional<float> value) {
        if (!value) return false;
        const int16_t v = core::RoundToInt16(*value);
        return v > 0 && v <= fieldCount && numericFields[static_cast<size_t>(v)];
    };
    const std::vector<std::optional<float>> pieces = ListPieceValues(answer);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        if (namesNumericField(pieces[i])) {
            check.fields.push_back(core::RoundToInt16(*pieces[i]));
        } else if (last) {
            check.fields.clear();
            return check;
        }
    }
    if (check.fields.size() < kFewestListFields) {
        check.fields.clear();
        return check;
    }
    if (check.fields.size() > kMostListFields) check.fields.resize(kMostListFields);
    check.valid = true;
    return check;
}

FieldChoice ChooseGroupingField(shell::Session& session) {
    auto& console = session.console;
    // The analysis that asked goes on under the field prompt's step until it names its own.
    shell::StepScope step(session, core::Ref::FieldPrompt);
    step.keepForCaller();
    for (;;) {
        PrintFieldListing(session, "Fields are:", false);
        console.print("Enter number of GROUPING variable to use (Enter cancels):");
        const std::string answer = console.readLine();
        if (answer.empty()) return {};
        const std::optional<float> g = FieldNumberValue(answer);
        if (g && *g >= 1 && *g <= static_cast<float>(session.database.fieldCount())) return {false, *g};
        PrintError(session, "ERROR in  selection, please try again");
    }
}

FieldChoice ChooseDataField(shell::Session& session) {
    auto& console = session.console;
    // The analysis that asked goes on under the field prompt's step until it names its own.
    shell::StepScope step(session, core::Ref::FieldPrompt);
    step.keepForCaller();
    for (;;) {
        PrintFieldListing(session, "Fields are:", true);
        console.print("Enter number of DATA field to use (Enter cancels):");
        const std::string answer = console.readLine();
        if (answer.empty()) return {};
        const std::optional<float> d = FieldNumberValue(answer);
        if (d && *d >= 1 && *d <= static_cast<float>(session.database.fieldCount()) &&
            session.database.isNumeric(core::RoundToInt16(*d))) {
            return {false, *d};
        }
        PrintError(session, "Error in selection, please try again");
    }
}

FieldListChoice ChooseFieldList(shell::Session& session) {
    auto& console = session.console;
    // The analysis that asked goes on under the field prompt's step until it names its own.
    shell::StepScope step(session, core::Ref::FieldPrompt);
    step.keepForCaller();
    for (;;) {
        PrintFieldListing(session, "Numeric variables are:", true);
        console.print("Pick from 2 to 10 fields to use");
        console.printLine(" (ie 1,3,4) (Enter cancels):");
        console.printLine();
        console.print("Enter Choices:");
        const std::string answer = console.readLine();
        if (answer.empty()) return {};
        FieldListCheck check = CheckNumericFieldList(answer, NumericFields(session.database));
        if (check.valid) return {false, std::move(check.fields)};
        PrintError(session, "Error in selection, please try again");
    }
}

}  // namespace qv::database
