/*
 * Carries one simple linear regression from the choice of fields to the offers that follow it.
 * RunSimpleRegression sizes the arrays, lets ChooseVariables pick X and Y, fills the arrays
 * through ReadSimpleCases, fits them, and hands the result to PrintResults. Everything passes
 * through ProgramState, and PrintResults also stores the single-precision equation there for the
 * plot and prediction that come after. A cancelled choice, a failed fit or an equation beyond the
 * single range ends the run early, so the later stages start only with a usable equation.
 */
#include "regression/simple_regression.h"

#include <string>
#include <vector>

#include "core/from_one.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "database/field_prompts.h"
#include "platform/code_page_437.h"
#include "regression/case_reading.h"
#include "regression/fit_failure.h"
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

enum class TitleEnd { AtColumn80, LineBreak };

// A title in the bar colours filled with blanks to column 80, which moves the cursor to the next
// row; the choice screen's title then has a line break of its own. Then an empty line.
void PrintTitleBar(shell::Session& session, const std::string& title, TitleEnd end) {
    // The bar colours must be set before the padded title, so that the blanks are coloured too,
    // and reset before the empty line and the text that follows.
    shell::UseBarColours(session);
    session.console.print(core::PadToWidth(title, 80));
    if (end == TitleEnd::LineBreak) session.console.printLine();
    shell::UseTextColours(session);
    session.console.printLine();
}

// A figure held single as a single-precision value (its digits), one beyond the single range as
// the double it is.
core::PictureValue Figure(double v) {
    // The range is tested before narrowing, because a double beyond the single range has no float
    // value to become.
    if (FitsSingle(v)) return core::PictureValue(static_cast<float>(v));
    return core::PictureValue(v);
}

std::string FreeFigure(double v) {
    // Makes the same choice as Figure, for numbers printed without a picture.
    return FitsSingle(v) ? FreeNumberForm(static_cast<float>(v)) : FreeNumberForm(v);
}

// The X and the Y field; false when either question is cancelled.
bool ChooseVariables(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    // A refused X or Y starts again from the field list, and an X already accepted is asked for
    // anew. The selection in state is written only after both answers pass, so a cancel leaves the
    // previous one in place.
    for (;;) {
        console.printLine();
        console.printLine("Numeric variables are:");
        database::ListFields(session, true);
        console.printLine();
        console.print("Enter the INDEPENDENT (X) Variable:");
        std::string answer = console.readLine();
        if (answer.empty()) return false;
        const std::optional<float> x = AnswerValue(answer);
        // The test for an empty optional comes first, so *x is read only when there is a value;
        // the Y test below keeps the same order.
        if (!x || !AcceptsFieldNumber(session.database, *x)) {
            console.printLine();
            console.printLine("ERROR IN SELECTION, TRY AGAIN");
            continue;
        }

        console.print("Enter the DEPENDENT (Y) Variable:");
        answer = console.readLine();
        if (answer.empty()) return false;
        const std::optional<float> y = AnswerValue(answer);
        if (!y || !AcceptsFieldNumber(session.database, *y) || *y == *x) {
            console.printLine();
            console.printLine("ERROR IN SELECTION, TRY AGAIN");
            continue;
        }
        // Y is refused when its answer has the value of X's; the typed values are compared.
        state.selectedFields = {FieldNumber(*x), FieldNumber(*y)};
        return true;
    }
}

// X into CaseMatrix column 2, Y into YValues.
CasesRead ReadSimpleCases(shell::Session& session, ProgramState& state) {
    // The callback gets its values in the order of selectedFields, from index 1: X, then Y. The
    // limit equals the size that resizeForSimpleCases gives the arrays, so that call has to come
    // before the reading.
    const CaseCount count = ReadCases(session.database, state.selectedFields, kMaxSimpleCases,
                                      [&](int n, const std::vector<double>& values) {
                                          state.caseMatrix(n, 2) = values[1];
                                          state.yValues[static_cast<size_t>(n)] = values[2];
                                      });
    const CasesRead read{count.n, ShowLimitReached(session, count, kMaxSimpleCases)};
    if (count.limitReached) session.console.printLine();
    return read;
}

