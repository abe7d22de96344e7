// The field-number entry, ParseVariableList and the case-reading rule on an in-memory table.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "database/table/byte_source.h"
#include "database/table/database_state.h"
#include "regression/case_reading.h"
#include "regression/variable_selection.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::regression {
namespace {

using testing::DbfBytes;
using testing::DbfRecord;

// Fields 1, 3, 4 numeric; 2 a character field.
database::DatabaseState Table(const std::vector<DbfRecord>& records = {}, const std::string& missingText = "") {
    database::DatabaseState database;
    database.openTable(std::make_unique<database::MemoryByteSource>(
        DbfBytes({{"A", 'N', 5}, {"NAME", 'C', 4}, {"C", 'N', 5}, {"D", 'N', 5}}, records)));
    database.table->TrimFieldNames();
    if (!missingText.empty()) {
        database.missing = database::MissingValueDefinitions(database::ParseMissingCodes(missingText, {"A", "NAME", "C", "D"}));
    }
    return database;
}

TEST(FieldNumberEntry, RangeTypeAndHalfToEven) {
    const database::DatabaseState database = Table();
    const struct {
        const char* answer;
        bool accepted;
    } cases[] = {{"1", true}, {"2", false}, {"3", true}, {"4", true}, {"5", false}, {"0", false},
                 {"0.9", false}, {"2.5", false /* field 2 */}, {"3.5", true /* field 4 */}, {"4.4", false},
                 {"1.5", false /* field 2 */}, {"x", false}, {" 3", true}, {"3abc", true}};
    for (const auto& c : cases) EXPECT_EQ(AcceptsFieldNumber(database, *AnswerValue(c.answer)), c.accepted) << c.answer;
}

TEST(AnswerValue, NothingBeyondTheSingleRange) {
    // The largest float is 3.40282347E38; up to the midpoint to 2^128 (3.40282357E38) a value
    // still rounds to it.
    const struct { const char* answer; std::optional<float> value; } cases[] = {
        {"2.5", 2.5f},           {"3.40282356E38", 3.4028235e38f}, {"99999", 99999.0f},
        {"1E40", std::nullopt},  {"-1E40", std::nullopt},          {"3.4028236E38", std::nullopt},
        {"1E400", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AnswerValue(c.answer), c.value) << c.answer;
}

TEST(ParseVariableList, ListRules) {
    const database::DatabaseState database = Table();
    const struct {
        std::string answer;
        bool valid;
        FieldList fields;
        bool maximum;
    } cases[] = {
        {"1,,3", true, {1, 3}, false},
        {"1,3,", false, {}, false},
        {"3,3", true, {3, 3}, false},
        {"2,1", true, {1}, false},             // a character field before the last is passed over
        {"1,2", false, {}, false},             // ... but not as the last item
        {"9,4,0,1", true, {4, 1}, false},
        {"1, 3", false, {}, false},            // a blank fails the list check
        {"1;3", false, {}, false},
        {"4", true, {4}, false},
        {"1,3,4,1,3,4,1,3,4,1,3,4", true, {1, 3, 4, 1, 3, 4, 1, 3, 4, 1}, true},
        {"1,3,4,1,3,4,1,3,4,1,2,2", false, {}, false},  // an invalid last item decides before the maximum
        {"1,3,4,1,3,4,1,3,4,1,2,3", true, {1, 3, 4, 1, 3, 4, 1, 3, 4, 1}, true},
        {"99999,1", true, {1}, false},        // beyond the field count, however large
        {"1," + std::string(400, '9'), false, {}, false},  // beyond the double range
    };
    for (const auto& c : cases) {
        const VariableList list = ParseVariableList(c.answer, database);
        EXPECT_EQ(list.valid, c.valid) << c.answer;
        if (c.valid) {
            EXPECT_EQ(list.fields, c.fields) << c.answer;
        }
        EXPECT_EQ(list.reachedMaximum, c.maximum) << c.answer;
    }
}

TEST(ReadCases, DeletedAndMissingRecordsCountNowhere) {
    // A blank field is the table's empty value and 1E999 is no number: both drop the record like a
    // missing code (a blank used to read as 0).
    const database::DatabaseState database = Table(
        {{false, {"1", "a", "10", "5"}},
         {true, {"2", "b", "20", "5"}},     // deleted
         {false, {"3", "c", "-1", "5"}},    // C missing
         {false, {"0", "d", "30", "99"}},   // A of 0 is a value; D has no code
         {false, {"", "d", "30", "99"}},    // A blank
         {false, {"4", "d", "1E999", "1"}}, // C beyond the double range
         {false, {"5", "e", "-1.0", "5"}},  // -1.0 equals the code -1 as a number
         {false, {"6", "f", "40", "5"}}},
        "C: -1\r\n");
    std::vector<std::vector<double>> stored;
    const CaseCount count = ReadCases(database, {1, 3, 4}, 400, [&](int n, const std::vector<double>& values) {
        EXPECT_EQ(n, static_cast<int>(stored.size()) + 1);
        stored.push_back(values);
    });
    EXPECT_EQ(count.n, 3);
    EXPECT_FALSE(count.limitReached);
    const std::vector<std::vector<double>> expected = {{0, 1, 10, 5}, {0, 0, 30, 99}, {0, 6, 40, 5}};
    EXPECT_EQ(stored, expected);
}

TEST(ReadCases, StopsAtTheLimitEvenOnTheLastRecord) {
    const database::DatabaseState database =
        Table({{false, {"1", "a", "1", "1"}}, {false, {"2", "a", "2", "2"}}, {false, {"3", "a", "3", "3"}}});
    int stored = 0;
    CaseCount count = ReadCases(database, {1}, 2, [&](int, const std::vector<double>&) { ++stored; });
    EXPECT_EQ(stored, 2);
    EXPECT_TRUE(count.limitReached);
    EXPECT_EQ(count.recordsWalked, 2);
    count = ReadCases(database, {1}, 3, [&](int, const std::vector<double>&) {});
    EXPECT_TRUE(count.limitReached);  // the limit met by the last case still counts as reached
    count = ReadCases(database, {1}, 4, [&](int, const std::vector<double>&) {});
    EXPECT_FALSE(count.limitReached);
}

}  // namespace
}  // namespace qv::regression
