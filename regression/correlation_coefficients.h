// Pearson's and Spearman's coefficients of the two variables in columns 1 and 2 of the case
// matrix, cases 1..n. Pearson's sums are taken over the values rounded to single precision and
// carried in double; Spearman's coefficient is worked in single precision from the ranks, which
// overwrite the two columns.
#pragma once

#include "regression/case_matrix.h"

namespace qv::regression {

// Where Pearson's coefficient cannot be formed, or its t test cannot.
enum class PearsonGap {
    None,
    NoCases,           // no usable case: r is not defined
    FirstConstant,     // the first variable does not vary: r is not defined
    SecondConstant,    // the second variable does not vary: r is not defined
    TwoCases,          // r is shown; n - 2 = 0 leaves the t test without degrees of freedom
    PerfectCorrelation // r is shown; |r| = 1 leaves no standard error
};

struct PearsonResult {
    PearsonGap gap = PearsonGap::None;
    double r = 0;
    double rSquare = 0;
    float t = 0;  // r / se, rounded to single precision
    bool coefficientDefined() const {
        return gap == PearsonGap::None || gap == PearsonGap::TwoCases || gap == PearsonGap::PerfectCorrelation;
    }
};

// r = (n Sxy - Sx Sy) / sqrt((n Sxx - Sx^2)(n Syy - Sy^2)), kept when it lies within 1 part in
// 10^4 of the same coefficient of the sums about the means (a second pass); otherwise that one.
// Then se = sqrt((1 - r^2) / (n - 2)) and t = r / se.
PearsonResult PearsonPair(const CaseMatrix& cases, int n);

// Rows 1..m sorted by column 1, ascending, by the gap-halving sort, column 2 moving with its row;
// equal keys are exchanged too.
void SortPairs(CaseMatrix& cases, int m);

// Column 1, sorted ascending, replaced by its ranks: a run of equal values gets the mean of its
// positions, and a last row that differs from the row before it gets `lastRank` (N).
void RankColumn(CaseMatrix& cases, int m, float lastRank);

// Where Spearman's coefficient cannot be formed.
enum class SpearmanGap { None, TooFewCases, FirstConstant, SecondConstant };

struct SpearmanResult {
    SpearmanGap gap = SpearmanGap::None;
    float rho = 0;  // only when gap is None
};

// Two rank passes (first variable, then the second after exchanging the columns), then
// rho = (N C - T) / sqrt((N A - T)(N B - T)) with T = (N(N + 1))^2 / 4. There is no coefficient
// for n of 1 or less, nor when a factor under the root is not positive (a variable that does not
// vary).
SpearmanResult SpearmanRho(CaseMatrix& cases, int n);

}  // namespace qv::regression