// Prints the results; false when the equation is beyond the single range, so that there is
// nothing to plot or predict with.
bool PrintResults(shell::Session& session, ProgramState& state, const CasesRead& read) {
    auto& console = session.console;
    const int n = read.n;
    const LeastSquaresResult& fit = state.lastFit;
    const std::string& xName = FieldName(session.database, state.selectedFields[1]);
    const std::string& yName = FieldName(session.database, state.selectedFields[2]);

    // Y first, then X, each through the single-precision work copy `ScratchValues`, indexed from 1
    // by case.
    std::vector<float> singles(static_cast<size_t>(n) + 1);
    // One buffer serves both variables in turn. The Y statistics are complete before X overwrites
    // it, so the two passes must not be merged.
    for (int i = 1; i <= n; ++i) singles[static_cast<size_t>(i)] = core::ToSingle(state.yValues[static_cast<size_t>(i)]);
    const SummaryStatistics y = SummaryStats(core::FromOne(singles, n));
    for (int i = 1; i <= n; ++i) singles[static_cast<size_t>(i)] = core::ToSingle(state.caseMatrix(i, 2));
    const SummaryStatistics x = SummaryStats(core::FromOne(singles, n));

    // The screen is cleared only after the statistics are ready, and the results then build up on
    // it from the top.
    shell::ScreenReset(session);
    PrintTitleBar(session, "Simple Linear Regression Procedure", TitleEnd::AtColumn80);
    console.printLine("Independent Variable (X):" + xName);
    console.printLine("Dependent Variable   (Y):" + yName);
    console.printLine();
    console.printLine(FreeNumberForm(static_cast<float>(n)) + " data points used in the calculation." +
                      RecordsUsedNote(read.recordsUsed));
    console.printLine();
    console.printLine(FormatWithPicture("MEAN X = #####.###    S.D. X = #####.###    CORR XSS =#########.##",
                                        {Figure(x.mean), Figure(x.sd), Figure(x.correctedSumOfSquares)}));
    console.printLine(FormatWithPicture("MEAN Y = #####.###    S.D. Y = #####.###    CORR YSS =#########.##",
                                        {Figure(y.mean), Figure(y.sd), Figure(y.correctedSumOfSquares)}));
    console.printLine(FormatWithPicture("REGR MS=##########.###       RESID MS=##########.###", {fit.msr, fit.mse}));

    const SimpleRegressionFigures figures = SimpleRegressionFiguresOf(fit);
    // ScatterPlot's line and the residuals are worked out from these rounded values, not from the
    // coefficients in lastFit.
    state.intercept = figures.intercept;
    state.slope = figures.slope;
    console.printLine();
    console.print(FormatWithPicture("Pearson's rho (Correlation Coefficient)= ###.#### ", {figures.rho}));
    console.print("       R-Square=");
    console.printLine(FormatWithPicture("##.####", {figures.rSquare}));

    console.printLine();
    console.print("The linear regression equation is: ");
    shell::UseBarColours(session);
    // An equation beyond the single range is still printed, from the double-precision
    // coefficients: element 1 is the intercept and element 2 the slope.
    const double a = figures.equationInRange ? figures.intercept : fit.coefficients[1];
    const double b = figures.equationInRange ? figures.slope : fit.coefficients[2];
    console.print(yName + " = " + FreeFigure(a) + " + " + FreeFigure(b) + "* " + xName);
    console.printLine();
    shell::UseTextColours(session);

    console.printLine();
    console.printLine("Test of hypothesis to determine significance of relationship:");
    console.printLine("H(null): Slope = 0   or  H(null): rho = 0    (two-tailed test)");
    // Two coefficients are estimated, so 12 points leave 10 degrees of freedom.
    const int16_t df = static_cast<int16_t>(n - 2);
    console.print(FormatWithPicture("t = ####.##   with   ### degrees of freedom    ",
                                    {Figure(figures.t), static_cast<int>(df)}));
    // With a single slope, F on 1 and n - 2 degrees of freedom is the square of t, so the upper
    // tail of F is the two-tailed p of the t printed above.
    const float p = statistics::FTestP(1, df, StatisticForP(fit.f));
    console.printLine(FormatWithPicture("p = #.###", {p}));
    console.printLine();
    // Tests the computed p, not the three decimals shown, and 0.05 itself counts as low.
    if (p <= 0.05f) {
        shell::PrintInBarColours(session, "A low p-value implies that the data has a significant linear trend.");
        console.printLine();
    }
    // The caller returns at once in this case, without the plot question that otherwise holds the
    // results on the screen, so the wait for Enter has to be here.
    if (!figures.equationInRange) {
        console.printLine("No plot or predicted values: the equation is beyond the single-precision range.");
        console.locate(25, 1);
        console.print(session.profile.pressEnterText);
        console.readLine();
    }
    return figures.equationInRange;
}

}  // namespace

