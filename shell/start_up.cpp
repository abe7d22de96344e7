/*
 * Takes a session from launch to a finished menu. StartUp calls the steps in a fixed order, and
 * they share no data except through the Session, where each leaves its results: the handed-over
 * database name and its flag, the settings, and the menu entries and lines. Absent files are
 * tolerated, with one exception: without a readable QVMENU.INI, some profiles end the program by
 * throwing ProgramEnd. Differences between programs come from the session's profile and the
 * ProgramDefinition, not from separate code paths per program.
 */
#include "shell/start_up.h"

#include "shell/services/colours.h"
#include "shell/services/error_steps.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "shell/settings_files.h"
#include "core/text_file.h"

namespace qv::shell {

namespace {

// The steps on their own, in the order start-up runs them.
void ReadHandOffFile(Session& session);
void ShowTitleScreen(Session& session);
void ReadSettingsFile(Session& session);
void ReadMenuFile(Session& session, const ProgramDefinition& definition);
void BuildMenuLines(Session& session, const ProgramDefinition& definition);

// The column where `length` characters start when centred on 80: (80 - length) / 2, a half
// to the even neighbour, at least 1.
int CentredColumn(int length);

// The two notice lines of the title screen.
constexpr const char* kNoticeLine1 = "Statistics for dBASE III tables";
constexpr const char* kNoticeLine2 = "(C) The QUORVENT developers";

void PrintCentred(services::Console& console, int row, std::string_view text) {
    console.locate(row, CentredColumn(static_cast<int>(text.size())));
    console.printLine(text);
}

int CentredColumn(int length) {
    // Dividing by 2.0 keeps the half for RoundToInteger: the 31 characters of kNoticeLine1 give
    // 24.5 and so column 24. Text wider than the screen goes negative, 90 characters giving -5,
    // and starts at column 1.
    const long column = core::RoundToInteger((80 - length) / 2.0);
    return column < 1 ? 1 : static_cast<int>(column);
}

}  // namespace

// A ProgramEnd thrown while the menu file is read passes straight through here, so the caller has
// to catch it.
void StartUp(Session& session, const ProgramDefinition& definition) {
    auto& console = session.console;
    StepScope step(session, Ref::StartUpScreen);
    if (session.profile.initializationLine) {
        console.clear();
        console.printLine(std::string(session.profile.moduleName) + " initialization...");
    } else {
        console.setColours(7, 0);
    }
    ReadHandOffFile(session);
    ShowTitleScreen(session);
    // qvent.ini is read under the title screen's step.
    step.next(Ref::TitleScreen);
    ReadSettingsFile(session);
    ReadMenuFile(session, definition);
}

namespace {

void ReadHandOffFile(Session& session) {
    // Cleared first, so that both early returns leave the flag false and the database name as it
    // was.
    session.passFlag = false;
    const auto text = core::ReadWholeFile(session.host.files(), "pass.qvx");
    if (!text) return;
    const auto name = ParseHandOffFile(*text);
    if (!name) return;
    session.database.name = *name;
    session.passFlag = true;
    // Reached only after a name was parsed; a file that yields no name stays on disk whatever the
    // profile says.
    if (session.profile.deletesHandOffFile) session.host.files().remove("pass.qvx");
}

void ShowTitleScreen(Session& session) {
    auto& console = session.console;
    StepScope step(session, Ref::TitleScreen);
    console.clear();
    console.setColours(15, 0);
    const ProgramProfile& profile = session.profile;
    // A title column of 0 in the profile means centred; other values are used as the column
    // itself.
    if (profile.titleColumn == 0) {
        PrintCentred(console, 12, profile.titleText());
    } else {
        console.locate(12, profile.titleColumn);
        console.printLine(profile.titleText());
    }
    PrintCentred(console, 14, profile.subtitle);
    PrintCentred(console, 16, kNoticeLine1);
    PrintCentred(console, 18, kNoticeLine2);
}

void ReadSettingsFile(Session& session) {
    auto& console = session.console;
    Settings& settings = session.settings;
    settings = Settings{};
    // 0 stands for "no mode given" until the last line of this function turns it into 2.
    settings.graphicsMode = 0;
    const auto text = core::ReadWholeFile(session.host.files(), "qvent.ini");
    if (text) {
        const SettingsFileContents contents = ParseSettingsFile(*text, session.profile.sixteenBitColours);
        settings.defaultPath = contents.defaultPath;
        const std::string label = "Default file path is :";
        // The label and the path together centred: the label starts at 29 - length / 2, rounded.
        const long column = core::RoundToInteger(29 - static_cast<double>(settings.defaultPath.size()) / 2.0);
        console.locate(20, column < 1 ? 1 : static_cast<int>(column));
        console.setColours(15, 0);
        console.print(label);
        if (session.profile.pathInNormalColours) console.setColours(7, 0);
        console.printLine(settings.defaultPath);
        if (contents.graphicsMode) settings.graphicsMode = *contents.graphicsMode;
        // The four colours are taken together or not at all, so a partial set leaves the defaults
        // of Settings. The path and graphics mode above are used even then.
        if (contents.complete) {
            settings.textForeground = *contents.colours[0];
            settings.textBackground = *contents.colours[1];
            settings.barForeground = *contents.colours[2];
            settings.barBackground = *contents.colours[3];
        }
    }
    // Catches an absent file, an absent mode and a mode of 0 or below alike.
    if (settings.graphicsMode <= 0) settings.graphicsMode = 2;
}

void ReadMenuFile(Session& session, const ProgramDefinition& definition) {
    auto& console = session.console;
    StepScope step(session, Ref::MenuFile);
    const ProgramProfile& profile = session.profile;
    const auto text = core::ReadWholeFile(session.host.files(), "QVMENU.INI");
    MenuFileContents contents;
    if (text) contents = ParseMenuFile(*text);
    // Stored before the checks below, so a list judged too short still reaches the menu.
    session.menu.entries = contents.entries;

    // Each message is followed by PressEnterText and answered on the same line.
    const bool missing = !text || contents.readError;
    // A file that was read but holds fewer than two entries gets the other message, and the
    // program continues after Enter; only a missing or unreadable one can end it.
    if (missing || contents.entries.size() < 2) {
        if (profile.beepsAtMenuFileMessages) console.beep();
        console.print(std::string(missing ? profile.menuFileMissing : profile.menuFileBad) +
                      std::string(profile.pressEnterText));
        console.readLine();
        if (missing && profile.endsWithoutMenuFile) throw ProgramEnd{};
    }

    console.play("MFp1p8");
    console.discardWaitingKeys();
    UseTextColours(session);
    BuildMenuLines(session, definition);
}

void BuildMenuLines(Session& session, const ProgramDefinition& definition) {
    MenuState& menu = session.menu;
    // An empty line fills index 0, so the program's own items start at index 1. With 3 own items,
    // file entry 1 lands at index 4, which is ownItemCount + 1, and the Esc line comes last.
    menu.lines.assign(1, std::string());
    menu.lines.insert(menu.lines.end(), definition.items.begin(), definition.items.end());
    menu.ownItemCount = static_cast<int>(definition.items.size());
    int i = 0;
    for (const MenuFileEntry& entry : menu.entries) {
        ++i;
        const std::string number = core::NumberToText(i).substr(1) + ") ";  // no leading blank
        // The running program's own entry is marked but keeps its number, so numbers still match
        // positions in menu.entries, counted from 1.
        if (entry.moduleName == session.profile.moduleName) {
            menu.lines.push_back(number + ">>>" + entry.description + "<<<");
        } else {
            menu.lines.push_back(number + entry.description);
        }
    }
    menu.lines.push_back("Esc) QUIT:End the program");
}

}  // namespace

}  // namespace qv::shell
