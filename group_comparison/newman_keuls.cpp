/*
 * Ranks the groups by mean or mean rank, compares every pair against a studentized-range critical
 * value and reduces the decisions to lines of groups that do not differ. NewmanKeuls does the
 * arithmetic without touching the screen and returns the pairs and the subset grid.
 * HomogeneousSubsetLines turns that grid into text, and ShowNewmanKeuls prints both parts with a
 * pause between them. Two numberings run side by side: group numbers index values, counts and
 * labels, while rank positions index the grid, and `order` leads from a position to its group.
 */
#include "group_comparison/newman_keuls.h"

#include <cmath>
#include <utility>

#include "core/number_format.h"
#include "core/sorting.h"
#include "core/text.h"
#include "shell/services/error_steps.h"
#include "statistics/studentized_range.h"

namespace qv::group_comparison {

namespace {

// Replaces input.df in rank mode, where the caller leaves df and msError at 0.
constexpr int kRankModeDf = 500;
// Both cells are three characters wide, like the head " Gp", so the grid columns stay aligned.
const char* const kDrawn = "---";
const char* const kEmpty = "   ";

// The group numbers by rank position (from 1): groups 1 to k in ascending order of their values (`values` from
// 1) by exchange passes; equal values keep their order.
std::vector<int> RankMeans(const std::vector<float>& values) {
    const int k = static_cast<int>(values.size()) - 1;
    std::vector<int> order(k + 1);
    for (int g = 1; g <= k; ++g) order[g] = g;
    std::vector<float> sorted = values;
    // Sorts a copy and swaps the group numbers in step, leaving the caller's values indexed by
    // group. Values 5, 2, 9 for groups 1 to 3 give the order 2, 1, 3.
    core::ExchangePassSort(
        k, [&](int a, int b) { return sorted[a] > sorted[b]; },
        [&](int a, int b) {
            std::swap(sorted[a], sorted[b]);
            std::swap(order[a], order[b]);
        });
    return order;
}

// Whether a label of groups 1 to k (`labels` from 1) is longer than two characters.
bool AnyLongLabel(const std::vector<std::string>& labels) {
    // Two characters is the width HomogeneousSubsetLines cuts a label to in the column heads;
    // surrounding blanks do not count.
    for (size_t g = 1; g < labels.size(); ++g) {
        if (core::TrimBlanks(labels[g]).size() > 2) return true;
    }
    return false;
}

std::string PairName(const NewmanKeulsResult& r, int group) {
    if (r.mode == ComparisonMode::FieldsAsGroups) return " " + std::to_string(group);
    return r.labels[group];
}

std::string ListingLine(const NewmanKeulsResult& r, const PairComparison& pair) {
    const std::string w = r.word();
    const std::string pairs = "    " + w + "(" + PairName(r, pair.higher) + ") -" + w + "(" + PairName(r, pair.lower) + ") =";
    return core::PadToWidth(pairs, 32) + core::FormatWithPicture("########.####  ##  ###.###     ###.###",
                                          {pair.difference, pair.span, pair.q, pair.critical});
}

}  // namespace

NewmanKeulsResult NewmanKeuls(const NewmanKeulsInput& input) {
    NewmanKeulsResult r;
    r.mode = input.mode;
    r.labels = input.labels;
    r.values = input.values;
    const int k = input.groupCount();
    const bool rankMode = input.mode == ComparisonMode::MeanRanks;
    if (rankMode) {
        // Rank sums become mean ranks here, so a sum of 30 over 5 cases is compared as 6. Each
        // count must be above zero.
        for (int g = 1; g <= k; ++g) r.values[g] = r.values[g] / static_cast<float>(input.counts[g]);
    }
    const int df = rankMode ? kRankModeDf : input.df;
    r.order = RankMeans(r.values);

    // Pairs by rank positions b > c; the decisions stop at the first comparison of a b that is not significant.
    // D(b, c): 1 not significant or not tested, 2 significant, 3 inside a drawn subset.
    std::vector<std::vector<int>> decision(k + 1, std::vector<int>(k + 1, 1));
    // Takes the highest rank first and compares it with the lowest, so the spans shrink along the
    // inner loop: with four groups, b = 4 has spans 4, 3 and 2.
    for (int b = k; b >= 2; --b) {
        bool testing = true;
        for (int c = 1; c <= b - 1; ++c) {
            PairComparison pair;
            pair.higher = r.order[b];
            pair.lower = r.order[c];
            pair.span = b - c + 1;
            const int ni = input.counts[pair.higher], nj = input.counts[pair.lower];
            const float p = static_cast<float>(pair.span);
            // Outside rank mode this is the root of half the error mean square times the sum of
            // the reciprocal sizes. With msError 4 and two groups of 8 it is sqrt(0.25 * 4 * 0.5),
            // about 0.707.
            const float se = rankMode ? std::sqrt(p * (static_cast<float>(k) * p + 1.0f) / 12.0f)
                                      : std::sqrt((1.0f / static_cast<float>(ni) + 1.0f / static_cast<float>(nj)) *
                                                  input.msError * 0.5f);
            pair.difference = r.values[pair.higher] - r.values[pair.lower];
            pair.q = pair.difference / se;
            pair.critical = statistics::CriticalQ(p, static_cast<float>(df)).q;
            // Pairs are listed even after testing has stopped for this b, so the listing can show
            // a q above its critical value while the pair still counts as not different.
            r.pairs.push_back(pair);
            if (testing) {
                if (pair.q > pair.critical) {
                    decision[b][c] = 2;
                } else {
                    testing = false;
                }
            }
        }
    }

    // Homogeneous subsets: for each b from the widest span down, the first pair not found different and not
    // inside a subset already drawn spans a new subset; a group in no subset gets a line of its own.
    std::vector<bool> covered(k + 1, false);
    // Returns an index, not a reference, because a later emplace_back may move the lines already
    // stored.
    auto newLine = [&]() { r.subsetLines.emplace_back(k + 1, kEmpty); return r.subsetLines.size() - 1; };
    // With three groups where only ranks 3 and 1 differ, b = 3 draws a line over positions 2 and
    // 3, then b = 2 draws one over 1 and 2, so the middle group belongs to both subsets.
    for (int b = k; b >= 2; --b) {
        for (int c = 1; c <= b - 1; ++c) {
            if (decision[b][c] != 1) continue;
            const size_t line = newLine();
            for (int col = c; col <= b; ++col) {
                r.subsetLines[line][col] = kDrawn;
                covered[col] = true;
            }
            // Marks every pair within the new line, replacing whatever decision it had. Without
            // this a lower b would draw a shorter line nested inside this one.
            for (int y = c + 1; y <= b; ++y) {
                for (int x = c; x < y; ++x) decision[y][x] = 3;
            }
            // The first hit has the lowest c and so the widest span; the remaining pairs of this b
            // lie inside it.
            break;
        }
    }
    for (int col = 1; col <= k; ++col) {
        if (!covered[col]) r.subsetLines[newLine()][col] = kDrawn;
    }
    // Fields are headed by number whatever the length of their names, so that mode needs the
    // legend too.
    r.longLabels = input.mode == ComparisonMode::FieldsAsGroups || AnyLongLabel(input.labels);
    return r;
}

// Returns text only, so the wording and layout stay the same wherever the lines are shown. The
// legend runs in group-number order, the columns in rank order.
std::vector<std::string> HomogeneousSubsetLines(const NewmanKeulsResult& r, const std::vector<std::string>& legendNames) {
    std::vector<std::string> lines = {"Homogeneous Populations, groups ranked ", ""};
    const int k = static_cast<int>(r.order.size()) - 1;
    if (r.longLabels) {
        for (int g = 1; g <= k; ++g) {
            lines.push_back("Gp " + core::FreeNumberForm(g) + " refers to " + legendNames[g]);
        }
        lines.emplace_back();
    }
    // Fourteen blanks and the leading blank of " Gp" match the 15 characters of "Population ##  ",
    // so the heads start above the dashes.
    const std::string indent = core::Blanks(14);
    std::string heads = indent;
    std::string numbers = indent;
    for (int col = 1; col <= k; ++col) {
        heads += " Gp";
        if (r.longLabels) {
            numbers += core::FormatWithPicture(" ##", {r.order[col]});
        } else {
            numbers += core::AlignRightCutLeft(r.labels[r.order[col]], 2) + " ";
        }
    }
    lines.push_back(heads);
    lines.push_back(numbers);
    for (size_t line = 0; line < r.subsetLines.size(); ++line) {
        std::string text = core::FormatWithPicture("Population ##  ", {static_cast<int>(line + 1)});
        for (int col = 1; col <= k; ++col) text += r.subsetLines[line][col];
        lines.push_back(text);
    }
    lines.emplace_back();
    lines.push_back("This is a graphical representation of the Newman-Keuls multiple comparisons");
    lines.push_back("test. At the 0.05 significance level, the " + r.word() + "s of any two groups underscored");
    lines.push_back("by the same line are not significantly different.");
    return lines;
}

namespace {

// ShowHomogeneousSubsets: the subset display on the screen.
void ShowHomogeneousSubsets(shell::Session& session, const NewmanKeulsResult& result,
                            const std::vector<std::string>& legendNames) {
    for (const std::string& line : HomogeneousSubsetLines(result, legendNames)) session.console.printLine(line);
}

}  // namespace

NewmanKeulsResult ShowNewmanKeuls(shell::Session& session, const NewmanKeulsInput& input,
                                  const std::vector<std::string>& legendNames) {
    auto& console = session.console;
    // The analysis goes on under the comparisons' step until it names its own.
    shell::StepScope step(session, core::Ref::MultipleComparisons);
    step.keepForCaller();
    const NewmanKeulsResult result = NewmanKeuls(input);
    console.printLine();
    console.tab(61);
    console.printLine("q");
    console.printLine("Newman-Keuls Multiple Comparisons" + core::Blanks(8) + "P     Q" + "     CRITICAL VALUE(0.05)");
    console.printLine(std::string(72, '-'));
    for (const PairComparison& pair : result.pairs) console.printLine(ListingLine(result, pair));
    console.printLine();
    console.print("Please Press ENTER");
    console.readLine();
    // Steps back one row, but not above row 1, to blank out the prompt before the subsets are
    // printed.
    console.locate(console.row() > 1 ? console.row() - 1 : 1, 1);
    console.print(core::Blanks(50));
    console.printLine();
    ShowHomogeneousSubsets(session, result, legendNames);
    return result;
}

}  // namespace qv::group_comparison
