#include "database/missing_value_dialog.h"

#include "database/table/file_names.h"
#include "core/text_file.h"
#include "platform/code_page_437.h"
#include "shell/services/error_steps.h"

namespace qv::database {

namespace {

// The display: a ruled title, then each field's name, "#" (numeric) or ":", and its code, in
// columns; the program's prompt on row 25.
void ShowMissingValues(shell::Session& session);

}  // namespace

void LoadMissingValues(shell::Session& session, shell::HandlerSuspension& suspension) {
    DatabaseState& database = session.database;
    const shell::StepScope step(session, core::Ref::MissingValues);
    database.missing = MissingValueDefinitions();
    const std::optional<std::string> name = MissingValueFileName(database.name);
    if (!name || !database.table) {
        // No missing-value file to open: the stretch goes on.
        suspension.keepForCaller();
        return;
    }
    database.table->TrimFieldNames();

    const platform::FileService& files = session.host.files();
    const std::optional<std::string> path = ResolveExisting(files, *name);
    const std::optional<std::string> text = path ? core::ReadWholeFile(files, *path) : std::nullopt;
    // Whether the file opened or not, errors go to the general error handler from here on.
    suspension.end();
    if (!text) return;

    std::vector<std::string> fieldNames;
    for (const Field& field : database.table->fields()) fieldNames.push_back(field.fieldName);
    database.missing = MissingValueDefinitions(ParseMissingCodes(*text, fieldNames));
    ShowMissingValues(session);
}

namespace {

void ShowMissingValues(shell::Session& session) {
    auto& console = session.console;
    const DatabaseState& database = session.database;
    const std::string rule(79, platform::cp437::kHorizontal);
    console.printLine();
    console.printLine(rule);
    console.printLine("Missing Values Defined for database:" + database.name);
    console.printLine(rule);
    for (int f = 1; f <= database.fieldCount(); ++f) {
        const std::string& code = database.missing.code(f);
        const int column = console.column();
        if (column != 1) {
            if (69 - static_cast<int>(code.size()) <= column) {
                console.printLine();
            } else {
                console.tab((column + 20) / 20 * 20);
            }
        }
        // A name that does not fit on the rest of the line starts the next one, so that it is
        // not split at the right edge.
        const std::string& name = database.field(f).fieldName;
        if (console.column() > 1 && console.column() + static_cast<int>(name.size()) > 80) console.printLine();
        console.setColours(15, 0);
        console.print(name);
        console.print(database.isNumeric(f) ? "#" : ":");
        console.setColours(7, 0);
        console.print(code);
    }
    console.locate(25, 1);
    console.print(session.profile.missingValuesPrompt);
    console.readLine();
}

}  // namespace

}  // namespace qv::database
