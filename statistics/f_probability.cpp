// Upper-tail F probability by finite series.
//
// Reference: M. Abramowitz and I. A. Stegun, Handbook of Mathematical Functions (1964):
//   26.6.4  Q(F | m, n), m even:  x^(n/2) [1 + n/2 (1-x) + n(n+2)/(2*4) (1-x)^2 + ...]
//   26.6.5  Q(F | m, n), n even:  1 - (1-x)^(m/2) [1 + m/2 x + m(m+2)/(2*4) x^2 + ...]
//   26.6.8  Q(F | m, n), both odd: 1 - A(theta | n) + beta(theta | m, n), tan^2 theta = m F / n
// with x = n / (n + m F). Each series is summed in nested (Horner) form from its last term inward.
//
// Accuracy: the series are exact; the error is that of the arithmetic, which is prescribed, not
// chosen for accuracy. The degrees of freedom are capped at 200 (df1) and 500 (df2), so that no
// loop runs long: beyond the caps the result is that of the capped degrees of freedom. Within the
// caps the result agrees with the regularized incomplete beta function to 5e-5 absolute (1.3e-5
// at worst over df 1-30, 40, 60, 120, 200, 500 and P from 0.999 to 0.0001), except in corners
// that the prescribed single precision cannot reach (tests/statistics asserts them):
//  - the even series work from X held in single precision. When m f / n is below about 1e-6
//    (P above 0.99 with m = 1, for instance a t below 0.0125), 1 - X keeps few digits and the
//    result is that of the rounded X: 0.9988 or 1 where 0.999 is due. See SeriesE2.
//  - large m with n near 500: the single-precision power X^(n/2), or (1-X)^(m/2), leaves the
//    range of single precision while the sum beside it grows past it. See SeriesE1 and SeriesE2.
//  - m and n both odd and large: the sum V grows past the largest float. See SeriesOO.
// A sum past the largest single-precision value is an Overflow run-time error.
//
// Precision, on purpose: the copies A, B, X, C, the loop counters, the sums S, U, V, G, the angle
// and its cosine are single precision, and every operation between them is rounded to single
// precision (each intermediate is a float; built without contraction into fused multiply-adds).
// sin(theta) and its square are double, so a product with them is double until it is stored back
// into a single sum; the last step of the odd-odd series adds in double. With
// SeriesPrecision::Double the sum S of the even series and the unrounded result are double.
// Elementary functions of single-precision arguments (power, square root, arctangent, cosine)
// give the single-precision value nearest to their exact result (the sine of the angle is double).
#include "statistics/f_probability.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "shell/services/numbers.h"

