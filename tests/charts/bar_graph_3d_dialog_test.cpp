// The three-dimensional bar graph on a headless session, from a count table set by the test:
// truncation, the questions, the bars, the prompt with R and D, and the detail dialog.
#include <gtest/gtest.h>

#include "frequencies/chart_entries.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {
namespace {

class BarGraph3dDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        useTable("T.DBF", DbfBytes({{"ROWF", 'C', 4}, {"COLF", 'C', 4}}, {{false, {"a", "b"}}}));
    }
    // A rows x columns table of `counts` ([r - 1][c - 1]) with labels R1.. and C1...
    void setTable(const std::vector<std::vector<int>>& counts) {
        auto& table = state_.table;
        table.rowCount = static_cast<int>(counts.size());
        table.columnCount = static_cast<int>(counts[0].size());
        for (int r = 1; r <= table.rowCount; ++r) {
            table.rowLabel(r) = "R" + std::to_string(r);
            for (int c = 1; c <= table.columnCount; ++c) {
                table.columnLabel(c) = "C" + std::to_string(c);
                table.at(r, c) = counts[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
            }
        }
        table.recomputeTotals();
        state_.chosenFields = {0, 1, 2};
    }
    ReplayResult graph(const std::string& script) {
        return runDialog(shell::ProgramId::Frequencies, script,
                         [&](shell::Session& session) { frequencies::RunThreeDimensionalBarGraph(session, state_); });
    }
    frequencies::ProgramState state_;
};

TEST_F(BarGraph3dDialog, TwoByTwoQuestionsAndTheTallestBar) {
    // Only cell (1, 1), count 8 = M: it rises H = 169 - 16 - 10 = 143 pixels from its left corner
    // (266, 161), its right edge at x = 314.
    setTable({{8, 0}, {0, 0}});
    const ReplayResult r = graph("screen\nline\nline\nline Across\nscreen\npixels 313 16 315 20\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/bar_graph_3d_questions.txt");
    const Screen& drawn = r.requested(1);
    EXPECT_NE(drawn.header.find("graphics 2"), std::string::npos);
    EXPECT_EQ(drawn.row(1), "                         3-D BAR PLOT of ROWF by COLF");  // column (80 - 28) / 2
    // The ticks at 125, 89, 53, 17; the labels at rows 17, 12, 8, 3 from column 28.
    EXPECT_EQ(drawn.row(3).substr(27, 5), "  8.0");
    EXPECT_EQ(drawn.row(17).substr(27, 5), "  2.0");
    EXPECT_EQ(drawn.row(25), "Esc to exit Plot, (R) to replot or (D) for Detail");
    EXPECT_TRUE(drawn.contains("A c r o s s") || drawn.contains("Across")) << drawn.text();
    // The right edge from y = 18 up to the top face, whose back edge leaves (314, 18) to the left.
    EXPECT_EQ(r.pixels[0].text(), "...\n...\n11.\n.1.\n.1.");
    EXPECT_TRUE(r.hasEvent("tone 110 Hz 2.27 ticks"));  // "mfo1a16"
    EXPECT_EQ(r.finalScreen().header.find("graphics"), std::string::npos);
}

TEST_F(BarGraph3dDialog, BigTableIsCutToTenByTwelve) {
    setTable(std::vector<std::vector<int>>(20, std::vector<int>(15, 1)));
    const ReplayResult r = graph("screen\nline\nline\nscreen\nline\nline\nline\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(5), "Columns truncated to 12. Press Enter to acknowledge:");
    EXPECT_EQ(r.requested(1).row(6), "Rows truncated to 10. Press Enter to acknowledge:");
    EXPECT_EQ(r.requested(1).row(7), "For the previously defined  12  by  10  table.");
    EXPECT_EQ(state_.table.rowCount, 10);
    EXPECT_EQ(state_.table.columnCount, 12);
}

TEST_F(BarGraph3dDialog, DetailDialogRefusalsThenARange) {
    setTable({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const ReplayResult r = graph("line\nline\nline\nkey D\nline 12\nline 0,2\nscreen\nline 3,1\nline 1\nline 0,1\n"
                                 "screen\nline 2,2\nscreen\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    ExpectGoldenScreen(r.requested(0), "charts/bar_graph_3d_detail.txt");
    const Screen& columns = r.requested(1);
    EXPECT_TRUE(columns.contains("Enter two numbers separated by a comma:0,1"));
    EXPECT_TRUE(r.hasEvent("tone 100 Hz 1 ticks"));
    int beeps = 0;
    for (const std::string& e : r.events) beeps += e == "beep";
    EXPECT_EQ(beeps, 3);  // "12", "0,2" and the column answer "1"
    EXPECT_NE(r.requested(2).header.find("graphics 2"), std::string::npos);
}

TEST_F(BarGraph3dDialog, ReplotStartsTheItemAgain) {
    setTable({{1, 2}, {3, 4}});
    const ReplayResult r = graph("line\nline\nline\nkey R\nscreen\nline\nline\nline\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    EXPECT_EQ(r.requested(0).row(2).substr(0, 27), "Three Dimensional Bar Graph");
    EXPECT_EQ(r.requested(0).row(5), "For the previously defined  2  by  2  table.");
}

TEST_F(BarGraph3dDialog, ACountOfTwoToTheThirtyOneRisesTheFullHeight) {
    // The largest typed count, 2^31 - 1: M is 2^31 - 1 raised to 2^31, held in single precision as
    // 2^31 (so the cell is M itself); the tick values 2^29 to 2^31 are wider than "#####".
    setTable({{2147483647, 1}, {0, 1}});
    const ReplayResult r = graph("line\nline\nline\nscreen\npixels 266 17 266 19\nkey Esc\n");
    ASSERT_EQ(r.status, ReplayStatus::Ended) << r.err;
    const Screen& drawn = r.requested(0);
    EXPECT_EQ(drawn.row(3).substr(27, 7), "%214748") << drawn.text();
    // Its left edge (266, 161) rises the whole H = 143 pixels: up to y = 18.
    EXPECT_EQ(r.pixels[0].text(), ".\n1\n1");
}

}  // namespace
}  // namespace qv::testing
