#include "group_comparison/single_sample_test.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "database/field_prompts.h"
#include "database/table/case_reader.h"
#include "shell/services/cannot_compute.h"
#include "group_comparison/describe_sample.h"
#include "shell/services/colours.h"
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
    double standardDeviation = 0;
    int16_t n = 0;
    std::string population;
};

void PrintTitleRow(shell::Session& session, const std::string& title) {
    shell::ScreenReset(session);
    shell::UseBarColours(session);
    session.console.printLine(title + core::Blanks(80 - static_cast<int>(title.size())));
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
    figures.standardDeviation = *sd;
    figures.n = core::RoundToInt16(*n);
    figures.population = "POPULATION";
    figures.cancelled = false;
    PrintTitleRow(session, "Single sample t-test from Summary Data");
    return figures;
}

SampleFigures DatabaseFigures(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    SampleFigures figures;
    const database::FieldChoice choice = database::ChooseDataField(session);
    if (choice.cancelled) return figures;
    const int field = choice.fieldNumber();
    session.at(core::Ref::SingleSampleReading);
    console.locate(25, 1);
    console.print("Reading data...");
    int16_t cases = 0;
    int16_t missing = 0;
    database::CaseReader reader(session.database);
    while (reader.next()) {
        const float value = static_cast<float>(reader.number(field));
        if (reader.missing(field, value)) {
            ++missing;
            continue;
        }
        state.sample[++cases] = value;
        if (cases == kCaseLimit) {
            console.beep();
            console.printLine();
            console.printLine("MAX # OF CASES" + core::FreeNumberForm(kCaseLimit) + " READ");
            console.printLine();
            break;
        }
    }
    figures.n = cases;
    const SampleDescription description = DescribeSample(std::span<float>(state.sample).subspan(1, cases));
    for (int q = 0; q < 5; ++q) state.work[q + 1] = description.quantiles[q];
    figures.mean = description.mean;
    figures.standardDeviation = std::sqrt(static_cast<double>(description.variance));
    const std::string& name = session.database.field(field).fieldName;
    figures.population = name;
    figures.cancelled = false;
    session.at(core::Ref::SingleSample);
    PrintTitleRow(session, "Single sample t-test : Using field:" + name + "  Database:" + session.database.name);
    return figures;
}

}  // namespace

SingleSampleResult SingleSampleT(float mean, double standardDeviation, int16_t n, double hypothesizedMean) {
    SingleSampleResult r;
    const float rootN = std::pow(static_cast<float>(n), 0.5f);
    r.t = static_cast<float>((mean - hypothesizedMean) * rootN / standardDeviation);
    r.df = static_cast<int16_t>(n - 1);
    r.p = statistics::FProbability(1, r.df, r.t * r.t).p;
    return r;
}

void RunSingleSampleTest(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    session.at(core::Ref::SingleSample);
    shell::ScreenReset(session);
    console.printLine("Single Sample t-test");
    console.printLine();
    console.print("Enter data from a (D)atabase or as (S)ummary data:");
    const bool fromDatabase = core::UpperCase(console.readLine()) == "D";
    const SampleFigures figures = fromDatabase ? DatabaseFigures(session, state) : SummaryFigures(session);
    if (figures.cancelled) return;

    console.printLine(std::string(79, '\xC4'));
    shell::UseTextColours(session);
    console.locate(5, 1);
    console.printLine(core::FormatWithPicture("Mean =######.###    S.D. = ######.###       N = #####",
                                              {figures.mean, figures.standardDeviation, static_cast<int>(figures.n)}));
    if (figures.n < 1) {
        shell::CannotCompute(session, "The t-test cannot be computed: there are no cases.");
        return;
    }
    if (figures.standardDeviation == 0.0) {
        shell::CannotCompute(session, "The t-test cannot be computed: the standard deviation is zero.");
        return;
    }
    console.printLine();
    const double hypothesized =
        AskNumber(console, "Enter hypothesized value of mean (0 default):", core::NumberRange::Double).value_or(0.0);
    console.printLine();
    console.printLine("Null Hypothesis: Mean(" + figures.population + ") = " + core::FreeNumberForm(hypothesized));
    console.printLine();

    const SingleSampleResult result = SingleSampleT(figures.mean, figures.standardDeviation, figures.n, hypothesized);
    console.printLine();
    console.printLine(core::FormatWithPicture("Calculated t =#####.## with   ### D.F.   p= ###.### (2-sided)",
                                              {result.t, static_cast<int>(result.df), result.p}));
    if (result.p < 0.05f) {
        console.printLine();
        console.printLine("A low value of p supports rejection of the null hypothesis.");
    }
    console.locate(24, 1);
    console.print("Press Enter");
    console.readLine();
}

}  // namespace qv::group_comparison
