// What the frequencies program keeps between its analyses for the whole run: created by RunProgram, handed
// to every item.
#pragma once

#include <array>
#include <cstdint>

#include "frequencies/count_table.h"
#include "statistics/report_output.h"

namespace qv::frequencies {

struct ProgramState {
    // The last table counted or typed, with its labels; the grand total 0 when none is defined.
    CountTable table;
    // The fields of the last field prompt (entries 1 and 2; 0 when none was picked).
    std::array<int, 3> chosenFields{};
    // Cases left out of the current analysis because of missing values.
    int64_t missingCount = 0;
    // The contingency table in use was typed in, not read from the database.
    bool keyboardEntry = false;

    // The report a table was last printed to; it stays open after the printing, so that the
    // contingency statistics are echoed to it. A printer report is closed at the next prompt, a
    // file report stays open for the rest of the run.
    statistics::ReportOutput report;
    bool reportOpen = false;
};

}  // namespace qv::frequencies
