/*
 * Lets the user pick a grouping and a data field, reads the records into cases and groups, and
 * sorts them. A case is spread over parallel arrays that share one index from 1, and the group
 * table holds each distinct label with its count. Sorting both cases and groups by label puts the
 * values group after group in the order of the table, so that the counts alone mark where each
 * group begins.
 */
#include "group_comparison/grouped_cases.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/number_format.h"
#include "core/text.h"
#include "core/sorting.h"
#include "database/field_prompts.h"
#include "database/table/case_reader.h"
#include "shell/services/case_limit.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"

namespace qv::group_comparison {

namespace {

// The group key of a grouping text: upper-cased, every blank removed.
std::string GroupKey(std::string_view text) {
    // "Group a" and "GROUPA" both become "GROUPA" and so fall into one group; a text of blanks
    // gives an empty key, which ReadGroupedCases counts as missing.
    std::string key;
    for (char c : text) {
        if (c != ' ') key += core::UpperCase(c);
    }
    return key;
}

}  // namespace

bool ChooseGroupingAndDataFields(shell::Session& session, ProgramState& state, void (*printTitle)(shell::Session&)) {
    auto& console = session.console;
    // Both fields are asked for again until they differ. Cancelling the second question returns
    // false with the new grouping field already stored in the state.
    for (;;) {
        printTitle(session);
        const database::FieldChoice grouping = database::ChooseGroupingField(session);
        if (grouping.cancelled) return false;
        state.groupingField = grouping.fieldNumber();
        shell::ScreenReset(session);
        shell::UseBarColours(session);
        console.printLine("Grouping variable is " + session.database.field(state.groupingField).fieldName);
        shell::UseTextColours(session);
        const database::FieldChoice data = database::ChooseDataField(session);
        if (data.cancelled) return false;
        state.dataField = data.fieldNumber();
        if (state.dataField != state.groupingField) return true;
        console.beep();
        console.printLine();
        console.printLine();
        console.printLine("GROUPING & DATA FIELD CANT BE SAME");
        console.play("mfp1p1p1");
    }
}

GroupedCases ReadGroupedCases(shell::Session& session, int groupingField, int dataField) {
    auto& console = session.console;
    const shell::StepScope step(session, core::Ref::GroupReading);
    GroupedCases read;
    console.locate(25, 1);
    console.print("Reading data...");

    database::CaseReader reader(session.database);
    while (reader.next()) {
        const std::string key = GroupKey(reader.text(groupingField));
        // A blank data field, or one beyond the single range, is a missing value.
        const std::optional<float> value = reader.singleValue(dataField);
        // The test for a value comes first because a later one dereferences it. A record counts
        // once as missing, even when both of its fields are.
        if (!value || reader.missingText(groupingField, key) || reader.missing(dataField, *value) || key.empty()) {
            ++read.missingCount;
            continue;
        }
        // The search ends one past the last group when the key is new: with 3 groups held, group
        // becomes 4, the slot to fill.
        int group = 1;
        while (group <= read.groupCount && read.groups[group].label != key) ++group;
        if (group > read.groupCount) {
            // Cases of an eleventh label are passed over without being counted as missing, and
            // reading goes on for the ten groups already held.
            if (read.groupCount == kMostGroups) {
                read.moreThanTenGroups = true;
                continue;
            }
            read.groupCount = static_cast<int16_t>(group);
            read.groups[group].label = key;
        }
        const int n = ++read.caseCount;
        read.values[n] = *value;
        read.groupNumbers[n] = static_cast<int16_t>(group);
        read.labels[n] = key;
        ++read.groups[group].count;
        // Tested after storing, so the case that reaches the limit is kept. The text on the
        // records used is set only here.
        if (n == kCaseLimit) {
            console.printLine();
            shell::ShowCaseLimit(session, "MAX # OF CASES" + core::FreeNumberForm(kCaseLimit) + " READ");
            console.printLine();
            read.recordsUsed = shell::RecordsUsedText(reader.recordNumber(), session.database.recordCount());
            break;
        }
    }
    return read;
}

namespace {

// The three arrays must move together, or a value would end up under another case's label.
void ExchangeCases(GroupedCases& cases, int a, int b) {
    std::swap(cases.labels[a], cases.labels[b]);
    std::swap(cases.values[a], cases.values[b]);
    std::swap(cases.groupNumbers[a], cases.groupNumbers[b]);
}

}  // namespace

// Cases with equal labels are exchanged too, so the order of reading within a group is not kept.
void SortCasesByLabel(GroupedCases& cases) {
    core::GapHalvingSort(
        cases.caseCount, [&](int a, int b) { return cases.labels[a] >= cases.labels[b]; },
        [&](int a, int b) { ExchangeCases(cases, a, b); });
}

// Only label and count move, the fields filled by reading, so this belongs before the sums are
// computed. The group numbers held with the cases still follow the order of first appearance.
void SortGroupsByLabel(GroupedCases& cases) {
    core::GapHalvingSort(
        cases.groupCount, [&](int a, int b) { return cases.groups[a].label >= cases.groups[b].label; },
        [&](int a, int b) {
            std::swap(cases.groups[a].label, cases.groups[b].label);
            std::swap(cases.groups[a].count, cases.groups[b].count);
        });
}

// Afterwards the groups are mixed, and only the label and group number moved along with each value
// tell where it belongs.
void SortCasesByValue(GroupedCases& cases) {
    core::GapHalvingSort(
        cases.caseCount, [&](int a, int b) { return cases.values[a] >= cases.values[b]; },
        [&](int a, int b) { ExchangeCases(cases, a, b); });
}

}  // namespace qv::group_comparison
