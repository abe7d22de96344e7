/*
 * Sets up the group-comparison menu and hands control to the shell, which calls back with an item
 * number that RunItem turns into one analysis. A single ProgramState lives as long as the run, so
 * items 2, 3, 4 and 6 share it; items 1 and 5 work from the session alone.
 */
#include "group_comparison/program.h"

#include "core/number_format.h"
#include "database/database_dialog.h"
#include "group_comparison/independent_groups.h"
#include "group_comparison/nonparametric.h"
#include "group_comparison/program_state.h"
#include "group_comparison/repeated_measures.h"
#include "group_comparison/single_sample_test.h"
#include "shell/program.h"

namespace qv::group_comparison {

namespace {

void RunItem(shell::Session& session, ProgramState& state, int item) {
    switch (item) {
    case 1: database::SelectDatabase(session); break;
    case 2: RunIndependentGroups(session, state); break;
    case 3: RunRepeatedMeasures(session, state); break;
    case 4: RunSummaryIndependentGroups(session, state); break;
    case 5: RunSingleSampleTest(session); break;
    case 6: RunNonParametric(session, state); break;
    default: break;
    }
}

}  // namespace

void RunProgram(platform::Host& host) {
    shell::ProgramDefinition definition;
    definition.id = shell::ProgramId::GroupComparison;
    // The order matters: RunItem switches on the position counted from 1, so "C)" must stay third
    // to reach case 3.
    definition.items = {
        "A) Choose another database to use",
        "B) Compare independent groups (t-test, ANOVA)",
        "C) Compare repeated or paired data (t-test, ANOVA)",
        "D) Independent Group tests from summary data",
        "E) Single sample t-test - from database or summary data",
        "F) Independent Group - Non-parametric analysis",
    };
    definition.itemAvailability = "01101";
    definition.limitsText = "Maximum number of cases for this routine is:" + core::FreeNumberForm(kCaseLimit);
    ProgramState state;
    // Captures the local state by reference, so the callback must not be called after this
    // function returns.
    definition.runItem = [&state](shell::Session& session, int item) { RunItem(session, state, item); };
    shell::RunProgram(host, definition);
}

}  // namespace qv::group_comparison
