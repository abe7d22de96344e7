#include "group_comparison/single_sample_test.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/from_one.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/code_page_437.h"
#include "platform/run_time_error.h"
#include "database/field_prompts.h"
#include "database/table/case_reader.h"
#include "shell/services/cannot_compute.h"
#include "shell/services/case_limit.h"
#include "group_comparison/describe_sample.h"
#include "group_comparison/program_state.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"
#include "statistics/accurate_variance.h"
#include "statistics/f_probability.h"

namespace qv::group_comparison {

namespace {

// Asks `question` until the answer is empty (nothing) or its number is within `range`; a number
// beyond it is refused with a beep and the question is asked again.
std::optional<double> AskNumber(services::Console& console, std::string_view question, core::NumberRange range) {
    for (;;) {
        console.print(question);
        const std::string answer = console.readLine();
        if (answer.empty()) return std::nullopt;
        if (const std::optional<double> value = core::TypedNumber(answer, range)) return value;
        console.beep();
    }
}

struct SampleFigures {
    bool cancelled = true;
    float mean = 0;
    double accurateMean = 0;  // of the values as held, in double
    double standardDeviation = 0;
    int16_t n = 0;
    std::string population;
    std::string recordsUsed;  // "first N of M records used" when the case limit stopped the reading
};

// The title in the bar colours, the row it ends on filled with blanks (a title with a long
// database name runs on into row 2), then a line break.
void PrintTitleRow(shell::Session& session, const std::string& title) {
    auto& console = session.console;
    shell::ScreenReset(session);
    shell::UseBarColours(session);
    console.print(title);
    if (console.column() > 1) console.print(core::Blanks(81 - console.column()));
    console.printLine();
}

SampleFigures SummaryFigures(shell::Session& session) {
    auto& console = session.console;
    SampleFigures figures;
    console.printLine();
    console.printLine("Enter Summary Data:");
    const std::optional<double> mean =
        AskNumber(console, "Enter the mean (average) for the data:", core::NumberRange::Single);
    if (!mean) return figures;
    const std::optional<double> sd =
        AskNumber(console, "Enter the standard deviation for the data:", core::NumberRange::Double);
    if (!sd) return figures;
    const std::optional<double> n = AskNumber(console, "Enter the Sample Size for the data:", core::NumberRange::Int16);
    if (!n) return figures;
    figures.mean = core::ToSingle(*mean);
    figures.accurateMean = figures.mean;
    figures.standardDeviation = *sd;
    figures.n = core::RoundToInt16(*n);
    figures.population = "POPULATION";
    figures.cancelled = false;
    PrintTitleRow(session, "Single sample t-test from Summary Data");
    return figures;
}

SampleFigures DatabaseFigures(shell::Session& session) {
    auto& console = session.console;
    SampleFigures figures;
    const database::FieldChoice choice = database::ChooseDataField(session);
    if (choice.cancelled) return figures;
    const int field = choice.fieldNumber();
    shell::StepScope step(session, core::Ref::SingleSampleReading);
    console.locate(25, 1);
    console.print("Reading data...");
    // The sample array: case i's value at index i, from 1.
    std::vector<float> sample(kCaseLimit + 1);
    int16_t cases = 0;
    database::CaseReader reader(session.database);
    while (reader.next()) {
        const std::optional<float> value = reader.singleValue(field);
        if (!value || reader.missing(field, *value)) continue;
        sample[++cases] = *value;
        if (cases == kCaseLimit) {
            console.printLine();
            shell::ShowCaseLimit(session, "MAX # OF CASES" + core::FreeNumberForm(kCaseLimit) + " READ");
            console.printLine();
            figures.recordsUsed = shell::RecordsUsedText(reader.recordNumber(), session.database.recordCount());
            break;
        }
    }
    figures.n = cases;
    const SampleDescription description = DescribeSample(core::ThroughEntry(sample, cases));
    figures.mean = description.mean;
    figures.accurateMean = description.accurateMean;
    figures.standardDeviation = std::sqrt(static_cast<double>(description.variance));
    const std::string& name = session.database.field(field).fieldName;
    figures.population = name;
    figures.cancelled = false;
    step.next(core::Ref::SingleSample);
    PrintTitleRow(session, "Single sample t-test : Using field:" + name + "  Database:" + session.database.name);
    return figures;
}

}  // namespace

SingleSampleResult SingleSampleT(float mean, double standardDeviation, int16_t n, double hypothesizedMean,
                                 double accurateMean) {
    SingleSampleResult r;
    const float rootN = std::pow(static_cast<float>(n), 0.5f);
    const double t = (mean - hypothesizedMean) * rootN / standardDeviation;
    const double accurate = (accurateMean - hypothesizedMean) * rootN / standardDeviation;
    r.t = core::ToSingle(statistics::WithinAccuracy(t, accurate) ? t : accurate);
    r.df = static_cast<int16_t>(n - 1);
    r.p = statistics::FTestP(1, r.df, r.t * r.t);
    return r;
}

void RunSingleSampleTest(shell::Session& session) {
    auto& console = session.console;
    shell::StepScope step(session, core::Ref::SingleSample);
    shell::ScreenReset(session);
    console.printLine("Single Sample t-test");
    console.printLine();
    console.print("Enter data from a (D)atabase or as (S)ummary data:");
    const bool fromDatabase = core::UpperCase(console.readLine()) == "D";
    const SampleFigures figures = fromDatabase ? DatabaseFigures(session) : SummaryFigures(session);
    if (figures.cancelled) return;
    // The database's field prompt and reading named steps of their own.
    step.next(core::Ref::SingleSample);

    console.printLine(std::string(79, platform::cp437::kHorizontal));
    shell::UseTextColours(session);
    console.locate(5, 1);
    console.printLine(core::FormatWithPicture("Mean =######.###    S.D. = ######.###       N = #####",
                                              {figures.mean, figures.standardDeviation, static_cast<int>(figures.n)}));
    if (!figures.recordsUsed.empty()) console.printLine(figures.recordsUsed);
    if (figures.n < 1) {
        shell::CannotCompute(session, "The t-test cannot be computed: there are no cases.");
        return;
    }
    if (figures.standardDeviation == 0.0) {
        shell::CannotCompute(session, "The t-test cannot be computed: the standard deviation is zero.");
        return;
    }
    console.printLine();
    // A typed hypothesized mean so far from the sample that t leaves the single range is refused like a number
    // out of range, with a beep and the question again. Where even the default 0 gives such a t (a standard
    // deviation near 0), t cannot be computed.
    double hypothesized = 0.0;
    std::optional<SingleSampleResult> result;
    for (;;) {
        const std::optional<double> typed =
            AskNumber(console, "Enter hypothesized value of mean (0 default):", core::NumberRange::Double);
        hypothesized = typed.value_or(0.0);
        try {
            result = SingleSampleT(figures.mean, figures.standardDeviation, figures.n, hypothesized,
                                   figures.accurateMean);
            break;
        } catch (const platform::RunTimeError& error) {
            if (error.code() != platform::ErrorCode::Overflow) throw;
            if (!typed) break;
            console.beep();
        }
    }
    console.printLine();
    console.printLine("Null Hypothesis: Mean(" + figures.population + ") = " + core::FreeNumberForm(hypothesized));
    console.printLine();
    console.printLine();
    if (!result) {
        console.printLine("The t-test cannot be computed: t is beyond the range this program holds.");
    } else if (result->df < 1) {
        // One case: t has no degrees of freedom and no p.
        console.printLine("The t-test cannot be computed: one case leaves no degrees of freedom.");
    } else {
        console.printLine(core::FormatWithPicture("Calculated t =#####.## with   ### D.F.   p= ###.### (2-sided)",
                                                  {result->t, static_cast<int>(result->df), result->p}));
    }
    if (result && result->df >= 1 && result->p < 0.05f) {
        console.printLine();
        console.printLine("A low value of p supports rejection of the null hypothesis.");
    }
    console.locate(24, 1);
    console.print("Press Enter");
    console.readLine();
}

}  // namespace qv::group_comparison
