// The screens every analysis of this program shares: the three-line analysis header and the
// labelled cell grid of the count table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frequencies/count_table.h"
#include "shell/services/session.h"

namespace qv::frequencies {

// Screen reset, a rule, the title with the version text at column 67, a rule (all in the bar
// colours), then an empty line in the text colours.
void AnalysisHeader(shell::Session& session, std::string_view title);

enum class GridLayout { Counts, GoodnessOfFit };

// The grid of the table's RowCount by ColumnCount cells: column labels on row 2, row labels in
// column 3, cell (r, c) the 5 characters from column 6c + 2 of row 2r + 2. In the goodness-of-fit
// layout column 2 is 9 characters wide. Under it `missingCount`, the cases left out of the
// analysis because of missing values, when there are any.
void DrawTableGrid(shell::Session& session, const CountTable& table, int64_t missingCount,
                   GridLayout layout = GridLayout::Counts);

// Row and column of the screen where cell (r, c) of the grid starts.
inline int CellRow(int r) { return 2 * r + 2; }
inline int CellColumn(int c) { return 6 * c + 2; }
// The sides of a narrow cell: the vertical line (cp437::kVertical), 5 blanks, the vertical line.
std::string NarrowCellSides();
// Row of the column totals.
inline int TotalsRow(int rowCount) { return 2 * rowCount + 4; }

// The totals of the grid: each column total under its column, the grand total and each row total
// right of the table, all with "######".
void PrintGridTotals(shell::Session& session, const CountTable& table);

}  // namespace qv::frequencies
