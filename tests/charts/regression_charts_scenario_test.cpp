// The scatter plot and the residual plots reached from the regressions on the demo table HOUSES.
#include <gtest/gtest.h>

#include "tests/charts/chart_scenario.h"
#include "tests/support/golden.h"

namespace qv::testing {
namespace {

class RegressionChartsScenario : public ChartScenario {};

// Simple regression of PRICE (field 8) on AREA (field 3), then "Do you want to see a plot".
const char* const kSimpleRegression = "line HOUSES\nline\nkey B\nline 3\nline 8\nline Y\n";

TEST_F(RegressionChartsScenario, ScatterPlotThenResidualsThenPrediction) {
    const ReplayResult r = run("QV21REG", std::string(kSimpleRegression) +
                                              "line\nline\nline\nline\nscreen\nsnapshot scatter.png\nkey Esc\n"
                                              "screen\nline Y\nline\nline\nline\nline\nscreen\n"
                                              "snapshot residuals.png\nkey Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/scatter_plot_houses.txt");
    ExpectMatchesGoldenPicture(directory_ / "scatter.png", "scatter_plot_houses.png");
    EXPECT_EQ(r.requested(1).row(1), "Do you wish to examine the residuals (y/N)");

    // The residual plot: "RESIDUALS" down column 1 and the residual axis from -80 to 80.
    const Screen& residuals = r.requested(2);
    EXPECT_EQ(residuals.row(10), "R");
    EXPECT_EQ(residuals.row(18), "S");
    EXPECT_EQ(residuals.row(24), "                                     AREA");
    EXPECT_TRUE(residuals.contains("-80.00"));
    ExpectMatchesGoldenPicture(directory_ / "residuals.png", "residual_plot_houses.png");
    EXPECT_EQ(r.requested(3).row(1), "Predicted Y Values");
}

// The residual axis runs -80..80: the zero line at y = 170 - 80·150/160 = 95, from x = 74 to 574.
TEST_F(RegressionChartsScenario, ZeroLineOfTheResidualPlotRunsAcrossTheFrame) {
    const ReplayResult r = run("QV21REG", std::string(kSimpleRegression) +
                                              "line\nline\nline\nline\nkey Esc\nline Y\nline\nline\nline\nline\n"
                                              "pixels 74 95 574 95\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    EXPECT_EQ(r.pixels[0].rows[0], std::string(501, '1'));
}

TEST_F(RegressionChartsScenario, MultipleRegressionResidualMenu) {
    // PRICE on AREA, ROOMS and AGE; residuals against the run order (5), then the end (6).
    const ReplayResult r = run("QV21REG", "line HOUSES\nline\nkey C\nline 3,4,5\nline 8\nline Y\nscreen\n"
                                          "line 5\nline\nline\nline\nline\nscreen\nkey Esc\nline 6\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    const Screen& menu = r.requested(0);
    EXPECT_EQ(menu.row(3), " 1)PRICE (The dependent variable)");
    EXPECT_EQ(menu.row(4), " 2)AREA");
    EXPECT_EQ(menu.row(7), " 5)Residuals by run order");
    EXPECT_EQ(menu.row(8), " 6)End this plot procedure");
    EXPECT_EQ(r.requested(1).row(24), "                                   RUN ORDER");
    EXPECT_NE(r.requested(1).header.find("graphics 2"), std::string::npos);
    EXPECT_EQ(r.requested(2).header.find("graphics"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
