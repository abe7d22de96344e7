// Item D on a headless session: typed tables and their errors, cross-tabulations of two fields with
// combined categories and the too-big path, the statistics lines, and the printed table with the
// statistics echoed to the report.
#include <gtest/gtest.h>

#include "frequencies/contingency_dialog.h"
#include "frequencies/field_choice.h"
#include "frequencies/program_state.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

// Plays scripted answers of a user to the contingency table analysis and checks the screens, the
// table and the printed files that result. A test first puts a DBF table in place or composes
// keyboard answers, then runs the script in one go; a "screen" line keeps the screen of that
// moment, read back in order as requested(0), requested(1). The program state outlives the run, so
// its table and flags can be examined afterwards. Further tests run the field choosers alone, or
// call the parsers of typed answers without a session.
class ContingencyDialog : public DialogTest {
protected:
    // The lambda holds the member state by reference, so what the analysis leaves in it can be
    // read once the run has ended. A second call in one test starts from what the first left
    // behind.
    ReplayResult contingency(const std::string& script) {
        return runDialog(shell::ProgramId::Frequencies, script,
                         [&](shell::Session& session) { frequencies::RunContingencyTable(session, state); });
    }
    // Keyboard entry of a table given row by row.
    static std::string Typed(const std::vector<std::vector<std::string>>& rows) {
        // The number of columns comes from the first row alone: there must be at least one row,
        // and the rows must be equally long, or later answers would land in the wrong cells. For
        // {3, 1} and {1, 3} the answers are K, 2, 2, 3, 1, 1, 3.
        std::string script = "line K\nline " + std::to_string(rows.size()) + "\nline " + std::to_string(rows[0].size()) + "\n";
        for (const auto& row : rows) {
            for (const std::string& cell : row) script += "line " + cell + "\n";
        }
        return script;
    }
    // SEX becomes field 1 and GRADE field 2, so the answer "1,2" puts the sexes in the rows and
    // the grades in the columns. A line such as "GRADE: 9" in mv declares a missing value.
    void useCrossTable(const std::vector<std::pair<std::string, std::string>>& cases, const std::string& mv = "") {
        std::vector<DbfRecord> records;
        for (const auto& [a, b] : cases) records.push_back({false, {a, b}});
        useTable("CROSS.DBF", DbfBytes({{"SEX", 'C', 1}, {"GRADE", 'N', 2}}, records), mv);
    }
    // GoogleTest builds a new fixture object for each test, so nothing carries over between tests,
    // only between runs inside one test.
    frequencies::ProgramState state;
};

