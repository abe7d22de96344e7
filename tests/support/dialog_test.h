// Dialog tests: one dialog of a program run on a session on the headless host, with a table
// held in memory as the open database, driven by a script (the commands of qvreplay), its
// output taken apart as a scripted run's. Reports printed to a file and printer jobs
// (printer.out) land in the test's temporary working directory.
//
//     class Anova : public DialogTest {};
//     TEST_F(Anova, TwoGroups) {
//         useTable("STUDY.DBF", DbfBytes({{"GROUP", 'C', 4}, {"SCORE", 'N', 5}}, records));
//         const ReplayResult r = runDialog(shell::ProgramId::GroupComparison, "line 1\nline 2\nscreen\n",
//                                          [&](shell::Session& s) { RunIndependentGroups(s, state); });
//         ExpectGoldenScreen(r.requested(0), "group_comparison/two_groups.txt");
//     }
#pragma once

#include <functional>
#include <string>

#include "shell/services/session.h"
#include "tests/support/golden.h"
#include "tests/support/replay_output.h"
#include "tests/support/folder_test.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {

class DialogTest : public FolderTest {
protected:
    // The table (its bytes) that the next sessions open as their database under `name`, with the
    // missing-value codes of `missingValueText` (the text of a .mv file) when it is not empty.
    void useTable(const std::string& name, std::string dbfBytes, std::string missingValueText = "");

    // Runs `dialog` on a fresh session of `program`. Status Ended when the dialog returned or
    // ended the program, ProgramFault when a run-time error escaped it (its message in `err`),
    // ScriptRanOut when the script ran out while the dialog waited, ExpectFailed when an expect
    // failed, Usage for a script error. The final screen comes last.
    ReplayResult runDialog(shell::ProgramId program, const std::string& script,
                           const std::function<void(shell::Session&)>& dialog);

private:
    std::string tableName_;
    std::string tableBytes_;
    std::string missingValueText_;
};

}  // namespace qv::testing
