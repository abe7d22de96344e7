#include "group_comparison/repeated_measures.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/from_one.h"
#include "core/number_format.h"
#include "core/text.h"
#include "database/field_prompts.h"
#include "database/table/case_reader.h"
#include "shell/services/cannot_compute.h"
#include "group_comparison/graph_offer.h"
#include "group_comparison/newman_keuls.h"
#include "group_comparison/result_lines.h"
#include "group_comparison/summary_reports.h"
#include "shell/services/case_limit.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"
#include "statistics/accurate_variance.h"

namespace qv::group_comparison {

namespace {

// Reads the complete records subject by subject: value k at index k from 1 (subject s's value of measure f at
// (s − 1)·m + f); a record with a blank or missing value in any chosen field is dropped whole. Stops at the
// 4000th value, dropping a subject not complete by then. Sets the subject count and the records-used text.
std::vector<float> ReadSubjects(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const shell::StepScope step(session, core::Ref::RepeatedReading);
    const int m = state.measureCount();
    std::vector<float> bySubject(kCaseLimit + 1);
    int subjects = 0;
    int stored = 0;
    database::CaseReader cases(session.database);
    bool full = false;
    state.recordsUsed.clear();
    while (!full && cases.next()) {
        stored = subjects * m;
        bool complete = true;
        for (int f = 1; f <= m && complete; ++f) {
            const int field = state.chosenFields[f];
            // Blank, beyond the single range or the missing code: the record is incomplete.
            const std::optional<float> value = cases.singleValue(field);
            if (!value || cases.missing(field, *value)) {
                complete = false;
                break;
            }
            bySubject[++stored] = *value;
            if (stored == kCaseLimit) {
                full = true;
                if (f < m) complete = false;
                break;
            }
        }
        if (complete) ++subjects;
    }
    if (full) {
        console.printLine();
        shell::ShowCaseLimit(session, "MAX # OF CASES" + core::FreeNumberForm(kCaseLimit) + " READ");
        console.printLine();
        state.recordsUsed = shell::RecordsUsedText(cases.recordNumber(), session.database.recordCount());
    }
    state.caseCount = subjects;
    return bySubject;
}

// Copies the values read subject by subject (`bySubject`, from index 1) measure by measure into the value array
// and forms each measure's sum and standard deviation in the group table.
void FieldSums(ProgramState& state, const std::vector<float>& bySubject) {
    const int m = state.measureCount();
    const int n = state.caseCount;
    for (int f = 1; f <= m; ++f) {
        float sum = 0.0f, squares = 0.0f;
        for (int s = 1; s <= n; ++s) {
            const float v = bySubject[(s - 1) * m + f];
            state.values[(f - 1) * n + s] = v;
            sum += v;
            squares += v * v;
        }
        Group& field = state.groups[f];
        // Thousands of offset values summed in single precision move the mean in its printed digits.
        double accurateSum = 0.0;
        for (int s = 1; s <= n; ++s) accurateSum += state.values[(f - 1) * n + s];
        field.sum = statistics::KeepOrMendSum(sum, accurateSum);
        field.count = static_cast<int16_t>(n);
        const float variance = (squares - sum * sum / static_cast<float>(n)) / static_cast<float>(n - 1);
        const float computed = variance > 0.0f ? std::sqrt(variance) : 0.0f;
        // The single-precision difference cancels on offset values: the deviation by two passes where it strays.
        const std::span<const float> column =
            core::FromOne(state.values, m * n).subspan(static_cast<size_t>((f - 1) * n), static_cast<size_t>(n));
        field.standardDeviation =
            statistics::KeepOrMend(computed, std::sqrt(statistics::CorrectedSumOfSquares(column) / (n - 1.0)));
    }
    state.groupCount = static_cast<int16_t>(m);
}

void PrintCounts(shell::Session& session, const ProgramState& state) {
    auto& console = session.console;
    const int m = state.measureCount();
    const int n = state.caseCount;
    shell::ScreenReset(session);
    console.printLine("Number of repeated measures is " + core::FreeNumberForm(m));
    console.printLine(SubjectsReadLine(n, state.recordsUsed));
    const int64_t records = session.database.recordCount();
    if (records != n) {
        console.printLine("Number of records with incomplete data not used is:" +
                          core::FreeNumberForm(static_cast<int>(records - n)));
    }
}

void OfferFieldComparisons(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    console.locate(25, 1);
    console.showCursor(true);
    console.print("Choose (M)ultiple comparisons or Enter to skip:");
    if (core::UpperCase(console.readLine()) != "M") return;
    console.locate(25, 1);
    console.print(core::Blanks(78));
    NewmanKeulsInput input(ComparisonMode::FieldsAsGroups, state.groupCount);
    std::vector<std::string> names(state.groupCount + 1);  // measure f at index f, from 1
    for (int f = 1; f <= state.groupCount; ++f) {
        const Group& field = state.groups[f];
        input.values[f] = field.mean();
        input.counts[f] = state.caseCount;
        input.labels[f] = std::to_string(f);
        names[f] = session.database.field(state.chosenFields[f]).fieldName;
    }
    input.msError = state.repeated.msError;
    input.df = state.repeated.dfError;
    state.comparisons = ShowNewmanKeuls(session, input, names);
}

}  // namespace

void RunRepeatedMeasures(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const std::string title = "Repeated or Paired Data Analysis, t-tests and ANOVA";
    shell::StepScope step(session, core::Ref::RepeatedMeasures);
    shell::ScreenReset(session);
    state.comparisons.reset();
    shell::UseBarColours(session);
    console.print(core::PadToWidth(title, 80));
    console.printLine();
    shell::UseTextColours(session);
    console.printLine();
    for (int f = 1; f <= kMostGroups; ++f) state.groups[f].sum = 0.0f;
    const database::FieldListChoice choice = database::ChooseFieldList(session);
    if (choice.cancelled) return;
    // Measure f's field at index f: entry 0 unused, then the list as typed.
    state.chosenFields.assign(1, 0);
    state.chosenFields.insert(state.chosenFields.end(), choice.fields.begin(), choice.fields.end());
    const int m = state.measureCount();

    const std::vector<float> bySubject = ReadSubjects(session, state);
    // The field prompt named a step of its own.
    step.next(core::Ref::RepeatedMeasures);
    const int n = state.caseCount;
    if (n < 2) {
        PrintCounts(session, state);
        shell::CannotCompute(session, "Fewer than two complete subjects were read: the analysis cannot be computed.");
        return;
    }
    FieldSums(state, bySubject);
    PrintCounts(session, state);
    console.printLine();
    console.printLine("Means and standard deviations for " + core::FreeNumberForm(m) + " repeated measures:");
    console.printLine();
    for (int f = 1; f <= m; ++f) {
        const Group& field = state.groups[f];
        console.printLine(FieldMeanLine(f, session.database.field(state.chosenFields[f]).fieldName,
                                        field.mean(), field.standardDeviation));
    }
    console.printLine();

    const std::span<const float> values = core::FromOne(state.values, m * n);
    state.repeated = RepeatedMeasuresAnova(values, m, n);
    state.paired = PairedResult{};
    if (!state.repeated.valid) {
        console.beep();
        console.print("ERROR - PERHAPS VARIANCE IS ZERO. PRESS ENTER:");
        console.readLine();
    } else {
        if (m == 2) {
            std::vector<float> differences(static_cast<size_t>(n));
            state.paired = PairedDifferences(values, n, differences);
            console.printLine(MeanDifferenceLine(state.paired));
            if (state.paired.intervalShown) {
                console.printLine();
                console.printLine(IntervalLine(state.paired));
            }
        }
        if (m > 6) {
            console.printLine();
            console.print("Please press Enter:");
            console.readLine();
        }
        console.printLine();
        shell::UseBarColours(session);
        if (m == 2) {
            console.print("Paired t-test");
            shell::UseTextColours(session);
            console.printLine();
            console.printLine();
            console.printLine(PairedTLine(state.repeated) + " (two-sided)");
        } else {
            console.print("Repeated Measures Analysis of Variance");
            shell::UseTextColours(session);
            console.printLine();
            console.printLine();
            for (const std::string& line : RepeatedMeasuresTableLines(state.repeated)) console.printLine(line);
            OfferFieldComparisons(session, state);
        }
    }

    // After the multiple comparisons.
    step.next(core::Ref::RepeatedMeasures);
    // The graph shows one group per field, labelled by the field's name.
    for (int f = 1; f <= m; ++f) {
        state.groups[f].count = static_cast<int16_t>(n);
        state.groups[f].label = session.database.field(state.chosenFields[f]).fieldName;
    }
    OfferGraph(session, state);
    console.locate(25, 1);
    console.print(core::Blanks(79));
    console.locate(25, 1);
    console.print("Choose (P)rint summary results or Enter to skip:");
    if (core::UpperCase(console.readLine()) == "P") RepeatedMeasuresReport(session, state);
}

}  // namespace qv::group_comparison
