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
// at worst, in both precisions, over df 1-30, 40, 60, 101, 120, 169, 199, 200, 499, 500 and P
// from 0.999 to 0.0001; the tests in tests/statistics assert it), with one exception that the
// prescribed single precision cannot reach: the even series of both precisions work from X held
// in single precision, and when m f / n is below about 1e-6 (P above 0.99 with m = 1, for
// instance a t below 0.0125) 1 - X keeps few digits and the result is that of the rounded X:
// 0.9988 or 1 where 0.999 is due. See SeriesE2.
//
// Precision, on purpose: the copies A, B, X, C, the loop counters, the sums S, U, V, G, the angle
// and its cosine are single precision, and every operation between them is rounded to single
// precision (each intermediate is a float; built without contraction into fused multiply-adds).
// sin(theta) and its square are double, so a product with them is double until it is stored back
// into a single sum; the last step of the odd-odd series adds in double. With
// SeriesPrecision::Double the sum S of the even series, the power beside it and the unrounded
// result are double.
// Elementary functions of single-precision arguments (power, square root, arctangent, cosine)
// give the single-precision value nearest to their exact result (the sine of the angle is double).
//
// Range: for large m and n a single-precision power (X^(n/2), (1-X)^(m/2), cos^n theta) leaves
// the normal range of single precision while the sum it multiplies grows past the largest float.
// The prescribed arithmetic would end in an overflow or in a result without digits (0 or 1 where
// 0.49 is due). Wherever that happens the series concerned is computed again in double, and a
// power below the normal range of double is applied by logarithms. In the single-precision
// variant every result that its arithmetic computes without leaving the range is kept bit for
// bit; the routine never fails for valid arguments. See WideSeries below.
#include "statistics/f_probability.h"

#include "statistics/exact_tails.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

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

// A single-precision power that has left the normal range (subnormal or 0): it keeps too few
// digits to multiply a sum that may be as large as 1 / power.
bool BelowSingleRange(float power) { return std::fabs(power) < FLT_MIN; }

