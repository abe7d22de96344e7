/*
 * Carries one multiple regression from the choice of fields to the printed tables, and repeats it
 * for as long as the user asks for another. The steps hand their results on through the program
 * state: the chosen fields decide what is read, the case arrays feed the least-squares fit, and
 * the stored fit supplies both tables, the residual plots and the predictions. The order therefore
 * matters: the independent fields are chosen before the dependent one, which is checked against
 * them, and nothing is printed until the fit has passed the checks that its standard errors and
 * t-values rely on. A cancelled choice or a fit without a solution ends the whole loop.
 */
#include "regression/multiple_regression.h"

#include <cmath>
#include <string>

#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "database/field_prompts.h"
#include "platform/code_page_437.h"
#include "regression/case_reading.h"
#include "regression/fit_failure.h"
#include "regression/fit_picture.h"
#include "regression/plot_offers.h"
#include "regression/prediction.h"
#include "regression/simple_regression_statistics.h"
#include "regression/variable_selection.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"
#include "statistics/f_probability.h"

namespace qv::regression {

namespace {

using core::FormatWithPicture;
using core::FreeNumberForm;

// Both rules are 79 characters, one short of an 80-column row, so that the line end after them
// does not produce an extra empty row.
const std::string kHorizontalLine(79, platform::cp437::kHorizontal);
const std::string kDashes(79, '-');

// A wrong entry is not an outcome: the two choice functions ask again until the entry is usable,
// so a caller has only a cancel to handle.
enum class Outcome { Done, Cancelled };

void PrintSelectionError(shell::Session& session, const char* message) {
    session.console.printLine();
    session.console.printLine(message);
}

void PrintHeading(shell::Session& session) {
    auto& console = session.console;
    console.printLine(kHorizontalLine);
    // Column 26 puts the 26-character title in columns 26 to 51, about the middle of the
    // 79-character rule.
    console.locate(console.row(), 26);
    shell::UseBarColours(session);
    console.printLine("Multiple linear regression");
    shell::UseTextColours(session);
    console.printLine(kHorizontalLine);
}

Outcome ChooseIndependentVariables(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    console.printLine("Note:Maximum number of independent variables is 10");
    console.printLine();
    console.printLine("Database in use:" + session.database.name);
    console.printLine();
    console.printLine("Numeric fields are:");
    database::ListFields(session, true);
    for (;;) {
        const std::optional<VariableList> asked = AskVariableList(
            session, "INDEPENDENT VARIABLE", " field(s) to use(ie 1,3,2,5,4) (Enter cancels):");
        // Enter alone gives no list at all and cancels, whereas a list that is invalid or empty is
        // asked for again. The state is written only after both tests, so a refused entry leaves
        // the previous selection as it was.
        if (!asked) return Outcome::Cancelled;
        const VariableList& list = *asked;
        if (!list.valid || list.fields.empty()) {
            PrintSelectionError(session, "Error in selection, try again");
            continue;
        }
        state.selectedFields = list.fields;
        return Outcome::Done;
    }
}

// Must run after ChooseIndependentVariables, since it compares the answer with the fields that
// function stored. A variable regressed on itself would fit exactly and tell nothing.
Outcome ChooseDependentVariable(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    for (;;) {
        console.printLine();
        console.printLine("Numeric fields are:");
        database::ListFields(session, true);
        console.printLine();
        console.printLine();
        console.print("Enter field number for the");
        shell::PrintInBarColours(session, " DEPENDENT VARIABLE");
        console.print(" (Enter cancels):");
        const std::string answer = console.readLine();
        if (answer.empty()) return Outcome::Cancelled;
        const std::optional<float> v = AnswerValue(answer);
        // Refused when its value is that of an independent field (whole numbers, typed as digits).
        bool chosen = false;
        // An answer that gives no number leaves this false; the test below then refuses it before
        // the value is used.
        for (const int f : state.selectedFields) chosen = chosen || (v && static_cast<float>(f) == *v);
        if (!v || !AcceptsFieldNumber(session.database, *v) || chosen) {
            PrintSelectionError(session, "ERROR IN SELECTION, TRY AGAIN");
            continue;
        }
        state.dependentField = FieldNumber(*v);
        return Outcome::Done;
    }
}

// Y into YValues, the j-th independent variable into CaseMatrix column j + 1.
CasesRead ReadMultipleCases(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    shell::ScreenReset(session);
    console.printLine("Multiple Linear Regression");
    console.printLine();
    console.print("Dependent variable:");
    console.tab(24);
    console.printLine(FieldName(session.database, state.dependentField));
    console.printLine();
    console.print("Independent variables:");
    for (const int f : state.selectedFields) {
        console.tab(24);
        console.printLine(FieldName(session.database, f));
    }
    console.printLine();
    console.locate(25, 1);
    console.print("Reading data...");

    // Y is entry 1 of the fields read, so that the j-th independent variable is entry j + 1 and goes
    // into column j + 1.
    FieldList fields{state.dependentField};
    for (const int f : state.selectedFields) fields.append(f);
    const CaseCount count = ReadCases(session.database, fields, kMaxMultipleCases,
                                      [&](int n, const std::vector<double>& values) {
                                          // The case number serves directly as the index, because
                                          // the fit takes its cases from 1 to n. Entry 0 is not
                                          // part of the data.
                                          state.yValues[static_cast<size_t>(n)] = values[1];
                                          // With field 4 as Y and fields 1 and 3 as independent
                                          // variables, the values arrive in the order 4, 1, 3;
                                          // entries 2 and 3 go into columns 2 and 3. Column 1 is
                                          // left alone because the fit sets it to 1 for the
                                          // intercept.
                                          for (int c = 2; c <= fields.count(); ++c) {
                                              state.caseMatrix(n, c) = values[static_cast<size_t>(c)];
                                          }
                                      });
    if (count.limitReached) console.printLine();
    // The text about the records used travels with the count, so that the coefficient table can
    // show it again after the screen has been cleared.
    const CasesRead read{count.n, ShowLimitReached(session, count, kMaxMultipleCases)};
    if (count.limitReached) {
        console.printLine();
        console.printLine();
    }
    return read;
}

// The p-value of a coefficient's t; "N.A." when the routine reports its error flag.
std::string CoefficientPValue(double t, int16_t dfE) {
    // The square of a t with dfE degrees of freedom follows F with 1 and dfE degrees, so the upper
    // tail of F is the two-tailed p of t. A t of -2.5 becomes 2.5 and is looked up as F = 6.25;
    // the sign plays no part.
    const float t1 = StatisticForP(std::fabs(t));
    const float square = StatisticForP(static_cast<double>(t1 * t1));
    const statistics::FProbabilityResult p = statistics::FProbability(1, dfE, square);
    return p.error ? "N.A." : FormatWithPicture("#.####", {statistics::FTestP(1, dfE, square)});
}

// Needs a fit whose inverse diagonal times MSE is above 0, which RunOneAnalysis checks first;
// otherwise the root or the division by it would fail. The coefficient width is shared by all rows
// through the reference, while the standard error and t start from width 8 in each row.
void PrintCoefficientRow(shell::Session& session, const std::string& name, double coefficient, double inverseDiagonal,
                         int& coefficientWidth, const LeastSquaresResult& fit) {
    auto& console = session.console;
    int width = 8;
    console.print(name);
    console.tab(15);
    console.print(FitPicture(coefficient, coefficientWidth));
    // The variance of a coefficient is its diagonal element of the inverse times the residual mean
    // square. With 0.04 and an MSE of 25 the standard error is 1, so a coefficient of 3 has t = 3.
    const double se = std::sqrt(inverseDiagonal * fit.mse);
    console.tab(35);
    console.print(FitPicture(se, width));
    const double t = coefficient / se;
    console.tab(50);
    console.print(FitPicture(t, width));
    console.tab(65);
    console.printLine(CoefficientPValue(t, fit.dfE));
}

// Adjusted R-square, R2 - dfR (1 - R2) / (n - dfR - 1), in double precision.
double AdjustedRSquare(double rSquare, int dfR, int n) {
    // The divisor equals the error degrees of freedom, which an accepted fit has at least 1 of.
    // For R2 = 0.8 with 3 variables and 20 cases the result is 0.8 - 3 * 0.2 / 16 = 0.7625.
    return rSquare - dfR * (1 - rSquare) / (static_cast<double>(n) - dfR - 1);
}

void PrintCoefficientTable(shell::Session& session, ProgramState& state, const CasesRead& read) {
    auto& console = session.console;
    const LeastSquaresResult& fit = state.lastFit;
    const int k = state.selectedFields.count();
    shell::ScreenReset(session);
    console.printLine("Dependent variable is " + FieldName(session.database, state.dependentField) + ",  " +
                      FreeNumberForm(static_cast<float>(k)) + " independent variables," +
                      FreeNumberForm(static_cast<float>(read.n)) + " cases.");
    // The line is long already: the records used stand on the line below it.
    if (!read.recordsUsed.empty()) console.printLine(read.recordsUsed);
    console.printLine(kDashes);
    console.print("Variable");
    console.tab(15);
    console.print("Coefficient");
    console.tab(35);
    console.print("St. Error");
    console.tab(50);
    console.print("t-value");
    console.tab(65);
    console.printLine("p(2 tail)");
    console.printLine(kDashes);

    // The size of the intercept alone picks the starting width for the whole coefficient column:
    // 12 beyond one million in either direction, otherwise 8.
    int width = std::fabs(fit.coefficients[1]) > 1000000.0 ? 12 : 8;
    PrintCoefficientRow(session, "Intercept", fit.coefficients[1], fit.xtxInverse[1][1], width, fit);
    for (int j = 1; j <= k; ++j) {
        PrintCoefficientRow(session, FieldName(session.database, state.selectedFields[j]),
                            fit.coefficients[static_cast<size_t>(j + 1)], fit.xtxInverse[j + 1][j + 1], width, fit);
    }
    console.printLine(kDashes);

    shell::UseBarColours(session);
    console.print("R-Square = " + FormatWithPicture("#.####", {fit.rSquare}));
    const double adjusted = AdjustedRSquare(fit.rSquare, fit.dfR, read.n);
    // A weak fit on few cases can go below zero: R2 = 0.1 with 3 variables and 10 cases gives 0.1
    // - 3 * 0.9 / 6 = -0.35. The value is then left out and only the line is ended.
    if (adjusted < 0) {
        console.printLine();
    } else {
        console.tab(30);
        console.printLine("Adjusted R-Square = " + FormatWithPicture("#.####", {adjusted}));
    }
    shell::UseTextColours(session);

    if (k > 4) {
        // A pause before the second table; the row of the pause is blanked again and the
        // variance table then stands where it would without it.
        console.printLine();
        console.print(session.profile.pressEnterText);
        int pauseRow = console.row();
        console.readLine();
        // On the bottom row Enter moves the text up instead of the cursor down, so an unchanged
        // row number means that the prompt now stands one row higher.
        if (console.row() == pauseRow) --pauseRow;  // the Enter scrolled the screen
        console.locate(pauseRow, 1);
        console.print(core::Blanks(70));
        // Goes back over the blank line printed before the prompt. If the R-square line left the
        // cursor on row 18, the prompt was on row 19 and the variance table starts from row 18
        // again.
        console.locate(pauseRow - 1, 1);
    }
}

void PrintVarianceTable(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const LeastSquaresResult& fit = state.lastFit;
    console.printLine();
    console.printLine("Analysis of Variance to Test Regression Relation");
    console.printLine();
    console.print("Source");
    console.tab(15);
    console.print("Sum of Sqs");
    console.tab(30);
    console.print("  df");
    console.tab(36);
    console.print("Mean Sq");
    console.tab(50);
    console.print("    F");
    console.tab(65);
    console.printLine("p-value");
    console.printLine(kDashes);

    // One width, chosen from the regression sum of squares, serves the sums of squares and the
    // mean squares of all three rows; F has its own.
    int width = fit.ssr > 1000000.0 ? 12 : 8;
    int fWidth = 8;
    console.print("Regression");
    console.tab(15);
    console.print(FitPicture(fit.ssr, width));
    console.tab(30);
    console.print(FormatWithPicture("####", {static_cast<int>(fit.dfR)}));
    console.tab(36);
    console.print(FitPicture(fit.msr, width));
    console.tab(50);
    console.print(FitPicture(fit.f, fWidth));
    console.tab(65);
    // With a single independent variable F is the square of that variable's t, so this p-value and
    // the one in its coefficient row test the same thing.
    const float f = StatisticForP(fit.f);
    const statistics::FProbabilityResult p = statistics::FProbability(fit.dfR, fit.dfE, f);
    console.printLine(p.error ? std::string("N.A.") : FormatWithPicture("#.####", {statistics::FTestP(fit.dfR, fit.dfE, f)}));

    console.print("Error");
    console.tab(15);
    console.print(FitPicture(fit.sse, width));
    console.tab(30);
    console.print(FormatWithPicture("####", {static_cast<int>(fit.dfE)}));
    console.tab(36);
    console.printLine(FitPicture(fit.mse, width));
    console.printLine(kDashes);
    console.print("Total");
    console.tab(15);
    // The total is added up from the two rows above it, as are its degrees of freedom: 3 variables
    // and 20 cases give 3 + 16 = 19, one less than the cases.
    console.print(FitPicture(fit.sse + fit.ssr, width));
    console.tab(30);
    console.printLine(FormatWithPicture("####", {static_cast<int>(fit.dfR + fit.dfE)}));

    if (p.p < 0.05f) {
        shell::UseBarColours(session);
        console.printLine();
        console.printLine("A low p-value suggests dependent var. " + FieldName(session.database, state.dependentField) +
                          " is related to ind. vars.");
        shell::UseTextColours(session);
    }
}

void BlankRow25(shell::Session& session) {
    session.console.locate(25, 1);
    // Stops at column 79, since writing the last column of the bottom row can scroll a text
    // screen. The cursor then returns to column 1 for the next question.
    session.console.print(core::Blanks(79));
    session.console.locate(25, 1);
}

// One analysis; true when the user asks for another on the same table.
bool RunOneAnalysis(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    shell::StepScope step(session, shell::Ref::RegressionChoice);
    shell::ScreenReset(session);
    PrintHeading(session);
    // Comes before the reading, which stores each case by index and does not grow the arrays
    // itself.
    state.resizeForMultipleCases();
    if (ChooseIndependentVariables(session, state) == Outcome::Cancelled) return false;
    if (ChooseDependentVariable(session, state) == Outcome::Cancelled) return false;

    step.next(shell::Ref::RegressionReading);
    const CasesRead read = ReadMultipleCases(session, state);
    state.caseCount = read.n;

    step.next(shell::Ref::RegressionFit);
    const int16_t k = static_cast<int16_t>(state.selectedFields.count());
    console.locate(25, 1);
    // The trailing blanks cover what is left of the longer "Reading data..." on the same row.
    console.print("Calculating...    ");
    // The column count is the variables plus the intercept, so 3 variables are fitted with p = 4.
    state.lastFit = LeastSquaresFit(state.caseMatrix, state.yValues, state.fittedValues,
                                    static_cast<int16_t>(state.caseCount), static_cast<int16_t>(k + 1));
    if (state.lastFit.failed) {
        ReportFitFailure(session);
        return false;
    }
    for (int j = 1; j <= k; ++j) {
        // An independent variable whose coefficient is exactly 0 is treated as no solution. The
        // intercept is not tested, as it may properly be 0.
        if (state.lastFit.coefficients[static_cast<size_t>(j + 1)] == 0) {
            ReportFitFailure(session);
            return false;
        }
    }
    // Nearly collinear variables can leave a diagonal element of the inverse at 0 or below, so
    // that a standard error would be 0 or the root of a negative number: no solution either.
    for (int j = 1; j <= k + 1; ++j) {
        // Written as "not above 0" so that a NaN is refused too, which a test for "0 or below"
        // would let through. The loop runs to k + 1 to take in the intercept.
        if (!(state.lastFit.xtxInverse[j][j] * state.lastFit.mse > 0)) {
            ReportFitFailure(session);
            return false;
        }
    }

    step.next(shell::Ref::RegressionOutput);
    PrintCoefficientTable(session, state, read);
    PrintVarianceTable(session, state);

    step.next(shell::Ref::RegressionFollowUp);
    console.locate(25, 1);
    console.print("Do you want to plot residuals (y/N):");
    if (core::UpperCase(console.readLine()) == "Y") ShowMultipleResidualPlots(session, state);
    BlankRow25(session);
    MultiplePredictionDialog(session, state);  // its own step ends with it
    BlankRow25(session);
    console.print("Perform another analysis on same data set (y/N):");
    const std::string again = console.readLine();
    // Enter or N ends the analyses and any other answer starts a new one, unlike the plot question
    // above, where only Y counts as yes.
    return !again.empty() && core::UpperCase(again) != "N";
}

}  // namespace

void RunMultipleRegression(shell::Session& session, ProgramState& state) {
    while (RunOneAnalysis(session, state)) {
    }
}

}  // namespace qv::regression
