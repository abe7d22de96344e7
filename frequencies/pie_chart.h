// The pie chart of a frequency table: one hatched slice per category with its label, under a
// title; R redraws with another title, Esc returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/services/session.h"

namespace qv::frequencies {

struct PieChartInputs {
    std::vector<int64_t> counts;      // column 1 of the table, one per category, row 1 first, at 0
    std::vector<std::string> labels;  // the row labels, row 1 first, at 0
    std::string defaultTitle;         // the field's name, ":" and the database's name
};

// Returns on the text screen.
void PieChart(shell::Session& session, const PieChartInputs& inputs);

}  // namespace qv::frequencies
