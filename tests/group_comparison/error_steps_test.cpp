// The step whose reference the general error handler would print, at each wait of the group-comparison items:
// each script ends at one wait, and the step is read as the end of the script leaves the dialog there. The
// steps follow the dialogs' order: a field prompt's step holds until the item names its own, the multiple
// comparisons' step holds after them until the item names another.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/error_references.h"
#include "group_comparison/independent_groups.h"
#include "group_comparison/nonparametric.h"
#include "group_comparison/repeated_measures.h"
#include "group_comparison/single_sample_test.h"
#include "platform/headless_host.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

using core::Ref;
using group_comparison::ProgramState;
using Item = std::function<void(shell::Session&, ProgramState&)>;

class GroupComparisonSteps : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Three groups of three; the three scores of a record are apart enough for the repeated measures.
        std::vector<DbfRecord> records;
        const std::vector<std::vector<std::string>> rows = {
            {"A", "1", "4", "9"}, {"B", "4", "5", "8"}, {"C", "7", "9", "12"}, {"A", "2", "3", "7"}, {"B", "5", "8", "9"},
            {"C", "8", "8", "14"}, {"A", "3", "6", "6"}, {"B", "6", "6", "11"}, {"C", "9", "12", "13"}};
        for (const auto& row : rows) records.push_back({false, row});
        useTable("STEPS.DBF",
                 DbfBytes({{"GROUP", 'C', 4}, {"S1", 'N', 4}, {"S2", 'N', 4}, {"S3", 'N', 4}}, records));
    }
    // The step at the wait where `script` runs out.
    Ref stepAtEnd(const Item& item, const std::string& script) {
        Ref step = Ref::None;
        ProgramState state;
        const ReplayResult r = runDialog(shell::ProgramId::GroupComparison, script, [&](shell::Session& s) {
            try {
                item(s, state);
            } catch (const platform::ScriptExhausted&) {
                step = s.step;
                throw;
            }
        });
        EXPECT_EQ(r.status, ReplayStatus::ScriptRanOut) << script << "\n" << r.err << r.finalScreen().text();
        return step;
    }
};

const Item kIndependent = [](shell::Session& s, ProgramState& p) { group_comparison::RunIndependentGroups(s, p); };
const Item kSummary = [](shell::Session& s, ProgramState& p) { group_comparison::RunSummaryIndependentGroups(s, p); };
const Item kRepeated = [](shell::Session& s, ProgramState& p) { group_comparison::RunRepeatedMeasures(s, p); };
const Item kRanks = [](shell::Session& s, ProgramState& p) { group_comparison::RunNonParametric(s, p); };
const Item kSingle = [](shell::Session& s, ProgramState&) { group_comparison::RunSingleSampleTest(s); };

TEST_F(GroupComparisonSteps, EachWaitUnderItsStep) {
    struct Case {
        const char* what;
        const Item* item;
        const char* script;
        Ref step;
    };
    const std::vector<Case> cases = {
        {"grouping field", &kIndependent, "", Ref::FieldPrompt},
        {"data field", &kIndependent, "line 1\n", Ref::FieldPrompt},
        {"offer of comparisons", &kIndependent, "line 1\nline 2\n", Ref::GroupResults},
        {"comparisons' listing", &kIndependent, "line 1\nline 2\nline M\n", Ref::MultipleComparisons},
        {"graph offer after comparisons", &kIndependent, "line 1\nline 2\nline M\nline\n", Ref::MultipleComparisons},
        {"graph offer without comparisons", &kIndependent, "line 1\nline 2\nline\n", Ref::GroupResults},
        {"print offer", &kIndependent, "line 1\nline 2\nline\nline\n", Ref::GroupResults},
        {"report destination", &kIndependent, "line 1\nline 2\nline\nline\nline P\n", Ref::ReportDestination},
        {"summary groups", &kSummary, "", Ref::IndependentGroups},
        {"summary print offer", &kSummary, "line 2\nline 5,1,4\nline 6,2,4\n", Ref::GroupResults},
        {"field list", &kRepeated, "", Ref::FieldPrompt},
        {"offer of field comparisons", &kRepeated, "line 2,3,4\n", Ref::RepeatedMeasures},
        {"field comparisons' listing", &kRepeated, "line 2,3,4\nline M\n", Ref::MultipleComparisons},
        {"graph offer after field comparisons", &kRepeated, "line 2,3,4\nline M\nline\n", Ref::RepeatedMeasures},
        {"rank grouping field", &kRanks, "", Ref::FieldPrompt},
        {"offer of mean-rank comparisons", &kRanks, "line 1\nline 2\n", Ref::RankTests},
        {"mean-rank comparisons' listing", &kRanks, "line 1\nline 2\nline\n", Ref::MultipleComparisons},
        {"end of the rank tests", &kRanks, "line 1\nline 2\nline\nline\n", Ref::RankTests},
        {"source of the sample", &kSingle, "", Ref::SingleSample},
        {"sample field", &kSingle, "line D\n", Ref::FieldPrompt},
        {"hypothesized mean", &kSingle, "line D\nline 2\n", Ref::SingleSample},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::RefNumber(stepAtEnd(*c.item, c.script)), core::RefNumber(c.step)) << c.what;
    }
}

}  // namespace
}  // namespace qv::testing
