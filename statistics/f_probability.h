// The one p-value routine of the suite: the upper tail of the F distribution, P(F(df1, df2) > f),
// for whole-number degrees of freedom, by the finite series of Abramowitz & Stegun 26.6.4, 26.6.5
// and 26.6.8 (see f_probability.cpp for the arithmetic and its accuracy).
//
// The other p-values are obtained through it:
//   F with (a, b) degrees of freedom   FProbability(a, b, F)          upper tail
//   t with v degrees of freedom        FProbability(1, v, t*t)        two-sided
//   chi-square with v degrees          FProbability(v, 500 or 499, x/v)  upper tail, approximately
//   normal z                           FProbability(1, 499, z*z)      two-sided, approximately
#pragma once

namespace qv::statistics {

// The precision in which the sums of the two even series, the power beside them and the unrounded
// result are carried: single in the group-comparison and regression programs, double in the
// frequencies program.
// Everything else is the same in both.
enum class SeriesPrecision { Single, Double };

struct FProbabilityResult {
    float p;     // the probability, rounded to single precision
    bool error;  // degrees of freedom below 1, a negative statistic, or a series that failed
};

// df1 and df2 hold whole numbers (a 16-bit count or a single-precision real in the callers); they
// are taken by value, so the caller's values never change. Degrees of freedom above 200 (df1) and
// 500 (df2) are computed as 200 and 500. On error p is 1.
//
// The routine never throws. Where the single-precision arithmetic of a series would leave its
// range (large degrees of freedom far enough from the centre), that series is carried in double,
// so valid arguments always give the probability.
FProbabilityResult FProbability(double df1, double df2, float f,
                                SeriesPrecision precision = SeriesPrecision::Single);

// The p of every F ratio, t and variance ratio the programs print. Within the caps (df1 <= 200 and
// df2 <= 500) FProbability's p, digit for digit; beyond them, where the caps would change a degree of
// freedom and with it the result, the exact tail of F(df1, df2) in double (FUpperTailExact), rounded to
// single precision. Arguments that FProbability refuses give its p of 1.
float FTestP(double df1, double df2, float f, SeriesPrecision precision = SeriesPrecision::Single);

// The p of a chi-square x with nu degrees of freedom. For nu <= 200 the F convention of the calling
// program, FProbability(nu, df2Convention, x / nu) with the quotient in single precision (df2Convention is
// 500 in the group comparisons, 499 in the frequencies), digit for digit; above 200 the exact chi-square
// tail (ChiSquareUpperTailExact) rounded to single precision. Arguments that FProbability refuses give 1.
float ChiSquareP(double nu, float x, double df2Convention, SeriesPrecision precision);

}  // namespace qv::statistics
