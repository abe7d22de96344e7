#include "database/database_dialog.h"

#include "database/table/file_names.h"
#include "database/missing_value_dialog.h"
#include "shell/services/colours.h"
#include "shell/services/file_listing.h"
#include "core/number_format.h"
#include "core/text.h"

namespace qv::database {

namespace {

using core::Blanks;
using shell::ModuleId;
using core::Ref;

struct DialogTexts {
    const char* listingWord;
    const char* noFiles;
    const char* namePrompt;
    const char* notFound;
};

DialogTexts TextsOf(ModuleId module) {
    switch (module) {
    case ModuleId::GroupComparison:
        return {"FILES ", "No .DBF files found on this directory...", "Enter database to use (.DBF assumed):",
                "No database found named:"};
    case ModuleId::Frequencies:
        return {"Files ", "No .DBF files were found on this directory...",
                "Enter dBase III file to use (.DBF assumed):", "No dBASE III file found named:"};
    case ModuleId::Regression:
        return {"FILES ", "No .DBF files were found on this directory...",
                "Enter dBase III file to use (.DBF assumed):", "No dBASE III file found named:"};
    }
    return {"", "", "", ""};
}

// Row 1 in the bar colours (the regression program has none).
void PrintHeaderLine(shell::Session& session) {
    auto& console = session.console;
    if (session.module == ModuleId::Regression) return;
    shell::UseBarColours(session);
    if (session.module == ModuleId::GroupComparison) {
        const std::string title = "STATISTICS:t-test, ANOVA";
        console.print(title + Blanks(72 - static_cast<int>(title.size())) + "QUORVENT");
    } else {
        const std::string title = "Contingency Table Analysis";
        console.print(title + Blanks(66 - static_cast<int>(title.size())) + shell::VersionText(session.module));
    }
    shell::UseTextColours(session);
    if (session.module == ModuleId::Frequencies) console.printLine();
}

void PrintListing(shell::Session& session, const DialogTexts& texts) {
    auto& console = session.console;
    const std::string& path = session.settings.defaultPath;
    console.printLine();
    console.printLine(texts.listingWord + path + "*.DBF");
    console.printLine();
    console.printLine();
    session.at(Ref::DatabaseListing);
    if (services::ListFiles(console, path + "*.DBF")) {
        console.printLine();
    } else {
        console.printLine();
        console.printLine(texts.noFiles);
        console.printLine();
    }
    session.at(Ref::DatabaseDialog);
}

// The not-found message with the name, and six seconds to read it.
void ReportNotFound(shell::Session& session, const DialogTexts& texts) {
    session.console.printLine(texts.notFound + session.database.name);
    session.console.play("mfp1p1p1");
}

}  // namespace

void SelectDatabase(shell::Session& session) {
    auto& console = session.console;
    const DialogTexts texts = TextsOf(session.module);
    DatabaseState& database = session.database;

    session.at(Ref::DatabaseDialog);
    database.close();
    shell::ScreenReset(session);
    session.errorHandlerInForce = true;

    std::string answer;
    if (session.passFlag) {
        session.passFlag = false;
    } else {
        PrintHeaderLine(session);
        PrintListing(session, texts);
        for (;;) {
            console.printLine();
            console.print(texts.namePrompt);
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
    // missing-value step (or the next step that handles errors).
    if (session.module != ModuleId::GroupComparison) session.errorHandlerInForce = false;

    session.at(Ref::DatabaseOpen);
    // The existence test opens the file for reading: one that cannot be read is not found either.
    const std::optional<std::string> path = ResolveExisting(database.name);
    const TableOpening opening = path ? database.openTable(*path) : TableOpening{};
    if (!opening.opened) {
        ReportNotFound(session, texts);
        return;
    }

    shell::ScreenReset(session);
    shell::UseBarColours(session);
    console.locate(1, 1);
    const std::string reading = "Reading file..." + answer;
    console.print(reading.substr(0, 79) + Blanks(79 - static_cast<int>(reading.size())));
    shell::UseTextColours(session);

    session.at(Ref::DatabaseHeader);
    if (!opening.isTable) {
        console.locate(2, 1);
        ReportNotFound(session, texts);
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
    LoadMissingValues(session);
}

}  // namespace qv::database
