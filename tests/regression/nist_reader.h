// A small reader of the NIST StRD linear regression files (tests/regression/nist/*.dat): the
// certified parameter estimates and R-square, and the data lines (y first, then the predictors),
// found through the line ranges that the file's own header gives.
#pragma once

#include <string>
#include <vector>

namespace qv::testing {

struct NistRegressionSet {
    std::vector<double> certifiedCoefficients;  // B0, B1, ...
    double certifiedResidualSd = 0;
    double certifiedRSquare = 0;
    std::vector<std::vector<double>> rows;  // each: y, x1, x2, ...
};

// Reads tests/regression/nist/<name>.dat; throws std::runtime_error when it cannot.
NistRegressionSet ReadNistRegressionSet(const std::string& name);

// The log relative error of an estimate against a certified value: -log10(|e - c| / |c|), or
// -log10|e| when c is 0; capped at 15 (agreement to every certified digit).
double LogRelativeError(double estimate, double certified);

}  // namespace qv::testing
