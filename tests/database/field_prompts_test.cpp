/*
 * Checks the prompts with which a user picks fields of the open database: one grouping field, one
 * data field, or a list of two to ten numeric fields. The checks on the answer text are called
 * directly, while the prompts run on a headless host that takes typed lines from a script. The
 * fixture's start() builds host, session and a small table and must run before session() or rows()
 * is used. A prompt then writes to the host's screen, and the tests compare the rows and the
 * returned choice with what is expected.
 */
#include "database/field_prompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/run_time_error.h"
#include "platform/screen_text.h"
#include "tests/support/temporary_folder.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::database {
namespace {

using Rows = std::vector<std::string>;

// Fields 1, 3 and 4 are numeric; 2 is a character field and 5 a floating one (not numeric).
const std::vector<testing::DbfField> kFields = {
    {"AGE", 'N', 3}, {"NAME", 'C', 10}, {"SCORE", 'N', 5}, {"WEIGHT", 'N', 5}, {"RATIO", 'F', 6},
};

// Rows of screen text from row 1, the rest of the 25 rows blank.
Rows Screen(Rows rows) {
    // The added rows are empty, so comparing the whole screen also catches text printed where none
    // belongs.
    rows.resize(25);
    return rows;
}

// One prompt run on the headless host: the answers are typed as lines, each ended by Enter.
class FieldPromptTest : public ::testing::Test {
protected:
    // Can be called several times in one test, and each call replaces host and session. A failing
    // ASSERT_TRUE in here leaves only this function, not the test that called it.
    void start(const std::vector<std::string>& answers, bool withTable = true) {
        std::string script;
        // An empty answer becomes a line command with no text, which is Enter alone and cancels a
        // prompt.
        for (const std::string& answer : answers) script += "line " + answer + "\n";
        std::istringstream in(script);
        // The old session was built on the old host, so it goes first; it must not outlive the
        // host that is replaced below.
        session_.reset();
        // Without this, events of an earlier start() would count in the next run.
        events_.str("");
        host_ = std::make_unique<platform::HeadlessHost>(platform::ParseScript(in), events_,
                                                         platform::HeadlessOptions{});
        session_ = std::make_unique<shell::Session>(*host_, shell::ProgramId::GroupComparison);
        if (withTable) {
            const std::string path = directory_.prefix() + "PEOPLE.DBF";
            testing::WriteDbf(path, kFields, {{false, {"42", "SMITH", "7", "80", "1.5"}}});
            ASSERT_TRUE(session_->database.openTable(path).isTable);
            // The name shown after "Database in use:" is set separately from the path, and the
            // tests expect it without the folder.
            session_->database.name = "PEOPLE.DBF";
        } else {
            // No table is opened, so the prompts have no fields to list, and this name appears on
            // the screen instead of a file's.
            session_->database.name = "NUL";
        }
    }

