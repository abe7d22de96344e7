#include "statistics/studentized_range.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::statistics {
namespace {

TEST(QTable, HoldsThePrintedValuesInStoredOrder) {
    // Column 1: the degrees of freedom of the 26 rows, largest first.
    const float rowDfs[kQTableRows] = {500, 120, 60, 40, 30, 24, 20, 19, 18, 17, 16, 15, 14,
                                       13,  12,  11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
    for (int row = 1; row <= kQTableRows; ++row) EXPECT_EQ(QTable(row, 1), rowDfs[row - 1]) << row;

    struct Cell {
        int row, column;
        float value;
    };
    const Cell cells[] = {
        {1, 2, 2.77f},    {1, 10, 4.47f},   {1, 11, 4.55f},  {1, 20, 5.01f},  {2, 2, 2.8f},
        {2, 10, 4.56f},   {7, 3, 3.578f},   {6, 3, 3.532f},  {12, 7, 4.782f}, {12, 15, 5.65f},
        {17, 11, 5.72f},  {23, 5, 6.287f},  {24, 13, 10.2f}, {25, 6, 11.74f}, {25, 20, 16.8f},
        {26, 2, 17.97f},  {26, 10, 49.07f}, {26, 11, 50.6f}, {26, 20, 59.6f},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(QTable(c.row, c.column), c.value) << c.row << "," << c.column;
    }

    // The flat list: rows 1-26 of columns 1-10, then rows 1-26 of columns 11-20.
    const auto& list = QTableList();
    EXPECT_EQ(list[0], 500.0f);
    EXPECT_EQ(list[1], 2.77f);
    EXPECT_EQ(list[9], 4.47f);
    EXPECT_EQ(list[10], 120.0f);
    EXPECT_EQ(list[259], 49.07f);
    EXPECT_EQ(list[260], 4.55f);
    EXPECT_EQ(list[519], 59.6f);
    for (int row = 1; row <= kQTableRows; ++row) {
        for (int column = 1; column <= kQTableColumns; ++column) {
            const int index = column <= 10 ? (row - 1) * 10 + column - 1
                                           : 260 + (row - 1) * 10 + column - 11;
            EXPECT_EQ(QTable(row, column), list[index]) << row << "," << column;
        }
    }
    // Every row rises with the span, and every column falls as the degrees of freedom grow: a
    // value typed into the wrong cell would break one of the two.
    for (int row = 1; row <= kQTableRows; ++row) {
        for (int column = 3; column <= kQTableColumns; ++column) {
            EXPECT_GT(QTable(row, column), QTable(row, column - 1)) << row << "," << column;
        }
    }
    for (int row = 2; row <= kQTableRows; ++row) {
        for (int column = 2; column <= kQTableColumns; ++column) {
            EXPECT_GT(QTable(row, column), QTable(row - 1, column)) << row << "," << column;
        }
    }
}

TEST(CriticalQ, ReadsRowsAndInterpolatesBetweenThem) {
    struct Case {
        float p, df;
        float q;
        float tolerance;
    };
    const Case cases[] = {
        {3, 20, 3.578f, 0},            // a row of its own
        {3, 22, 3.555f, 1e-6f},        // 3.578 + 2 (3.532 - 3.578) / 4
        {2, 200, 2.7936842f, 1e-6f},   // 2.8 + 80 (2.77 - 2.8) / 380
        {5, 500, 3.86f, 0},            // the infinite-df row
        {5, 3998, 3.86f, 0},           // above 500: the same row
        {20, 501, 5.01f, 0},           //
        {20, 1, 59.6f, 0},             // the last row
        {11, 1.5f, 50.6f, 0},          // below 2: row 1, d = round(0.5) = 0
        {3, 22.5f, 3.555f, 1e-6f},     // d = 2.5 rounds to 2
        {3, 23.5f, 3.532f, 1e-6f},     // d = 3.5 rounds to 4: the 24 row's value
        {2.5f, 20, 2.95f, 0},          // the span rounds half to even: column 2
        {3.5f, 20, 3.958f, 0},         // column 4
        {20.0f, 90, 5.185f, 1e-5f},    // 5.24 + 30 (5.13 - 5.24) / 60
    };
    for (const Case& c : cases) {
        const CriticalQResult result = CriticalQ(c.p, c.df);
        EXPECT_NEAR(result.q, c.q, c.tolerance) << "p " << c.p << ", df " << c.df;
        EXPECT_FALSE(result.error) << "p " << c.p << ", df " << c.df;
    }
}

TEST(CriticalQ, OutsideTheTableGivesZeroWithError) {
    struct Case {
        float p, df;
    };
    const Case cases[] = {{3, 0}, {3, 0.99f}, {3, -5}, {21, 20}, {20.5f, 20}, {21, 0}, {0.4f, 20}};
    for (const Case& c : cases) {
        const CriticalQResult result = CriticalQ(c.p, c.df);
        EXPECT_EQ(result.q, 0.0f) << "p " << c.p << ", df " << c.df;
        EXPECT_TRUE(result.error) << "p " << c.p << ", df " << c.df;
    }
}

}  // namespace
}  // namespace qv::statistics
