/*
 * Checks the two halves of missing-value handling. ParseMissingCodes turns the text of a code file
 * into one string per field, and MissingValueDefinitions compares record values with those
 * strings. Position links the two: the string at index 0 belongs to field 1, since IsMissing and
 * hasCode count from 1. A field without a code holds a mark instead of an empty string, because an
 * empty string is itself a code.
 */
#include "database/table/missing_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace qv::database {
namespace {

// A string of one mark character, distinct from the "" that a line such as "SCORE:" produces.
const std::string kNone(1, NoCodeMark);

TEST(MissingValues, ParsesCodesPerField) {
    // AGE appears twice on purpose: its code goes to the last field of that name, so "99" is
    // expected at index 3 and index 0 keeps the mark.
    const std::vector<std::string> fields = {"AGE", "SEX", "INCOME", "AGE", "SCORE"};
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> codes;
    } cases[] = {
        {"small letters", "age: 99\n", {kNone, kNone, kNone, "99", kNone}},
        {"no blanks", "AGE:99", {kNone, kNone, kNone, "99", kNone}},
        {"blanks around both parts", "   AGE   :   99   \r\n", {kNone, kNone, kNone, "99", kNone}},
        {"codes are upper-cased texts", "sex: na\nincome:-1.50\n",
         {kNone, "NA", "-1.50", kNone, kNone}},
        {"the later line wins", "SCORE: 1\nSCORE: 2\n", {kNone, kNone, kNone, kNone, "2"}},
        {"a blank line stops reading", "SEX: 9\n\nINCOME: 9\n", {kNone, "9", kNone, kNone, kNone}},
        {"a line without a colon stops reading", "SEX: 9\nINCOME 9\nSCORE: 1\n",
         {kNone, "9", kNone, kNone, kNone}},
        {"unknown names are passed over", "HEIGHT: 0\nSEX: 2\n", {kNone, "2", kNone, kNone, kNone}},
        {"an empty code is a code", "SCORE:\n", {kNone, kNone, kNone, kNone, ""}},
        {"only the first colon separates", "SEX: 1:2\n", {kNone, "1:2", kNone, kNone, kNone}},
        {"an empty name matches nothing", ": 5\nSEX: 1", {kNone, "1", kNone, kNone, kNone}},
        {"carriage returns end lines", "SEX: 1\rSCORE: 3\r", {kNone, "1", kNone, kNone, "3"}},
        {"Ctrl-Z ends the file", "SEX: 1\n\x1ASCORE: 3\n", {kNone, "1", kNone, kNone, kNone}},
        {"empty file", "", {kNone, kNone, kNone, kNone, kNone}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMissingCodes(c.text, fields), c.codes) << c.name;
}

TEST(MissingValues, OnlyOneLeadingBlankIsDropped) {
    // The name is trimmed anyway; what the rule changes is a line of blanks: one blank less
    // still leaves no colon, so reading stops.
    const std::vector<std::string> fields = {"A", "B"};
    EXPECT_EQ(ParseMissingCodes("  A: 1\n \nB: 2\n", fields), (std::vector<std::string>{"1", kNone}));
}

TEST(MissingValues, UpperCasingTouchesOnlyAToZ) {
    // Code page 437 letters stay as they are: a small a umlaut (132) does not become the capital
    // one (142).
    const std::vector<std::string> fields = {"M\x84NGE", "M\x8ENGE"};
    // The code is put in capitals by the same rule as the name: x becomes X and \xE1 stays. The
    // escape \x84 ends before n only because n is no hexadecimal digit; a letter from a to f there
    // would be read as part of it.
    EXPECT_EQ(ParseMissingCodes("m\x84nge: x\xE1\n", fields),
              (std::vector<std::string>{"X\xE1", kNone}));
}

TEST(MissingValues, FieldNamesAreComparedTrimmed) {
    const std::vector<std::string> fields = {" AGE ", "sex"};
    // A field name in small letters never matches: the file's letters are read as capitals.
    EXPECT_EQ(ParseMissingCodes("AGE: 1\nsex: 2\n", fields), (std::vector<std::string>{"1", kNone}));
}

TEST(MissingValues, MissingTest) {
    // Codes are compared as numbers: "9E1" matches 90 and "99.0" matches 99. "" and "ABC" read as
    // 0, so a 0 is missing in fields 6 and 7 but not in field 2, which has no code.
    MissingValueDefinitions definitions({"99", kNone, "0", "0.1", "9E1", "", "ABC", "99.0"});
    const struct { int field; double value; bool missing; } doubles[] = {
        {1, 99, true},   {1, 99.5, false}, {1, 0, false},  {2, 0, false}, {2, 99, false},
        {3, 0, true},    {4, 0.1, true},   {5, 90, true},  {6, 0, true},  {7, 0, true},
        {8, 99, true},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(definitions.IsMissing(c.field, c.value), c.missing) << c.field << " " << c.value;
    }
    // Single-precision values are compared with the code's double value.
    EXPECT_TRUE(definitions.IsMissing(1, 99.0f));
    // 0 and 99 are exact in both precisions, so a float still equals its code after widening.
    EXPECT_TRUE(definitions.IsMissing(3, 0.0f));
    EXPECT_FALSE(definitions.IsMissing(4, 0.1f));  // 0.1 has no exact float
    EXPECT_TRUE(definitions.IsMissing(4, 0.1));
    EXPECT_TRUE(definitions.active());
    EXPECT_TRUE(definitions.hasCode(1));
    EXPECT_FALSE(definitions.hasCode(2));
}

// A default-constructed object can be asked about a field it knows nothing of and answers false.
TEST(MissingValues, WithoutDefinitionsNothingIsMissing) {
    MissingValueDefinitions none;
    EXPECT_FALSE(none.active());
    EXPECT_FALSE(none.IsMissing(1, 99.0));
    EXPECT_FALSE(none.IsMissing(1, 0.0f));
}

TEST(MissingValues, CodeBeyondTheDoubleRangeFailsWhenCompared) {
    // 1E400 exceeds the largest double, about 1.8E308. Construction still succeeds and field 2
    // still works; the error comes only when a value of field 1 is compared.
    MissingValueDefinitions definitions({"1E400", "5"});
    EXPECT_TRUE(definitions.IsMissing(2, 5.0));
    try {
        definitions.IsMissing(1, 1.0);
        // Reached only if the call above did not throw; without it a missing error would let the
        // test pass.
        ADD_FAILURE() << "no run-time error";
    } catch (const platform::RunTimeError& error) {
        EXPECT_EQ(error.code(), platform::ErrorCode::Overflow);
    }
}

TEST(MissingValues, ParsedCodesDriveTheTest) {
    const std::vector<std::string> fields = {"AGE", "WEIGHT"};
    MissingValueDefinitions definitions(ParseMissingCodes("age: 99\nweight : -1\n", fields));
    EXPECT_TRUE(definitions.IsMissing(1, 99.0f));
    // Codes hold for their own field only: -1 is WEIGHT's code, so it is an ordinary value for
    // AGE.
    EXPECT_FALSE(definitions.IsMissing(1, -1.0f));
    EXPECT_TRUE(definitions.IsMissing(2, -1.0f));
}

}  // namespace
}  // namespace qv::database
