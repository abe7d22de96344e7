#include "regression/prediction.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "regression/prediction_table.h"
#include "regression/simple_regression_statistics.h"
#include "regression/variable_selection.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"

namespace qv::regression {

namespace {

using core::FreeNumberForm;

bool IsYes(const std::string& answer) { return core::UpperCase(answer) == "Y"; }

// The prediction of the multiple form: the intercept rounded to single precision, then each
// coefficient times its value added, the sum rounded to single precision after each step; nothing
// when the intercept or a sum is beyond the single range.
std::optional<float> MultiplePrediction(const LeastSquaresResult& fit, const std::vector<float>& values, int k) {
    if (!FitsSingle(fit.coefficients[1])) return std::nullopt;
    float prediction = core::ToSingle(fit.coefficients[1]);
    for (int j = 1; j <= k; ++j) {
        const double sum = prediction + fit.coefficients[static_cast<size_t>(j + 1)] * values[static_cast<size_t>(j)];
        if (!FitsSingle(sum)) return std::nullopt;
        prediction = core::ToSingle(sum);
    }
    return prediction;
}

}  // namespace

void SimplePredictionDialog(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const shell::StepScope step(session, shell::Ref::Prediction);
    const std::string& xName = FieldName(session.database, state.selectedFields[1]);
    const std::string& yName = FieldName(session.database, state.selectedFields[2]);
    const float a = state.intercept;
    const float b = state.slope;
    for (;;) {
        shell::ScreenReset(session);
        console.printLine("Predicted Y Values");
        console.printLine();
        console.print("Do you want to predict one or more values (y/N):");
        if (!IsYes(console.readLine())) return;

        console.printLine();
        console.printLine("The linear regression equation is ");
        console.printLine();
        shell::UseBarColours(session);
        console.print(yName + " = " + FreeNumberForm(a) + " + " + FreeNumberForm(b) + "* " + xName);
        console.printLine();
        shell::UseTextColours(session);
        console.printLine();
        if (state.savedXMin != 0 && state.savedXMax != 0) {
            console.printLine("Data range for " + xName + " is " + FreeNumberForm(state.savedXMin) + " to " +
                              FreeNumberForm(state.savedXMax));
            console.printLine();
        }

        std::string range;
        std::optional<float> first, second;
        size_t comma = std::string::npos;
        for (;;) {
            console.print("Enter single value or range (e.q. 100,140) to predict for " + xName + ":");
            range = console.readLine();
            if (range.empty()) break;
            comma = range.find(',');
            first = AnswerValue(range);
            second = comma == std::string::npos ? first : AnswerValue(std::string_view(range).substr(comma + 1));
            if (first && second && RangeCanBePredicted(a, b, std::min(*first, *second), std::max(*first, *second))) break;
            // A value beyond the single range, or one whose prediction or range would be, is asked
            // for again.
            console.beep();
        }
        if (range.empty()) continue;
        float lo, hi, increment;
        if (comma == std::string::npos) {
            lo = hi = *first;
            increment = 1;
        } else {
            lo = *first;
            hi = *second;
            if (lo > hi) std::swap(lo, hi);
            increment = (hi - lo) / 10;
            console.printLine(xName + " minimum, maximum is:" + FreeNumberForm(lo) + "," + FreeNumberForm(hi));
            const float defaultIncrement = increment;
            for (;;) {
                console.print("Enter an increment to use (" + FreeNumberForm(defaultIncrement) + " default):");
                const std::string answer = console.readLine();
                const std::optional<float> typed = answer.empty() ? defaultIncrement : AnswerValue(answer);
                if (typed && IncrementWalksRange(lo, hi, *typed)) {
                    increment = *typed;
                    break;
                }
                // An increment beyond the single range or one that cannot reach the end of the
                // range is asked for again.
                console.beep();
            }
        }

        console.printLine();
        console.printLine("Predicted Y Values:");
        console.printLine();
        console.print(xName);
        console.tab(15);
        console.printLine("Predicted " + yName);
        console.printLine("----------    ---------------------");
        for (const float x : PredictionRows(lo, hi, increment)) {
            console.print(FreeNumberForm(x));
            console.tab(15);
            console.printLine(FreeNumberForm(a + b * x));
        }
        console.locate(25, 1);
        console.print(session.profile.pressEnterText);
        console.readLine();
    }
}

void MultiplePredictionDialog(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const shell::StepScope step(session, shell::Ref::Prediction);
    const int k = state.selectedFields.count();
    // `ScratchValues`: the value typed for each independent variable, indexed from 1 like the
    // fields; 0 until typed, then kept as the default.
    std::vector<float> values(static_cast<size_t>(k) + 1, 0.0f);

    console.print("Predict Y values for the equation (y/N):");
    if (!IsYes(console.readLine())) return;
    auto prompt = [&](int j) {
        return FieldName(session.database, state.selectedFields[j]) + "(" +
               FreeNumberForm(values[static_cast<size_t>(j)]) + "):";
    };
    for (;;) {
        shell::ScreenReset(session);
        for (int j = 1; j <= k; ++j) {
            console.locate(j + 1, 1);
            console.print(prompt(j));
        }
        console.locate(1, 1);
        console.print("Enter values to use in the prediction equation.");
        for (int j = 1; j <= k; ++j) {
            console.locate(j + 1, 1);
            const std::string shown = prompt(j);
            console.print(shown);
            const std::string answer = console.readLine();
            if (!answer.empty()) {
                std::optional<float> typed = AnswerValue(answer);
                if (typed) {
                    // A value whose prediction (with the values as they stand) would leave the
                    // single range is refused as well.
                    const float kept = values[static_cast<size_t>(j)];
                    values[static_cast<size_t>(j)] = *typed;
                    if (!MultiplePrediction(state.lastFit, values, k)) typed.reset();
                    values[static_cast<size_t>(j)] = kept;
                }
                if (!typed) {
                    // A value beyond the single range: the same value is asked for again.
                    console.beep();
                    console.locate(j + 1, 1);
                    console.print(shown + core::Blanks(static_cast<int>(answer.size())));
                    --j;
                    continue;
                }
                values[static_cast<size_t>(j)] = *typed;
            } else {
                // The kept value stands where an answer would.
                console.locate(j + 1, 1);
                console.print(shown + FreeNumberForm(values[static_cast<size_t>(j)]) + core::Blanks(10));
            }
        }
        const std::optional<float> prediction = MultiplePrediction(state.lastFit, values, k);
        console.locate(20, 1);
        const std::string yName(core::TrimBlanks(FieldName(session.database, state.dependentField)));
        if (prediction) {
            console.printLine("Predicted " + yName + " for these values = " + FreeNumberForm(*prediction));
        } else {
            // Only an intercept beyond the single range gets here: every typed value was checked.
            console.printLine("Predicted " + yName + " cannot be computed: it is beyond the single-precision range.");
        }
        console.printLine();
        console.print("Calculate another (y/N)");
        if (!IsYes(console.readLine())) return;
    }
}

}  // namespace qv::regression
