// The tests of a two-way table of counts: Pearson's chi-square, the Yates-corrected chi-square of a
// 2 x 2 table and Fisher's exact test (one tail), and the chi-square of observed against expected
// values. P-values come from FProbability with 499 denominator degrees of freedom and the
// statistic divided by its degrees of freedom, the double-precision series of this program; above
// its cap of 200 degrees of freedom, from the exact chi-square tail.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "frequencies/count_table.h"

namespace qv::frequencies {

// Tables of more cases are not given Fisher's test: its single-precision product is scaled for
// at most this many.
inline constexpr long kFisherLargestTotal = 300;

// The p-value of a chi-square statistic; -1 when FProbability reports an error (a negative
// statistic).
struct ChiSquarePValue {
    float p = -1.0f;
    bool error = true;
};
ChiSquarePValue ChiSquareProbability(float chiSquare, int degreesOfFreedom);

struct PearsonResult {
    float chiSquare = 0.0f;
    int degreesOfFreedom = 0;
    ChiSquarePValue p;
    bool smallExpected = false;  // some expected count below 5
};
// Over rows 1 to RowCount and columns 1 to ColumnCount, with the totals already added. Expected
// counts E = column total x (row total / N) and the sum are single precision. N = 0 (typed counts
// that cancel) is a division-by-zero run-time error.
PearsonResult PearsonChiSquare(const CountTable& table);

struct YatesResult {
    float chiSquare = 0.0f;
    ChiSquarePValue p;
};
// Y = N (|ad - bc| - N/2)^2 / (r2 r1) / (c2 c1), in double precision, held as single.
YatesResult YatesChiSquare(const CountTable& table);

// Fisher's exact test, one tail: the probability of the observed 2 x 2 table (a, b / c, d) and of
// every table with the same margins further in the direction of its association, by the scaled
// single-precision product of factorial ratios. The cells are counts (not negative), at most
// kFisherLargestTotal in all.
float FisherOneTail(int64_t a, int64_t b, int64_t c, int64_t d);

// Sum over the cells of (observed - expected)^2 / expected, in single precision; where a square or
// the sum leaves the single range, the sum in double precision held as single. Nothing when the
// sum is beyond the single range even so (an expected value far below its observed one). The
// observed and expected values of the cells in their order, cell 1 first, at 0 (the dialog's tables from 1
// pass core::FromOne), as many of each.
std::optional<float> GoodnessOfFitChiSquare(std::span<const float> observed, std::span<const float> expected);

}  // namespace qv::frequencies
