#include "regression/least_squares.h"

#include <array>
#include <cmath>
#include <utility>

#include "statistics/accurate_variance.h"

namespace qv::regression {

namespace {

LeastSquaresResult Rejected(LeastSquaresResult& result, FitRejection why) {
    result.failed = true;
    result.rejection = why;
    return result;
}

// The fit of the normal equations as they stand: elimination, coefficients, fitted values and the
// sums of squares from the raw sums. A column that cannot be repaired is rejected here.
LeastSquaresResult NormalEquationsFit(CaseMatrix& cases, const std::vector<double>& y, std::vector<double>& fitted,
                                      int16_t n, int16_t p) {
    LeastSquaresResult result;
    FitMatrix& xtx = result.xtx;
    FitMatrix& inverse = result.xtxInverse;

    for (int i = 1; i <= n; ++i) cases(i, 1) = 1;

    // Both triangles are summed, each on its own, as the elimination below reads them.
    for (int a = 1; a <= p; ++a) {
        for (int b = 1; b <= p; ++b) {
            double sum = 0;
            for (int i = 1; i <= n; ++i) sum += cases(i, a) * cases(i, b);
            xtx[a][b] = sum;
        }
    }
    for (int a = 1; a <= p; ++a) inverse[a][a] = 1;

    // Gauss-Jordan on the diagonal in order, without row exchanges.
    for (int r = 1; r <= p; ++r) {
        const double d = xtx[r][r];
        if (d != 0) {
            for (int c = 1; c <= p; ++c) {
                inverse[r][c] /= d;
                xtx[r][c] /= d;
            }
        } else {
            // Repair: add the first row below or above that has a nonzero entry in this column,
            // scaled so that the pivot becomes 1. Rows 1..p-1 are searched; failing them, row p.
            int k = 1;
            while (k < p && xtx[k][r] == 0) ++k;
            const double divisor = xtx[k][r];
            // A column that is zero in every row cannot be repaired: the divisor would be 0.
            if (divisor == 0) return Rejected(result, FitRejection::ZeroPivotColumn);
            for (int c = 1; c <= p; ++c) inverse[r][c] += inverse[k][c] / divisor;
            for (int c = 1; c <= p; ++c) xtx[r][c] += xtx[k][c] / divisor;
        }
        for (int b = 1; b <= p; ++b) {
            if (b == r) continue;
            const double factor = xtx[b][r];
            for (int c = 1; c <= p; ++c) {
                inverse[b][c] -= inverse[r][c] * factor;
                xtx[b][c] -= xtx[r][c] * factor;
            }
        }
    }

    for (int a = 1; a <= p; ++a) {
        double sum = 0;
        for (int i = 1; i <= n; ++i) sum += cases(i, a) * y[static_cast<size_t>(i)];
        result.xty[static_cast<size_t>(a)] = sum;
    }
    for (int a = 1; a <= p; ++a) {
        double sum = 0;
        for (int b = 1; b <= p; ++b) sum += inverse[a][b] * result.xty[static_cast<size_t>(b)];
        result.coefficients[static_cast<size_t>(a)] = sum;
    }
    for (int i = 1; i <= n; ++i) {
        double sum = 0;
        for (int j = 1; j <= p; ++j) sum += result.coefficients[static_cast<size_t>(j)] * cases(i, j);
        fitted[static_cast<size_t>(i)] = sum;
    }

    double syy = 0;
    double sy = 0;
    for (int i = 1; i <= n; ++i) {
        const double v = y[static_cast<size_t>(i)];
        syy += v * v;
        sy += v;
    }
    result.yMean = sy / n;
    result.sst = syy - sy * result.yMean;
    double explained = 0;
    for (int j = 1; j <= p; ++j) explained += result.coefficients[static_cast<size_t>(j)] * result.xty[static_cast<size_t>(j)];
    result.ssr = explained - sy * result.yMean;
    result.sse = result.sst - result.ssr;

    return result;
}

// The same fit from the deviations about the means, in long double: the slopes from the centred
// cross-products (scaled to unit diagonal and solved with row exchanges), the intercept from the
// means, and the sums of squares by second passes. Values near 10^6 with a small spread cancel the
// digits of the raw sums that the normal equations are built from; these keep them. False when
// the centred cross-products are singular (a variable that does not vary, or collinear ones).
bool CentredFit(const CaseMatrix& cases, const std::vector<double>& y, int n, int p, LeastSquaresResult& out,
                std::vector<double>& fitted) {
    using Real = long double;
    // The work arrays of the slopes are indexed by the column of their variable, 2..p (0 and 1 are
    // not used): the intercept comes from the means.
    using ColumnVector = std::array<Real, kMostFitColumns + 1>;
    using ColumnMatrix = std::array<ColumnVector, kMostFitColumns + 1>;
    if (n < 1 || p < 2 || p > kMostFitColumns) return false;
    auto x = [&](int i, int a) { return static_cast<Real>(cases(i, a)); };
    auto yv = [&](int i) { return static_cast<Real>(y[static_cast<size_t>(i)]); };

    // The means, each corrected by the mean of the deviations from it.
    auto meanOf = [&](auto value) {
        Real sum = 0;
        for (int i = 1; i <= n; ++i) sum += value(i);
        const Real m = sum / n;
        Real deviations = 0;
        for (int i = 1; i <= n; ++i) deviations += value(i) - m;
        return m + deviations / n;
    };
    const Real yMean = meanOf(yv);
    ColumnVector mean{};
    for (int a = 2; a <= p; ++a) mean[a] = meanOf([&](int i) { return x(i, a); });

    // Centred cross-products of the independent columns, and with y.
    ColumnMatrix c{};
    ColumnVector cy{};
    for (int i = 1; i <= n; ++i) {
        const Real dy = yv(i) - yMean;
        for (int a = 2; a <= p; ++a) {
            const Real da = x(i, a) - mean[a];
            cy[a] += da * dy;
            for (int b = 2; b <= a; ++b) c[a][b] += da * (x(i, b) - mean[b]);
        }
    }
    for (int a = 2; a <= p; ++a) {
        for (int b = a + 1; b <= p; ++b) c[a][b] = c[b][a];
    }

    // Scaled to unit diagonal and reduced by Gauss-Jordan with row exchanges: `reduced` becomes the
    // identity and `inverted`, which starts as the identity, the inverse.
    ColumnVector scale{};
    for (int a = 2; a <= p; ++a) {
        if (!(c[a][a] > 0)) return false;
        scale[a] = 1 / std::sqrt(c[a][a]);
    }
    ColumnMatrix reduced{};
    ColumnMatrix inverted{};
    for (int a = 2; a <= p; ++a) {
        for (int b = 2; b <= p; ++b) reduced[a][b] = c[a][b] * scale[a] * scale[b];
        inverted[a][a] = 1;
    }
    for (int col = 2; col <= p; ++col) {
        int best = col;
        for (int row = col + 1; row <= p; ++row) {
            if (std::fabs(reduced[row][col]) > std::fabs(reduced[best][col])) best = row;
        }
        // Collinear variables leave a pivot that is only rounding.
        if (!(std::fabs(reduced[best][col]) > 1e-13L)) return false;
        std::swap(reduced[col], reduced[best]);
        std::swap(inverted[col], inverted[best]);
        const Real pivot = reduced[col][col];
        for (int j = 2; j <= p; ++j) reduced[col][j] /= pivot;
        for (int j = 2; j <= p; ++j) inverted[col][j] /= pivot;
        for (int row = 2; row <= p; ++row) {
            const Real factor = reduced[row][col];
            if (row == col || factor == 0) continue;
            for (int j = 2; j <= p; ++j) reduced[row][j] -= factor * reduced[col][j];
            for (int j = 2; j <= p; ++j) inverted[row][j] -= factor * inverted[col][j];
        }
    }
    // The inverse of the centred cross-products, and the slopes.
    auto inverse = [&](int a, int b) { return inverted[a][b] * scale[a] * scale[b]; };
    ColumnVector slope{};
    for (int a = 2; a <= p; ++a) {
        for (int b = 2; b <= p; ++b) slope[a] += inverse(a, b) * cy[b];
    }
    Real intercept = yMean;
    for (int a = 2; a <= p; ++a) intercept -= slope[a] * mean[a];

    // The inverse of the whole cross-product matrix (the intercept first) from the centred one:
    // corner 1/n + m'C⁻¹m, border -C⁻¹m, and C⁻¹ itself.
    ColumnVector inverseMean{};
    for (int a = 2; a <= p; ++a) {
        for (int b = 2; b <= p; ++b) inverseMean[a] += inverse(a, b) * mean[b];
    }
    Real corner = static_cast<Real>(1) / n;
    for (int a = 2; a <= p; ++a) corner += mean[a] * inverseMean[a];
    out.xtxInverse[1][1] = static_cast<double>(corner);
    for (int a = 2; a <= p; ++a) {
        out.xtxInverse[1][a] = out.xtxInverse[a][1] = static_cast<double>(-inverseMean[a]);
        for (int b = 2; b <= p; ++b) out.xtxInverse[a][b] = static_cast<double>(inverse(a, b));
    }
    out.coefficients[1] = static_cast<double>(intercept);
    for (int a = 2; a <= p; ++a) out.coefficients[static_cast<size_t>(a)] = static_cast<double>(slope[a]);

    // The sums of squares about the mean and about the fitted values.
    Real sst = 0, sse = 0, ssr = 0;
    for (int i = 1; i <= n; ++i) {
        Real fit = yMean;
        for (int a = 2; a <= p; ++a) fit += slope[a] * (x(i, a) - mean[a]);
        fitted[static_cast<size_t>(i)] = static_cast<double>(fit);
        sst += (yv(i) - yMean) * (yv(i) - yMean);
        sse += (yv(i) - fit) * (yv(i) - fit);
    }
    for (int a = 2; a <= p; ++a) ssr += slope[a] * cy[a];
    out.yMean = static_cast<double>(yMean);
    out.sst = static_cast<double>(sst);
    out.ssr = static_cast<double>(ssr);
    out.sse = static_cast<double>(sse);
    return true;
}

bool FitAgrees(const LeastSquaresResult& normal, const LeastSquaresResult& accurate, int p) {
    for (int a = 1; a <= p; ++a) {
        const size_t j = static_cast<size_t>(a);
        if (!statistics::WithinAccuracy(normal.coefficients[j], accurate.coefficients[j])) return false;
        if (!statistics::WithinAccuracy(normal.xtxInverse[a][a], accurate.xtxInverse[a][a])) return false;
    }
    return statistics::WithinAccuracy(normal.sst, accurate.sst) && statistics::WithinAccuracy(normal.ssr, accurate.ssr) &&
           statistics::WithinAccuracy(normal.sse, accurate.sse);
}

}  // namespace

LeastSquaresResult LeastSquaresFit(CaseMatrix& cases, const std::vector<double>& y, std::vector<double>& fitted,
                                   int16_t n, int16_t p) {
    LeastSquaresResult result = NormalEquationsFit(cases, y, fitted, n, p);
    if (result.failed) return result;

    // The fit of the normal equations is kept when all its figures lie within 1 part in 10^4 of
    // the centred fit; otherwise (cancelled sums) the centred fit is used. Singular centred
    // cross-products leave the fit without a solution.
    LeastSquaresResult centred = result;
    std::vector<double> centredFitted(fitted.size());
    const bool solved = n > p - 1 && CentredFit(cases, y, n, p, centred, centredFitted);
    if (solved && !FitAgrees(result, centred, p)) {
        result = centred;
        for (int i = 1; i <= n; ++i) fitted[static_cast<size_t>(i)] = centredFitted[static_cast<size_t>(i)];
    }

    const int16_t dfT = static_cast<int16_t>(n - 1);
    result.dfE = static_cast<int16_t>(n - p);
    result.dfR = static_cast<int16_t>(dfT - result.dfE);
    if (result.dfR < 1) return Rejected(result, FitRejection::NoRegressionColumn);
    result.msr = result.ssr / result.dfR;
    if (result.dfE < 1) return Rejected(result, FitRejection::NoErrorDegrees);
    result.mse = result.sse / result.dfE;
    if (result.mse < kFitTolerance) return Rejected(result, FitRejection::ExactFit);
    if (result.sst == 0) return Rejected(result, FitRejection::NoTotalVariation);
    result.rSquare = result.ssr / result.sst;
    if (result.rSquare < kFitTolerance) return Rejected(result, FitRejection::NothingExplained);
    // What the normal equations accepted where the centred cross-products are singular is rounding.
    if (!solved) return Rejected(result, FitRejection::ZeroPivotColumn);
    result.f = result.msr / result.mse;
    return result;
}

}  // namespace qv::regression
