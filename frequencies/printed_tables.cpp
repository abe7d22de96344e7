/*
 * Prints the count table to a report and looks after that report while it stays open. PrintTable
 * opens it and sets reportOpen once the table is out; later output goes through
 * AppendToOpenReport, which does nothing without that flag and clears it when the device fails.
 * EndPrinterReport finishes a printer report by the same route, while TooBigForScreen leads into
 * PrintTable when the user agrees.
 */
#include "frequencies/printed_tables.h"

#include "core/number_format.h"
#include "core/text.h"
#include "frequencies/field_choice.h"
#include "shell/services/colours.h"
#include "statistics/report_output.h"
#include "shell/services/error_steps.h"

namespace qv::frequencies {

namespace {

constexpr uint8_t kControlE = 5;

enum class YesNo { Yes, No, Cancel };

// Polls single keys until Y, y or Ctrl-E ("YES"), N or n ("NO") or Esc; other keys are ignored.
YesNo YesNoKey(shell::Session& session) {
    auto& console = session.console;
    console.showCursor(true);
    for (;;) {
        const platform::Key key = console.waitForKey();
        // Extended keys are dropped before the comparison, so one whose code equals a letter's is
        // not taken as an answer.
        if (key.extended) continue;
        if (key.code == 'Y' || key.code == 'y' || key.code == kControlE) {
            console.printLine("YES");
            return YesNo::Yes;
        }
        if (key.code == 'N' || key.code == 'n') {
            console.printLine("NO");
            return YesNo::No;
        }
        if (key == platform::keys::Esc) return YesNo::Cancel;
    }
}

}  // namespace

void PrintTable(shell::Session& session, ProgramState& state, TableLayout layout) {
    // Both names are kept in locals because TableReportFields holds only views of them, which must
    // stay valid until the table text is built inside WriteReport.
    const std::string rowField = ChosenFieldName(session, state, 1);
    const std::string columnField = ChosenFieldName(session, state, 2);
    TableReportFields fields;
    fields.show = !state.keyboardEntry;
    fields.rowField = rowField;
    fields.columnField = columnField;
    // The channel is opened anew each time: what an earlier table left open is over.
    state.reportOpen = false;
    // The width follows the column count: 10 columns need 6 * 10 + 16 = 76 characters and fit the
    // normal line, 11 need 82 and take the wide one.
    const bool printed = statistics::WriteReport(session, state.report, PrinterWidthFor(state.table.columnCount), [&] {
        // The analysis goes on under the printing's step until it names its own.
        shell::StepScope step(session, core::Ref::TablePrint);
        step.keepForCaller();
        state.report.write(TableReportText(state.table, layout, fields));
    });
    // reportOpen is still false here, so later appends are skipped when nothing was printed.
    if (!printed) return;
    // What follows is appended to a table that is printed: a later failure keeps it.
    state.report.keepOnFailure();
    state.reportOpen = true;
}

bool TooBigForScreen(shell::Session& session, ProgramState& state, TableLayout layout) {
    auto& console = session.console;
    console.clear();
    console.printLine("Table too big for screen.");
    if (state.table.columnCount > 7) {
        console.printLine("It requires a page about " + core::FreeNumberForm(TableReportWidth(state.table.columnCount)) +
                          "characters wide.");
    }
    // The totals must be up to date before PrintTable, because the report text reads them and
    // divides by them.
    state.table.recomputeTotals();
    console.printLine();
    console.print("Print table (Y/N) ");
    // Yes and No both let the caller go on; just Esc gives false.
    switch (YesNoKey(session)) {
    case YesNo::Yes: PrintTable(session, state, layout); return true;
    case YesNo::No: return true;
    case YesNo::Cancel: return false;
    }
    return false;
}

void EndPrinterReport(shell::Session& session, ProgramState& state) {
    // A report to a file leaves here with reportOpen still set, so later analyses can go on
    // appending to it.
    if (!state.reportOpen || state.report.reportToFile() != 0) return;
    // The form feed can fail like any other output, so it goes through the guarded path, and the
    // flag ends up cleared either way.
    AppendToOpenReport(session, state, [&] {
        if (state.report.isOpen()) {
            state.report.writeFormFeed();
            state.report.close();
        }
    });
    state.reportOpen = false;
}

void AppendToOpenReport(shell::Session& session, ProgramState& state, const std::function<void()>& write) {
    if (!state.reportOpen) return;
    try {
        write();
    } catch (const statistics::ReportError& error) {
        // The report is given up and the flag cleared before the message, so the next append does
        // not try the failed device again. Errors of other types pass through to the caller.
        state.report.abandon();
        state.reportOpen = false;
        auto& console = session.console;
        // The cursor is saved and put back around the message, so the analysis goes on printing
        // where it was.
        const int row = console.row();
        const int column = console.column();
        console.beep();
        console.locate(25, 1);
        shell::PrintInBarColours(session, core::FitToWidth("Report closed: " + error.deviceMessage(), 79));
        console.locate(row, column);
    }
}

}  // namespace qv::frequencies
