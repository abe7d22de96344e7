/*
 * Prints the two summaries from results already held in ProgramState; nothing is tested or
 * analysed again here, so the analysis must have filled the state first. Each report hands its
 * body to WriteReport as a lambda, which writes the header, the sample figures and the test lines
 * in screen order and finishes with EndReport. While the sample lines are written, the names of
 * the groups or measures are gathered in a vector counted from 1, and the Newman-Keuls summary
 * later uses it as its legend. The number of groups or measures decides between the t-test lines
 * and an analysis of variance table.
 */
#include "group_comparison/summary_reports.h"

#include <string>
#include <vector>

#include "core/number_format.h"
#include "group_comparison/result_lines.h"
#include "shell/services/error_steps.h"

namespace qv::group_comparison {

namespace {

using core::FreeNumberForm;

void WriteLines(statistics::ReportOutput& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) out.writeLine(line);
}

// Dereferences state.comparisons without a test, so a caller must first check that it is set.
// Entry 0 of legendNames is an unused blank; the names must stand at the same indexes as the
// groups compared.
void WriteComparisonSummary(ProgramState& state, const std::vector<std::string>& legendNames) {
    statistics::ReportOutput& out = state.report;
    out.writeLine("Newman-Keuls Multiple Comparisons Summary");
    out.writeLine();
    WriteLines(out, HomogeneousSubsetLines(*state.comparisons, legendNames));
}

}  // namespace

void IndependentGroupsReport(shell::Session& session, ProgramState& state) {
    statistics::ReportOutput& out = state.report;
    statistics::WriteReport(session, out, statistics::kNormalPrinterWidth, [&] {
        // Declared inside the lambda, so the step lasts only while the body runs.
        const shell::StepScope step(session, core::Ref::GroupReport);
        statistics::ReportHeader(session, out, "Independent Group Analysis Summary", !state.summaryData);
        // Stays empty for typed summary data, which has no database field to look up; the field
        // names are read only in the branch below.
        std::string groupingName;
        if (!state.summaryData) {
            groupingName = session.database.field(state.groupingField).fieldName;
            out.writeLine("Grouping variable is " + groupingName);
            out.writeLine("Analysis variable is " + session.database.field(state.dataField).fieldName);
        }
        out.writeLine();
        std::string heading = "Group Means and Standard Deviations";
        if (state.missingCount != 0) heading += "   Missing cases removed=" + FreeNumberForm(static_cast<int>(state.missingCount));
        out.writeLine(heading);
        if (!state.recordsUsed.empty()) out.writeLine(state.recordsUsed);
        out.writeLine();
        std::vector<std::string> legendNames(state.groupCount + 1);  // group g at index g, from 1
        for (int g = 1; g <= state.groupCount; ++g) {
            const Group& group = state.groups[g];
            out.writeLine(GroupLine(group, group.mean()));
            legendNames[g] = groupingName + "=" + group.label;
        }
        // Two groups get the variance ratio and both forms of the t-test, three or more the
        // analysis of variance. Comparisons are looked at only in the second branch, so with two
        // groups none are printed even if the state holds some.
        if (state.groupCount <= 2) {
            const TwoGroupResult& r = state.twoGroups;
            out.writeLine();
            out.writeLine(VarianceRatioLine(r) + "   DF=" + FreeNumberForm(static_cast<int>(r.ratioDf1)) + "," +
                          FreeNumberForm(static_cast<int>(r.ratioDf2)));
            out.writeLine();
            out.writeLine();
            out.writeLine();
            out.writeLine(EqualVarianceLine(r));
            out.writeLine();
            out.writeLine(UnequalVarianceLine(r));
        } else {
            out.writeLine();
            out.writeLine();
            out.writeLine("Analysis of Variance Table");
            out.writeLine();
            std::string heads = "Source";
            TabTo(heads, 15);
            out.writeLine(heads + kAnovaHeads);
            out.writeLine(std::string(75, '-'));
            WriteLines(out, AnovaTableRows(state.anova));
            out.writeLine();
            out.writeLine();
            if (state.comparisons) WriteComparisonSummary(state, legendNames);
        }
        statistics::EndReport(session, out);
    });
}

void RepeatedMeasuresReport(shell::Session& session, ProgramState& state) {
    statistics::ReportOutput& out = state.report;
    statistics::WriteReport(session, out, statistics::kNormalPrinterWidth, [&] {
        const shell::StepScope step(session, core::Ref::GroupReport);
        statistics::ReportHeader(session, out, "Repeated Measures Analysis Summary", true);
        const int m = state.measureCount();
        const int n = state.caseCount;
        out.writeLine("Number of repeated measures is " + FreeNumberForm(m));
        out.writeLine(SubjectsReadLine(n, state.recordsUsed));
        const int64_t records = session.database.recordCount();
        // The number printed is a difference, not a tally kept while reading: 50 records with 46
        // cases give 4, and equal figures leave the line out.
        if (records != n) {
            out.writeLine("Number of records with incomplete data not used is:" +
                          FreeNumberForm(static_cast<int>(records - n)));
        }
        out.writeLine();
        out.writeLine("Means and standard deviations for " + FreeNumberForm(m) + " repeated measures:");
        out.writeLine();
        std::vector<std::string> names(m + 1);  // measure f at index f, from 1
        for (int f = 1; f <= m; ++f) {
            const Group& field = state.groups[f];
            // Two lookups share the index f: groups[f] holds the figures of the measure, while
            // chosenFields[f] gives the number of its database field, which need not be f.
            const std::string& name = session.database.field(state.chosenFields[f]).fieldName;
            names[f] = name;
            out.writeLine(FieldMeanLine(f, name, field.mean(), field.standardDeviation));
        }
        // With two measures the difference and its interval come from state.paired, but the t line
        // is made from state.repeated, so both must belong to the same run.
        if (m == 2) {
            out.writeLine();
            out.writeLine(MeanDifferenceLine(state.paired));
            if (state.paired.intervalShown) {
                out.writeLine();
                out.writeLine(IntervalLine(state.paired));
            }
            out.writeLine();
            out.writeLine("Paired t-test results:");
            out.writeLine();
            out.writeLine(PairedTLine(state.repeated) + "(two-sided)");
        } else {
            out.writeLine();
            out.writeLine("Repeated Measures Analysis of Variance");
            out.writeLine();
            out.writeLine();
            WriteLines(out, RepeatedMeasuresTableLines(state.repeated));
        }
        out.writeLine();
        out.writeLine();
        // Tested after both branches, unlike in the independent-groups report, so the choice of
        // test above does not decide whether comparisons are printed.
        if (state.comparisons) WriteComparisonSummary(state, names);
        statistics::EndReport(session, out);
    });
}

}  // namespace qv::group_comparison
