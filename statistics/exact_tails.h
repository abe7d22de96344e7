// Upper tails of the F and chi-square distributions in double precision, for any positive degrees of
// freedom (not only whole numbers and without caps): the regularized incomplete beta and gamma functions by
// their series and continued fractions (modified Lentz). Accurate to about 1e-9 relative (the logarithms of
// the gamma function of large degrees of freedom cost the last digits); used where the series of FProbability
// would need degrees of freedom beyond its caps.
#pragma once

namespace qv::statistics {

// P(F(df1, df2) > f). 1 for f <= 0; NaN for degrees of freedom that are not positive or a NaN argument.
double FUpperTailExact(double df1, double df2, double f);

// P(χ²(nu) > x). 1 for x <= 0; NaN for nu that is not positive or a NaN argument.
double ChiSquareUpperTailExact(double nu, double x);

}  // namespace qv::statistics
