#include "frequencies/printed_tables.h"

#include "core/number_format.h"
#include "frequencies/field_choice.h"
#include "statistics/report_output.h"

namespace qv::frequencies {

namespace {

constexpr uint8_t kControlE = 5;

}  // namespace

YesNo YesNoKey(shell::Session& session) {
    auto& console = session.console;
    console.showCursor(true);
    for (;;) {
        const platform::Key key = console.waitForKey();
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

void PrintTable(shell::Session& session, ProgramState& state, TableLayout layout) {
    statistics::ChooseReportDestination(session, state.report, PrinterWidthFor(state.table.columnCount));
    session.at(core::Ref::TablePrint);
    const std::string rowField = ChosenFieldName(session, state, 1);
    const std::string columnField = ChosenFieldName(session, state, 2);
    TableReportFields fields;
    fields.show = !state.keyboardEntry;
    fields.rowField = rowField;
    fields.columnField = columnField;
    state.report.write(TableReportText(state.table, layout, fields));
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
    state.table.recomputeTotals();
    console.printLine();
    console.print("Print table (Y/N) ");
    switch (YesNoKey(session)) {
    case YesNo::Yes: PrintTable(session, state, layout); return true;
    case YesNo::No: return true;
    case YesNo::Cancel: return false;
    }
    return false;
}

void EndPrinterReport(ProgramState& state) {
    if (!state.reportOpen || state.report.reportToFile() != 0) return;
    if (state.report.isOpen()) {
        state.report.writeFormFeed();
        state.report.close();
    }
    state.reportOpen = false;
}

}  // namespace qv::frequencies
