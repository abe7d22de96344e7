// The pictograph bar chart of a frequency table: for each category a row of small pictures from
// an image file, one picture for so many cases, the last one cut to show a fraction; R redraws
// with another title, Esc returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/services/session.h"

namespace qv::frequencies {

struct PictographInputs {
    std::vector<int64_t> counts;      // column 1 of the table, one per category, row 1 first, at 0
    std::vector<std::string> labels;  // the row labels, row 1 first, at 0
    std::string databaseName;
    std::string fieldName;            // of the first chosen field
};

// Returns on the text screen.
void Pictograph(shell::Session& session, const PictographInputs& inputs);

}  // namespace qv::frequencies
