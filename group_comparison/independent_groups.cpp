#include "group_comparison/independent_groups.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "core/from_one.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "shell/services/cannot_compute.h"
#include "group_comparison/graph_offer.h"
#include "group_comparison/grouped_cases.h"
#include "group_comparison/newman_keuls.h"
#include "group_comparison/result_lines.h"
#include "group_comparison/summary_reports.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"

namespace qv::group_comparison {

namespace {

void PrintTitle(shell::Session& session) {
    const std::string title = "Independent group t-tests and One-Way Analysis of Variance";
    shell::ScreenReset(session);
    shell::PrintInBarColours(session, core::PadToWidth(title, 80));
    session.console.printLine();
}

// The typed group summaries; false when the user ends the procedure.
bool ReadSummaryGroups(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    console.printLine("ENTER SUMMARY INDEPENDENT GROUP DATA:");
    console.printLine();
    console.printLine();
    console.print("How many groups (Enter Cancels):");
    const std::string answer = console.readLine();
    if (answer.empty()) return false;
    state.caseCount = 0;
    state.missingCount = 0;
    // 1.5 to 10.5 round (half to even) to 2 to 10; anything else, however large, is refused before rounding.
    const std::optional<double> typed = core::TypedNumber(answer);
    if (!typed || !(*typed >= 1.5 && *typed <= 10.5)) {
        console.beep();
        return false;
    }
    const long k = core::RoundToInteger(*typed);
    state.groupCount = static_cast<int16_t>(k);
    for (int g = 1; g <= k;) {
        Group& group = state.groups[g];
        group = Group{};
        group.label = std::to_string(g);
        console.print("For Group:" + core::FreeNumberForm(g) + ") Enter MEAN , S.D., SAMPSIZE :");
        const std::string line = console.readLine();
        const size_t c1 = line.find(',');
        const size_t c2 = c1 == std::string::npos ? std::string::npos : line.find(',', c1 + 1);
        // A figure beyond the range of what holds it (single-precision mean and deviation, a
        // 16-bit size) is refused as a line without its two commas is.
        std::optional<double> mean, deviation, size;
        if (c2 != std::string::npos) {
            mean = core::TypedNumber(line.substr(0, c1), core::NumberRange::Single);
            deviation = core::TypedNumber(line.substr(c1 + 1, c2 - c1 - 1), core::NumberRange::Single);
            size = core::TypedNumber(line.substr(c2 + 1), core::NumberRange::Int16);
        }
        // So is a line whose figures would overflow where they are used: the group sum mean × n and the error
        // sum of squares (n − 1)·s.d.², both held in single precision.
        if (mean && deviation && size) {
            const float n = static_cast<float>(core::RoundToInt16(*size));
            const float sd = core::ToSingle(*deviation);
            if (!std::isfinite(core::ToSingle(*mean) * n) || !std::isfinite((n - 1.0f) * (sd * sd))) size.reset();
        }
        if (!mean || !deviation || !size) {
            console.beep();
            console.print("Choose (R)e-enter or (E)nd procedure:");
            if (core::UpperCase(console.readLine()) != "R") return false;
            continue;
        }
        group.standardDeviation = core::ToSingle(*deviation);
        group.count = core::RoundToInt16(*size);
        state.caseCount += group.count;
        group.sum = core::ToSingle(*mean) * static_cast<float>(group.count);
        ++g;
    }
    return true;
}

// The database cases, grouped and sorted by label, with the group sums and standard deviations.
bool ReadDatabaseGroups(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    if (!ChooseGroupingAndDataFields(session, state, PrintTitle)) return false;
    // The sort and the sums are part of the reading.
    const shell::StepScope step(session, core::Ref::GroupReading);
    GroupedCases cases = ReadGroupedCases(session, state.groupingField, state.dataField);
    console.locate(25, 1);
    console.print("Sorting data...");
    SortCasesByLabel(cases);
    SortGroupsByLabel(cases);
    if (cases.moreThanTenGroups) {
        console.locate(25, 30);
        console.print("Only first 10 groups found are used.");
        console.play("mfo1a16p1p2");
    }
    GroupSumsAndDeviations(core::FromOne(cases.values, cases.caseCount), core::FromOne(cases.groups, cases.groupCount));
    // What the listing, the tests, the graph and the printed summary read: the values group after group.
    state.values = std::move(cases.values);
    state.groups = cases.groups;
    state.groupCount = cases.groupCount;
    state.caseCount = cases.caseCount;
    state.missingCount = cases.missingCount;
    state.recordsUsed = cases.recordsUsed;
    return true;
}

// Why the groups cannot be compared at all, empty when they can.
std::string GroupsProblem(const ProgramState& state) {
    if (state.groupCount < 2) return "Fewer than two groups were found: the groups cannot be compared.";
    for (int g = 1; g <= state.groupCount; ++g) {
        if (state.groups[g].count < 1) {
            return "Group " + state.groups[g].label + " has no cases: the groups cannot be compared.";
        }
    }
    return {};
}

void PrintGroupListing(shell::Session& session, const ProgramState& state) {
    auto& console = session.console;
    shell::ScreenReset(session);
    shell::PrintInBarColours(session, "Group Means and Standard Deviations");
    if (state.missingCount == 0) {
        console.printLine();
    } else {
        console.printLine("   Missing cases removed=" + core::FreeNumberForm(static_cast<int>(state.missingCount)));
    }
    if (!state.recordsUsed.empty()) console.printLine(state.recordsUsed);
    console.printLine();
    for (int g = 1; g <= state.groupCount; ++g) {
        const Group& group = state.groups[g];
        console.printLine(GroupLine(group, group.count > 0 ? group.mean() : 0.0f));
    }
}

// The variance-ratio test and the two t-tests of two groups; false when they cannot be computed.
bool ShowTwoGroupTests(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const std::span<const Group> groups = core::FromOne(state.groups, 2);
    const std::string problem = TwoGroupProblem(groups);
    if (!problem.empty()) {
        shell::CannotCompute(session, "The t-tests cannot be computed: " + problem);
        return false;
    }
    console.printLine();
    shell::UseBarColours(session);
    const std::string field = state.summaryData ? "" : session.database.field(state.dataField).fieldName;
    console.printLine("Independent group t-test on " + field);
    shell::UseTextColours(session);
    console.printLine();
    state.twoGroups = TwoGroupTests(groups, state.anova, state.caseCount);
    const TwoGroupResult& r = state.twoGroups;
    console.printLine(VarianceRatioLine(r) + "   DF=" + core::FreeNumberForm(static_cast<int>(r.ratioDf1)) + "," +
                      core::FreeNumberForm(static_cast<int>(r.ratioDf2)));
    console.printLine();
    console.printLine(EqualVarianceLine(state.twoGroups));
    console.printLine(UnequalVarianceLine(state.twoGroups));
    return true;
}

std::vector<std::string> LegendNames(const shell::Session& session, const ProgramState& state) {
    const std::string field = state.summaryData ? "" : session.database.field(state.groupingField).fieldName;
    std::vector<std::string> names(state.groupCount + 1);  // group g at index g, from 1
    for (int g = 1; g <= state.groupCount; ++g) names[g] = field + "=" + state.groups[g].label;
    return names;
}

void OfferMultipleComparisons(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    console.locate(25, 1);
    console.showCursor(true);
    console.print("Choose (M)ultiple comparison or Enter to skip:");
    if (core::UpperCase(console.readLine()) != "M") return;
    console.locate(25, 1);
    console.print(core::Blanks(60));
    NewmanKeulsInput input(ComparisonMode::Means, state.groupCount);
    for (int g = 1; g <= state.groupCount; ++g) {
        const Group& group = state.groups[g];
        input.values[g] = group.mean();
        input.counts[g] = group.count;
        input.labels[g] = group.label;
    }
    input.msError = state.anova.msError;
    input.df = state.anova.dfError;
    state.comparisons = ShowNewmanKeuls(session, input, LegendNames(session, state));
}

// The analysis of variance table of more than two groups, then the offer of multiple comparisons; false when
// the analysis of variance cannot be computed.
bool ShowAnovaTable(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    if (!state.anova.valid) {
        shell::CannotCompute(session, state.anova.dfError < 1
                                   ? "The analysis of variance cannot be computed: no degrees of freedom for error."
                                   : "The analysis of variance cannot be computed: the variance within groups is zero.");
        return false;
    }
    console.printLine();
    shell::UseBarColours(session);
    console.printLine("Analysis of Variance Table");
    shell::UseTextColours(session);
    console.printLine();
    std::string heads = "Source";
    TabTo(heads, 15);
    console.printLine(heads + kAnovaHeads);
    console.printLine(std::string(75, '-'));
    for (const std::string& row : AnovaTableRows(state.anova)) console.printLine(row);
    OfferMultipleComparisons(session, state);
    return true;
}

// From the database, or from typed group summaries when `summaryData`: the groups, their listing, the tests,
// and the offers of graph (database only) and printed summary.
void RunGroupTests(shell::Session& session, ProgramState& state, bool summaryData) {
    auto& console = session.console;
    shell::StepScope step(session, core::Ref::IndependentGroups);
    state.summaryData = summaryData;
    state.comparisons.reset();
    state.recordsUsed.clear();
    if (state.summaryData) {
        PrintTitle(session);
        if (!ReadSummaryGroups(session, state)) return;
    } else if (!ReadDatabaseGroups(session, state)) {
        return;
    }

    step.next(core::Ref::GroupResults);
    PrintGroupListing(session, state);
    const std::string problem = GroupsProblem(state);
    if (!problem.empty()) {
        shell::CannotCompute(session, problem);
        return;
    }
    state.anova = OneWayAnova(core::FromOne(state.groups, state.groupCount), state.caseCount);
    const bool shown = state.groupCount <= 2 ? ShowTwoGroupTests(session, state) : ShowAnovaTable(session, state);
    if (!shown) return;

    if (!state.summaryData) OfferGraph(session, state);
    console.locate(25, 1);
    console.printLine(core::Blanks(79));
    console.locate(25, 1);
    console.print("Choose (P)rint results or Enter to skip:");
    if (core::UpperCase(console.readLine()) == "P") IndependentGroupsReport(session, state);
}

}  // namespace

void RunIndependentGroups(shell::Session& session, ProgramState& state) { RunGroupTests(session, state, false); }

void RunSummaryIndependentGroups(shell::Session& session, ProgramState& state) {
    RunGroupTests(session, state, true);
}

}  // namespace qv::group_comparison
