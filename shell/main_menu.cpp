#include "shell/main_menu.h"

#include <algorithm>

#include "database/database_dialog.h"
#include "database/status_line.h"
#include "shell/module_switch.h"
#include "shell/services/cannot_compute.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"
#include "platform/code_page_437.h"
#include "platform/run_time_error.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"

namespace qv::shell {

namespace {

// Shows the menu until an own item is chosen that may run; returns its number. Help, quitting,
// switching and refusals are handled inside.
int ShowMenu(Session& session, const ProgramDefinition& definition);

// The box and the highlight, then the keys: returns with CurrentChoice (menu.currentChoice) set
// (90 for help).
void RunSelection(Session& session);

// Clears the screen and runs the help viewer, waiting for it.
void RunHelp(Session& session);

// Box geometry of one menu display.
struct MenuGeometry {
    int width = 1;  // longest line, at least 1
    int top = 1;    // row of the top border
    int left = 1;   // column of the left border
};
MenuGeometry MenuGeometryOf(const MenuState& menu);
// The row of menu line i (from 1).
int MenuLineRow(const MenuState& menu, const MenuGeometry& geometry, int line);

constexpr int kHelpChoice = 90;
constexpr int kLongestMenuLine = 76;  // the widest box that fits the screen

namespace cp437 = platform::cp437;
using core::FitToWidth;
using core::PadToWidth;
using core::UpperCase;

// The row-1 hint, the row-24 limits and identity, and (frequencies, regression) the row-25
// database line, all in the bar colours.
void DrawMenuBars(Session& session, const ProgramDefinition& definition) {
    auto& console = session.console;
    const ProgramProfile& profile = session.profile;
    UseBarColours(session);
    console.locate(1, 1);
    const std::string hint(profile.menuHint);
    console.print(PadToWidth(hint, 72));
    console.printLine("Help:F1");

    const std::string identity = profile.identityText();
    console.locate(24, 1);
    const std::string& limits = definition.limitsText;
    console.print(PadToWidth(limits, 79 - static_cast<int>(identity.size())) + identity);

    if (profile.databaseLineInMenu) {
        console.locate(25, 1);
        const std::string line = session.database.open ? "Database currently open is:" + session.database.name
                                                       : std::string("No database currently open");
        // Up to column 79: writing column 80 of row 25 would scroll the whole screen.
        console.print(FitToWidth(line, 79));
    }
}

std::string MenuText(const MenuState& menu, int line) {
    return menu.lines[line].substr(0, kLongestMenuLine);
}

void DrawLine(Session& session, const MenuGeometry& geometry, int line, bool highlighted) {
    auto& console = session.console;
    const MenuState& menu = session.menu;
    const std::string text = MenuText(menu, line);
    console.locate(MenuLineRow(menu, geometry, line), geometry.left + 2);
    if (highlighted) UseBarColours(session);
    console.print(PadToWidth(text, geometry.width + 1));
    UseTextColours(session);
}

void DrawBox(Session& session, const MenuGeometry& geometry) {
    auto& console = session.console;
    const MenuState& menu = session.menu;
    const int lines = menu.lineCount();
    const std::string horizontal(geometry.width + 2, cp437::kHorizontal);
    const std::string doubleLine(geometry.width + 2, cp437::kDoubleHorizontal);
    const std::string vertical(1, cp437::kVertical);
    console.locate(geometry.top, geometry.left);
    console.print(cp437::kTopLeft + horizontal + cp437::kTopRight);
    for (int line = 1; line <= lines; ++line) {
        const std::string text = MenuText(menu, line);
        console.locate(MenuLineRow(menu, geometry, line), geometry.left);
        console.print(vertical + " " + PadToWidth(text, geometry.width + 1) + vertical);
    }
    for (int row : {geometry.top + menu.ownItemCount + 1, geometry.top + lines + 1}) {
        console.locate(row, geometry.left);
        console.print(vertical + doubleLine + vertical);
    }
    console.locate(geometry.top + lines + 3, geometry.left);
    console.print(cp437::kBottomLeft + horizontal + cp437::kBottomRight);
}

// Refuses an own item that needs a database while none is open; true when it was refused.
bool RefuseWithoutDatabase(Session& session, const ProgramDefinition& definition, int item) {
    if (session.database.open) return false;
    const std::string& availability = definition.itemAvailability;
    const bool beyond = item > static_cast<int>(availability.size());
    if (session.profile.refusal == RefusalRule::BeepOnOne) {
        // A "1" needs a database; an item beyond the text is available.
        if (beyond || availability[item - 1] != '1') return false;
        session.console.beep();
        return true;
    }
    // A "0" runs without a database; anything else, or an item beyond the text, needs one.
    if (!beyond && availability[item - 1] == '0') return false;
    session.console.locate(25, 1);
    session.console.print("Routine requires that you open a database first . . .");
    session.console.play("mfp1p8");
    return true;
}

// What an arithmetic fault of an analysis says; empty for any other run-time error. A result that is not a
// finite number raises Overflow where it is printed or stored, so these two codes are every arithmetic fault.
std::string ArithmeticFaultText(const platform::RunTimeError& error) {
    switch (error.code()) {
        case platform::ErrorCode::Overflow:
            return "The results cannot be computed: a number is beyond the range this program holds.";
        case platform::ErrorCode::DivisionByZero:
            return "The results cannot be computed: a division by zero.";
        default:
            return {};
    }
}

// Runs a built-in item. An arithmetic fault ends the analysis, not the program: what it printed stays, one
// line says why the rest cannot be computed, Enter, and the main loop starts again. Every other error, and an
// arithmetic fault in a stretch where the general error handler is not in force, goes on to the handler.
void RunItem(Session& session, const ProgramDefinition& definition, int item) {
    try {
        definition.runItem(session, item);
    } catch (const platform::RunTimeError& error) {
        const std::string text = ArithmeticFaultText(error);
        if (text.empty() || !session.errorHandlerInForce) throw;
        UseTextColours(session);
        CannotCompute(session, text);
    }
}

MenuGeometry MenuGeometryOf(const MenuState& menu) {
    MenuGeometry geometry;
    for (int line = 1; line <= menu.lineCount(); ++line) {
        geometry.width = std::max(geometry.width, static_cast<int>(MenuText(menu, line).size()));
    }
    geometry.top = static_cast<int>(std::max(1L, core::RoundToInteger((20 - menu.lineCount()) / 2.0)));
    geometry.left = static_cast<int>(std::max(1L, core::RoundToInteger((78 - geometry.width) / 2.0)));
    return geometry;
}

int MenuLineRow(const MenuState& menu, const MenuGeometry& geometry, int line) {
    int row = geometry.top + line;
    if (line > menu.ownItemCount) ++row;
    if (line == menu.lineCount()) ++row;
    return row;
}

}  // namespace

void RunMainLoop(Session& session, const ProgramDefinition& definition) {
    for (;;) {
        StepScope step(session, Ref::MainLoopScreen);
        ScreenReset(session);
        UseBarColours(session);
        session.console.locate(1, 1);
        if (session.profile.statusLineInMainLoop) {
            step.next(Ref::StatusLine);
            database::DrawStatusLine(session);
        }
        // The record layout of an open table was computed when its header was read.
        const int item = ShowMenu(session, definition);
        // The item runs under the step of the menu keys until it names its own.
        step.next(Ref::MenuKeys);
        if (definition.runItem) RunItem(session, definition, item);
    }
}

namespace {

int ShowMenu(Session& session, const ProgramDefinition& definition) {
    auto& console = session.console;
    MenuState& menu = session.menu;
    for (;;) {
        StepScope step(session, Ref::MenuDraw);
        if (session.profile.menuResetsScreen) ScreenReset(session);
        DrawMenuBars(session, definition);
        RunSelection(session);
        // The choice is carried out under the step of the menu keys.
        step.next(Ref::MenuKeys);
        const int choice = menu.currentChoice;
        if (choice == menu.lineCount()) {
            console.clear();
            throw ProgramEnd{};
        }
        if (choice == kHelpChoice) {
            RunHelp(session);
            step.next(Ref::Help);
            if (session.profile.resetAfterHelp) ScreenReset(session);
            continue;
        }
        if (choice > menu.ownItemCount) {
            const MenuFileEntry& entry = menu.entryOfLine(choice);
            if (entry.moduleName == session.profile.moduleName) {
                menu.currentChoice = 1;
                console.beep();
                continue;
            }
            SwitchModule(session, entry.moduleName);
            // The hand-off file could not be written: the main loop draws everything again.
            return 0;
        }
        if (RefuseWithoutDatabase(session, definition, choice)) continue;
        return choice;
    }
}

void RunSelection(Session& session) {
    auto& console = session.console;
    MenuState& menu = session.menu;
    StepScope step(session, Ref::MenuDraw);
    console.discardWaitingKeys();
    const MenuGeometry geometry = MenuGeometryOf(menu);
    console.showCursor(false);
    UseTextColours(session);
    DrawBox(session, geometry);
    if (menu.currentChoice == 0 || menu.currentChoice > 30) menu.currentChoice = 1;
    DrawLine(session, geometry, menu.currentChoice, true);

    step.next(Ref::MenuKeys);
    const int lines = menu.lineCount();
    for (;;) {
        const platform::Key key = console.waitForKey();
        int next = 0;
        if (key == platform::keys::Enter) return;
        if (key == platform::keys::Esc) {
            menu.currentChoice = static_cast<int16_t>(lines);
            return;
        }
        if (key == platform::keys::F1) {
            menu.currentChoice = kHelpChoice;
            return;
        }
        if (key == platform::keys::Up || key == platform::keys::Right || key == platform::keys::PgUp) {
            next = menu.currentChoice - 1;
        } else if (key == platform::keys::Down || key == platform::keys::Left || key == platform::keys::PgDn) {
            next = menu.currentChoice + 1;
        } else if (key == platform::keys::Home) {
            next = 1;
        } else if (key == platform::keys::End) {
            next = lines;
        } else {
            if (key.extended) continue;
            const char typed = UpperCase(static_cast<char>(key.code));
            for (int line = 1; line < lines; ++line) {
                const std::string& text = menu.lines[line];
                if (!text.empty() && UpperCase(text[0]) == typed) {
                    menu.currentChoice = static_cast<int16_t>(line);
                    return;
                }
            }
            continue;
        }
        if (next < 1) next = lines;
        if (next > lines) next = 1;
        DrawLine(session, geometry, menu.currentChoice, false);
        menu.currentChoice = static_cast<int16_t>(next);
        DrawLine(session, geometry, menu.currentChoice, true);
    }
}

void RunHelp(Session& session) {
    StepScope step(session, Ref::Help);
    session.console.clear();
    // The number after "/" is the attribute of the normal text, converted with its leading blank:
    // "hypview quorvent.hlp / 7".
    const std::string command = "hypview quorvent.hlp /" + core::NumberToText(TextAttribute(session.settings));
    std::vector<std::string> argv;
    size_t start = 0;
    while ((start = command.find_first_not_of(' ', start)) != std::string::npos) {
        const size_t end = command.find(' ', start);
        argv.push_back(command.substr(start, end - start));
        start = end;
    }
    session.host.runCommand(argv);
}

}  // namespace

}  // namespace qv::shell
