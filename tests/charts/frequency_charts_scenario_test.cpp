// The pie chart, the pictograph and the three-dimensional bar graph reached from the frequencies
// program on the demo table SURVEY.
#include <gtest/gtest.h>

#include "tests/charts/chart_scenario.h"
#include "tests/support/golden.h"

namespace qv::testing {
namespace {

class FrequencyChartsScenario : public ChartScenario {};

// Frequencies of AGEGRP (field 3): 42, 51, 57 and 50 of 200.
const char* const kAgeGroups = "line SURVEY\nline\nkey B\nline 3\n";

TEST_F(FrequencyChartsScenario, PieChartFromTheFrequencyPrompt) {
    const ReplayResult r = run("QV21CROS", std::string(kAgeGroups) +
                                               "line I\nline\nline Y\nscreen\nsnapshot pie.png\nkey Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/pie_chart_survey.txt");
    ExpectMatchesGoldenPicture(directory_ / "pie.png", "pie_chart_survey.png");
    EXPECT_TRUE(r.requested(1).contains("P(I)e Chart:"));
    EXPECT_EQ(r.requested(1).header.find("graphics"), std::string::npos);
}

TEST_F(FrequencyChartsScenario, PictographWithTheDemoPicture) {
    // BAR1.IMG steps 10 pixels: P = 24, F = 3; four cases a picture gives G = 57 / 4 = 14.25.
    const ReplayResult r = run("QV21CROS", std::string(kAgeGroups) +
                                               "line D\nline\nline Y\nline 4\nline\nscreen\nsnapshot bar.png\n"
                                               "key Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/pictograph_survey.txt");
    ExpectMatchesGoldenPicture(directory_ / "bar.png", "pictograph_survey.png");
    EXPECT_TRUE(r.requested(1).contains("P(I)e Chart:"));
}

TEST_F(FrequencyChartsScenario, BarGraphOfTheLastContingencyTable) {
    // SEX by AGEGRP, then item E with the default texts, then detail: row 2, columns 1 to 3.
    const ReplayResult r = run("QV21CROS", "line SURVEY\nline\nkey D\nline D\nline 2,3\nline R\nkey E\n"
                                           "line\nline\nline\nscreen\nsnapshot bar3d.png\nkey D\nline 2,2\nline 3,1\n"
                                           "screen\nkey Esc\nscreen\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/bar_graph_3d_survey.txt");
    ExpectMatchesGoldenPicture(directory_ / "bar3d.png", "bar_graph_3d_survey.png");
    EXPECT_NE(r.requested(1).header.find("graphics 2"), std::string::npos);
    EXPECT_TRUE(r.requested(2).contains("3-Dimensional Histogram"));  // back at the menu
}

TEST_F(FrequencyChartsScenario, BarGraphAfterAFrequencyTableFindsNoContingencyTable) {
    const ReplayResult r = run("QV21CROS", std::string(kAgeGroups) + "line R\nkey E\nscreen\nline\n");
    ASSERT_EQ(r.status, ReplayStatus::ScriptRanOut) << r.err;
    EXPECT_TRUE(r.requested(0).contains("YOU MUST FIRST ENTER DATA IN A CONTENGENCY TABLE"));
}

}  // namespace
}  // namespace qv::testing
