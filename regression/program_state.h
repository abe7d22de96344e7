// What the regression program keeps between its analyses for the whole run: created by RunProgram, handed
// to every item.
#pragma once

#include <string>
#include <vector>

#include "regression/case_matrix.h"
#include "regression/least_squares.h"

namespace qv::regression {

// Most cases read for a simple regression, and for a multiple regression or a correlation; most
// field numbers taken from one list.
constexpr float kMaxSimpleCases = 2500;
constexpr float kMaxMultipleCases = 400;
constexpr float kMaxIndependent = 10;

// The inputs of the scatter plot: the points are (CaseMatrix(i, 2), YValues(i)), i = 1..pointCount.
struct PlotInputs {
    float pointCount = 0;
    std::string xLabel;
    std::string yLabel;
    float lineFlag = 0;  // nonzero: draw y = intercept + slope * x
    float intercept = 0;
    float slope = 0;
};

struct ProgramState {
    // Case arrays, indexed from 0 (index 0 is never used). YValues and ScratchValues keep these sizes
    // for the whole run; CaseMatrix and FittedValues are re-sized by each analysis.
    std::vector<double> yValues = std::vector<double>(2501);
    std::vector<double> fittedValues = std::vector<double>(401);
    CaseMatrix caseMatrix{400, kMostFitColumns};
    std::vector<float> scratchValues = std::vector<float>(2501);

    // The variables of the last choice, in the order typed (regression: the independent fields;
    // simple regression: X then Y; correlation: the list).
    std::vector<float> selectedFields;
    float selectedCount = 0;
    float dependentField = 0;  // multiple regression
    float caseCount = 0;       // n of the last analysis
    // "first N of M records used" when the case limit stopped the reading of the last analysis,
    // else empty.
    std::string recordsUsed;

    LeastSquaresResult lastFit;
    // The equation of the last simple regression, rounded to single precision.
    float intercept = 0;
    float slope = 0;

    PlotInputs plot;
    // The default x-axis limits of the last scatter plot; 0 until a plot of this fit sets them.
    float savedXMin = 0;
    float savedXMax = 0;

    // Simple regression and correlations: CaseMatrix 0..2500 by 0..2, FittedValues 0..2500.
    void resizeForSimpleCases() {
        caseMatrix.resize(2500, 2);
        fittedValues.assign(2501, 0.0);
    }
    // Multiple regression: CaseMatrix 0..400 by 0..11 (ten independent variables and the constant),
    // FittedValues 0..400.
    void resizeForMultipleCases() {
        caseMatrix.resize(400, kMostFitColumns);
        fittedValues.assign(401, 0.0);
    }
};

}  // namespace qv::regression
