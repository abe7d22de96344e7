#include "frequencies/program.h"

#include "core/number_format.h"
#include "database/database_dialog.h"
#include "shell/module.h"
#include "frequencies/program_state.h"

namespace qv::frequencies {

namespace {

constexpr float kTableColumnLimit = 15;
constexpr float kTableRowLimit = 120;

// Items whose analyses are not built yet return to the menu at once.
void RunItem(shell::Session& session, ProgramState& state, int item) {
    (void)state;
    switch (item) {
    case 1: database::SelectDatabase(session); break;
    default: break;
    }
}

}  // namespace

void RunProgram(platform::Host& host) {
    shell::ModuleDefinition definition;
    definition.id = shell::ModuleId::Frequencies;
    definition.items = {
        "A) Choose another database",
        "B) Frequencies, Pictograph, Pie Chart",
        "C) Goodness-of-Fit",
        "D) Crosstabulations, Chi-Square",
        "E) 3-Dimensional Histogram",
    };
    definition.itemAvailability = "01010";
    definition.limitsText = "On Screen tables up to 7 x 10, Print up to" + core::NumberToText(kTableColumnLimit) +
                            " x" + core::NumberToText(kTableRowLimit);
    ProgramState state;
    definition.runItem = [&state](shell::Session& session, int item) { RunItem(session, state, item); };
    shell::RunModule(host, definition);
}

}  // namespace qv::frequencies
