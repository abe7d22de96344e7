// The scatter plot and the residual dialogs on a headless session, with the case arrays filled by
// the test: the plot questions with their refusals, the frame, the key loop, and the values put
// back after a residual plot.
#include <gtest/gtest.h>

#include <cmath>

#include "regression/residual_plot.h"
#include "regression/scatter_plot.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

class ScatterPlotDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        useTable("FIT.DBF", DbfBytes({{"Y", 'N', 8, 3}, {"X1", 'N', 8, 3}, {"X2", 'N', 8, 3}, {"X3", 'N', 8, 3}},
                                     {{false, {"1", "1", "1", "1"}}}));
    }
    // Points (x_i, y_i), i = 1..n, and the plot inputs of a simple regression.
    void setPoints(const std::vector<double>& xs, const std::vector<double>& ys) {
        state_.resizeForSimpleCases();
        for (size_t i = 0; i < xs.size(); ++i) {
            state_.caseMatrix(static_cast<int>(i) + 1, 2) = xs[i];
            state_.yValues[i + 1] = ys[i];
        }
        state_.caseCount = static_cast<int>(xs.size());
        state_.plot = {static_cast<int>(xs.size()), "X", "Y", std::nullopt};
    }
    ReplayResult plot(const std::string& script) {
        return runDialog(shell::ProgramId::Regression, script,
                         [&](shell::Session& session) { regression::ScatterPlot(session, state_); });
    }
    regression::ProgramState state_;
};

TEST_F(ScatterPlotDialog, ARangeBeyondTheSingleRangeIsIllegalAndTheLimitsStay) {
    setPoints({20, 40, 60}, {1, 2, 3});
    for (const char* answer : {"1E40,2", "0,1E400", "-1E40,5"}) {
        const ReplayResult r = plot(std::string("line\nline\nline ") + answer + "\nscreen\nline\nline\nkey Esc\n");
        ASSERT_EQ(r.status, ReplayStatus::Ended) << answer << r.err;
        const Screen& asked = r.requested(0);
        EXPECT_EQ(asked.row(5), "ILLEGAL MIN AND MAX SPECIFIED") << answer;
        EXPECT_EQ(asked.row(6), "Minimum and Maximum for x-axis ( 19 , 61 ):") << answer;
        EXPECT_TRUE(r.hasEvent("beep")) << answer;
    }
}

