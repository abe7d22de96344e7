/*
 * Builds the printed table as one string, line by line. Both layouts share the heading, the count
 * line, the column percentages and the totals line; the contingency layout adds the expected
 * counts and the other percentages between them. The pieces have fixed widths, 11 characters for
 * the row label and 6 for each column, and these must agree from line to line for the bars to
 * stand under each other.
 */
#include "frequencies/table_report.h"

#include "core/number_format.h"
#include "core/text.h"

namespace qv::frequencies {

namespace {

using core::FormatWithPicture;

// The division is done in floating point, so 1 of 4 gives 25 and not 0. The whole must not be 0.
float Percent(int64_t part, int64_t whole) {
    return static_cast<float>(part) / static_cast<float>(whole) * 100.0f;
}

}  // namespace

std::string TableReportText(const CountTable& table, TableLayout layout, const TableReportFields& fields) {
    const bool contingency = layout == TableLayout::Contingency;
    const std::string rule(static_cast<size_t>(6 * table.columnCount + 12), '-');
    const std::string cellStart = core::Blanks(10) + "|";
    std::string out;
    out += contingency ? " 2-Way Contingency Table\n" : "Frequency Table\n";
    out += "\n";
    if (fields.show) {
        std::string line = " " + std::string(fields.rowField);
        if (contingency) {
            // Padded to 11, the width of the label column and its bar, so the column field's name
            // starts above the first cell.
            line = core::PadToWidth(line, 11) + std::string(fields.columnField);
        }
        out += line + "\n";
    }
    out += " FREQUENCY|\n";
    // The last heading line is left open because the column labels follow on it.
    if (contingency) out += "  EXPECTED|\n  TOT PCT |\n  ROW PCT |\n  COL PCT |";
    else out += "  PERCENT |";
    for (int c = 1; c <= table.columnCount; ++c) out += core::AlignRightCutLeft(table.columnLabel(c), 5) + "|";
    if (contingency) out += "   TOTAL";
    out += "\n" + rule + "\n";

    const int64_t n = table.grandTotal();
    for (int r = 1; r <= table.rowCount; ++r) {
        out += core::AlignRightCutLeft(table.rowLabel(r), 10) + "|";
        for (int c = 1; c <= table.columnCount; ++c) out += FormatWithPicture("#####|", {CountValue(table.at(r, c))});
        if (contingency) out += FormatWithPicture("######", {CountValue(table.rowTotal(r))});
        out += "\n";
        if (contingency) {
            out += cellStart;
            for (int c = 1; c <= table.columnCount; ++c) {
                // Column total times row total over the grand total: 30 and 40 of 100 cases give
                // 12.0. Converting before the multiplication keeps the product out of integer
                // overflow.
                const double expected = static_cast<double>(table.columnTotal(c)) *
                                        static_cast<double>(table.rowTotal(r)) / static_cast<double>(n);
                // The asterisks and bar fill the same 6 characters as the number would.
                out += expected < 0 ? std::string("*****|") : FormatWithPicture("###.#|", {expected});
            }
            out += "\n" + cellStart;
            for (int c = 1; c <= table.columnCount; ++c) {
                out += FormatWithPicture("###.#|", {Percent(table.at(r, c), n)});
            }
            out += FormatWithPicture(" ###.#", {Percent(table.rowTotal(r), n)});
            out += "\n" + cellStart;
            for (int c = 1; c <= table.columnCount; ++c) {
                out += FormatWithPicture("###.#|", {Percent(table.at(r, c), table.rowTotal(r))});
            }
            out += "\n";
        }
        // Shared by both layouts: in a one-column table the column total is the number of cases,
        // so this line is the plain percentage.
        out += cellStart;
        for (int c = 1; c <= table.columnCount; ++c) {
            out += FormatWithPicture("###.#|", {Percent(table.at(r, c), table.columnTotal(c))});
        }
        out += "\n" + rule + "\n";
    }

    out += " TOTAL     ";
    for (int c = 1; c <= table.columnCount; ++c) out += FormatWithPicture("##### ", {CountValue(table.columnTotal(c))});
    // The frequency layout stops here without a line end, so text appended later continues on the
    // totals line.
    if (!contingency) return out;
    out += FormatWithPicture("#######", {CountValue(n)}) + "\n";
    out += core::Blanks(11);
    for (int c = 1; c <= table.columnCount; ++c) out += FormatWithPicture("###.# ", {Percent(table.columnTotal(c), n)});
    // Seven characters wide, to end under the grand total printed above with seven places.
    out += "  100.0\n";
    return out;
}

}  // namespace qv::frequencies