namespace qv::statistics {
namespace {

// Caps on the degrees of freedom: they bound every loop below (E1 < 100, E2 < 250 and OO < 600
// passes).
constexpr double kDf1Cap = 200.0;
constexpr double kDf2Cap = 500.0;
// A result in (-kTolerance, 0) is rounding noise and becomes 0; below that the series failed.
constexpr float kTolerance = 0.00001f;
// 2/pi as the routine's double-precision constant.
constexpr double kTwoOverPi = 0.636619772368;

// Single-precision results of elementary functions: the double result rounded to float, which is
// the float nearest to the exact value but for rare double-rounding ties.
float PowSingle(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}
float SqrtSingle(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float AtanSingle(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
float CosSingle(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }

// Stores a value into a single-precision variable: rounded, and an Overflow run-time error when it
// does not fit (a float intermediate that overflowed arrives here as infinity).
float StoreSingle(double value) { return services::ToSingle(value); }

// Stores a sum of the even series in its own precision.
template <typename Real>
Real StoreSum(Real value) {
    if constexpr (std::is_same_v<Real, float>) {
        return StoreSingle(value);
    } else {
        return value;
    }
}

// The working copies of the arguments, all single precision.
struct Copies {
    float A;  // m
    float B;  // n
    float X;  // n / (n + m f)
    float C;  // m + n - 2
};

// The nested sum of both even series: S = 0; c = C; while counter >= 1: c -= 2;
// S = (S+1) factor c / counter; counter -= 2. The counter starts at A-2 (E1) or B-2 (E2), the
// factor is 1-X (E1) or X (E2), both single precision; S is stored in its own precision.
template <typename Real>
Real EvenSeriesSum(float counter, float c, float factor) {
    Real S = 0;
    while (counter >= 1.0f) {
        c = c - 2.0f;
        S = StoreSum<Real>((S + Real(1)) * Real(factor) * Real(c) / Real(counter));
        counter = counter - 2.0f;
    }
    return S;
}

// 26.6.4, m even: S summed with counter A-2 and factor 1-X; p = X^(B/2) (S+1).
// Accuracy: X^(B/2) is a single-precision power. For n near 500 and m large it falls below the
// normal range of single precision (2^-126) while S + 1, about P / X^(n/2), grows past the largest
// float. With single sums S then overflows, a run-time error: at (200, 500) once P is below about
// 0.27, at (200, 400) below 0.14, at (200, 300) below 0.036, at (150, 500) below 1.5e-4. With
// double sums the power is subnormal, with few digits, or 0: at (200, 500) P is off by more than
// 5e-5 below about 0.074 and comes out 0 below about 0.014.
template <typename Real>
Real SeriesE1(const Copies& v) {
    const Real S = EvenSeriesSum<Real>(v.A - 2.0f, v.C, 1.0f - v.X);
    return Real(PowSingle(v.X, v.B / 2.0f)) * (S + Real(1));
}

// 26.6.5, m odd and n even: S summed with counter B-2 and factor X; p = 1 - (1-X)^(A/2) (S+1).
// Accuracy: (1-X)^(A/2) (S+1) is at most 1 and each of its roundings is relative, so the
// cancellation of the subtraction for small P costs nothing in absolute terms. Two weak points:
//  - 1 - X for a tiny statistic: X is B / (B + A f) rounded to single precision, so 1 - X is a
//    multiple of 2^-24; when A f / B is below about 1e-6 the result is that of the rounded X, and
//    X rounds to 1 (P = 1) once A f / B is below 3e-8.
//  - m above about 70 with n near 500: (1-X)^(A/2) underflows while S + 1, about
//    (1 - P) / (1-X)^(m/2), overflows, even at the centre of the distribution. Single sums then
//    overflow: at (101, 500) for P above 0.39, at (199, 500) for P above 3e-7. Double sums lose
//    the result instead: 1 where 0.5 is due at (199, 500).
template <typename Real>
Real SeriesE2(const Copies& v) {
    const Real S = EvenSeriesSum<Real>(v.B - 2.0f, v.C, v.X);
    return Real(1) - Real(PowSingle(1.0f - v.X, v.A / 2.0f)) * (S + Real(1));
}

// 26.6.8, m and n odd: p = 1 - A(theta | n) + beta(theta | m, n), with
//   A(theta | n) = 2/pi (theta + sin theta [cos theta + 2/3 cos^3 theta + ...]),  U below,
//   beta(theta | m, n) = 2/pi G cos^n theta sin theta [1 + (n+1)/3 sin^2 theta + ...],  V below,
//   G = prod_{i=1}^{(n-1)/2} i / (i - 1/2) = sqrt(pi) Gamma((n+1)/2) / Gamma(n/2).
// Accuracy: U is a sum of terms below 1, and the final 1 + 2/pi (V - U) is formed in double from
// the single difference V - U, so the absolute error is a few units of 1e-7. The weak point is V
// for large m and n: V + 1 is about beta / (G cos^n theta sin theta), and once cos^n theta is
// tiny it passes the largest float, an overflow: at (199, 499) for P below 0.22, at (169, 499)
// below 0.0076, at (101, 499) below 1e-21. The same for both precisions.
double SeriesOO(const Copies& v, float f) {
    const float theta = AtanSingle(SqrtSingle(v.A * f / v.B));
    const double s = std::sin(static_cast<double>(theta));  // double on purpose
    const float k = CosSingle(theta);
    const double s2 = s * s;  // double on purpose
    const float k2 = k * k;

    float U = 0.0f;
    if (v.B > 1.0f) {
        float b = v.B - 2.0f;
        while (b >= 2.0f) {
            U = StoreSingle((b - 1.0f) * (U + 1.0f) * k2 / b);
            b = b - 2.0f;
        }
        U = StoreSingle(static_cast<double>(k * (U + 1.0f)) * s);
    }
    U = theta + U;

    float V = 0.0f;
    if (v.A > 1.0f) {
        float a = v.A - 2.0f;
        float c = v.C;
        while (a >= 2.0f) {
            c = c - 2.0f;
            V = StoreSingle(static_cast<double>(c * (V + 1.0f) / a) * s2);
            a = a - 2.0f;
        }
        float G = 1.0f;
        for (float i = 1.0f; i <= v.B / 2.0f; i = i + 1.0f) {
            G = StoreSingle(G * i / (i - 0.5f));
        }
        V = StoreSingle(static_cast<double>(G * PowSingle(k, v.B) * (V + 1.0f)) * s);
    }

    return 1.0 + kTwoOverPi * static_cast<double>(V - U);
}

// The series for valid arguments and f > 0, the clamp and the final rounding; Real is the
// precision of the result before that rounding.
template <typename Real>
FProbabilityResult Evaluate(double m, double n, float f) {
    Copies v;
    v.A = static_cast<float>(m);
    v.B = static_cast<float>(n);
    v.X = v.B / (v.B + v.A * f);
    v.C = v.A + v.B - 2.0f;

    Real p;
    if (std::fmod(m, 2.0) == 0.0) {
        p = SeriesE1<Real>(v);
    } else if (std::fmod(n, 2.0) == 0.0) {
        p = SeriesE2<Real>(v);
    } else {
        p = static_cast<Real>(SeriesOO(v, f));
    }

    // Clamp: only below zero, never above one.
    if (p < Real(0) && p > -Real(kTolerance)) p = Real(0);
    if (p < Real(0)) return {1.0f, true};
    return {static_cast<float>(p), false};
}

}  // namespace

FProbabilityResult FProbability(double df1, double df2, float f, SeriesPrecision precision) {
    if (df1 < 1.0 || df2 < 1.0 || f < 0.0f) return {1.0f, true};
    const double m = std::min(df1, kDf1Cap);
    const double n = std::min(df2, kDf2Cap);
    if (f == 0.0f) return {1.0f, false};
    return precision == SeriesPrecision::Double ? Evaluate<double>(m, n, f)
                                                : Evaluate<float>(m, n, f);
}

}  // namespace qv::statistics
