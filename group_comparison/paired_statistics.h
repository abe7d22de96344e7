// The computations of the repeated-measures analysis: the subjects × treatments analysis of variance, the paired
// differences of two fields and the critical t of their 95 % interval.
#pragma once

#include <cstdint>
#include <span>

namespace qv::group_comparison {

struct RepeatedMeasuresResult {
    float ssTreatment = 0, ssSubjects = 0, ssError = 0, ssTotal = 0;
    int16_t dfTreatment = 0, dfSubjects = 0, dfError = 0, dfTotal = 0;
    float msTreatment = 0, msError = 0, f = 0;
    float p = 1;
    bool valid = false;  // false when the error sum of squares is not positive or has no degrees of freedom
};

// `values` holds value(f, s) at (f − 1)·n + s − 1 for m measures of n subjects (measure 1's subject 1 first, at
// 0; the program's value array from 1 passes core::FromOne). Totals and squares in double,
// sums of squares, mean squares and F in single precision.
RepeatedMeasuresResult RepeatedMeasuresAnova(std::span<const float> values, int measures, int subjects);

struct PairedResult {
    float meanDifference = 0;
    double sdDifference = 0;
    bool intervalShown = false;
    double criticalT = 0;
    double lower = 0, upper = 0;
};

// The critical t of the 95 % interval: 1.96 from 30 subjects on; otherwise the first of 1.96, 1.965, … whose
// two-sided p with n − 1 degrees of freedom is at most 0.05; none (0) when that passes 3.
double IntervalCriticalT(int subjects);

// The differences value(1, s) − value(2, s) of two measures, laid out in `values` as for RepeatedMeasuresAnova,
// their mean and standard deviation and the interval (when a critical t exists); the differences go to
// `differences` (n entries, subject 1's at 0).
PairedResult PairedDifferences(std::span<const float> values, int subjects, std::span<float> differences);

}  // namespace qv::group_comparison
