/*
 * Runs the three-dimensional bar graph as a dialog: it asks for a title and two axis names, draws
 * the graph from positions that the geometry functions compute, and waits for a key. BarGraph3d
 * holds the loop, in which Draw and WaitAtPrompt alternate. D goes through AskDetailRange, whose
 * range replaces the earlier one before the next drawing, while Esc and R leave the loop. Texts,
 * count scale and height unit are settled once before the loop, so a detail changes only which
 * bars appear.
 */
#include "frequencies/bar_graph_3d.h"

#include <span>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "frequencies/bar_graph_3d_geometry.h"
#include "frequencies/draw_label.h"
#include "frequencies/field_choice.h"
#include "shell/services/chart_keys.h"
#include "shell/services/colours.h"

namespace qv::frequencies {

namespace {

constexpr const char* kPrompt = "Esc to exit Plot, (R) to replot or (D) for Detail";
constexpr int kPollsBeforeErase = 50;

// Filled once by AskTexts and read by each drawing of the run. Both axis names may be blank.
struct BarGraphTexts {
    std::string title;
    std::string rowName;
    std::string columnName;
};

// The title and the two axis names, each offered with its default.
BarGraphTexts AskTexts(shell::Session& session, const ProgramState& state) {
    services::Console& console = session.console;
    BarGraphTexts texts;
    // The defaults need both fields: with just one of them chosen, both names stay blank and the
    // title remains plain "3-D BAR PLOT".
    if (state.chosenFields[1] != 0 && state.chosenFields[2] != 0) {
        texts.rowName = ChosenFieldName(session, state, 1);
        texts.columnName = ChosenFieldName(session, state, 2);
    }
    texts.title = "3-D BAR PLOT";
    // The title is composed from the default names before any question is asked, so axis names
    // typed below do not alter it.
    if (!texts.rowName.empty()) texts.title += " of " + texts.rowName + " by " + texts.columnName;

    console.printLine();
    console.print("DEFAULT TITLE:");
    shell::PrintInBarColours(session, texts.title);
    console.printLine();
    console.print("Enter TITLE of Bar Plot:");
    // An empty answer keeps the default, here and for both axis names.
    if (const std::string answer = console.readLine(); !answer.empty()) texts.title = answer;
    console.print("Enter Label for 'ROW' Axis(" + texts.rowName + "):");
    if (const std::string answer = console.readLine(); !answer.empty()) texts.rowName = answer;
    console.print("Enter Label of 'COLUMN' Axis(" + texts.columnName + "):");
    if (const std::string answer = console.readLine(); !answer.empty()) texts.columnName = answer;
    return texts;
}

// Without a colour the line takes the current one; the bars pass 0 to blank what lies behind them.
void DrawLine(services::Graphics& graphics, const PixelLine& line, std::optional<int> colour = std::nullopt) {
    graphics.line(static_cast<double>(line.from.x), static_cast<double>(line.from.y), static_cast<double>(line.to.x),
                  static_cast<double>(line.to.y), colour);
}

// Paints in layers: floor and labels, title and axis names, count axis, and the bars last, because
// each bar blanks its own area before it is outlined. Only the bars depend on `range`; the floor
// and axis always cover the full table.
void Draw(shell::Session& session, const ProgramState& state, const BarGraphTexts& texts, float countScale,
          double heightUnit, const DetailRange& range) {
    services::Console& console = session.console;
    services::Graphics& graphics = session.graphics;
    const CountTable& table = state.table;
    const double mode = session.settings.graphicsMode;
    const bool highResolution = mode == 3;

    console.clear();
    graphics.switchMode(mode);

    const BarGraphFloor floor = LayOutBarGraphFloor(table, mode);
    for (const PixelLine& line : floor.lines) DrawLine(graphics, line);
    for (const FloorLabel& label : floor.labels) {
        for (size_t i = 0; i < label.text.size(); ++i) {
            const long x = label.x + 8 * static_cast<long>(i);
            // Through uint8_t, so that a character above 127 does not become a negative number
            // where char is signed.
            const uint8_t character = static_cast<uint8_t>(label.text[i]);
            // Mode 3 has its own glyph routine, but characters advance 8 pixels in either mode.
            if (highResolution) {
                DrawWideGlyph(session, x, label.y, character);
            } else {
                DrawGlyph(session, x, label.y, character);
            }
        }
    }

    // Centres the title on 80 columns: 20 characters start at column 30. From 80 characters on,
    // the result falls below 1 and is raised to column 1.
    const long titleColumn = core::RoundToInteger((80.0 - static_cast<double>(texts.title.size())) / 2.0);
    console.locate(1, titleColumn < 1 ? 1 : static_cast<int>(titleColumn));
    console.printLine(texts.title);
    DrawLabel(session, 10, 21, texts.rowName);
    const std::string count = "Count";
    // The letters climb from y 104 for "C" to y 72 for "t", so the word reads from bottom to top.
    for (size_t i = 0; i < count.size(); ++i) {
        DrawVerticalChar(session, 104, 104 - 8 * static_cast<long>(i), static_cast<uint8_t>(count[i]));
    }
    DrawLabel(session, 50, 23, texts.columnName);

    const CountAxis axis = LayOutCountAxis(table.rowCount, heightUnit, countScale, mode);
    DrawLine(graphics, axis.line);
    for (const CountTick& tick : axis.ticks) {
        DrawLine(graphics, tick.line);
        // The tick's line is placed in pixels but its number goes through the text cursor, which
        // is why the layout supplies both pixel and text positions.
        console.locate(static_cast<int>(tick.textRow), static_cast<int>(tick.textColumn));
        console.printLine(tick.text);
    }

    // The order of the bars matters: a nearer bar comes later and wipes the part of a farther one
    // that it hides. Within a bar, all blanking must precede the outline, or it would eat the
    // edges.
    for (const BarGraphBar& bar : LayOutBars(table, countScale, heightUnit, range)) {
        console.locate(24, 1);
        console.print(core::Blanks(40));
        for (const PixelLine& column : bar.eraseColumns) DrawLine(graphics, column, 0);
        graphics.filledBox(static_cast<double>(bar.eraseBox.from.x), static_cast<double>(bar.eraseBox.from.y),
                           static_cast<double>(bar.eraseBox.to.x), static_cast<double>(bar.eraseBox.to.y), 0);
        DrawLine(graphics, bar.eraseFront, 0);
        for (const PixelLine& edge : bar.outline) DrawLine(graphics, edge);
    }
}

enum class PromptKey { Exit, Replot, Detail };

// The tune, then Esc, R or D; the prompt is erased once after the 50th poll of the whole wait, and
// shown again (not erased again) after any other key.
PromptKey WaitAtPrompt(services::Console& console) {
    console.locate(24, 1);
    console.play("mfo1a16");
    services::ChartKeyWait wait{.letters = "RD", .erasePoll = kPollsBeforeErase + 1, .countFromEachShowing = false};
    // Both callbacks capture the console by reference and are used only during the WaitForChartKey
    // call below.
    wait.showPrompt = [&] {
        console.locate(25, 1);
        console.print(kPrompt);
    };
    wait.erasePrompt = [&] {
        console.locate(25, 1);
        // 79 blanks cover the whole prompt yet stop short of column 80, as filling the bottom row
        // completely could scroll the graph.
        console.print(core::Blanks(79));
    };
    switch (services::WaitForChartKey(console, wait)) {
    case 'R': return PromptKey::Replot;
    case 'D': return PromptKey::Detail;
    default: return PromptKey::Exit;
    }
}

// The available rows or columns, four to a line: number, ")" and label. `labels` indexed from 1.
void ListCategories(services::Console& console, int count, std::span<const std::string> labels) {
    // Six categories give a line of four and a line of two. The last entry ends its line even when
    // that line is not full; a count of 0 prints nothing. `labels` must hold at least count + 1
    // strings, since entry 0 is skipped.
    for (int i = 1; i <= count; ++i) {
        const std::string entry = core::FreeNumberForm(i) + ")" + labels[static_cast<size_t>(i)];
        if (i % 4 == 0 || i == count) {
            console.printLine(entry);
        } else {
            console.print(core::PadToWidthOrOneBlank(entry, 20));
        }
    }
}

// Asks for rows, then columns, each until the answer is usable; there is no way to leave without a
// range. Numbers are not checked against the table: 1,99 simply takes in all rows, and a range
// wholly outside leaves a graph without bars.
DetailRange AskDetailRange(shell::Session& session, const CountTable& table) {
    services::Console& console = session.console;
    DetailPair rows{};
    for (;;) {
        shell::ScreenReset(session);
        console.printLine();
        console.printLine("Specify detail parameters");
        console.printLine();
        console.printLine();
        console.printLine("Rows available for plot include:");
        ListCategories(console, table.rowCount, table.rowLabels);
        console.printLine();
        console.printLine();
        console.printLine("Columns available for plot include:");
        ListCategories(console, table.columnCount, table.columnLabels);
        console.printLine();
        console.printLine();
        console.printLine();
        console.printLine("Enter the first and last ROW of the plot to display");
        console.print("Enter two numbers separated by a comma:");
        const auto answer = ParseDetailPair(console.readLine());
        // A refused row answer clears the screen and lists everything again. The pair is already
        // sorted, so a 0 may stand at either end and both are tested.
        if (answer && answer->first != 0 && answer->last != 0) {
            rows = *answer;
            break;
        }
        console.beep();
    }
    // Only the question is repeated here, so the lists stay in view and the accepted rows are
    // kept.
    for (;;) {
        console.printLine();
        console.printLine("Enter the first and last COLUMN of plot to display");
        console.print("Enter two numbers separated by a comma:");
        const auto answer = ParseDetailPair(console.readLine());
        if (!answer) {
            console.beep();
        } else if (answer->first == 0 || answer->last == 0) {
            // A zero sounds a tone here, whereas an unreadable pair beeps; in the row question
            // both beep.
            console.tone(100, 1);
        } else {
            return DetailRange{rows.first, rows.last, answer->first, answer->last};
        }
    }
}

}  // namespace

BarGraphEnd BarGraph3d(shell::Session& session, ProgramState& state) {
    services::Console& console = session.console;
    const CountTable& table = state.table;
    console.printLine("For the previously defined " + core::FreeNumberForm(table.columnCount) + " by " +
                      core::FreeNumberForm(table.rowCount) + " table.");
    console.printLine();
    const BarGraphTexts texts = AskTexts(session, state);

    // Bounds count from 1 and include both ends, so the first drawing shows the full table.
    DetailRange range{1, static_cast<float>(table.rowCount), 1, static_cast<float>(table.columnCount)};
    // Taken from the full table and not from the range, so bar heights stay comparable between a
    // detail and the whole graph.
    const float countScale = BarGraphCountScale(table);
    const double heightUnit = BarGraphHeightUnit(table.rowCount, table.columnCount);
    for (;;) {
        Draw(session, state, texts, countScale, heightUnit, range);
        const PromptKey key = WaitAtPrompt(console);
        if (key == PromptKey::Detail) {
            // No switch to text is needed on this path: the detail dialog resets the screen
            // itself, and Draw selects the graphics mode again.
            range = AskDetailRange(session, table);
            continue;
        }
        session.graphics.switchToText();
        return key == PromptKey::Replot ? BarGraphEnd::Replot : BarGraphEnd::Left;
    }
}

}  // namespace qv::frequencies
