// The printed layouts of the count table: labels cut and aligned, percentages, wide counts.
#include <gtest/gtest.h>

#include "frequencies/count_table.h"
#include "frequencies/table_report.h"

namespace qv::testing {
namespace {

using frequencies::CountTable;
using frequencies::TableLayout;

// Builds a ready-to-print table from 0-based vectors, moving each index up by one because the
// table counts rows and columns from 1. There must be at least one row, since the first sets the
// column count; every other row and both label lists need at least as many entries as the table
// reads from them.
CountTable Table(const std::vector<std::string>& rowLabels, const std::vector<std::string>& columnLabels,
                 const std::vector<std::vector<int64_t>>& rows) {
    CountTable table;
    table.rowCount = static_cast<int>(rows.size());
    table.columnCount = static_cast<int>(rows[0].size());
    for (int r = 1; r <= table.rowCount; ++r) {
        table.rowLabel(r) = rowLabels[static_cast<size_t>(r - 1)];
        for (int c = 1; c <= table.columnCount; ++c) table.at(r, c) = rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
    }
    for (int c = 1; c <= table.columnCount; ++c) table.columnLabel(c) = columnLabels[static_cast<size_t>(c - 1)];
    // The cells were filled one by one through at(), so the row, column and grand totals have to
    // be derived before a layout prints them or takes percentages of them.
    table.recomputeTotals();
    return table;
}

TEST(TableReport, FrequencyLayoutOfThreeAndOne) {
    const CountTable table = Table({"A", "B"}, {"Count"}, {{3}, {1}});
    // Comparing the whole text also pins the blank after the total and the missing line end. The
    // percentages are 3/4 = 75.0 and 1/4 = 25.0.
    EXPECT_EQ(frequencies::TableReportText(table, TableLayout::Frequency, {true, "GRADE", ""}),
              "Frequency Table\n\n GRADE\n FREQUENCY|\n  PERCENT |Count|\n------------------\n"
              "         A|    3|\n          | 75.0|\n------------------\n"
              "         B|    1|\n          | 25.0|\n------------------\n"
              " TOTAL         4 ");
}

TEST(TableReport, LongLabelsKeepTheirEndsRestFillsItsFivePositionsTypedTablesHaveNoFieldLine) {
    const CountTable table = Table({"ABCDEFGHIJK", "~Rest"}, {"LONGNAME", "~Rest"}, {{1, 2}, {3, 4}});
    const std::string text = frequencies::TableReportText(table, TableLayout::Contingency, {false, "", ""});
    EXPECT_EQ(text.substr(0, 38), " 2-Way Contingency Table\n\n FREQUENCY|\n");
    // A column label keeps its last five characters, so LONGNAME becomes GNAME; a row label keeps
    // its last ten.
    EXPECT_NE(text.find("  COL PCT |GNAME|~Rest|   TOTAL\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nBCDEFGHIJK|    1|    2|     3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n     ~Rest|    3|    4|     7\n"), std::string::npos) << text;
}

TEST(TableReport, ContingencyLinesExpectedAndPercentages) {
    // Expected counts column total x row total / N: 4 x 3 / 10 = 1.2 and so on; percentages of N,
    // of the row and of the column.
    const CountTable table = Table({"X", "Y"}, {"P", "Q"}, {{1, 2}, {3, 4}});
    const std::string text = frequencies::TableReportText(table, TableLayout::Contingency, {true, "ROWS", "COLS"});
    // The column field name starts at position 12, above the first cell: ten positions of row
    // label and a bar come before it.
    EXPECT_NE(text.find(" ROWS      COLS\n"), std::string::npos) << text;
    // Cell X/P holds 1: 1/10 = 10.0, 1/3 = 33.3 and 1/4 = 25.0. The row's own share, 3/10 = 30.0,
    // stands only on the line of percentages of N.
    EXPECT_NE(text.find("         X|    1|    2|     3\n          |  1.2|  1.8|\n          | 10.0| 20.0|  30.0\n"
                        "          | 33.3| 66.7|\n          | 25.0| 33.3|\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" TOTAL         4     6      10\n            40.0  60.0   100.0\n"), std::string::npos) << text;
}

TEST(TableReport, CountsWiderThanTheirPictureAndNegativeExpectedCounts) {
    const CountTable wide = Table({"A", "B"}, {"1", "2"}, {{2147483647, 1}, {2147483647, 1}});
    const std::string text = frequencies::TableReportText(wide, TableLayout::Contingency, {false, "", ""});
    // A count too wide for its five positions is printed whole behind a % sign, pushing the rest
    // of the line right. The row total, 2147483647 + 1, no longer fits a signed 32-bit integer.
    EXPECT_NE(text.find("         A|%2147483647|    1|%2147483648\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" TOTAL     %4294967294     2 %4294967296\n"), std::string::npos) << text;

    // Column totals -1 and 5: the expected counts of column 1 are negative.
    const CountTable negative = Table({"A", "B"}, {"1", "2"}, {{-2, 5}, {1, 0}});
    const std::string lines = frequencies::TableReportText(negative, TableLayout::Contingency, {false, "", ""});
    // With N = 4, row A expects -1 x 3 / 4 = -0.75, shown as stars, and 5 x 3 / 4 = 3.75, shown as
    // 3.8.
    EXPECT_NE(lines.find("         A|   -2|    5|     3\n          |*****|  3.8|\n"), std::string::npos) << lines;
}

TEST(TableReport, MoreThanTenColumnsGoOnTheWidePrinterPage) {
    // The widths here follow 16 + 6 per column: 16 + 48 = 64.
    EXPECT_EQ(frequencies::TableReportWidth(8), 64);
    EXPECT_EQ(frequencies::PrinterWidthFor(10), 80);   // 76 characters
    EXPECT_EQ(frequencies::PrinterWidthFor(11), 132);  // 82 characters
}

}  // namespace
}  // namespace qv::testing
