/*
 * Runs the rank tests from field prompts to final pause: it reads the cases, sorts them by value,
 * adds up the ranks of each group and prints the statistics that suit the number of groups. Two
 * groups get Mann-Whitney U and z, more than two get Kruskal-Wallis H and then the pairwise
 * comparisons. The sort has to come before the ranking, and the rank sums feed everything printed
 * after them.
 */
#include "group_comparison/nonparametric.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/from_one.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "shell/services/cannot_compute.h"
#include "group_comparison/grouped_cases.h"
#include "group_comparison/newman_keuls.h"
#include "group_comparison/rank_tests.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"
#include "statistics/f_probability.h"

namespace qv::group_comparison {

namespace {

using core::FormatWithPicture;

// Also handed to ChooseGroupingAndDataFields as the callback that redraws the title. Padding to 72
// plus the eight letters after it fills 80 columns.
void PrintTitle(shell::Session& session) {
    const std::string title = "Independent Group - Nonparametric analysis";
    shell::ScreenReset(session);
    shell::PrintInBarColours(session, core::PadToWidth(title, 72) + "QUORVENT");
}

// The rank sum of each group, group g at index g (from 1), over the cases sorted by value.
std::vector<double> RankSums(const GroupedCases& cases) {
    // Rank i belongs to sorted case i, so the cases must already be in value order with their
    // group numbers moved along. Ranks 1, 2, 3, 4 for cases in groups 1, 2, 2, 1 give sums of 5
    // and 5.
    const int n = cases.caseCount;
    const std::vector<double> ranks = TiedRanks(core::ThroughEntry(cases.values, n));
    std::vector<double> sums(cases.groupCount + 1, 0.0);
    for (int i = 1; i <= n; ++i) sums[cases.groupNumbers[i]] += ranks[i];
    return sums;
}

}  // namespace

void RunNonParametric(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    shell::StepScope step(session, core::Ref::RankTests);
    if (!ChooseGroupingAndDataFields(session, state, PrintTitle)) return;
    GroupedCases cases = ReadGroupedCases(session, state.groupingField, state.dataField);
    // The field prompts named a step of their own.
    step.next(core::Ref::RankTests);
    // RankSums depends on this order, and so does the tie check further down: in sorted cases the
    // first value equals the last only when all are equal, as in 4, 4, 4 but not 4, 4, 5.
    SortCasesByValue(cases);
    const int k = cases.groupCount;
    const int n = cases.caseCount;
    const std::vector<double> rankSums = RankSums(cases);
    std::vector<int> counts(k + 1);  // group g at index g, from 1
    for (int g = 1; g <= k; ++g) counts[g] = cases.groups[g].count;

    shell::ScreenReset(session);
    console.printLine(core::Blanks(70));
    shell::PrintInBarColours(session, "Results of Non-Parametric analysis:");
    console.printLine();
    if (!cases.recordsUsed.empty()) console.printLine(cases.recordsUsed);
    console.printLine();
    const std::string grouping = "Grouping variable = " + session.database.field(state.groupingField).fieldName;
    console.printLine(core::PadToWidthOrOneBlank(grouping, 30) + "Observation variable = " +
                      session.database.field(state.dataField).fieldName);
    console.printLine();
    // Leaves before any division by a group count and before values[n] is read, which with no
    // cases would be the unused element 0.
    if (n == 0) {
        shell::CannotCompute(session, "No case was read: the rank tests cannot be computed.");
        return;
    }

    // Computed for any number of groups but printed only above two; the Mann-Whitney result keeps
    // its defaults unless there are exactly two.
    const float h = KruskalWallisH(core::FromOne(rankSums, k), core::FromOne(counts, k));
    MannWhitneyResult mannWhitney;
    if (k == 2) mannWhitney = MannWhitney(rankSums[1], counts[1], rankSums[2], counts[2]);
    if (k > 2) {
        console.printLine(FormatWithPicture("Kruskal-Wallis H = ####.##", {h}));
        console.printLine();
    } else if (k == 2) {
        console.printLine(FormatWithPicture("Mann-Whitney U = ####.##", {mannWhitney.u}));
        console.printLine();
    }
    // The chi-square estimate is printed from four groups on, with one degree of freedom fewer
    // than groups: five groups give 4.
    if (k <= 3) {
        console.printLine("For number of groups <= 3, look up p-value in text such as Orlatz");
        console.printLine();
    } else {
        console.printLine();
        console.printLine("P-value for H estimated by Chi-Square with " + core::FreeNumberForm(k - 1) +
                          " degrees of freedom.");
        console.printLine();
        const float p = statistics::ChiSquareP(k - 1, h, 500, statistics::SeriesPrecision::Single);
        console.printLine(FormatWithPicture("Chi-Square = ###.#  with ###  D.F.   P = ##.##", {h, k - 1, p}));
        console.printLine();
    }
    for (int g = 1; g <= k; ++g) {
        // Divides in double precision and narrows afterwards; a rank sum of 42 over 6 cases gives
        // 7.
        const float meanRank = static_cast<float>(rankSums[g] / counts[g]);
        console.printLine(FormatWithPicture("Rank sum group \\  \\ = ####.#   N = ####  Mean Rank = ###.##",
                                            {cases.groups[g].label, rankSums[g], counts[g], meanRank}));
    }
    if (k == 2) {
        console.printLine();
        console.printLine("Significance may be estimated using the z statistic.");
        console.printLine();
        // Every value tied: the ranks carry no order, and z and its p are undefined.
        if (cases.values[1] == cases.values[n]) {
            console.printLine("The z statistic cannot be computed: every value is tied.");
        } else {
            console.printLine(FormatWithPicture("Z = ###.###    appx p=##.### ", {mannWhitney.z, mannWhitney.p}));
        }
        console.printLine();
    }
    if (k > 2) {
        console.printLine();
        console.print("Press enter to see multiple comparisons (based on mean ranks):");
        console.readLine();
        console.printLine("(Reference Brell, p. 200)");
        // NewmanKeuls divides by the counts itself in this mode, so it must be given the rank
        // sums; mean ranks would be divided twice. The error mean square and degrees of freedom
        // stay at 0 because rank mode does not read them.
        NewmanKeulsInput input(ComparisonMode::MeanRanks, k);
        std::vector<std::string> names(k + 1);  // group g at index g, from 1
        const std::string field = session.database.field(state.groupingField).fieldName;
        for (int g = 1; g <= k; ++g) {
            input.values[g] = static_cast<float>(rankSums[g]);
            input.counts[g] = counts[g];
            input.labels[g] = cases.groups[g].label;
            names[g] = field + "=" + cases.groups[g].label;
        }
        // The returned result is dropped, so these comparisons are not stored in `state`, unlike
        // those of the analysis of variance.
        ShowNewmanKeuls(session, input, names);
        // ShowNewmanKeuls leaves its own step in force for its caller, so the step of the rank
        // tests has to be named again.
        step.next(core::Ref::RankTests);
    }
    console.printLine();
    // Holds the results on the screen until Enter, since nothing is kept for a later display.
    console.print("Press Enter");
    console.readLine();
}

}  // namespace qv::group_comparison
