// What the regression program keeps between its analyses for the whole run: created by RunProgram, handed
// to every item.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "regression/case_matrix.h"
#include "regression/field_list.h"
#include "regression/least_squares.h"
#include "regression/scatter_plot_geometry.h"

namespace qv::regression {

// Most cases read for a simple regression, and for a multiple regression or a correlation; most
// field numbers taken from one list. They are printed as single-precision reals.
constexpr int kMaxSimpleCases = 2500;
constexpr int kMaxMultipleCases = 400;
constexpr int kMaxIndependent = 10;

// The inputs of the scatter plot: the points are (CaseMatrix(i, 2), YValues(i)), i = 1..pointCount.
struct PlotInputs {
    int pointCount = 0;
    std::string xLabel;
    std::string yLabel;
    std::optional<LineEquation> line;  // the straight line drawn with the points, if any
};

// What the items leave for the dialogs that follow them (plots, residuals, predictions).
struct ProgramState {
    // The case arrays, each indexed from 1 by case number (index 0 is never used, so case i is
    // element i). `YValues` (yValues) keeps its size for the whole run; `CaseMatrix` (caseMatrix,
    // rows from 1, columns from 1) and `FittedValues` (fittedValues) are re-sized by each analysis.
    // The single-precision work copies (`ScratchValues`) are local to the dialogs that use them.
    std::vector<double> yValues = std::vector<double>(kMaxSimpleCases + 1);
    std::vector<double> fittedValues = std::vector<double>(kMaxMultipleCases + 1);
    CaseMatrix caseMatrix{kMaxMultipleCases, kMostFitColumns};

    // `SelectedFields`: the field numbers of the last choice, entries from 1, each the answer
    // rounded (regression: the independent fields; simple regression: X then Y; correlation: the
    // list). `SelectedCount` is selectedFields.count().
    FieldList selectedFields;
    int dependentField = 0;  // multiple regression: the field number of Y
    int caseCount = 0;       // n of the last analysis

    LeastSquaresResult lastFit;
    // The equation of the last simple regression, rounded to single precision.
    float intercept = 0;
    float slope = 0;

    PlotInputs plot;
    // `SavedXMin` and `SavedXMax`: the default x-axis limits of the last scatter plot; 0 until a
    // plot of this fit sets them.
    float savedXMin = 0;
    float savedXMax = 0;

    // Simple regression and correlations: CaseMatrix cases 1..2500 by columns 1..2, FittedValues
    // 1..2500.
    void resizeForSimpleCases() {
        caseMatrix.resize(kMaxSimpleCases, 2);
        fittedValues.assign(kMaxSimpleCases + 1, 0.0);
    }
    // Multiple regression: CaseMatrix cases 1..400 by columns 1..11 (the constant and ten
    // independent variables), FittedValues 1..400.
    void resizeForMultipleCases() {
        caseMatrix.resize(kMaxMultipleCases, kMostFitColumns);
        fittedValues.assign(kMaxMultipleCases + 1, 0.0);
    }
};

}  // namespace qv::regression
