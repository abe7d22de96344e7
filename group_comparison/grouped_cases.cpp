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
    std::string key;
    for (char c : text) {
        if (c != ' ') key += core::UpperCase(c);
    }
    return key;
}

}  // namespace

bool ChooseGroupingAndDataFields(shell::Session& session, ProgramState& state, void (*printTitle)(shell::Session&)) {
    auto& console = session.console;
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

void ReadGroupedCases(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    const shell::StepScope step(session, core::Ref::GroupReading);
    state.groupCount = 0;
    state.caseCount = 0;
    state.moreThanTenGroups = false;
    for (int g = 1; g <= kMostGroups; ++g) state.groups[g] = Group{};
    console.locate(25, 1);
    console.print("Reading data...");
    state.missingCount = 0;
    state.recordsUsed.clear();

    database::CaseReader cases(session.database);
    while (cases.next()) {
        const std::string key = GroupKey(cases.text(state.groupingField));
        // A blank data field, or one beyond the single range, is a missing value.
        const std::optional<float> value = cases.singleValue(state.dataField);
        if (!value || cases.missingText(state.groupingField, key) || cases.missing(state.dataField, *value) ||
            key.empty()) {
            ++state.missingCount;
            continue;
        }
        int group = 1;
        while (group <= state.groupCount && state.groups[group].label != key) ++group;
        if (group > state.groupCount) {
            if (state.groupCount == kMostGroups) {
                state.moreThanTenGroups = true;
                continue;
            }
            state.groupCount = static_cast<int16_t>(group);
            state.groups[group].label = key;
        }
        const int n = ++state.caseCount;
        state.values[n] = *value;
        state.groupNumbers[n] = static_cast<int16_t>(group);
        state.labels[n] = key;
        ++state.groups[group].count;
        if (n == kCaseLimit) {
            console.printLine();
            shell::ShowCaseLimit(session, "MAX # OF CASES" + core::FreeNumberForm(kCaseLimit) + " READ");
            console.printLine();
            state.recordsUsed = shell::RecordsUsedText(cases.recordNumber(), session.database.recordCount());
            break;
        }
    }
}

namespace {

void ExchangeCases(ProgramState& state, int a, int b) {
    std::swap(state.labels[a], state.labels[b]);
    std::swap(state.values[a], state.values[b]);
    std::swap(state.groupNumbers[a], state.groupNumbers[b]);
}

}  // namespace

void SortCasesByLabel(ProgramState& state) {
    core::GapHalvingSort(
        state.caseCount, [&](int a, int b) { return state.labels[a] >= state.labels[b]; },
        [&](int a, int b) { ExchangeCases(state, a, b); });
}

void SortGroupsByLabel(ProgramState& state) {
    core::GapHalvingSort(
        state.groupCount, [&](int a, int b) { return state.groups[a].label >= state.groups[b].label; },
        [&](int a, int b) {
            std::swap(state.groups[a].label, state.groups[b].label);
            std::swap(state.groups[a].count, state.groups[b].count);
        });
}

void SortCasesByValue(ProgramState& state) {
    core::GapHalvingSort(
        state.caseCount, [&](int a, int b) { return state.values[a] >= state.values[b]; },
        [&](int a, int b) { ExchangeCases(state, a, b); });
}

}  // namespace qv::group_comparison
