// Item C on a headless session: the wide-column grid, the totals and their warning, the statistic
// lines, and the refused numbers of cells and expected values.
#include <gtest/gtest.h>

#include <algorithm>

#include "frequencies/goodness_of_fit_dialog.h"
#include "frequencies/program_state.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

class GoodnessOfFitDialog : public DialogTest {
protected:
    ReplayResult fit(const std::string& script) {
        return runDialog(shell::ProgramId::Frequencies, script,
                         [&](shell::Session& session) { frequencies::RunGoodnessOfFit(session, state); });
    }
    frequencies::ProgramState state;
};

// Chi-square 100/20 + 0 + 100/20 = 10 with 2 degrees of freedom; p = P(F(2, 499) > 5) = 0.00708
// (mpmath betainc).
TEST_F(GoodnessOfFitDialog, ThreeCellsWithMatchingTotals) {
    const ReplayResult r = fit("line 3\nline 10\nline 20\nline 20\nline 20\nline 30\nline 20\ncolours\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.coloured(), "frequencies/goodness_of_fit.txt");
    EXPECT_EQ(state.table.rowCount, 3);
    EXPECT_EQ(state.table.columnLabel(2), "Exp.");
}

TEST_F(GoodnessOfFitDialog, MismatchingTotalsAreWarnedAndTheTestGoesOn) {
    const ReplayResult r = fit("line 2\nline 10\nline 10\nline 10\nline 11\ncolours\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& screen = r.coloured();
    EXPECT_EQ(screen.row(22), "WARNING:TOTALS FOR EXPECTED AND OBSERVED DO NOT MATCH!");
    EXPECT_EQ(screen.attribute(22, 1), 0x70);
    // 0 + 1/11 = 0.0909.
    EXPECT_EQ(screen.row(23), "Calculated CHI SQUARE =     0.09");
}

TEST_F(GoodnessOfFitDialog, LettersCountAsZeroAndAnExpectedValueOfZeroIsAskedAgain) {
    // Observed abc (0) and 20 against expected 5 and 15: 25/5 + 25/15 = 6.67.
    const ReplayResult r = fit("line 2\nline abc\nline 0\nline -1\nline 5\nline 20\nline 15\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "beep"), 2);
    const Screen& screen = r.requested(0);
    EXPECT_EQ(screen.row(23), "Calculated CHI SQUARE =     6.67");
    EXPECT_EQ(screen.row(24).substr(0, 26), "Degrees of freedom =  1   ");
    EXPECT_FALSE(screen.contains("WARNING"));
}

TEST_F(GoodnessOfFitDialog, ACellCountOutsideTwoToSevenBeepsAndReturns) {
    for (const char* answer : {"1", "8", "x", "1E40", "1E400", "-1E40", "99999"}) {
        const ReplayResult r = fit(std::string("line ") + answer + "\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
        EXPECT_TRUE(r.hasEvent("beep")) << answer;
    }
}

TEST_F(GoodnessOfFitDialog, AValueBeyondTheSingleRangeIsAskedAgain) {
    // As an expected value of 0 is: a beep, and the cell is asked for again. Then the cells of the
    // test above: 6.67.
    for (const char* answer : {"1E40", "1E400", "-1E40"}) {
        for (const bool observed : {true, false}) {
            const std::string bad = std::string("line ") + answer + "\n";
            const ReplayResult r = fit("line 2\nline 0\n" + std::string(observed ? "" : bad) + "line 5\n" +
                                       (observed ? bad : "") + "line 20\nline 15\nscreen\nline\n");
            ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
            EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "beep"), 1) << answer;
            EXPECT_EQ(r.requested(0).row(23), "Calculated CHI SQUARE =     6.67") << answer;
        }
    }
}

TEST_F(GoodnessOfFitDialog, AChiSquareTooLargeToHoldIsALineInItsPlace) {
    // Observed 1E30 against expected 1 (and the other way): the term 1E60 is beyond the range.
    const ReplayResult r = fit("line 2\nline 1E30\nline 1\nline 1\nline 1E30\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& screen = r.requested(0);
    EXPECT_EQ(screen.row(23), "The chi-square cannot be computed: it is too large to hold.");
    EXPECT_EQ(screen.row(24), "Degrees of freedom =  1");
    EXPECT_EQ(screen.row(25), "Press Enter to continue:");
    EXPECT_TRUE(r.hasEvent("beep"));
}

TEST_F(GoodnessOfFitDialog, AValueTakingItsTotalBeyondTheRangeIsAskedAgain) {
    // 3E38 twice is beyond the single range: the second is asked for again, in either column.
    // Observed 3E38, 1 against expected 3E38, 1: chi-square 0.
    for (const bool observed : {true, false}) {
        const std::string script = observed ? "line 2\nline 3E38\nline 3E38\nline 3E38\nline 1\nline 1\nscreen\nline\n"
                                            : "line 2\nline 3E38\nline 3E38\nline 1\nline 3E38\nline 1\nscreen\nline\n";
        const ReplayResult r = fit(script);
        ASSERT_EQ(r.status, ReplayStatus::Ended) << observed << r.err;
        EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "beep"), 1) << observed;
        EXPECT_EQ(r.requested(0).row(23), "Calculated CHI SQUARE =     0.00") << observed;
    }
}

}  // namespace
}  // namespace qv::testing
