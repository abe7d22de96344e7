// Item B on a headless session: the grid, the sorts, the too-big path with Y, N and Esc, the prompt
// and its answers, and the printed frequency table.
#include <gtest/gtest.h>

#include <memory>

#include "database/table/byte_source.h"
#include "frequencies/chart_entries.h"
#include "frequencies/contingency_dialog.h"
#include "frequencies/frequencies_dialog.h"
#include "frequencies/program_state.h"
#include "platform/run_time_error.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

// Checks the one-field frequency analysis by scripted runs on small DBF tables: categories, counts
// and order in the grid, the prompts, and what is printed. Rows turns plain texts into the records
// of such a table, the fixture runs a script on it, and the tests then compare the captured
// screens, the report files and the program state. A derived fixture prepares a table too large
// for the screen. The last test replaces the table's bytes by a source that fails after the
// header, to see which step the session names when reading breaks off.
std::vector<DbfRecord> Rows(const std::vector<std::vector<std::string>>& texts) {
    std::vector<DbfRecord> records;
    for (const auto& t : texts) records.push_back({false, t});
    return records;
}

class FrequenciesDialog : public DialogTest {
protected:
    // The state is passed by reference and kept in the fixture, so a test can look at the table
    // after the run or hand the same state to another dialog, as the bar graph test does.
    ReplayResult frequencies(const std::string& script) {
        return runDialog(shell::ProgramId::Frequencies, script,
                         [&](shell::Session& session) { frequencies::RunFrequencies(session, state); });
    }
    frequencies::ProgramState state;
};

