// The table of counts the analyses of this program share: cells of up to 120 row categories by 15
// column categories, the row totals in column 16, the column totals in row 121 and the grand total in
// cell (121, 16), with the labels of the categories. It outlives an analysis: the printed tables and
// the three-dimensional bar graph read what the last analysis left.
//
// Counts are 64-bit, so a table of any size the reader can open counts exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/number_format.h"

namespace qv::frequencies {

// `TableRowLimit`, `TableColumnLimit`: the most rows and columns a table holds; `ScreenRowLimit`,
// `ScreenColumnLimit`: the most the on-screen grid shows.
inline constexpr int kTableRowLimit = 120;
inline constexpr int kTableColumnLimit = 15;
inline constexpr int kScreenRowLimit = 7;
inline constexpr int kScreenColumnLimit = 10;
inline constexpr int kTotalRow = kTableRowLimit + 1;
inline constexpr int kTotalColumn = kTableColumnLimit + 1;

struct CountTable {
    // Indexed from 1: cells[r][c] (row and column 0 unused).
    std::array<std::array<int64_t, kTotalColumn + 1>, kTotalRow + 1> cells{};
    // `RowLabels` and `ColumnLabels`, indexed from 1 (entry 0 unused).
    std::array<std::string, kTableRowLimit + 1> rowLabels;
    std::array<std::string, kTableColumnLimit + 1> columnLabels;
    // `RowCount` and `ColumnCount`: the rows and columns in use.
    int rowCount = 0;
    int columnCount = 0;

    int64_t& at(int r, int c) { return cells[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    int64_t at(int r, int c) const { return cells[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    int64_t rowTotal(int r) const { return at(r, kTotalColumn); }
    int64_t columnTotal(int c) const { return at(kTotalRow, c); }
    int64_t grandTotal() const { return at(kTotalRow, kTotalColumn); }
    std::string& rowLabel(int r) { return rowLabels[static_cast<size_t>(r)]; }
    const std::string& rowLabel(int r) const { return rowLabels[static_cast<size_t>(r)]; }
    std::string& columnLabel(int c) { return columnLabels[static_cast<size_t>(c)]; }
    const std::string& columnLabel(int c) const { return columnLabels[static_cast<size_t>(c)]; }

    // Sets columns first to last of rows 1 to 121 to 0.
    void clearColumns(int first, int last);
    // `AddTotals`: adds cell (r, c) to its row total, its column total and the grand total.
    void addTotals(int r, int c);
    // All row totals, column totals and the grand total set to 0, then every cell of the rows and
    // columns in use added to them.
    void recomputeTotals();
    // True when a row or column in use has a total of 0.
    bool hasEmptyRowOrColumn() const;
};

// A count as a value of a picture field.
inline core::PictureValue CountValue(int64_t count) {
    if (count >= INT32_MIN && count <= INT32_MAX) return core::PictureValue(static_cast<int>(count));
    return core::PictureValue(static_cast<double>(count));
}

// A count in the free number form.
inline std::string CountFreeForm(int64_t count) {
    if (count >= INT32_MIN && count <= INT32_MAX) return core::FreeNumberForm(static_cast<int>(count));
    return core::FreeNumberForm(static_cast<double>(count));
}

// Ascending order of the row (column) categories, carrying their counts in the columns (rows) in
// use: by number value for a numeric field, by character codes otherwise. The exchange-pass sort;
// equal values stay as they are.
void SortRows(CountTable& table, bool numericField);
void SortColumns(CountTable& table, bool numericField);

}  // namespace qv::frequencies
