/*
 * Lets the user pick fields, reads the cases that have a value in each of them, and prints two
 * correlation coefficients, or the reason why one cannot be formed. The steps hand their data on
 * through ProgramState: the choice goes into selectedFields and the values into caseMatrix, and
 * the output takes both from there. Pearson's coefficient has to be worked before Spearman's,
 * because the ranking overwrites the values in the matrix.
 */
#include "regression/correlations.h"

#include <string>

#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "database/field_prompts.h"
#include "platform/code_page_437.h"
#include "regression/case_reading.h"
#include "regression/correlation_coefficients.h"
#include "regression/variable_selection.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"
#include "statistics/f_probability.h"

namespace qv::regression {

namespace {

using core::FormatWithPicture;
using core::FreeNumberForm;

const std::string kHorizontalLine(79, platform::cp437::kHorizontal);

void PrintSelectionError(shell::Session& session) {
    session.console.printLine();
    session.console.printLine("Error in selection, try again");
}

// The list of fields; false when the question is cancelled.
bool ChooseVariables(shell::Session& session, ProgramState& state) {
    // The heading and the field list are printed once, outside the loop, so a rejected answer
    // brings back only the question.
    auto& console = session.console;
    console.printLine("Note:Select 2 variables");
    console.printLine();
    console.printLine("Database in use:" + session.database.name);
    console.printLine();
    console.printLine("Numeric fields are:");
    database::ListFields(session, true);
    for (;;) {
        const std::optional<VariableList> asked =
            AskVariableList(session, "Select variables", " fields to use (ie 1,3) (Enter cancels):");
        // No value at all means cancelled, which differs from a list that is present but not
        // valid; selectedFields is not assigned in either case.
        if (!asked) return false;
        const VariableList& list = *asked;
        if (!list.valid) {
            PrintSelectionError(session);
            continue;
        }
        // The later steps use entries 1 and 2 of the list, and FieldList throws on an entry it
        // does not hold, so a single field must not get through. There is no upper bound: a choice
        // of 1,3,5 is accepted and correlates fields 1 and 3.
        if (list.fields.count() < 2) {
            console.beep();
            console.printLine();
            console.printLine("MINIMUM NUMBER OF VARIABLES TO USE IS " + FreeNumberForm(2.0f));
            console.printLine();
            console.printLine();
            PrintSelectionError(session);
            continue;
        }
        state.selectedFields = list.fields;
        return true;
    }
}

// Every selected field is read, so that a missing value in any of them drops the case; the first
// two go into the case matrix.
CasesRead ReadCorrelationCases(shell::Session& session, ProgramState& state) {
    const CaseCount count = ReadCases(session.database, state.selectedFields, kMaxMultipleCases,
                                      [&](int n, const std::vector<double>& values) {
                                          // Element 0 of values is unused, so values[1] belongs to
                                          // the first selected field. Here n counts kept cases,
                                          // not records, which fills rows 1 to count.n without
                                          // gaps.
                                          state.caseMatrix(n, 1) = values[1];
                                          state.caseMatrix(n, 2) = values[2];
                                      });
    if (count.limitReached) session.console.printLine();
    // The text is empty unless the limit stopped the reading, and RecordsUsedNote then adds
    // nothing to the count of data points.
    const CasesRead read{count.n, ShowLimitReached(session, count, kMaxMultipleCases)};
    if (count.limitReached) {
        session.console.printLine();
        session.console.printLine();
    }
    return read;
}

// Has a text for just the three gaps that leave r undefined, the same three for which
// coefficientDefined() is false; the others give an empty string.
std::string UndefinedReason(shell::Session& session, const ProgramState& state, PearsonGap gap) {
    switch (gap) {
    case PearsonGap::NoCases: return "no data points were read.";
    case PearsonGap::FirstConstant: return FieldName(session.database, state.selectedFields[1]) + " does not vary.";
    case PearsonGap::SecondConstant: return FieldName(session.database, state.selectedFields[2]) + " does not vary.";
    default: return {};
    }
}

void PrintResults(shell::Session& session, ProgramState& state, const CasesRead& read) {
    auto& console = session.console;
    const int n = read.n;
    // Works for n = 0 too, which comes back as NoCases before a row of the matrix is touched.
    const PearsonResult pearson = PearsonPair(state.caseMatrix, n);

    shell::ScreenReset(session);
    const std::string title = "Correlation Coefficient";
    shell::UseBarColours(session);
    console.printLine(core::PadToWidth(title, 78));
    shell::UseTextColours(session);
    console.printLine();
    console.printLine("Database:" + session.database.name);
    console.printLine("Variables used are:" + FieldName(session.database, state.selectedFields[1]) + " and " +
                      FieldName(session.database, state.selectedFields[2]));
    console.printLine();
    console.printLine(FreeNumberForm(static_cast<float>(n)) + " data points used in the calculation." +
                      RecordsUsedNote(read.recordsUsed));
    console.printLine();

    if (!pearson.coefficientDefined()) {
        // Without variance (or without cases) r has no denominator: say so and leave out the test.
        shell::UseBarColours(session);
        console.print("Pearson's Rho is not defined: " +
                      UndefinedReason(session, state, pearson.gap));
        shell::UseTextColours(session);
        console.printLine();
    } else {
        shell::PrintInBarColours(session, FormatWithPicture("Pearson's Rho (Correlations Coefficient) = ##.##", {pearson.r}));
        console.printLine(FormatWithPicture("  R-Square=###.##", {pearson.rSquare}));
        console.printLine();
        console.printLine("Test of hypothesis to determine significance of relationship.");
        console.printLine();
        console.printLine("H(null): Slope = 0   or  H(null): rho = 0");
        console.printLine();
        // Two points that differ in both variables lie on a line, so r is 1 or -1 here apart from
        // rounding. PearsonPair tests the count before the perfect correlation, so this message is
        // the one shown.
        if (pearson.gap == PearsonGap::TwoCases) {
            console.printLine("t cannot be computed: 2 data points leave no degrees of freedom.");
            console.printLine();
        } else if (pearson.gap == PearsonGap::PerfectCorrelation) {
            console.printLine("t cannot be computed: the correlation is perfect, so there is no standard error.");
            console.printLine();
        } else {
            // At least 1 here: no cases, a single case (which cannot vary) and two cases have all
            // been given a gap of their own.
            const float df = static_cast<float>(n - 2);
            console.print("t = " + FreeNumberForm(pearson.t) + " with " + FreeNumberForm(df) +
                          " degrees of freedom.   ");
            // The square of t with n - 2 degrees of freedom is an F value with 1 and n - 2, so the
            // test is two-sided. With n = 12 and t = -2.5 this asks for F = 6.25 with 1 and 10.
            const float p = statistics::FTestP(1, df, pearson.t * pearson.t);
            console.printLine(FormatWithPicture("p = #.###", {p}));
            console.printLine();
            // The unrounded p is compared, so 0.0504 gets no such line although only three
            // decimals are printed.
            if (p <= 0.05f) {
                shell::PrintInBarColours(session, "A low p-value implies that the data has a significant linear trend.");
                console.printLine();
            }
        }
    }

    console.printLine();
    // Tried even when Pearson's coefficient is undefined, as it reports its own gaps. From 2 cases
    // on, if both variables vary, the matrix holds ranks afterwards, with the second variable in
    // column 1.
    const SpearmanResult spearman = SpearmanRho(state.caseMatrix, n);
    shell::UseBarColours(session);
    switch (spearman.gap) {
    case SpearmanGap::None:
        console.print(FormatWithPicture("Spearman's Rank Correlation Coefficient = ###.##", {spearman.rho}));
        break;
    case SpearmanGap::TooFewCases:
        console.print("Spearman's coefficient cannot be computed: fewer than 2 data points.");
        break;
    case SpearmanGap::FirstConstant:
        console.print("Spearman's coefficient cannot be computed: " +
                      FieldName(session.database, state.selectedFields[1]) + " does not vary.");
        break;
    case SpearmanGap::SecondConstant:
        console.print("Spearman's coefficient cannot be computed: " +
                      FieldName(session.database, state.selectedFields[2]) + " does not vary.");
        break;
    }
    console.printLine();
    shell::UseTextColours(session);
    console.printLine();
}

}  // namespace

void RunCorrelations(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    shell::StepScope step(session, shell::Ref::CorrelationChoice);
    shell::ScreenReset(session);
    console.printLine(kHorizontalLine);
    // The title has 23 characters, so starting at column 29 leaves 28 columns on either side
    // within the 79 of the line.
    console.locate(console.row(), 29);
    shell::UseBarColours(session);
    console.printLine("Correlation Coefficient");
    shell::UseTextColours(session);
    console.printLine(kHorizontalLine);
    state.resizeForSimpleCases();
    // Cancelling returns at once, without the wait for Enter and before caseCount is set.
    if (!ChooseVariables(session, state)) return;

    step.next(shell::Ref::CorrelationReading);
    const CasesRead read = ReadCorrelationCases(session, state);
    state.caseCount = read.n;

    step.next(shell::Ref::CorrelationOutput);
    PrintResults(session, state, read);
    console.locate(25, 1);
    console.print(session.profile.pressEnterText);
    // The text read is dropped; the call holds the results on the screen until Enter.
    console.readLine();
}

}  // namespace qv::regression