TEST_F(FrequenciesDialog, GridOfCategoriesWithMissingCasesThenPrintToAFile) {
    auto records = Rows({{"a b", "9"}, {"A B", "10"}, {"ab", "1.0"}, {"Lyon", "01"}, {"", "1"}, {"?", "9"}, {"lyon", "x"}});
    // Rows sets the flag of its records to false, so the one record with true has to be added by
    // hand.
    records.push_back({true, {"Oslo", "5"}});
    useTable("CITIES.DBF", DbfBytes({{"CITY", 'C', 8}, {"CODE", 'N', 3}}, records), "CITY: ?\n");
    // The first screen is taken at the field prompt, before any field is chosen, and the second
    // when the grid stands.
    const ReplayResult r = frequencies("screen\nline 1\nscreen\nline P\nline F\nline freq.txt\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "frequencies/one_field_prompt.txt");
    ExpectGoldenScreen(r.requested(1), "frequencies/grid_with_missing.txt");
    ExpectMatchesGolden(readFile("freq.txt"), "frequencies/frequency_report.txt");
    EXPECT_EQ(state.table.grandTotal(), 0);  // "R": no table for the bar graph
}

TEST_F(FrequenciesDialog, NumericCategoriesByValueTextCategoriesByCharacterCodes) {
    // Both fields hold the same five numbers. As numbers 1.0, 01 and 1 are one category and the
    // order is 1, 9, 10; as text there are four categories, with 10 before 9 because the character
    // 1 comes before 9.
    useTable("CODES.DBF", DbfBytes({{"TEXT", 'C', 3}, {"NUM", 'N', 3}},
                                   Rows({{"9", "9"}, {"10", "10"}, {"1", "1.0"}, {"01", "01"}, {"1", "1"}})));
    // The answer A starts another analysis within the same run, so the second field is tabulated
    // after the first without a new session.
    const ReplayResult r = frequencies("line 2\nscreen\nline A\nline 1\nscreen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& numeric = r.requested(0);
    EXPECT_EQ(numeric.row(4), "  1.0 \xE2\x94\x82    3\xE2\x94\x82");  // 1.0, 01 and 1: the first label
    EXPECT_EQ(numeric.row(6), "  9   \xE2\x94\x82    1\xE2\x94\x82");
    EXPECT_EQ(numeric.row(8), "  10  \xE2\x94\x82    1\xE2\x94\x82");
    const Screen& text = r.requested(1);
    EXPECT_EQ(text.row(4).substr(0, 5), "  01 ");
    EXPECT_EQ(text.row(6).substr(0, 5), "  1  ");
    EXPECT_EQ(text.row(8).substr(0, 5), "  10 ");
    EXPECT_EQ(text.row(10).substr(0, 5), "  9  ");
}

TEST_F(FrequenciesDialog, ANumericTextBeyondTheDoubleRangeIsACategoryOfItsOwn) {
    useTable("HUGE.DBF", DbfBytes({{"NUM", 'N', 5}}, Rows({{"1E999"}, {"0"}, {"7"}, {"1E999"}, {"-1E999"}})));
    const ReplayResult r = frequencies("line 1\nscreen\nline P\nline F\nline huge.txt\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& grid = r.requested(0);
    // The grid has room for four characters of a label and cuts -1E999 and 1E999. The two still
    // count apart, at opposite ends of the order, and the printed table below has room for the
    // whole text.
    EXPECT_EQ(grid.row(4), "  -1E9\xE2\x94\x82    1\xE2\x94\x82");
    EXPECT_EQ(grid.row(6), "  0   \xE2\x94\x82    1\xE2\x94\x82");  // never merged with 0
    EXPECT_EQ(grid.row(8), "  7   \xE2\x94\x82    1\xE2\x94\x82");
    EXPECT_EQ(grid.row(10), "  1E99\xE2\x94\x82    2\xE2\x94\x82");
    EXPECT_EQ(grid.row(12), "           5");
    EXPECT_NE(readFile("huge.txt").find("     1E999|    2|\n"), std::string::npos) << readFile("huge.txt");
}

TEST_F(FrequenciesDialog, AFieldOfBlanksReturnsAtOnce) {
    useTable("EMPTY.DBF", DbfBytes({{"NAME", 'C', 4}}, Rows({{""}, {" "}, {""}})));
    // The script ends after the choice of the field: with no category left there is no grid and no
    // prompt to answer, so the dialog must return by itself.
    const ReplayResult r = frequencies("line 1\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(state.table.rowCount, 0);
    // The total of 0 is printed over the start of the line.
    EXPECT_TRUE(r.finalScreen().contains(" from analysis because of missing values: 3"))
        << r.finalScreen().text();
}

TEST_F(FrequenciesDialog, CancelAndAWrongFieldNumber) {
    useTable("ONE.DBF", DbfBytes({{"NAME", 'C', 4}}, Rows({{"A"}})));
    // The table has one field, so 2 is out of range. "1 " is refused too because of its trailing
    // blank, and the empty line then cancels with no field chosen.
    const ReplayResult r = frequencies("line 2\nline 1 \nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).text().find("Error in selection, try again") != std::string::npos, true);
    EXPECT_EQ(state.chosenFields[1], 0);
}

class TooBigFrequencies : public FrequenciesDialog {
protected:
    void SetUp() override {
        FrequenciesDialog::SetUp();
        std::vector<std::vector<std::string>> texts;
        for (int k = 0; k < 8; ++k) texts.push_back({std::string(1, static_cast<char>('A' + k))});
        // The second A makes 9 cases in 8 categories, so A has a share of its own: 2 / 9, printed
        // as 22.2.
        texts.push_back({"A"});
        useTable("EIGHT.DBF", DbfBytes({{"GRADE", 'C', 1}}, Rows(texts)));
    }
};

TEST_F(TooBigFrequencies, NoPrintThenTheLongPrompt) {
    // x answers neither yes nor no and leaves the question open; the small n is then accepted and
    // shown as NO. With eight categories the charts are still possible, so the long prompt offers
    // them.
    const ReplayResult r = frequencies("line 1\nscreen\nkey x\nkey n\nscreen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "frequencies/too_big_question.txt");
    const Screen& after = r.requested(1);
    EXPECT_EQ(after.row(3), "Print table (Y/N) NO");
    EXPECT_EQ(after.row(24), "Choose (A)nother analysis  (P)rint  (R)eturn  (D)raw bar chart  P(I)e Chart:");
    EXPECT_EQ(state.table.grandTotal(), 0);
}

TEST_F(TooBigFrequencies, YesPrintsToThePrinterWithItsFormFeedAtThePrompt) {
    // The screen is taken at the prompt that follows the printing, which is also where a printer
    // report is ended. A report to a file stays open at that point instead.
    const ReplayResult r = frequencies("line 1\nkey Y\nline P\nscreen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const std::string printed = readFile("printer.out");
    EXPECT_EQ(printed.substr(0, 16), "Frequency Table\n");
    EXPECT_NE(printed.find("         A|    2|\n          | 22.2|\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.back(), '\f');  // the prompt ended the printer report
    EXPECT_FALSE(state.reportOpen);
}

TEST_F(TooBigFrequencies, EscReturnsToTheMenu) {
    // Esc at the print question leaves the analysis altogether: the usual prompt does not appear
    // and nothing has been printed.
    const ReplayResult r = frequencies("line 1\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_FALSE(r.finalScreen().contains("Choose (A)nother"));
    EXPECT_FALSE(exists("printer.out"));
}

TEST_F(FrequenciesDialog, ElevenCategoriesTheShortPromptAndTheChartsRefuse) {
    std::vector<std::vector<std::string>> texts;
    for (int k = 0; k < 11; ++k) texts.push_back({std::to_string(k)});
    useTable("ELEVEN.DBF", DbfBytes({{"N", 'N', 2}}, Rows(texts)));
    const ReplayResult r = frequencies("line 1\nkey N\nscreen\nline I\nscreen\nline\nline D\nscreen\nline\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(24), "Choose (A)nother analysis  (P)rint  (R)eturn:");
    EXPECT_EQ(r.requested(1).row(25), "Too many slices. Press Enter");
    EXPECT_EQ(r.requested(2).row(25), "Too many bars graph. Press Enter");
}

TEST_F(FrequenciesDialog, TheOneHundredAndTwentyFirstValueGoesToRest) {
    std::vector<std::vector<std::string>> texts;
    // Adding 1000 gives the texts equal length, so their character order is their numeric order,
    // and "~Rest" sorts after them because ~ has a higher code than V.
    for (int k = 1; k <= 125; ++k) texts.push_back({"V" + std::to_string(1000 + k)});
    texts.push_back({"V1120"});  // the value that first held slot 120
    texts.push_back({"V1119"});
    useTable("MANY.DBF", DbfBytes({{"CODE", 'C', 6}}, Rows(texts)));
    const ReplayResult r = frequencies("line 1\nkey N\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(state.table.rowCount, 120);
    EXPECT_EQ(state.table.rowLabel(120), "~Rest");
    // When V1121 finds the 120 slots taken, the last slot turns into the rest and keeps the case
    // V1120 had brought. V1120 to V1125 make 6, and the late V1120 makes 7, as it has no slot of
    // its own any more.
    EXPECT_EQ(state.table.at(120, 1), 7);  // V1120 to V1125 and the later V1120
    EXPECT_EQ(state.table.at(119, 1), 2);
}

TEST_F(FrequenciesDialog, AfterReturnTheBarGraphFindsNoTable) {
    useTable("ONE.DBF", DbfBytes({{"NAME", 'C', 4}}, Rows({{"A"}, {"B"}})));
    // The result of this run is not needed; it only leaves the state as R leaves it, with the
    // table cleared, for the bar graph to find.
    frequencies("line 1\nline R\n");
    const ReplayResult r = runDialog(shell::ProgramId::Frequencies, "screen\nline\n", [&](shell::Session& session) {
        frequencies::RunThreeDimensionalBarGraph(session, state);
    });
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(5), "YOU MUST FIRST ENTER DATA IN A CONTENGENCY TABLEPress Enter");
    EXPECT_TRUE(r.hasEvent("beep"));
}

// A table whose header reads and whose records fail, as a file that goes bad while it is counted.
class FailingRecords final : public database::ByteSource {
public:
    explicit FailingRecords(std::string bytes) : bytes_(std::move(bytes)) {}
    uint64_t size() const override { return bytes_.size(); }
    size_t read(uint64_t offset, char* buffer, size_t count) const override {
        // A DBF header stores its own length in bytes 8 and 9, low byte first: 0x61 and 0x01 give
        // 97 + 256 = 353. The casts keep a char above 127 from turning negative.
        const uint64_t headerLength = static_cast<uint8_t>(bytes_[8]) | static_cast<uint8_t>(bytes_[9]) << 8;
        // A read may end exactly at the last byte of the header; one that goes even a byte further
        // fails as a whole.
        if (offset + count > headerLength) throw platform::RunTimeError(platform::ErrorCode::DeviceFault);
        return bytes_.copy(buffer, count, static_cast<size_t>(offset));
    }

private:
    std::string bytes_;
};

class ErrorSteps : public DialogTest {};

// The error handler names the step that failed: the reading of the records, after the field
// prompt's step that the analysis went on under.
TEST_F(ErrorSteps, AFailedReadIsReportedAtTheReadingStep) {
    const std::string bytes = DbfBytes({{"SEX", 'C', 1}, {"AGE", 'N', 3}}, Rows({{"F", "30"}, {"M", "41"}}));
    frequencies::ProgramState state;
    // The two analyses run on the same bytes and the same state, which the lambdas hold by
    // reference; only the step expected at the failure differs.
    const struct {
        const char* item;
        std::function<void(shell::Session&)> run;
        const char* script;
        core::Ref failedStep;
    } cases[] = {
        {"frequencies", [&](shell::Session& s) { frequencies::RunFrequencies(s, state); }, "line 1\n",
         core::Ref::FrequencyReading},
        {"contingency", [&](shell::Session& s) { frequencies::RunContingencyTable(s, state); }, "line D\nline 1,2\n",
         core::Ref::ContingencyReading},
    };
    for (const auto& c : cases) {
        // Stays empty if the analysis ends without an error, which tells a missing failure apart
        // from a failure at the wrong step.
        std::optional<core::Ref> failedAt;
        const ReplayResult r = runDialog(shell::ProgramId::Frequencies, c.script, [&](shell::Session& s) {
            // Opening needs no more than the header, so it succeeds outside the try block, and the
            // fault comes only when the analysis reads records. The source is built anew in each
            // run because the session takes ownership of it.
            s.database.openTable(std::make_unique<FailingRecords>(bytes));
            s.database.table->TrimFieldNames();
            try {
                c.run(s);
            } catch (const platform::RunTimeError&) {
                // The step is copied while the session still exists; it ends with the callback,
                // and the checks come after that.
                failedAt = s.step;
            }
        });
        ASSERT_EQ(r.status, ReplayStatus::Ended) << c.item << r.err;
        ASSERT_TRUE(failedAt.has_value()) << c.item;
        EXPECT_EQ(*failedAt, c.failedStep) << c.item;
    }
}

}  // namespace
}  // namespace qv::testing
