// The record walk of the analyses: order, deleted records, texts, numbers, missing values.
#include "database/table/case_reader.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "database/table/byte_source.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

database::DatabaseState OpenPeople(const std::string& missingCodesText = "") {
    database::DatabaseState state;
    state.openTable(std::make_unique<database::MemoryByteSource>(
        DbfBytes({{"NAME", 'C', 6}, {"AGE", 'N', 4, 1}},
                 {{false, {"Ann", "31"}}, {true, {"Cy", "99"}}, {false, {"Bob", "99"}}, {false, {"Di", ""}}})));
    state.table->TrimFieldNames();
    if (!missingCodesText.empty())
        state.missing = database::MissingValueDefinitions(database::ParseMissingCodes(missingCodesText, {"NAME", "AGE"}));
    return state;
}

TEST(CaseReader, WalksRecordsInOrderPassingOverDeletedOnes) {
    const auto state = OpenPeople();
    database::CaseReader cases(state);
    std::vector<std::pair<int64_t, std::string>> seen;
    while (cases.next()) seen.emplace_back(cases.recordNumber(), std::string(cases.text(1)));
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, std::string>>{{1, "Ann   "}, {3, "Bob   "}, {4, "Di    "}}));
    EXPECT_FALSE(cases.next());
}

TEST(CaseReader, NumbersAndTheMissingTestsByNumberAndByText) {
    const auto state = OpenPeople("AGE: 99\nNAME: BOB\n");
    database::CaseReader cases(state);
    std::vector<double> ages;
    std::vector<bool> missingAge, missingName;
    while (cases.next()) {
        ages.push_back(cases.number(2));
        missingAge.push_back(cases.missing(2, static_cast<float>(cases.number(2))));
        missingName.push_back(cases.missingText(1, core::UpperCase(std::string(core::TrimBlanks(cases.text(1))))));
    }
    EXPECT_EQ(ages, (std::vector<double>{31, 99, 0}));  // blanks read as 0
    EXPECT_EQ(missingAge, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(missingName, (std::vector<bool>{false, true, false}));
}

TEST(CaseReader, NoTableHasNoRecords) {
    database::DatabaseState closed;
    database::CaseReader cases(closed);
    EXPECT_FALSE(cases.next());
}

}  // namespace
}  // namespace qv::testing