    shell::Session& session() { return *session_; }
    Rows rows() const { return platform::ScreenRowsText(host_->screen()); }
    // Only rows equal to the whole text count, so a question alone does not match the row where an
    // answer was typed after it.
    int countRows(const std::string& text) const {
        int count = 0;
        for (const std::string& row : rows()) count += row == text ? 1 : 0;
        return count;
    }
    // Beeps, tones and the like; the prompts make none.
    std::string events() const { return events_.str(); }

private:
    // Members are destroyed in reverse order: the session, then the host it runs on, then the
    // stream the host was given, and the folder with the table file last.
    testing::TemporaryFolder directory_{"database"};
    std::ostringstream events_;
    std::unique_ptr<platform::HeadlessHost> host_;
    std::unique_ptr<shell::Session> session_;
};

// The two blanks after "in" belong to the expected text. The grouping prompt has this wording; the
// data and list prompts share the other one.
const char kGroupingError[] = "ERROR in  selection, please try again";
const char kError[] = "Error in selection, please try again";

// True means that the text fails. Only the characters are judged, so "," and "1,3," pass here and
// are refused later by CheckNumericFieldList. The slash and the colon are the ASCII neighbours of
// 0 and 9 and test both ends of the digit range.
TEST(DigitsAndCommasCheck, FailsOnEmptyTextAndOnAnyOtherCharacter) {
    const struct { const char* text; bool fails; } cases[] = {
        {"", true},      {"1", false},     {"1,3,4", false}, {",", false},   {",,", false},
        {"1,,3", false}, {"1,3,", false},  {"007", false},   {"1, 3", true}, {" 1", true},
        {"1 ", true},    {"1.5", true},    {"-1", true},     {"+1", true},   {"1;3", true},
        {"A", true},     {"1E2", true},    {"\t1", true},    {"1/2", true},  {":", true},
    };
    for (const auto& c : cases) EXPECT_EQ(DigitsAndCommasCheck(c.text), c.fails) << '"' << c.text << '"';
}

// A text with n commas has n + 1 pieces, so the empty text is one piece and "," is two, each with
// the value 0. Values keep their fraction, and only the range test looks at the rounded number:
// 32767.5 rounds to 32768, beyond 16 bits, while -32768.5 rounds to the even -32768 and stays.
TEST(ListPieceValues, SplitsAtEveryCommaAndTakesEachPiecesNumberValue) {
    const struct { const char* answer; std::vector<std::optional<float>> values; } cases[] = {
        {"12", {12}},
        {"1,3,4", {1, 3, 4}},
        {"1,,3", {1, 0, 3}},
        {"1,3,", {1, 3, 0}},
        {",", {0, 0}},
        {"", {0}},
        {"007,10", {7, 10}},
        // The pieces follow the text-to-number rule, for the prompts that do not check first.
        {" 2.5,3x,abc", {2.5f, 3, 0}},
        // A piece that cannot be a field number is nothing: beyond 16 bits once rounded, beyond
        // the single or the double range.
        {"32767,32767.5,99999", {32767, std::nullopt, std::nullopt}},
        {"-32768.5,-32769", {-32768.5f, std::nullopt}},
        {"1E40,1E400,-1E40,2", {std::nullopt, std::nullopt, std::nullopt, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(ListPieceValues(c.answer), c.values) << c.answer;
}

TEST(CheckNumericFieldList, KeepsValidPiecesAndRejectsInvalidAnswers) {
    // Fields 1, 3 and 4 numeric, as in the table of the prompt tests; entry 0 is unused.
    const std::vector<bool> numeric = {false, true, false, true, true, false};
    // Pieces that name no numeric field are passed over, but the last piece must name one and at
    // least two must be kept. In "2,1,5,3" the 2 and the 5 drop out and 1 and 3 remain; in "1,2"
    // the last piece is a character field, so the answer fails. In ",3" the empty first piece
    // counts as 0, which leaves one field, too few. Repeated fields are kept, and after the tenth
    // no more are added.
    const struct { const char* answer; bool valid; std::vector<int16_t> fields; } cases[] = {
        {"1,3", true, {1, 3}},
        {"1,,3", true, {1, 3}},            // the empty piece is passed over
        {"1,3,", false, {}},               // the empty last piece is invalid
        {"1, 3", false, {}},               // the blank fails the list check
        {"3,3", true, {3, 3}},
        {"99,1,3", true, {1, 3}},          // beyond the field count, passed over
        {"1,99", false, {}},
        {"0,1,3", true, {1, 3}},
        {"2,1,5,3", true, {1, 3}},         // character and floating fields passed over
        {"1,2", false, {}},                // last piece a character field
        {"1,5", false, {}},                // last piece a floating field
        {"003,04", true, {3, 4}},
        {"1", false, {}},                  // one valid entry is too few
        {"2,3", false, {}},
        {"4", false, {}},
        {"", false, {}},
        {",", false, {}},
        {",3", false, {}},
        {"1,3,4,1,3,4,1,3,4,1,3,4", true, {1, 3, 4, 1, 3, 4, 1, 3, 4, 1}},  // the first ten
        {"1,3,4,1,3,4,1,3,4,1,3,4,2", false, {}},  // eleventh and later still decide the last
        {"1,3,4,1,3,4,1,3,4,1", true, {1, 3, 4, 1, 3, 4, 1, 3, 4, 1}},
        {"1,3,4,1,3,4,1,3,4,1,4", true, {1, 3, 4, 1, 3, 4, 1, 3, 4, 1}},
    };
    for (const auto& c : cases) {
        const FieldListCheck check = CheckNumericFieldList(c.answer, numeric);
        EXPECT_EQ(check.valid, c.valid) << c.answer;
        // A refused answer must also give an empty list: for "1,99" the 1 found before the failure
        // is not handed out.
        EXPECT_EQ(check.fields, c.fields) << c.answer;
    }
}

// The vector {false} holds just the unused entry 0, so there is no field at all: 1 already lies
// past its end, and 0 must not pass as a field.
TEST(CheckNumericFieldList, WithNoFieldsEveryListIsInvalid) {
    for (const char* answer : {"1,2", "0,0", "1,,3"}) {
        EXPECT_FALSE(CheckNumericFieldList(answer, {false}).valid) << answer;
    }
}

TEST(CheckNumericFieldList, APieceBeyondSixteenBitsNamesNoField) {
    // Before the last it is passed over like a piece beyond the field count; as the last it makes
    // the answer invalid. A run of 400 digits is beyond the double range.
    const std::string digits400(400, '9');
    // 32767 is the largest 16-bit number and 32768 the first beyond it; with three fields both are
    // passed over. The larger values have to be caught before the conversion to int16_t, because
    // converting a floating value that does not fit is undefined in C++.
    const struct { std::string answer; bool valid; std::vector<int16_t> fields; } cases[] = {
        {"32768,1,3", true, {1, 3}},
        {"99999,1,3", true, {1, 3}},
        {"1,3,99999", false, {}},
        {"1,99256,3", true, {1, 3}},
        {digits400 + ",1,3", true, {1, 3}},
        {"1,3," + digits400, false, {}},
        {"32767,1,3", true, {1, 3}},
    };
    for (const auto& c : cases) {
        const FieldListCheck check = CheckNumericFieldList(c.answer, {false, true, true, true});
        // Shortens the answers of 400 digits in the failure message.
        EXPECT_EQ(check.valid, c.valid) << c.answer.substr(0, 20);
        EXPECT_EQ(check.fields, c.fields) << c.answer.substr(0, 20);
    }
}

TEST_F(FieldPromptTest, GroupingPromptListsEveryFieldAndStartsAgainAfterAnError) {
    // The 0 lies below the first field, so the prompt reports the error and asks again; 2.5 is
    // then accepted.
    start({"0", "2.5"});
    session().console.printLine("CALLER'S LINE");  // the prompt does not clear the screen
    const FieldChoice choice = ChooseGroupingField(session());
    EXPECT_FALSE(choice.cancelled);
    // value keeps the number as typed, and fieldNumber() rounds it. A half goes to the even
    // neighbour, so 2.5 gives field 2.
    EXPECT_EQ(choice.value, 2.5f);
    EXPECT_EQ(choice.fieldNumber(), 2);  // a character field: any type may group
    // The second round repeats the whole listing below the first. Together they take 21 of the 25
    // rows, so nothing has scrolled away when the rows are compared.
    EXPECT_EQ(rows(), Screen({
                          "CALLER'S LINE",
                          "",
                          "Database in use:PEOPLE.DBF",
                          "",
                          "Fields are:",
                          " 1 )AGE             2 )NAME",
                          " 3 )SCORE           4 )WEIGHT",
                          " 5 )RATIO",
                          "",
                          "Enter number of GROUPING variable to use (Enter cancels):0",
                          "",
                          "ERROR in  selection, please try again",
                          "",
                          "Database in use:PEOPLE.DBF",
                          "",
                          "Fields are:",
                          " 1 )AGE             2 )NAME",
                          " 3 )SCORE           4 )WEIGHT",
                          " 5 )RATIO",
                          "",
                          "Enter number of GROUPING variable to use (Enter cancels):2.5",
                      }));
    EXPECT_EQ(events(), "");
}

// The typed value itself must lie from 1 to 5, before any rounding: 0.9 would round to field 1 and
// is still refused. Text after the number is ignored, as in "4x". A single blank is not the same
// as Enter alone: it reads as 0 and is an error.
TEST_F(FieldPromptTest, GroupingPromptAnswers) {
    const struct { const char* answer; bool accepted; float value; } cases[] = {
        {"1", true, 1},   {"5", true, 5},     {"2", true, 2},     {"3.5", true, 3.5f}, {" 4", true, 4},
        {"4x", true, 4},  {"1.0", true, 1},   {"5.0", true, 5},   {"0", false, 0},     {"6", false, 0},
        {"5.5", false, 0}, {"0.9", false, 0}, {"-1", false, 0},   {"abc", false, 0},   {" ", false, 0},
        // Beyond the single, the double or the 16-bit range: refused like any number out of range.
        {"1E40", false, 0}, {"1E400", false, 0}, {"-1E40", false, 0}, {"99999", false, 0},
    };
    for (const auto& c : cases) {
        // The empty second answer ends the prompt when the first is refused; after an accepted
        // answer it is not needed.
        start({c.answer, ""});
        const FieldChoice choice = ChooseGroupingField(session());
        EXPECT_EQ(choice.cancelled, !c.accepted) << c.answer;
        EXPECT_EQ(choice.value, c.value) << c.answer;  // 0 when cancelled
        // cancelled alone cannot tell a refused answer from one taken as a cancel. The error row
        // shows that the answer was judged and refused.
        EXPECT_EQ(countRows(kGroupingError), c.accepted ? 0 : 1) << c.answer;
        EXPECT_EQ(events(), "");
    }
}

TEST_F(FieldPromptTest, DataPromptListsNumericFieldsWithTheirOwnNumbers) {
    // Field 2 is NAME, a character field that the listing leaves out, so the first answer is
    // refused. The listing keeps the table's own numbers 1, 3 and 4 instead of counting from 1 to
    // 3, so the typed number leads straight to the field.
    start({"2", "3.5"});
    const FieldChoice choice = ChooseDataField(session());
    EXPECT_FALSE(choice.cancelled);
    EXPECT_EQ(choice.value, 3.5f);
    // 3.5 lies halfway and goes up to the even 4, which is WEIGHT.
    EXPECT_EQ(choice.fieldNumber(), 4);
    EXPECT_EQ(rows(), Screen({
                          "",
                          "Database in use:PEOPLE.DBF",
                          "",
                          "Fields are:",
                          " 1 )AGE             3 )SCORE",
                          " 4 )WEIGHT",
                          "",
                          "Enter number of DATA field to use (Enter cancels):2",
                          "",
                          "Error in selection, please try again",
                          "",
                          "Database in use:PEOPLE.DBF",
                          "",
                          "Fields are:",
                          " 1 )AGE             3 )SCORE",
                          " 4 )WEIGHT",
                          "",
                          "Enter number of DATA field to use (Enter cancels):3.5",
                      }));
    EXPECT_EQ(events(), "");
}

TEST_F(FieldPromptTest, DataPromptAnswers) {
    // The rounded number has to name a numeric field, so 0.5 fails as field 0, while 4.5 goes down
    // to 4 and passes. Field 5 is in range but a floating field, and is refused for its type.
    const struct { const char* answer; bool accepted; float value; } cases[] = {
        {"1", true, 1},     {"3", true, 3},     {"4", true, 4},      {"4.5", true, 4.5f},  // 4.5 -> 4
        {"0.5", false, 0},  {"1.5", false, 0},  {"2.5", false, 0},   // 1.5 and 2.5 round to 2, text
        {"2", false, 0},    {"5", false, 0},    {"0", false, 0},     {"6", false, 0},
        {"x", false, 0},
        {"1E40", false, 0}, {"1E400", false, 0}, {"-1E40", false, 0}, {"99999", false, 0},
    };
    for (const auto& c : cases) {
        start({c.answer, ""});
        const FieldChoice choice = ChooseDataField(session());
        EXPECT_EQ(choice.cancelled, !c.accepted) << c.answer;
        EXPECT_EQ(choice.value, c.value) << c.answer;  // 0 when cancelled
        EXPECT_EQ(countRows(kError), c.accepted ? 0 : 1) << c.answer;
        EXPECT_EQ(events(), "");
    }
}

TEST_F(FieldPromptTest, ListPromptScreen) {
    // "1,2" ends with a character field and is refused although 1 is valid. In "1,,3" only the
    // empty middle piece is passed over.
    start({"1,2", "1,,3"});
    const FieldListChoice choice = ChooseFieldList(session());
    EXPECT_FALSE(choice.cancelled);
    EXPECT_EQ(choice.fields, (std::vector<int16_t>{1, 3}));
    // The instruction and the question stand on separate rows here, and the answer follows the
    // second. Both rounds take 22 of the 25 rows, so the first is still on the screen.
    EXPECT_EQ(rows(), Screen({
                          "",
                          "Database in use:PEOPLE.DBF",
                          "",
                          "Numeric variables are:",
                          " 1 )AGE             3 )SCORE",
                          " 4 )WEIGHT",
                          "",
                          "Pick from 2 to 10 fields to use (ie 1,3,4) (Enter cancels):",
                          "",
                          "Enter Choices:1,2",
                          "",
                          "Error in selection, please try again",
                          "",
                          "Database in use:PEOPLE.DBF",
                          "",
                          "Numeric variables are:",
                          " 1 )AGE             3 )SCORE",
                          " 4 )WEIGHT",
                          "",
                          "Pick from 2 to 10 fields to use (ie 1,3,4) (Enter cancels):",
                          "",
                          "Enter Choices:1,,3",
                      }));
    EXPECT_EQ(events(), "");
}

TEST_F(FieldPromptTest, ListPromptAnswers) {
    const struct { const char* answer; std::vector<int16_t> fields; } cases[] = {
        // An empty list: the answer is refused with the error line.
        {"1,,3", {1, 3}},
        {"1,3,", {}},
        {"1, 3", {}},
        {"3,3", {3, 3}},
        {"99,1,3", {1, 3}},
        {"1,99", {}},
        {"1,3,4,1,3,4,1,3,4,1,3,4", {1, 3, 4, 1, 3, 4, 1, 3, 4, 1}},
        {"3", {}},
        {"2,3", {}},
        {"x", {}},
        // A piece beyond 16 bits names no field: passed over before the last, refused as the last.
        {"99999,1,3", {1, 3}},
        {"1,3,99999", {}},
        {"1E40", {}},
    };
    for (const auto& c : cases) {
        start({c.answer, ""});
        const FieldListChoice choice = ChooseFieldList(session());
        // An accepted list has at least two fields, so an empty expected list can stand for a
        // refusal.
        const bool accepted = !c.fields.empty();
        EXPECT_EQ(choice.cancelled, !accepted) << c.answer;
        EXPECT_EQ(choice.fields, c.fields) << c.answer;
        EXPECT_EQ(countRows(kError), accepted ? 0 : 1) << c.answer;
        EXPECT_EQ(events(), "");
    }
}

TEST_F(FieldPromptTest, WithNoDatabaseTheListingsAreEmptyAndEveryNumberIsAnError) {
    // The prompts return different types, so each one is wrapped in a function that gives only
    // whether it was cancelled. One loop can then run all three.
    const struct {
        const char* name;
        std::function<bool(shell::Session&)> cancelled;  // runs the prompt
        const char* title;
        const char* question;
        const char* answer;
        const char* error;
    } prompts[] = {
        {"grouping", [](shell::Session& s) { return ChooseGroupingField(s).cancelled; }, "Fields are:",
         "Enter number of GROUPING variable to use (Enter cancels):", "1", kGroupingError},
        {"data", [](shell::Session& s) { return ChooseDataField(s).cancelled; }, "Fields are:",
         "Enter number of DATA field to use (Enter cancels):", "1", kError},
        {"list", [](shell::Session& s) { return ChooseFieldList(s).cancelled; }, "Numeric variables are:",
         "Enter Choices:", "1,1", kError},
    };
    for (const auto& p : prompts) {
        // The answers are well formed: "1,1" passes the check for digits and commas and has two
        // pieces. They are refused only because there is no field 1.
        start({p.answer, ""}, false);
        EXPECT_TRUE(p.cancelled(session())) << p.name;
        const Rows screen = rows();
        // The prompt begins with an empty row, so the name stands in row 1 and, after another
        // empty row, the title in row 3.
        EXPECT_EQ(screen[1], "Database in use:NUL") << p.name;
        EXPECT_EQ(screen[3], p.title) << p.name;
        EXPECT_EQ(screen[4], "") << p.name;  // no fields: the two empty lines follow the title
        EXPECT_EQ(screen[5], "") << p.name;
        EXPECT_EQ(countRows(p.question + std::string(p.answer)), 1) << p.name;
        EXPECT_EQ(countRows(p.error), 1) << p.name;
        EXPECT_EQ(countRows(p.question), 1) << p.name;  // asked again, then cancelled
        EXPECT_EQ(events(), "") << p.name;
    }
}

TEST_F(FieldPromptTest, EnterCancelsAtOnce) {
    // Each run scripts one empty answer only, so the prompt has to cancel at the first Enter.
    start({""});
    EXPECT_TRUE(ChooseGroupingField(session()).cancelled);
    start({""});
    EXPECT_TRUE(ChooseDataField(session()).cancelled);
    start({""});
    const FieldListChoice list = ChooseFieldList(session());
    EXPECT_TRUE(list.cancelled);
    EXPECT_TRUE(list.fields.empty());
    // rows() shows the host of the last start(), so this looks at the screen of the list prompt
    // alone.
    EXPECT_EQ(countRows(kError), 0);
}

}  // namespace
}  // namespace qv::database
