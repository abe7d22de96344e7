#include "database/database_dialog.h"

#include "database/table/file_names.h"
#include "database/missing_value_dialog.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"
#include "shell/services/file_listing.h"
#include "core/number_format.h"
#include "core/text.h"

namespace qv::database {

namespace {

using core::Ref;

// Row 1 in the bar colours: the title, and the program's title text from its column (none in
// the regression program).
void PrintHeaderLine(shell::Session& session) {
    auto& console = session.console;
    const shell::ProgramProfile& profile = session.profile;
    if (profile.dialogTitle.empty()) return;
    shell::UseBarColours(session);
    const std::string title(profile.dialogTitle);
    console.print(core::PadToWidth(title, profile.dialogTitleRightColumn - 1) + std::string(profile.titleText()));
    shell::UseTextColours(session);
    if (profile.dialogTitleEndsLine) console.printLine();
}

void PrintListing(shell::Session& session) {
    auto& console = session.console;
    const shell::ProgramProfile& profile = session.profile;
    const std::string& path = session.settings.defaultPath;
    console.printLine();
    console.printLine(std::string(profile.listingWord) + path + "*.DBF");
    console.printLine();
    console.printLine();
    const shell::StepScope step(session, Ref::DatabaseListing);
    if (services::ListFiles(console, path + "*.DBF")) {
        console.printLine();
    } else {
        console.printLine();
        console.printLine(profile.noTablesFound);
        console.printLine();
    }
}

// The not-found message with the name, and six seconds to read it.
void ReportNotFound(shell::Session& session) {
    session.console.printLine(std::string(session.profile.tableNotFound) + session.database.name);
    session.console.play("mfp1p1p1");
}

}  // namespace

void SelectDatabase(shell::Session& session) {
    auto& console = session.console;
    DatabaseState& database = session.database;

    shell::StepScope step(session, Ref::DatabaseDialog);
    database.close();
    shell::ScreenReset(session);
    shell::RestoreErrorHandler(session);

    std::string answer;
    if (session.passFlag) {
        session.passFlag = false;
    } else {
        PrintHeaderLine(session);
        PrintListing(session);
        for (;;) {
            console.printLine();
            console.print(session.profile.tableNamePrompt);
            answer = console.readAnswer();
            if (!answer.empty()) break;
            console.printLine();
            console.printLine("No database specified...");
            console.printLine("Choose (C)ontinue with no database open");
            console.printLine("or     (E)nd the program");
            console.printLine();
            console.print("Enter letter of choice:");
            const std::string letter = console.readLine();
            if (letter == "C" || letter == "c") {
                database.name = "NUL";  // nothing is open since the start of the dialog
                return;
            }
            if (letter == "E" || letter == "e") throw shell::ProgramEnd{};
            console.beep();
        }
        database.name = TableFileName(answer, session.settings.defaultPath);
    }

    // From here an error ends the frequencies and regression programs without the wait, until the
    // missing-value step (or, when the table is not read, the next step that handles errors).
    shell::HandlerSuspension suspension(session, session.profile.uncaughtAfterOpening);

    step.next(Ref::DatabaseOpen);
    // The existence test opens the file for reading: one that cannot be read is not found either.
    const platform::FileService& files = session.host.files();
    const std::optional<std::string> path = ResolveExisting(files, database.name);
    const TableOpening opening = path ? database.openTable(*path, files) : TableOpening{};
    if (!opening.opened) {
        ReportNotFound(session);
        suspension.keepForCaller();
        return;
    }

    shell::ScreenReset(session);
    shell::UseBarColours(session);
    console.locate(1, 1);
    const std::string reading = "Reading file..." + answer;
    console.print(core::FitToWidth(reading, 79));
    shell::UseTextColours(session);

    step.next(Ref::DatabaseHeader);
    if (!opening.isTable) {
        console.locate(2, 1);
        ReportNotFound(session);
        suspension.keepForCaller();
        return;
    }
    if (opening.readableRecords < opening.declaredRecords) {
        console.locate(2, 1);
        // The file is shorter than its header says: only its complete records are read.
        console.printLine("Warning: the file is cut short; only" +
                          core::NumberToText(static_cast<double>(opening.readableRecords)) + " of its" +
                          core::NumberToText(static_cast<double>(opening.declaredRecords)) +
                          " records can be read.");
        console.play("mfp1p1p1");
    }
    LoadMissingValues(session, suspension);
}

}  // namespace qv::database
