// Printing the count table, and the path taken when a table is too big for the on-screen grid.
#pragma once

#include <functional>

#include "frequencies/program_state.h"
#include "frequencies/table_report.h"
#include "shell/services/session.h"

namespace qv::frequencies {

// The destination question, then the table in `layout` (the printer set to 132 characters a line
// when the table is wider than 80); the report stays open afterwards.
void PrintTable(shell::Session& session, ProgramState& state, TableLayout layout);

// "Table too big for screen." (with the page width it needs when it has more than 7 columns), the
// totals added, and the offer to print. False when the user pressed Esc.
bool TooBigForScreen(shell::Session& session, ProgramState& state, TableLayout layout);

// At the prompts of the frequency and contingency items: a report left open on the printer gets its
// form feed and is closed. A report file stays open.
void EndPrinterReport(shell::Session& session, ProgramState& state);

// Runs `write`, which appends to the report a printed table keeps open, when one is open. When the
// file or the printer fails, the report is closed with what it holds, `ReportOpen` cleared and
// the failure told in one line on row 25; the analysis goes on.
void AppendToOpenReport(shell::Session& session, ProgramState& state, const std::function<void()>& write);

}  // namespace qv::frequencies