TEST_F(ScatterPlotDialog, RangeRefusalsAndTheRejectedPairShownAgain) {
    setPoints({20, 40, 60}, {1, 2, 3});
    const ReplayResult r = plot("line\nline\nline 5\nline 9,3\nscreen\nline\nline\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& asked = r.requested(0);
    EXPECT_EQ(asked.row(1), "Specifications for plot (Press Enter to accept default values)");
    EXPECT_EQ(asked.row(2), "Label for X-Axis (X):");
    EXPECT_EQ(asked.row(4), "Minimum and Maximum for x-axis ( 19 , 61 ):5");
    EXPECT_EQ(asked.row(5), "PLACE COMMA BETWEEN NUMBERS");
    EXPECT_EQ(asked.row(6), "Minimum and Maximum for x-axis ( 19 , 61 ):9,3");
    EXPECT_EQ(asked.row(7), "ILLEGAL MIN AND MAX SPECIFIED");
    EXPECT_EQ(asked.row(8), "Minimum and Maximum for x-axis ( 9 , 3 ):");
    EXPECT_EQ(r.events.size() >= 2 ? r.events[0] : "", "beep");

    // The empty answer accepted the reversed pair: the axis runs from 9 down to 3, drawn as it
    // falls, without a division by zero. The y span 2 is below 5: its limits stay 1 and 3.
    const Screen& drawn = r.requested(1);
    EXPECT_NE(drawn.header.find("graphics 2"), std::string::npos);
    EXPECT_EQ(drawn.row(23).substr(0, 12), "        9.00");
    EXPECT_EQ(drawn.row(25), "Choose    Esc:Exit    R:replot");
    EXPECT_FLOAT_EQ(state_.savedXMin, 19.0f);
    EXPECT_FLOAT_EQ(state_.savedXMax, 61.0f);
}

TEST_F(ScatterPlotDialog, FrameTicksAndCircles) {
    // x 0..100 gives the axis -1..101 (step 1); y 0..50 gives -1..51. Typed: 0,100 and 0,50.
    setPoints({0, 100, 50}, {0, 50, 25});
    const ReplayResult r = plot("line\nline\nline 0,100\nline 0,50\nscreen\npixels 71 17 77 23\npixels 320 91 328 99\n"
                                "pixels 570 167 577 173\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& drawn = r.requested(0);
    // Labels: the images of the text at row 10, column 10, put at x = 36 + 125·k, y = 175 (row 23),
    // and at x = 10, y = 17 + 37.5·k on the left.
    EXPECT_EQ(drawn.row(23), "        0.00          25.00           50.00          75.00           100.0");
    EXPECT_EQ(drawn.row(3), "   50.00");
    EXPECT_EQ(drawn.row(24), "                                       X");  // column (80 - 1) / 2 = 39.5 -> 40
    EXPECT_EQ(drawn.row(14), "Y");  // one character: row floor(9.5 + 3.5 + 1)
    // The top-left corner: the tick "l3" at y = 20 from x = 74 to 71, the axis down from (74, 20).
    EXPECT_EQ(r.pixels[0].text(), ".......\n.......\n.......\n1111...\n...1...\n...1...\n...1...");
    // A circle of radius 3 round (324, 95), the point (50, 25).
    const std::vector<std::string>& circle = r.pixels[1].rows;
    EXPECT_EQ(circle[4][4], '.');
    EXPECT_EQ(circle[4][1], '1');
    EXPECT_EQ(circle[4][7], '1');
    // The bottom-right corner: the axis ends at x = 574, the last x tick runs down from y = 170.
    EXPECT_EQ(r.pixels[2].rows[3], "11111...");
    EXPECT_EQ(r.pixels[2].rows[4], "....1...");
}

TEST_F(ScatterPlotDialog, ReplotAsksAgainWithTheSuffixOnce) {
    setPoints({0, 61000, 123500}, {1, 2, 3});
    const ReplayResult r = plot("line\nline\nline\nline\nkey R\nline\nline\nscreen\nline\nline\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(2), "Label for X-Axis (X (1000s)):");
    EXPECT_EQ(r.requested(0).row(4), "Minimum and Maximum for x-axis (-10 , 130 ):");
    EXPECT_EQ(state_.plot.xLabel, "X (1000s)");
}

TEST_F(ScatterPlotDialog, LongYTitleIsCutToTwenty) {
    setPoints({1, 2}, {1, 2});
    const ReplayResult r = plot("line\nline ABCDEFGHIJKLMNOPQRSTUVWXY\nline\nline\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(state_.plot.yLabel, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(r.requested(0).row(4).substr(0, 1), "A");
    EXPECT_EQ(r.requested(0).row(23).substr(0, 2), "T ");
}

TEST_F(ScatterPlotDialog, EqualPairTypedAndThenAcceptedIsWidened) {
    setPoints({1, 9}, {1, 2});
    const ReplayResult r = plot("line\nline\nline 5,5\nline\nline\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(23), "        4.00           4.50            5.00           5.50            6.00");
}

TEST_F(ScatterPlotDialog, ConstantVariableGetsAValidFrame) {
    setPoints({3, 3, 3}, {1, 2, 3});
    const ReplayResult r = plot("line\nline\nline\nline\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(23), "        2.00           2.50            3.00           3.50            4.00");
}

TEST_F(ScatterPlotDialog, SimpleResidualsPutBackAsSingles) {
    const double y1 = 2.1234567891, y2 = 3.9876543219;
    setPoints({1, 2}, {y1, y2});
    state_.selectedFields = {2, 1};
    state_.intercept = 0.5f;
    state_.slope = 1.5f;
    const ReplayResult r = runDialog(shell::ProgramId::Regression, " \ntype y\nkey Enter\nline\nline\nline\nline\nscreen\n"
                                     "pixels 70 95 80 100\nkey Esc\n",
                                     [&](shell::Session& session) { regression::SimpleResidualDialog(session, state_); });
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& drawn = r.requested(0);
    EXPECT_EQ(drawn.row(24).find("X1"), 38u);  // column (80 - 2) / 2 = 39
    EXPECT_EQ(drawn.row(10), "R");  // "RESIDUALS" down column 1
    ASSERT_TRUE(state_.plot.line);
    EXPECT_FLOAT_EQ(state_.plot.line->intercept, 0.0f);
    EXPECT_FLOAT_EQ(state_.plot.line->slope, 0.0f);
    EXPECT_EQ(state_.plot.yLabel, "RESIDUALS");
    EXPECT_EQ(state_.yValues[1], static_cast<double>(static_cast<float>(y1)));
    EXPECT_EQ(state_.yValues[2], static_cast<double>(static_cast<float>(y2)));
}

TEST_F(ScatterPlotDialog, SimpleResidualQuestionLooksAtTheFirstCharacter) {
    setPoints({1, 2}, {1, 2});
    state_.selectedFields = {2, 1};
    const ReplayResult r = runDialog(shell::ProgramId::Regression, "line No thanks\n",
                                     [&](shell::Session& session) { regression::SimpleResidualDialog(session, state_); });
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.finalScreen().row(1), "Do you wish to examine the residuals (y/N)No thanks");
    EXPECT_EQ(state_.plot.yLabel, "Y");
}

class ResidualMenu : public ScatterPlotDialog {
protected:
    // Three independent variables X1..X3 (fields 2..4) of a dependent Y (field 1), four cases.
    void SetUp() override {
        ScatterPlotDialog::SetUp();
        state_.resizeForMultipleCases();
        for (int i = 1; i <= 4; ++i) {
            state_.yValues[static_cast<size_t>(i)] = 10.0 * i + 0.123456789;
            state_.fittedValues[static_cast<size_t>(i)] = 10.0 * i;
            for (int j = 2; j <= 4; ++j) state_.caseMatrix(i, j) = 100.0 * j + i + 0.987654321;
        }
        state_.caseCount = 4;
        state_.selectedFields = {2, 3, 4};
        state_.dependentField = 1;
    }
    ReplayResult menu(const std::string& script) {
        return runDialog(shell::ProgramId::Regression, script,
                         [&](shell::Session& session) { regression::MultipleResidualMenu(session, state_); });
    }
};

TEST_F(ResidualMenu, ListsTheVariablesAndRefusesOtherNumbers) {
    const ReplayResult r = menu("line\nline 7\nline 0\nscreen\nline 6\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/residual_menu.txt");
    int beeps = 0;
    for (const std::string& e : r.events) beeps += e == "beep";
    EXPECT_EQ(beeps, 3);
}

TEST_F(ResidualMenu, RunOrderThenTheDependentVariableThenEnd) {
    const ReplayResult r = menu("line 5\nline\nline\nline\nline\nscreen\nkey Esc\n"
                                "line 1\nline\nline\nline\nline\nscreen\nkey Esc\nline 6\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    // Residuals 0.123... against 1..4: x title "RUN ORDER", the residual axis kept 0.12..0.12
    // and widened by one each way.
    EXPECT_EQ(r.requested(0).row(24), "                                   RUN ORDER");
    EXPECT_EQ(r.requested(1).row(24).find("Y"), 39u);
    // The values are back, rounded to single precision.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(state_.yValues[static_cast<size_t>(i)], static_cast<double>(static_cast<float>(10.0 * i + 0.123456789)));
        EXPECT_EQ(state_.caseMatrix(i, 2), static_cast<double>(static_cast<float>(200.0 + i + 0.987654321)));
        EXPECT_EQ(state_.caseMatrix(i, 3), 300.0 + i + 0.987654321);
    }
    EXPECT_EQ(state_.plot.xLabel, "Y");
}

TEST(ResidualMenuChoice, NumbersOfTheMenu) {
    const struct { const char* answer; std::optional<int> entry; } cases[] = {
        {"", std::nullopt},  {"0", std::nullopt}, {"0.9", std::nullopt}, {"7", std::nullopt},
        {"5.5", std::nullopt},  // above k + 2 and not the last entry exactly
        {"6", 6}, {"5", 5}, {"1", 1}, {"1.4", 1}, {"2.5", 2}, {"4.6", 5},
        {"1E40", std::nullopt}, {"1E400", std::nullopt}, {"-1E40", std::nullopt}, {"99999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(regression::ResidualMenuChoice(c.answer, 3), c.entry) << c.answer;
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST_F(ScatterPlotDialog, HighResolutionModeMovesTheTitlesAndLabels) {
    setPoints({0, 100}, {0, 50});
    const ReplayResult r = runDialog(shell::ProgramId::Regression, "line\nline\nline\nline\nscreen\nkey Esc\n",
                                     [&](shell::Session& session) {
                                         session.settings.graphicsMode = 3;
                                         regression::ScatterPlot(session, state_);
                                     });
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& drawn = r.requested(0);
    EXPECT_NE(drawn.header.find("graphics 3"), std::string::npos);
    EXPECT_EQ(drawn.row(18), "                                       X");  // the x title on row 18
    EXPECT_EQ(drawn.row(3).substr(0, 1), "Y");                             // the y title from row 3
    EXPECT_TRUE(drawn.contains("101.0")) << drawn.text();                  // a label image taken in mode 3
}

}  // namespace
}  // namespace qv::testing
