#include "regression/correlation_coefficients.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/numbers.h"
#include "core/sorting.h"
#include "statistics/accurate_variance.h"

namespace qv::regression {

PearsonResult PearsonPair(const CaseMatrix& cases, int n) {
    PearsonResult result;
    const int m = n;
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
    const double nn = static_cast<double>(n);
    const double xSpread = nn * sxx - sx * sx;
    const double ySpread = nn * syy - sy * sy;
    // The same sums about the means, in a second pass: values near 10^6 with a small spread cancel
    // the digits of the sums above.
    const double xMean = sx / static_cast<double>(m);
    const double yMean = sy / static_cast<double>(m);
    double dxx = 0, dyy = 0, dxy = 0;
    for (int i = 1; i <= m; ++i) {
        const double dx = core::ToSingle(cases(i, 1)) - xMean;
        const double dy = core::ToSingle(cases(i, 2)) - yMean;
        dxx += dx * dx;
        dyy += dy * dy;
        dxy += dx * dy;
    }
    // A variable without variance leaves r without a denominator.
    if (!xVaries || !(dxx > 0)) {
        result.gap = PearsonGap::FirstConstant;
        return result;
    }
    if (!yVaries || !(dyy > 0)) {
        result.gap = PearsonGap::SecondConstant;
        return result;
    }
    const double accurate = std::clamp(dxy / std::sqrt(dxx) / std::sqrt(dyy), -1.0, 1.0);
    const double sums = xSpread > 0 && ySpread > 0 ? (nn * sxy - sx * sy) / std::sqrt(xSpread * ySpread) : 0;
    // The coefficient of the sums is kept when it lies within 1 part in 10^4 of the accurate one.
    result.r = statistics::KeepOrMend(sums, accurate);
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
    core::GapHalvingSort(
        m, [&](int i, int l) { return cases(i, 1) >= cases(l, 1); },
        [&](int i, int l) {
            std::swap(cases(i, 1), cases(l, 1));
            std::swap(cases(i, 2), cases(l, 2));
        });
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

SpearmanResult SpearmanRho(CaseMatrix& cases, int n) {
    if (n <= 1) return {SpearmanGap::TooFewCases, 0};
    const int m = n;
    const float N = static_cast<float>(n);
    // A variable that does not vary has no ranks to correlate; told from the values themselves,
    // since the single-precision rank sums leave its factor only near 0.
    bool firstVaries = false, secondVaries = false;
    for (int i = 2; i <= m; ++i) {
        firstVaries = firstVaries || cases(i, 1) != cases(1, 1);
        secondVaries = secondVaries || cases(i, 2) != cases(1, 2);
    }
    if (!firstVaries) return {SpearmanGap::FirstConstant, 0};
    if (!secondVaries) return {SpearmanGap::SecondConstant, 0};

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
    // Column 1 holds the ranks of the second variable, column 2 those of the first. Each factor is
    // positive for a variable that varies; one that is not has no root.
    const float second = N * a - t;
    const float first = N * b - t;
    if (!(first > 0)) return {SpearmanGap::FirstConstant, 0};
    if (!(second > 0)) return {SpearmanGap::SecondConstant, 0};
    const float d = first * second;
    return {SpearmanGap::None, (N * c - t) / std::pow(d, 0.5f)};
}

}  // namespace qv::regression