TEST_F(ContingencyDialog, TypedTableOfTenAndZeroChiSquareYatesAndFisher) {
    // The expected count of the four cells is 10 * 10 / 20 = 5, exactly on the limit of the
    // warning, which is for less than 5. Chi-square is 4 * (5 * 5 / 5) = 20.
    const ReplayResult r = contingency(Typed({{"10", "0"}, {"0", "10"}}) + "screen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "frequencies/typed_two_by_two.txt");
    EXPECT_TRUE(state.keyboardEntry);
}

TEST_F(ContingencyDialog, TypedTableOfThreeAndOneFisherAndTheExpectedValueWarning) {
    // The four expected counts are 4 * 4 / 8 = 2, so the warning is due and chi-square is 4 * (1 *
    // 1 / 2) = 2.00. Fisher's tail adds the observed table and the one more extreme: (16 + 1) / 70
    // = 0.243.
    const ReplayResult r = contingency(Typed({{"3", "1"}, {"1", "3"}}) + "colours\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    // The script says "colours" instead of "screen" because the attribute check below needs the
    // colours as well as the text.
    const Screen& screen = r.coloured();
    EXPECT_EQ(screen.row(23), "FISHER EXACT TEST  (one tail)            p value = 0.243");
    EXPECT_EQ(screen.row(25), "WARNING - SOME Expected values less than 5. Results may not be valid.");
    EXPECT_EQ(screen.attribute(25, 1), 0x70);  // the bar colours
    EXPECT_EQ(screen.row(21).substr(0, 43), "CHI SQUARE    =   2.00  with DF=  1      p-");
}

TEST_F(ContingencyDialog, RowsAndColumnsOutsideTheirRangeAndTheEndOrRestartQuestion) {
    // 1 is just under the smallest number of rows and 8 just over the largest. The x between them
    // answers neither E nor R, so the question stays open until R restarts the dialog at the
    // choice of source.
    const ReplayResult r = contingency("line K\nline 1\nscreen\nline x\nline R\nline K\nline 8\nline E\n"
                                       "screen\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& first = r.requested(0);
    EXPECT_TRUE(first.contains("ERROR - Min is 2 & Max Rows=7, Cols=10")) << first.text();
    EXPECT_TRUE(first.contains("Enter E or R :"));
    EXPECT_TRUE(r.hasEvent("beep"));  // the answer x

    // Two rows are accepted, so the error can only come from the 11 columns. The small k and e
    // show that the case of a letter does not matter.
    const ReplayResult columns = contingency("line k\nline 2\nline 11\nline e\n");
    ASSERT_EQ(columns.status, ReplayStatus::Ended) << columns.err;
    EXPECT_TRUE(columns.finalScreen().contains("ERROR - Min is 2 & Max Rows=7, Cols=10"));
}

TEST_F(ContingencyDialog, RowsAndColumnsBeyondSixteenBitsAreOutsideTheirRange) {
    // 1E40 is beyond single precision, 1E400 beyond double, and 99999 beyond 16 bits only.
    // Converting a floating-point value that does not fit an integer type is undefined in C++, so
    // the range has to be tested before the conversion.
    for (const char* answer : {"1E40", "1E400", "-1E40", "99999"}) {
        // The first script gives the answer as the number of rows; the second gives it as the
        // number of columns, after a valid 2.
        for (const std::string& script : {"line K\nline " + std::string(answer) + "\nline E\n",
                                          "line K\nline 2\nline " + std::string(answer) + "\nline E\n"}) {
            const ReplayResult r = contingency(script);
            ASSERT_EQ(r.status, ReplayStatus::Ended) << script << r.err;
            EXPECT_TRUE(r.finalScreen().contains("ERROR - Min is 2 & Max Rows=7, Cols=10")) << script;
        }
    }
}

TEST_F(ContingencyDialog, AZeroRowTotalIsTooSparseAndATypedCountBeyondTheRangeIsAskedAgain) {
    // 99999999999 is over the limit of 2147483647, so the first cell is asked again and the 5 goes
    // there. The table is then 5, 0 / 0, 0: row 2 and column 2 total 0, and an expected count of 0
    // cannot be divided by. The last empty line acknowledges the message.
    const ReplayResult r = contingency("line K\nline 2\nline 2\nline 99999999999\nscreen\nline 5\nline 0\nline 0\nline 0\n"
                                       "screen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(4), "  1   \xE2\x94\x82     \xE2\x94\x82     \xE2\x94\x82");  // the answer wiped
    EXPECT_EQ(r.requested(1).row(22), "TABLE TOO SPARSE TO ANALYSE, Press Enter");
    EXPECT_EQ(state.table.at(1, 1), 5);
}

TEST_F(ContingencyDialog, ANegativeCountIsRefusedWithABeepAndAskedAgain) {
    // Negative cells once gave Fisher's p = 2.000, or a loop that never ended (-16777299, 5 /
    // 16777300, 5); each is now asked for again, and the table typed after them is the tea-tasting
    // one: p = 17/70.
    for (const char* negative : {"-16777299", "-1", "-0.6"}) {
        // -0.6 belongs here because it rounds to -1, while -0.5 rounds to 0 and would be accepted.
        // The first screen is taken between the refusal and the new answer, the second after the
        // table is complete.
        const ReplayResult r = contingency("line K\nline 2\nline 2\nline " + std::string(negative) + "\nscreen\n" +
                                           "line 3\nline 1\nline 1\nline 3\nscreen\nline R\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << negative << r.err;
        // Comparing the whole list shows that the refusal beeps once and that the four valid
        // counts after it add no beep.
        EXPECT_EQ(r.events, std::vector<std::string>{"beep"}) << negative;
        EXPECT_EQ(r.requested(0).row(4), "  1   \xE2\x94\x82     \xE2\x94\x82     \xE2\x94\x82") << negative;
        EXPECT_EQ(r.requested(1).row(23), "FISHER EXACT TEST  (one tail)            p value = 0.243") << negative;
        EXPECT_EQ(state.table.at(1, 1), 3);
    }
}

TEST_F(ContingencyDialog, CrossTabulationOfTwoFieldsWithMissingCasesAndPrintToAFile) {
    // 9 is declared missing and a blank sex is missing too, so two of the nine cases drop out. The
    // others mix spellings of one value, such as 2 and 02 or M and m, to test that they share a
    // category.
    useCrossTable({{"F", "1"}, {"F", "2"}, {"M", "1"}, {"M", "1"}, {"m", "2"}, {"F", "02"}, {"F", "9"}, {"", "1"}, {"M", "1.0"}},
                  "GRADE: 9\n");
    const ReplayResult r = contingency("line D\nline 1,2\nscreen\nline P\nline F\nline table.txt\nscreen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "frequencies/cross_two_by_two.txt");
    ExpectMatchesGolden(readFile("table.txt"), "frequencies/contingency_report.txt");
    EXPECT_FALSE(state.keyboardEntry);
    EXPECT_TRUE(state.reportOpen);  // a file report stays open
}

TEST_F(ContingencyDialog, ANumericTextBeyondTheDoubleRangeIsAColumnOfItsOwn) {
    std::vector<DbfRecord> records;
    // The size is read before the record is added, so the sexes alternate starting with M. That
    // gives F one 0 and two 1E999, and M two 0 and one 1E999.
    for (const char* grade : {"1E999", "0", "0", "1E999", "0", "1E999"}) records.push_back({false, {records.size() % 2 ? "F" : "M", grade}});
    useTable("HUGE.DBF", DbfBytes({{"SEX", 'C', 1}, {"GRADE", 'N', 5}}, records));
    const ReplayResult r = contingency("line D\nline 1,2\nscreen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& screen = r.requested(0);
    // The columns stand in order of value, 0 before 1E999. Were the unreadably large number taken
    // as 0, one column would be left and no chi-square could be computed.
    EXPECT_EQ(screen.row(2).substr(0, 19), "        0     1E999");
    EXPECT_EQ(state.table.columnLabel(2), "1E999");
    EXPECT_EQ(state.table.columnTotal(2), 3);
    EXPECT_EQ(screen.row(21).substr(0, 15), "CHI SQUARE    =");
}

TEST_F(ContingencyDialog, TwoByTwoOfMoreThanThreeHundredCasesHasNoFisherTest) {
    std::vector<std::pair<std::string, std::string>> cases;
    // 301 is one case over the limit for Fisher's test. The remainders fill all four cells: 100 F
    // and 100 M with grade 1, 50 F and 51 M with grade 2.
    for (int k = 0; k < 301; ++k) cases.push_back({k % 2 ? "F" : "M", k % 3 ? "1" : "2"});
    useCrossTable(cases);
    const ReplayResult r = contingency("line D\nline 1,2\nscreen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& screen = r.requested(0);
    EXPECT_EQ(screen.row(22).substr(0, 13), "YATES CHI SQ ");
    EXPECT_FALSE(screen.contains("FISHER"));
    EXPECT_FALSE(screen.contains("Calculating Fishers"));
}

TEST_F(ContingencyDialog, EightRowsGoThroughTheTooBigPathWithTheStatisticsUnderIt) {
    std::vector<std::pair<std::string, std::string>> cases;
    // Each letter has one grade: A, D, G 1; B, E, H 2; C, F 3. Chi-square = N (sum O^2 / (R C) - 1) = 48 (3 - 1).
    for (int k = 0; k < 48; ++k) cases.push_back({std::string(1, static_cast<char>('A' + k % 8)), std::to_string(1 + k % 8 % 3)});
    std::vector<DbfRecord> records;
    for (const auto& [a, b] : cases) records.push_back({false, {a, b}});
    useTable("WIDE.DBF", DbfBytes({{"LETTER", 'C', 1}, {"GRADE", 'N', 2}}, records));
    // Eight rows are one more than the screen holds, so the dialog asks whether to print. That
    // question takes a single key, hence "key N" where the other answers are whole lines.
    const ReplayResult r = contingency("line D\nline 1,2\nkey N\nscreen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& screen = r.requested(0);
    EXPECT_EQ(screen.row(1), "Table too big for screen.");
    // Each letter has 6 cases and the grades total 18, 18 and 12, so the sum is 3 * 6 / 18 + 3 * 6
    // / 18 + 2 * 6 / 12 = 3, and 48 * (3 - 1) = 96.
    EXPECT_EQ(screen.row(21).substr(0, 23), "CHI SQUARE    =  96.00 ");
    EXPECT_FALSE(screen.contains("YATES"));
}

// A table of 120 by 15 categories: 1666 degrees of freedom, beyond the 200 of the F series. Cells
// drawn from a Poisson distribution of mean 3 by a fixed hash; N = 5464. Chi-square (in double
// precision, by hand from the cells) 1718.636; its upper tail P(chi-square(1666) > 1718.636) =
// 0.18037 (Boost.Math chi_squared_distribution, cdf of the complement).
TEST_F(ContingencyDialog, AChiSquareOfMoreThanTwoHundredDegreesOfFreedomTakesTheChiSquareTail) {
    // Unsigned arithmetic wraps by definition, so the same row and column give the same count on
    // every run, which a random generator from the library would not promise across platforms.
    auto cell = [](int r, int c) {
        unsigned h = static_cast<unsigned>(r * 2654435761u) ^ static_cast<unsigned>(c * 40503u + 9 * 977u);
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        const double u = (h % 1000000) / 1e6;
        double term = 0.049787068;  // e^-3
        double sum = term;
        int k = 0;
        // Adds up the Poisson probabilities until they reach u, and the number of steps is the
        // count. For u = 0.1 the sum goes from 0.0498 to 0.1991 and the count is 1. The bound of
        // 20 ends the loop even if rounding kept the sum below u.
        while (u > sum && k < 20) {
            ++k;
            term *= 3.0 / k;
            sum += term;
        }
        return k;
    };
    std::vector<DbfRecord> records;
    for (int r = 1; r <= 120; ++r) {
        for (int c = 1; c <= 15; ++c) {
            // A count of 3 becomes three equal records, since the dialog tabulates cases and not
            // counts; a count of 0 adds none.
            for (int k = cell(r, c); k > 0; --k) records.push_back({false, {std::to_string(r), std::to_string(c)}});
        }
    }
    // The expected chi-square holds for exactly these cells. A change to the generator or its
    // constants stops the test here, before a comparison that would mean nothing.
    ASSERT_EQ(records.size(), 5464u);
    useTable("LARGE.DBF", DbfBytes({{"ROW", 'N', 3}, {"COL", 'N', 2}}, records));
    const ReplayResult r = contingency("line D\nline 1,2\nkey N\nscreen\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const std::string& line = r.requested(0).row(21);
    ASSERT_EQ(line.substr(0, 15), "CHI SQUARE    =") << line;
    EXPECT_NEAR(std::stod(line.substr(15, 8)), 1718.636, 0.05) << line;
    // 1666 is wider than the picture of the degrees of freedom: it prints after a percent sign.
    EXPECT_EQ(line.substr(23), " with DF=%1666      p-value = 0.180") << line;
}

TEST_F(ContingencyDialog, CombinedColumnsAreWarnedAndPrintedOnAWidePrinterPage) {
    std::vector<std::pair<std::string, std::string>> cases;
    // Grades 1 to 14 keep columns of their own, while 15, 16 and 17 share "~Rest", which makes 15
    // columns.
    for (int k = 1; k <= 17; ++k) cases.push_back({k % 2 ? "F" : "M", std::to_string(k)});
    useCrossTable(cases);
    // The empty line acknowledges the warning about combined columns; only then comes the question
    // with the page width, answered by Y, and P sends the table to the printer.
    const ReplayResult r = contingency("line D\nline 1,2\nscreen\nline\nscreen\nkey Y\nline P\nline R\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_TRUE(r.requested(0).contains("Warning - Too many columns. Some columns combined. Chi Square may not be value."));
    EXPECT_TRUE(r.requested(0).contains("Press Enter to acknowledge"));
    EXPECT_EQ(r.requested(1).row(2), "It requires a page about  106 characters wide.");
    const std::string printed = readFile("printer.out");
    // "~Rest" is the value 0 of the numeric field: first.
    EXPECT_NE(printed.find("  COL PCT |~Rest|    1|    2|"), std::string::npos) << printed;
    EXPECT_NE(printed.find("|   13|   14|   TOTAL\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.back(), '\f');
}

TEST_F(ContingencyDialog, AnEmptyAnswerCancelsAnOtherLetterAndAnotherAnalysisStartAgain) {
    // X is no source, so the dialog starts again and the first screen is the fresh title. The
    // typed table totals 20 before "a" asks for another analysis, and the empty line then cancels
    // at the question for the source.
    const ReplayResult r = contingency("line X\nscreen\n" + Typed({{"4", "6"}, {"5", "5"}}) + "line a\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(2), "Contingency Table Analysis" + std::string(40, ' ') + "QUORVENT 2.12");
    EXPECT_TRUE(r.requested(1).contains("Choose to enter data from (D)atabase or (K)eyboard :"));
    EXPECT_EQ(state.table.grandTotal(), 0);  // the new start cleared the table
}

TEST(TypedCellCount, WholeNumbersFromZeroToTheThirtyTwoBitLimit) {
    EXPECT_EQ(frequencies::TypedCellCount("12"), 12);
    EXPECT_EQ(frequencies::TypedCellCount("2.5"), 2);  // a half to even
    // Rounding comes before the test of the sign, so this is 0 and not a refusal.
    EXPECT_EQ(frequencies::TypedCellCount("-0.5"), 0);
    EXPECT_EQ(frequencies::TypedCellCount("-7"), std::nullopt);
    // Text that is no number counts as 0, whereas a number too large to hold, such as 1E400 below,
    // gives no value and is asked again.
    EXPECT_EQ(frequencies::TypedCellCount("abc"), 0);
    EXPECT_EQ(frequencies::TypedCellCount("2147483647"), 2147483647);
    EXPECT_EQ(frequencies::TypedCellCount("2147483648"), std::nullopt);
    EXPECT_EQ(frequencies::TypedCellCount("-1E12"), std::nullopt);
    EXPECT_EQ(frequencies::TypedCellCount("1E400"), std::nullopt);
}

TEST(TwoFieldAnswer, PiecesBeforeTheLastAndTheNumericOnlyVariant) {
    // Fields 2, 3 and 5 are numeric; entry 0 is unused.
    const std::vector<bool> numeric = {false, false, true, true, false, true};
    const struct {
        const char* answer;
        bool numericOnly;
        bool valid;
        std::vector<int> taken;
    } cases[] = {
        {"1,3", false, true, {1, 3}},
        {"1,3,5", false, true, {1, 3, 5}},  // the first two count
        {"3", false, false, {3}},
        {"1,9", false, false, {1}},
        {"9,1,3", false, true, {1, 3}},
        {"1,4", true, false, {1}},          // the last must be numeric in the variant
        {"1,2", true, true, {1, 2}},        // the first need not be
        {"0,2,", false, false, {2}},
        {"99999,1,3", false, true, {1, 3}},  // beyond 16 bits: no field, passed over
        {"1,99999", false, false, {1}},
    };
    for (const auto& c : cases) {
        const frequencies::TwoFieldAnswer parsed = frequencies::ParseTwoFieldAnswer(c.answer, numeric, c.numericOnly);
        // In these ten cases an answer is valid exactly when two or more fields were taken. A
        // refused answer still returns the fields it did take, so both results are compared.
        EXPECT_EQ(parsed.valid, c.valid) << c.answer;
        EXPECT_EQ(parsed.taken, c.taken) << c.answer;
    }
}

TEST_F(ContingencyDialog, OneFieldBeyondSixteenBitsIsAnErrorInSelection) {
    useCrossTable({{"F", "1"}});
    // 32768 is the first number past the signed 16-bit range. The valid 2 that follows shows that
    // the prompt is still usable after the refusal.
    for (const char* answer : {"99999", "32768", "1E40", "1E400"}) {
        const ReplayResult r = runDialog(shell::ProgramId::Frequencies, std::string("line ") + answer + "\nscreen\nline 2\n",
                                         [&](shell::Session& session) { frequencies::ChooseOneField(session, state); });
        ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
        EXPECT_TRUE(r.requested(0).contains("Error in selection, try again")) << answer;
        EXPECT_EQ(state.chosenFields[1], 2) << answer;
    }
}

TEST_F(ContingencyDialog, ABlankInTheAnswerGivesTheNumericOnlyList) {
    useCrossTable({{"F", "1"}});
    // The blank after the comma makes the first answer ask for the other list. The second answer
    // passes there because its last field, GRADE, is numeric; SEX, a text field, may still come
    // first.
    const ReplayResult r = runDialog(shell::ProgramId::Frequencies, "line 1, 2\nscreen\nline 1,2\n",
                                     [&](shell::Session& session) { frequencies::ChooseTwoFields(session, state); });
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "frequencies/two_fields_numeric_only.txt");
    EXPECT_EQ(state.chosenFields[1], 1);
    EXPECT_EQ(state.chosenFields[2], 2);
}

}  // namespace
}  // namespace qv::testing
