#include "regression/correlation_coefficients.h"

#include <cmath>

#include "core/numbers.h"

namespace qv::regression {

PearsonResult PearsonPair(const CaseMatrix& cases, float n) {
    PearsonResult result;
    const long m = core::RoundToInteger(n);
    if (m < 1) {
        result.gap = PearsonGap::NoCases;
        return result;
    }
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    bool xVaries = false, yVaries = false;
    const float firstX = core::ToSingle(cases(1, 1));
    const float firstY = core::ToSingle(cases(1, 2));
    for (int i = 1; i <= m; ++i) {
        const double x = core::ToSingle(cases(i, 1));
        const double y = core::ToSingle(cases(i, 2));
        xVaries = xVaries || x != firstX;
        yVaries = yVaries || y != firstY;
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    const double nn = n;
    const double xSpread = nn * sxx - sx * sx;
    const double ySpread = nn * syy - sy * sy;
    // A variable without variance leaves r without a denominator. The spreads are tested as well
    // as the values, so that a spread that rounding leaves at 0 or below never reaches the root.
    if (!xVaries || xSpread <= 0) {
        result.gap = PearsonGap::FirstConstant;
        return result;
    }
    if (!yVaries || ySpread <= 0) {
        result.gap = PearsonGap::SecondConstant;
        return result;
    }
    result.r = (nn * sxy - sx * sy) / std::sqrt(xSpread * ySpread);
    result.rSquare = result.r * result.r;
    if (m == 2) {
        result.gap = PearsonGap::TwoCases;
    } else if (result.rSquare >= 1) {
        result.gap = PearsonGap::PerfectCorrelation;
    } else {
        const double se = std::sqrt((1 - result.rSquare) / (nn - 2));
        result.t = core::ToSingle(result.r / se);
    }
    return result;
}

void SortPairs(CaseMatrix& cases, int m) {
    int gap = m;
    for (;;) {
        gap /= 2;
        if (gap == 0) return;
        for (int j = 1; j <= m - gap; ++j) {
            int i = j;
            while (i >= 1) {
                const int l = i + gap;
                if (cases(i, 1) >= cases(l, 1)) {
                    std::swap(cases(i, 1), cases(l, 1));
                    std::swap(cases(i, 2), cases(l, 2));
                    i -= gap;
                } else {
                    break;
                }
            }
        }
    }
}

void RankColumn(CaseMatrix& cases, int m, float lastRank) {
    int i = 1;
    for (;;) {
        int j = i + 1;
        while (j <= m && cases(j, 1) == cases(i, 1)) ++j;
        const double rank = (i + j - 1) / 2.0;
        for (int row = i; row < j; ++row) cases(row, 1) = rank;
        // The run ended just before the last row, whose value differs: that row is the last rank.
        if (j == m) cases(m, 1) = lastRank;
        i = j;
        if (j >= m) return;
    }
}

float SpearmanRho(CaseMatrix& cases, float n) {
    if (n <= 1) return 0;
    const int m = static_cast<int>(core::RoundToInteger(n));
    const float N = n;

    SortPairs(cases, m);
    RankColumn(cases, m, N);
    for (int i = 1; i <= m; ++i) {
        const float rank = core::ToSingle(cases(i, 1));
        cases(i, 1) = cases(i, 2);
        cases(i, 2) = rank;
    }
    SortPairs(cases, m);
    RankColumn(cases, m, N);

    float a = 0, b = 0, c = 0;
    for (int i = 1; i <= m; ++i) {
        a = core::ToSingle(a + cases(i, 1) * cases(i, 1));
        b = core::ToSingle(b + cases(i, 2) * cases(i, 2));
        c = core::ToSingle(c + cases(i, 1) * cases(i, 2));
    }
    float t = (N + 1) * N;
    t = t * t * 0.25f;
    const float d = (N * a - t) * (N * b - t);
    // D is 0 for a variable that does not vary; rounding may leave it just below 0, which has no
    // root either.
    if (d <= 0) return 0;
    return (N * c - t) / std::pow(d, 0.5f);
}

}  // namespace qv::regression
