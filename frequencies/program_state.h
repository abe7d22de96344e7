// What the frequencies program keeps between its analyses for the whole run, for the dialogs that read
// what an earlier analysis left (the three-dimensional bar graph, the printed tables): created by
// RunProgram, handed to every item.
#pragma once

#include <array>

#include "frequencies/count_table.h"
#include "statistics/report_output.h"

namespace qv::frequencies {

struct ProgramState {
    // The last table counted or typed, with its labels; the grand total 0 when none is defined.
    CountTable table;
    // `ChosenFields`: the fields of the last field prompt, indexed from 1 (entries 1 and 2; entry 0
    // unused; 0 when none was picked).
    std::array<int, 3> chosenFields{};
    // `KeyboardEntry`: the contingency table in use was typed in, not read from the database. It stays
    // set until item D starts again, so a frequency table printed after a typed table has no
    // field-name line either.
    bool keyboardEntry = false;

    // The report a table was last printed to; it stays open after the printing, so that the
    // contingency statistics are echoed to it. A printer report is closed at the next prompt, a
    // file report stays open for the rest of the run.
    statistics::ReportOutput report;
    bool reportOpen = false;
};

}  // namespace qv::frequencies
