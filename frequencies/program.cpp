/*
 * Describes the frequencies program to the shell and sends each menu choice to its dialog. One
 * ProgramState is shared by the items, which is how a later analysis finds the table and the
 * report an earlier one left.
 */
#include "frequencies/program.h"

#include "core/number_format.h"
#include "database/database_dialog.h"
#include "shell/program.h"
#include "frequencies/chart_entries.h"
#include "frequencies/contingency_dialog.h"
#include "frequencies/count_table.h"
#include "frequencies/frequencies_dialog.h"
#include "frequencies/goodness_of_fit_dialog.h"
#include "frequencies/program_state.h"

namespace qv::frequencies {

namespace {

// The item number is the position in the menu list, from 1, so item 4 is entry D. A change in the
// order of the entries must be made here and in itemAvailability too.
void RunItem(shell::Session& session, ProgramState& state, int item) {
    switch (item) {
    case 1: database::SelectDatabase(session); break;
    case 2: RunFrequencies(session, state); break;
    case 3: RunGoodnessOfFit(session, state); break;
    case 4: RunContingencyTable(session, state); break;
    case 5: RunThreeDimensionalBarGraph(session, state); break;
    default: break;
    }
}

}  // namespace

void RunProgram(platform::Host& host) {
    shell::ProgramDefinition definition;
    definition.id = shell::ProgramId::Frequencies;
    definition.items = {
        "A) Choose another database",
        "B) Frequencies, Pictograph, Pie Chart",
        "C) Goodness-of-Fit",
        "D) Crosstabulations, Chi-Square",
        "E) 3-Dimensional Histogram",
    };
    // `ItemAvailability`: items A, C and E run without an open database.
    definition.itemAvailability = "01010";
    definition.limitsText = "On Screen tables up to 7 x 10, Print up to" + core::NumberToText(static_cast<float>(kTableColumnLimit)) +
                            " x" + core::NumberToText(static_cast<float>(kTableRowLimit));
    ProgramState state;
    // The state is captured by reference, so it must outlive the shell's run; as a local of this
    // function it does.
    definition.runItem = [&state](shell::Session& session, int item) { RunItem(session, state, item); };
    shell::RunProgram(host, definition);
}

}  // namespace qv::frequencies
