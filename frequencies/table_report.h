// The printed layouts of the count table, as the text sent to the report: the one-column frequency
// layout, and the two-way contingency layout with the expected counts and the total, row and column
// percentages under each count.
#pragma once

#include <string>
#include <string_view>

#include "frequencies/count_table.h"
#include "statistics/report_output.h"

namespace qv::frequencies {

enum class TableLayout { Frequency, Contingency };

struct TableReportFields {
    bool show = false;            // false for a typed table: no field-name line
    std::string_view rowField;    // name of the counted (row) field
    std::string_view columnField; // name of the column field (contingency layout)
};

// The report of the table with its totals already added. Lines end with "\n"; the frequency layout
// leaves its last line (the total) open. Every row and column in use has a total other than 0.
std::string TableReportText(const CountTable& table, TableLayout layout, const TableReportFields& fields);

// Width in characters the printed table needs: 6 per column and 16.
inline int TableReportWidth(int columnCount) { return 6 * columnCount + 16; }

// The printer's line width for the table: 132 characters when it needs more than 80.
inline int PrinterWidthFor(int columnCount) {
    return TableReportWidth(columnCount) > statistics::kNormalPrinterWidth ? statistics::kWidePrinterWidth
                                                                           : statistics::kNormalPrinterWidth;
}

}  // namespace qv::frequencies