void RunSimpleRegression(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    // Each step is named before its work begins, so the scope has to stay alive for the whole
    // procedure.
    shell::StepScope step(session, shell::Ref::RegressionChoice);
    shell::ScreenReset(session);
    PrintTitleBar(session, "Simple Linear Regression and Correlation ", TitleEnd::LineBreak);
    // Earlier analyses may have left the arrays at the multiple regression size of 400 cases, too
    // few for the 2500 that can be read here.
    state.resizeForSimpleCases();
    console.printLine("This procedure fits the data to the simple linear regresson equation:");
    shell::UseBarColours(session);
    console.print(std::string("  Y = ") + platform::cp437::kAlpha + " + " + platform::cp437::kBeta + " * X");
    console.printLine();
    shell::UseTextColours(session);
    console.printLine("Where X is the INDEPENDENT Variable");
    console.printLine("and   Y is the DEPENDENT Variable");
    if (!ChooseVariables(session, state)) return;

    step.next(shell::Ref::RegressionReading);
    const CasesRead read = ReadSimpleCases(session, state);
    // The later dialogs take the number of cases from state, so it is set as soon as the reading
    // ends.
    state.caseCount = read.n;

    step.next(shell::Ref::RegressionFit);
    // Clears the axis limits left by a plot of an earlier fit; they stay 0 if the user declines
    // the plot.
    state.savedXMin = state.savedXMax = 0;
    state.lastFit = LeastSquaresFit(state.caseMatrix, state.yValues, state.fittedValues,
                                    static_cast<int16_t>(state.caseCount), 2);
    // A failed fit stops here, before PrintResults would use its coefficients and statistics.
    if (state.lastFit.failed) {
        ReportFitFailure(session);
        return;
    }

    step.next(shell::Ref::RegressionOutput);
    if (!PrintResults(session, state, read)) return;

    step.next(shell::Ref::RegressionFollowUp);
    console.locate(25, 1);
    console.print("Do you want to see a plot (y/N) ");
    // Only the single letter counts, in either case: "yes" is taken as no, and so is an empty
    // answer.
    if (core::UpperCase(console.readLine()) == "Y") {
        // All the plot inputs are set again on each run, since ScatterPlot changes the titles and
        // a residual plot replaces the line with y = 0.
        state.plot.pointCount = state.caseCount;
        state.plot.xLabel = FieldName(session.database, state.selectedFields[1]);
        state.plot.yLabel = FieldName(session.database, state.selectedFields[2]);
        state.plot.line = LineEquation{state.intercept, state.slope};
        ShowSimpleRegressionPlots(session, state);
    }
    // Reached whether or not a plot was shown, because prediction depends only on the fit.
    SimplePredictionDialog(session, state);
}

}  // namespace qv::regression
