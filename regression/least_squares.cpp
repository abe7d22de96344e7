#include "regression/least_squares.h"

namespace qv::regression {

namespace {

LeastSquaresResult Rejected(LeastSquaresResult& result, FitRejection why) {
    result.failed = true;
    result.rejection = why;
    return result;
}

}  // namespace

LeastSquaresResult LeastSquaresFit(CaseMatrix& cases, const std::vector<double>& y, std::vector<double>& fitted,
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
    result.f = result.msr / result.mse;
    return result;
}

}  // namespace qv::regression
