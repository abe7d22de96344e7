// Upper 5 % points of the studentized range, q(0.05; k, df), for k = 2 ... 20 means and 26 rows of
// error degrees of freedom, with the lookup the multiple comparisons use.
#pragma once

#include <array>

namespace qv::statistics {

inline constexpr int kQTableRows = 26;
inline constexpr int kQTableColumns = 20;

// The table as stored: a flat list of 520 single-precision values, rows 1 to 26 of columns 1 to 10
// (each row: its degrees of freedom, then k = 2 ... 10), then rows 1 to 26 of columns 11 to 20.
// Rows run from 500 degrees of freedom (standing for infinitely many) down to 1.
const std::array<float, kQTableRows * kQTableColumns>& QTableList();

// Cell (row, column) of the table, both counted from 1: column 1 is the row's degrees of freedom,
// column k (2 ... 20) is q(0.05; k, df).
float QTable(int row, int column);

struct CriticalQResult {
    float q;     // the critical value; 0 on error
    bool error;  // span above 20 (or below 1), or df below 1
};

// q(0.05; p, df) for a span of p means (a whole number, rounded to select the column) and df error
// degrees of freedom: the row of df itself, the 500 row above 500, otherwise linear interpolation
// between the two rows around df.
CriticalQResult CriticalQ(float p, float df);

}  // namespace qv::statistics