// base^exponent * factor in double, factor > 0. Where the power is below the normal range of
// double it is applied by logarithms, exp(exponent ln|base| + ln factor), with the sign of the
// power, so that a large factor keeps its digits. (Within the caps the sums stay below 1e94, so
// such a product is below 1e-214 and reaches the single-precision result as 0; the logarithms
// make that hold by construction rather than by the bound.)
double ScaledPower(double base, double exponent, double factor) {
    const double power = std::pow(base, exponent);
    if (std::fabs(power) >= DBL_MIN) return power * factor;
    return std::copysign(std::exp(exponent * std::log(std::fabs(base)) + std::log(factor)), power);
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
// factor is 1-X (E1) or X (E2), both single precision; S is carried in Real.
// In single precision a sum past the largest float becomes infinity and stays non-finite (the
// recurrence only adds 1 and multiplies or divides by non-negative finite values); the caller
// tests it once. In double the sum stays below about 1e94 within the caps.
template <typename Real>
Real EvenSeriesSum(float counter, float c, float factor) {
    Real S = 0;
    while (counter >= 1.0f) {
        c = c - 2.0f;
        S = (S + Real(1)) * Real(factor) * Real(c) / Real(counter);
        counter = counter - 2.0f;
    }
    return S;
}

// 26.6.4, m even: S summed with counter A-2 and factor 1-X; p = X^(B/2) (S+1).
// In single precision, nothing when the result would leave the range: for n near 500 and m large
// X^(n/2) falls below 2^-126 while S + 1, about P / X^(n/2), grows past the largest float (at
// (200, 500) once P is below about 0.27, at (150, 500) below 1.5e-4).
std::optional<float> SeriesE1Single(const Copies& v) {
    const float S = EvenSeriesSum<float>(v.A - 2.0f, v.C, 1.0f - v.X);
    const float power = PowSingle(v.X, v.B / 2.0f);
    if (!std::isfinite(S) || BelowSingleRange(power)) return std::nullopt;
    return power * (S + 1.0f);
}

// The same with S and the power X^(B/2) in double, from the single-precision X.
double SeriesE1Wide(const Copies& v) {
    const double S = EvenSeriesSum<double>(v.A - 2.0f, v.C, 1.0f - v.X);
    return ScaledPower(static_cast<double>(v.X), static_cast<double>(v.B) / 2.0, S + 1.0);
}

// 26.6.5, m odd and n even: S summed with counter B-2 and factor X; p = 1 - (1-X)^(A/2) (S+1).
// Accuracy: (1-X)^(A/2) (S+1) is at most 1 and each of its roundings is relative, so the
// cancellation of the subtraction for small P costs nothing in absolute terms. Two weak points:
//  - 1 - X for a tiny statistic: X is B / (B + A f) rounded to single precision, so 1 - X is a
//    multiple of 2^-24; when A f / B is below about 1e-6 the result is that of the rounded X, and
//    X rounds to 1 (P = 1) once A f / B is below 3e-8. This stays: it is the prescribed X.
//  - m above about 70 with n near 500: (1-X)^(A/2) underflows while S + 1, about
//    (1 - P) / (1-X)^(m/2), overflows, even at the centre of the distribution (at (101, 500) for
//    P above 0.39, at (199, 500) for P above 3e-7). In single precision: nothing, see WideSeries.
std::optional<float> SeriesE2Single(const Copies& v) {
    const float S = EvenSeriesSum<float>(v.B - 2.0f, v.C, v.X);
    const float power = PowSingle(1.0f - v.X, v.A / 2.0f);
    if (!std::isfinite(S) || BelowSingleRange(power)) return std::nullopt;
    return 1.0f - power * (S + 1.0f);
}

// The same with S and the power (1-X)^(A/2) in double, from the single-precision X.
double SeriesE2Wide(const Copies& v) {
    const double S = EvenSeriesSum<double>(v.B - 2.0f, v.C, v.X);
    return 1.0 - ScaledPower(1.0 - static_cast<double>(v.X), static_cast<double>(v.A) / 2.0,
                             S + 1.0);
}

// The angle of the odd-odd series and its functions, in the prescribed precisions.
struct Angle {
    float theta;
    double s;   // sin theta, double on purpose
    float k;    // cos theta
    double s2;  // sin^2 theta, double on purpose
    float k2;   // cos^2 theta
};

// The second sum of 26.6.8 in single precision, or nothing when it leaves the range: V + 1 is
// about beta / (G cos^n theta sin theta), and for large m and n, once cos^n theta is below 2^-126,
// it passes the largest float (at (199, 499) for P below 0.22, at (169, 499) below 0.0076, at
// (101, 499) below 1e-21). The products with the double s and s2 are at most the single value
// they multiply, so a non-finite single intermediate is the only way out of the range.
std::optional<float> OddOddVSingle(const Copies& v, const Angle& g) {
    float V = 0.0f;
    float a = v.A - 2.0f;
    float c = v.C;
    while (a >= 2.0f) {
        c = c - 2.0f;
        V = static_cast<float>(static_cast<double>(c * (V + 1.0f) / a) * g.s2);
        a = a - 2.0f;
    }
    float G = 1.0f;
    for (float i = 1.0f; i <= v.B / 2.0f; i = i + 1.0f) {
        G = G * i / (i - 0.5f);
    }
    const float power = PowSingle(g.k, v.B);
    const float product = G * power * (V + 1.0f);
    if (!std::isfinite(product) || BelowSingleRange(power)) return std::nullopt;
    return static_cast<float>(static_cast<double>(product) * g.s);
}

// The same in double from the single-precision angle: V stays below about 1e94 within the caps
// and G below 30; cos^n theta is applied by ScaledPower.
double OddOddVWide(const Copies& v, const Angle& g) {
    double V = 0.0;
    float a = v.A - 2.0f;
    float c = v.C;
    while (a >= 2.0f) {
        c = c - 2.0f;
        V = static_cast<double>(c) * (V + 1.0) / static_cast<double>(a) * g.s2;
        a = a - 2.0f;
    }
    double G = 1.0;
    for (float i = 1.0f; i <= v.B / 2.0f; i = i + 1.0f) {
        G = G * static_cast<double>(i) / (static_cast<double>(i) - 0.5);
    }
    return ScaledPower(static_cast<double>(g.k), static_cast<double>(v.B), G * (V + 1.0)) * g.s;
}

// 26.6.8, m and n odd: p = 1 - A(theta | n) + beta(theta | m, n), with
//   A(theta | n) = 2/pi (theta + sin theta [cos theta + 2/3 cos^3 theta + ...]),  U below,
//   beta(theta | m, n) = 2/pi G cos^n theta sin theta [1 + (n+1)/3 sin^2 theta + ...],  V below,
//   G = prod_{i=1}^{(n-1)/2} i / (i - 1/2) = sqrt(pi) Gamma((n+1)/2) / Gamma(n/2).
// Accuracy: U is a sum of terms below 1 (U <= n/2, always in range), and the final
// 1 + 2/pi (V - U) is formed in double from the single difference V - U, so the absolute error is
// a few units of 1e-7. V is single precision where it stays in range; elsewhere it is computed in
// double (see WideSeries) and the difference is formed in double.
double SeriesOO(const Copies& v, float f) {
    Angle g;
    g.theta = AtanSingle(SqrtSingle(v.A * f / v.B));
    g.s = std::sin(static_cast<double>(g.theta));
    g.k = CosSingle(g.theta);
    g.s2 = g.s * g.s;
    g.k2 = g.k * g.k;

    float U = 0.0f;
    if (v.B > 1.0f) {
        float b = v.B - 2.0f;
        while (b >= 2.0f) {
            U = (b - 1.0f) * (U + 1.0f) * g.k2 / b;
            b = b - 2.0f;
        }
        U = static_cast<float>(static_cast<double>(g.k * (U + 1.0f)) * g.s);
    }
    U = g.theta + U;

    if (v.A <= 1.0f) return 1.0 + kTwoOverPi * static_cast<double>(0.0f - U);
    // WideSeries: a V that leaves the single range is computed in double.
    if (const std::optional<float> V = OddOddVSingle(v, g)) {
        return 1.0 + kTwoOverPi * static_cast<double>(*V - U);
    }
    return 1.0 + kTwoOverPi * (OddOddVWide(v, g) - static_cast<double>(U));
}

// The clamp and the final rounding, in the precision of the unrounded result.
template <typename Real>
FProbabilityResult Clamped(Real p) {
    // Only below zero, never above one.
    if (p < Real(0) && p > -Real(kTolerance)) p = Real(0);
    if (p < Real(0)) return {1.0f, true};
    return {static_cast<float>(p), false};
}

// The series for valid arguments and f > 0.
//
// WideSeries: the single-precision variant computes each series as prescribed and checks the
// range explicitly: a sum (S, V) or product past the largest float, or a power (X^(B/2),
// (1-X)^(A/2), cos^n theta) below the normal range of single precision, which would multiply a
// sum up to 1 / power with a handful of digits. Where either happens the series is computed again
// with its sum, its power and its product in double, from the same single-precision X or angle
// (the loop counters and the factors 1-X and X stay single, as they are exact or prescribed), and
// the result is rounded to single precision. The double variant always computes the even series
// so (its power is double too) and the odd-odd series like the single variant. A power below the
// normal range of double is applied by logarithms (ScaledPower).
// Accuracy of this branch: the series are those of A&S 26.6.4, 26.6.5 and 26.6.8, exact in any
// precision; with double sums and powers what is left is the single X (n/2 2^-24 relative in
// X^(n/2), 4e-6 absolute at worst with the single factor 1-X) and, in the odd-odd series, the
// single angle and U (1.3e-5 at worst), the same bounds as inside the single range. Against I_x at the single X the m-odd,
// n-even series is then exact to about 3e-8.
FProbabilityResult Evaluate(double m, double n, float f, SeriesPrecision precision) {
    Copies v;
    v.A = static_cast<float>(m);
    v.B = static_cast<float>(n);
    v.X = v.B / (v.B + v.A * f);
    v.C = v.A + v.B - 2.0f;

    const bool mEven = std::fmod(m, 2.0) == 0.0;
    const bool nEven = std::fmod(n, 2.0) == 0.0;
    if (!mEven && !nEven) {
        const double p = SeriesOO(v, f);
        return precision == SeriesPrecision::Double ? Clamped(p)
                                                    : Clamped(static_cast<float>(p));
    }
    if (precision == SeriesPrecision::Single) {
        const std::optional<float> p = mEven ? SeriesE1Single(v) : SeriesE2Single(v);
        if (p) return Clamped(*p);
        return Clamped(static_cast<float>(mEven ? SeriesE1Wide(v) : SeriesE2Wide(v)));
    }
    return Clamped(mEven ? SeriesE1Wide(v) : SeriesE2Wide(v));
}

}  // namespace

FProbabilityResult FProbability(double df1, double df2, float f, SeriesPrecision precision) {
    if (df1 < 1.0 || df2 < 1.0 || f < 0.0f) return {1.0f, true};
    const double m = std::min(df1, kDf1Cap);
    const double n = std::min(df2, kDf2Cap);
    if (f == 0.0f) return {1.0f, false};
    return Evaluate(m, n, f, precision);
}

float FTestP(double df1, double df2, float f, SeriesPrecision precision) {
    const bool withinCaps = df1 <= kDf1Cap && df2 <= kDf2Cap;
    if (withinCaps || df1 < 1.0 || df2 < 1.0 || !(f >= 0.0f)) return FProbability(df1, df2, f, precision).p;
    return static_cast<float>(FUpperTailExact(df1, df2, f));
}

float ChiSquareP(double nu, float x, double df2Convention, SeriesPrecision precision) {
    if (nu <= kDf1Cap || !(x >= 0.0f)) {
        return FProbability(nu, df2Convention, x / static_cast<float>(nu), precision).p;
    }
    return static_cast<float>(ChiSquareUpperTailExact(nu, x));
}

}  // namespace qv::statistics
