// The incomplete beta function by the continued fraction of Abramowitz & Stegun 26.5.8, the incomplete gamma
// function by its power series (A&S 6.5.29) below a + 1 and by the continued fraction of Legendre (A&S 6.5.31)
// above; both fractions evaluated forward by the modified Lentz method, which needs no bound on the number of
// terms in advance. Each fraction converges in O(√max(a, b)) (beta) or O(√a) (gamma) terms near the centre
// of the distribution, so even degrees of freedom in the tens of thousands take a few hundred terms.
#include "statistics/exact_tails.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace qv::statistics {

namespace {

// Q(a, x) = Γ(a, x) / Γ(a), the regularized upper incomplete gamma function, for a > 0 and x >= 0.
double RegularizedUpperGamma(double a, double x);


constexpr double kEpsilon = 1e-15;
constexpr double kTiny = 1e-300;  // keeps a Lentz denominator away from 0
constexpr int kMostTerms = 100000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The continued fraction of I_x(a, b) (without its prefactor), converging fast for x < (a + 1) / (a + b + 2).
double BetaFraction(double a, double b, double x) {
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double c = 1.0;
    double d = 1.0 - qab * x / qap;
    if (std::fabs(d) < kTiny) d = kTiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= kMostTerms; ++m) {
        const double m2 = 2.0 * m;
        // Even step.
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        h *= d * c;
        // Odd step.
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < kEpsilon) break;
    }
    return h;
}

// x^a (1-x)^b / (a B(a, b)) by logarithms; `y` is 1 - x given separately so that it keeps its digits.
double BetaPrefactor(double a, double b, double x, double y) {
    const double logB = std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
    return std::exp(a * std::log(x) + b * std::log(y) - logB) / a;
}

// I_x(a, b) with y = 1 - x.
double IncompleteBeta(double a, double b, double x, double y) {
    if (x <= 0.0) return 0.0;
    if (y <= 0.0) return 1.0;
    if (x < (a + 1.0) / (a + b + 2.0)) return BetaPrefactor(a, b, x, y) * BetaFraction(a, b, x);
    return 1.0 - BetaPrefactor(b, a, y, x) * BetaFraction(b, a, y);
}

// P(a, x) by its series, for x < a + 1.
double LowerGammaSeries(double a, double x) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n <= kMostTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kEpsilon) break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction, for x >= a + 1.
double UpperGammaFraction(double a, double x) {
    double b = x + 1.0 - a;
    double c = 1.0 / kTiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i <= kMostTerms; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < kEpsilon) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

double RegularizedUpperGamma(double a, double x) {
    if (!(a > 0.0) || std::isnan(x)) return kNaN;
    if (x <= 0.0) return 1.0;
    if (std::isinf(x)) return 0.0;
    if (x < a + 1.0) return 1.0 - LowerGammaSeries(a, x);
    return UpperGammaFraction(a, x);
}

}  // namespace

double FUpperTailExact(double df1, double df2, double f) {
    if (!(df1 > 0.0) || !(df2 > 0.0) || std::isnan(f)) return kNaN;
    if (f <= 0.0) return 1.0;
    if (std::isinf(f)) return 0.0;
    // P(F > f) = I_x(df2/2, df1/2) with x = df2 / (df2 + df1 f); 1 - x formed directly keeps its digits.
    const double denominator = df2 + df1 * f;
    double x = df2 / denominator;
    double y = df1 * f / denominator;
    if (std::isinf(denominator)) {  // df1 f beyond the double range: x is 0 to the last digit
        x = 0.0;
        y = 1.0;
    }
    return IncompleteBeta(df2 / 2.0, df1 / 2.0, x, y);
}

double ChiSquareUpperTailExact(double nu, double x) {
    if (!(nu > 0.0) || std::isnan(x)) return kNaN;
    return RegularizedUpperGamma(nu / 2.0, x / 2.0);
}

}  // namespace qv::statistics
