/*
 * Shows the limit message before its tone starts, and words the share of records read for the
 * results.
 */
#include "shell/services/case_limit.h"

namespace qv::shell {

void ShowCaseLimit(Session& session, std::string_view message) {
    session.console.printLine(message);
    session.console.play("mfo1a16p1p2");
}

std::string RecordsUsedText(int64_t recordsWalked, int64_t recordCount) {
    return "first " + std::to_string(recordsWalked) + " of " + std::to_string(recordCount) + " records used";
}

}  // namespace qv::shell
