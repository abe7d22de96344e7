#include "shell/start_up.h"

#include <filesystem>

#include "shell/services/colours.h"
#include "core/numbers.h"
#include "shell/settings_files.h"
#include "core/text_file.h"

namespace qv::shell {

namespace {

const char* Subtitle(ModuleId module) {
    switch (module) {
    case ModuleId::GroupComparison: return "T-tests, ANOVA, Non-Parametrics";
    case ModuleId::Frequencies: return "Crosstabulations, Frequencies";
    case ModuleId::Regression: return "Simple and Multiple Regression";
    }
    return "";
}

// The two notice lines of the title screen.
constexpr const char* kNoticeLine1 = "Statistics for dBASE III tables";
constexpr const char* kNoticeLine2 = "(C) The QUORVENT developers";

void PrintCentred(services::Console& console, int row, const std::string& text) {
    console.locate(row, CentredColumn(static_cast<int>(text.size())));
    console.printLine(text);
}

}  // namespace

int CentredColumn(int length) {
    const long column = core::RoundToInteger((80 - length) / 2.0);
    return column < 1 ? 1 : static_cast<int>(column);
}

void StartUp(Session& session, const ModuleDefinition& definition) {
    auto& console = session.console;
    session.at(Ref::StartUpScreen);
    if (session.module == ModuleId::GroupComparison) {
        console.clear();
        console.printLine("QV21AOV1 initialization...");
    } else {
        console.setColours(7, 0);
    }
    ReadHandOffFile(session);
    ShowTitleScreen(session);
    ReadSettingsFile(session);
    ReadMenuFile(session, definition);
}

void ReadHandOffFile(Session& session) {
    session.passFlag = false;
    const auto text = core::ReadWholeFile("pass.qvx");
    if (!text) return;
    const auto name = ParseHandOffFile(*text);
    if (!name) return;
    session.database.name = *name;
    session.passFlag = true;
    if (session.module == ModuleId::Regression) {
        std::error_code ignored;
        std::filesystem::remove("pass.qvx", ignored);
    }
}

void ShowTitleScreen(Session& session) {
    auto& console = session.console;
    session.at(Ref::TitleScreen);
    console.clear();
    console.setColours(15, 0);
    if (session.module == ModuleId::GroupComparison) {
        PrintCentred(console, 12, "QUORVENT");
    } else {
        console.locate(12, 34);
        console.printLine(VersionText(session.module));
    }
    PrintCentred(console, 14, Subtitle(session.module));
    PrintCentred(console, 16, kNoticeLine1);
    PrintCentred(console, 18, kNoticeLine2);
}

void ReadSettingsFile(Session& session) {
    auto& console = session.console;
    Settings& settings = session.settings;
    settings = Settings{};
    settings.graphicsMode = 0;
    const auto text = core::ReadWholeFile("qvent.ini");
    if (text) {
        const bool colours16 = session.module != ModuleId::GroupComparison;
        const SettingsFileContents contents = ParseSettingsFile(*text, colours16);
        settings.defaultPath = contents.defaultPath;
        const std::string label = "Default file path is :";
        // The label and the path together centred: the label starts at 29 - length / 2, rounded.
        const long column = core::RoundToInteger(29 - static_cast<double>(settings.defaultPath.size()) / 2.0);
        console.locate(20, column < 1 ? 1 : static_cast<int>(column));
        console.setColours(15, 0);
        console.print(label);
        if (session.module != ModuleId::GroupComparison) console.setColours(7, 0);
        console.printLine(settings.defaultPath);
        if (contents.graphicsMode) settings.graphicsMode = *contents.graphicsMode;
        if (contents.complete) {
            settings.textForeground = *contents.colours[0];
            settings.textBackground = *contents.colours[1];
            settings.barForeground = *contents.colours[2];
            settings.barBackground = *contents.colours[3];
        }
    }
    if (settings.graphicsMode <= 0) settings.graphicsMode = 2;
}

void ReadMenuFile(Session& session, const ModuleDefinition& definition) {
    auto& console = session.console;
    session.at(Ref::MenuFile);
    const std::string pressEnter = PressEnterText(session.module);
    const auto text = core::ReadWholeFile("QVMENU.INI");
    MenuFileContents contents;
    if (text) contents = ParseMenuFile(*text);
    session.menu.entries = contents.entries;

    if (!text || contents.readError) {
        switch (session.module) {
        case ModuleId::GroupComparison:
            console.beep();
            console.print("WARNING - QVMENU.INI FILE IS MISSING, PRESS ENTER");
            console.readLine();
            throw ProgramEnd{};
        case ModuleId::Frequencies:
            console.print("File QVMENU.INI missing or bad..." + pressEnter);
            break;
        case ModuleId::Regression:
            console.print("The file QVMENU.INI is missing or bad..." + pressEnter);
            break;
        }
        console.readLine();
    } else if (contents.entries.size() < 2) {
        switch (session.module) {
        case ModuleId::GroupComparison:
            console.beep();
            console.print("WARNING - THE FILE QVMENU.INI IS POSSIBLY BAD...");
            break;
        case ModuleId::Frequencies:
            console.print("WARNING - File QVMENU.INI missing or bad..." + pressEnter);
            break;
        case ModuleId::Regression:
            console.print("WARNING - The file QVMENU.INI is missing or bad..." + pressEnter);
            break;
        }
        console.readLine();
    }

    console.play("MFp1p8");
    console.discardWaitingKeys();
    UseTextColours(session);
    BuildMenuLines(session, definition);
}

void BuildMenuLines(Session& session, const ModuleDefinition& definition) {
    MenuState& menu = session.menu;
    menu.lines = definition.items;
    menu.ownItemCount = static_cast<int>(definition.items.size());
    const std::string moduleName = ModuleName(session.module);
    int i = 0;
    for (const MenuFileEntry& entry : menu.entries) {
        ++i;
        const std::string number = std::to_string(i) + ") ";
        if (entry.moduleName == moduleName) {
            menu.lines.push_back(number + ">>>" + entry.description + "<<<");
        } else {
            menu.lines.push_back(number + entry.description);
        }
    }
    menu.lines.push_back("Esc) QUIT:End the program");
}

}  // namespace qv::shell
