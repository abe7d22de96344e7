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

TEST(CaseReader, ValuesOfTheNumericAnalyses) {
    // Each text in a 12-character numeric field: what number() reads, then value() and singleValue().
    struct Case {
        const char* text;
        std::optional<double> value;
        std::optional<float> single;
    };
    const Case cases[] = {
        {"12.5", 12.5, 12.5f},
        {"", std::nullopt, std::nullopt},            // all blanks: the empty value
        {"  -0.25", -0.25, -0.25f},
        {"abc", 0.0, 0.0f},                          // text that is not a number still reads as 0
        {"1E39", 1e39, std::nullopt},                // beyond the single range only
        {"-3.5E38", -3.5e38, std::nullopt},
        {"3.4E38", 3.4e38, 3.4e38f},
        {"1E999", std::nullopt, std::nullopt},       // beyond the double range
        {"-1E400", std::nullopt, std::nullopt},
        {"1E-400", 0.0, 0.0f},                       // too small for a double: 0, as the text rule has it
    };
    std::vector<DbfRecord> records;
    for (const Case& c : cases) records.push_back({false, {c.text}});
    database::DatabaseState state;
    state.openTable(std::make_unique<database::MemoryByteSource>(DbfBytes({{"X", 'N', 12, 0}}, records)));
    database::CaseReader reader(state);
    for (const Case& c : cases) {
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.value(1), c.value) << c.text;
        EXPECT_EQ(reader.singleValue(1), c.single) << c.text;
    }
}

TEST(CaseReader, NoTableHasNoRecords) {
    database::DatabaseState closed;
    database::CaseReader cases(closed);
    EXPECT_FALSE(cases.next());
}

}  // namespace
}  // namespace qv::testing
