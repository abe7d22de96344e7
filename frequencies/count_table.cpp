/*
 * Keeps the totals of a count table and puts its categories in order. The totals lie in the same
 * array as the cells but do not follow a change to a cell: addTotals adds one cell,
 * recomputeTotals rebuilds them all. The sorts do not move totals, so these must be added or
 * rebuilt afterwards.
 */
#include "frequencies/count_table.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/sorting.h"
#include "frequencies/categories.h"

namespace qv::frequencies {

void CountTable::clearColumns(int first, int last) {
    // Runs through the total row, so the column totals of the cleared columns go too.
    for (int r = 1; r <= kTotalRow; ++r) {
        for (int c = first; c <= last; ++c) at(r, c) = 0;
    }
}

// A second call for the same cell counts it twice; the totals must start from 0.
void CountTable::addTotals(int r, int c) {
    const int64_t count = at(r, c);
    at(r, kTotalColumn) += count;
    at(kTotalRow, c) += count;
    at(kTotalRow, kTotalColumn) += count;
}

void CountTable::recomputeTotals() {
    // Clears to the table's limits, not just the part in use, so no total of a larger earlier
    // table remains.
    for (int r = 1; r <= kTableRowLimit; ++r) at(r, kTotalColumn) = 0;
    for (int c = 1; c <= kTableColumnLimit; ++c) at(kTotalRow, c) = 0;
    at(kTotalRow, kTotalColumn) = 0;
    for (int r = 1; r <= rowCount; ++r) {
        for (int c = 1; c <= columnCount; ++c) addTotals(r, c);
    }
}

bool CountTable::hasEmptyRowOrColumn() const {
    for (int r = 1; r <= rowCount; ++r) {
        if (rowTotal(r) == 0) return true;
    }
    for (int c = 1; c <= columnCount; ++c) {
        if (columnTotal(c) == 0) return true;
    }
    return false;
}

namespace {

// The value a numeric label sorts by: a text beyond the double range lies beyond every number, on
// the side of its sign.
double SortValue(const std::string& label) {
    const KeyValue key = NumericKeyValue(label);
    if (!key.beyondRange) return key.value;
    const size_t first = label.find_first_not_of(' ');
    // Leading blanks are skipped to find the sign: "  -1E999" sorts below every finite number.
    const bool negative = first != std::string::npos && label[first] == '-';
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

bool OutOfOrder(const std::string& first, const std::string& second, bool numericField) {
    // As text "10" comes before "9"; as numbers it comes after. Equal labels are never out of
    // order, so they are not exchanged.
    if (!numericField) return first > second;  // character codes, as unsigned bytes
    const double a = SortValue(first);
    const double b = SortValue(second);
    if (a != b) return a > b;
    // Two texts beyond the range on one side: by their character codes.
    return std::isinf(a) && first > second;
}

}  // namespace

void SortRows(CountTable& table, bool numericField) {
    core::ExchangePassSort(
        table.rowCount,
        [&](int k, int next) { return OutOfOrder(table.rowLabel(k), table.rowLabel(next), numericField); },
        [&](int k, int next) {
            std::swap(table.rowLabel(k), table.rowLabel(next));
            // Only the columns in use are exchanged; the row total in column 16 stays behind.
            for (int c = 1; c <= table.columnCount; ++c) std::swap(table.at(k, c), table.at(next, c));
        });
}

void SortColumns(CountTable& table, bool numericField) {
    core::ExchangePassSort(
        table.columnCount,
        [&](int k, int next) { return OutOfOrder(table.columnLabel(k), table.columnLabel(next), numericField); },
        [&](int k, int next) {
            std::swap(table.columnLabel(k), table.columnLabel(next));
            for (int r = 1; r <= table.rowCount; ++r) std::swap(table.at(r, k), table.at(r, next));
        });
}

}  // namespace qv::frequencies
