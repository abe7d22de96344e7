// The key line of each chart disappears after about 50 polls of the keyboard. A host that lets
// the keyboard stay empty for a given number of polls shows the bottom row at the poll that then
// brings Esc; the scripted host cannot hold a key back that long.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "frequencies/bar_graph_3d.h"
#include "frequencies/pictograph.h"
#include "frequencies/pie_chart.h"
#include "platform/host.h"
#include "regression/scatter_plot.h"
#include "shell/services/session.h"
#include "tests/support/folder_test.h"

namespace qv::testing {
namespace {

// Lines are answered with Enter; polls find nothing until poll `escAt`, which brings Esc.
class QuietKeyboardHost : public platform::Host {
public:
    explicit QuietKeyboardHost(int escAt) : escAt_(escAt) {}
    std::optional<platform::Key> pollKey() override {
        if (++polls_ < escAt_) return std::nullopt;
        bottomRowAtEsc_.clear();
        for (int c = 1; c <= display().text().columns(); ++c)
            bottomRowAtEsc_ += static_cast<char>(display().text().cell(25, c).character);
        // The pixels above the bottom row of cells.
        pixelsAtEsc_.clear();
        const platform::GraphicsScreen& g = display().graphics();
        for (int y = 0; y + 8 < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) pixelsAtEsc_ += static_cast<char>('0' + g.pixel(x, y));
        polls_ = 0;
        return platform::keys::Esc;
    }
    platform::Key waitKey(platform::WaitReason) override { return platform::keys::Enter; }
    void beep() override {}
    void tone(int, double) override {}
    void silence(double) override {}
    double ticks() override { return 0; }
    platform::Date today() override { return {}; }
    std::unique_ptr<platform::PrinterJob> openPrinter(int) override { return nullptr; }
    bool startProgram(const std::string&) override { return false; }
    void runCommand(const std::vector<std::string>&) override {}

    // The bottom row without its trailing blanks.
    std::string bottomRow() const { return bottomRowAtEsc_.substr(0, bottomRowAtEsc_.find_last_not_of(' ') + 1); }

    const std::string& pixelsAboveTheBottomRow() const { return pixelsAtEsc_; }

private:
    int escAt_;
    int polls_ = 0;
    std::string bottomRowAtEsc_;
    std::string pixelsAtEsc_;
};

class PromptTiming : public FolderTest {
protected:
    // A scatter plot of the points (1, 2), (2, 4), (3, 6) without a fitted line.
    static regression::ProgramState ThreePointScatter() {
        regression::ProgramState state;
        state.resizeForSimpleCases();
        for (int i = 1; i <= 3; ++i) {
            state.caseMatrix(i, 2) = i;
            state.yValues[static_cast<size_t>(i)] = 2 * i;
        }
        state.plot = {3, "X", "Y", std::nullopt};
        return state;
    }

    std::string bottomRowAtPoll(int escAt, shell::ProgramId program, const std::function<void(shell::Session&)>& chart,
                                std::string* pixels = nullptr, int graphicsMode = 2) {
        QuietKeyboardHost host(escAt);
        host.setWorkingFolder(directory_);
        shell::Session session(host, program);
        session.settings.graphicsMode = graphicsMode;
        chart(session);
        if (pixels != nullptr) *pixels = host.pixelsAboveTheBottomRow();
        return host.bottomRow();
    }
};

TEST_F(PromptTiming, PieChartErasesItsPromptAtThe50thPoll) {
    const frequencies::PieChartInputs inputs{{1, 2}, {"A", "B"}, "T"};
    auto pie = [&](shell::Session& s) { frequencies::PieChart(s, inputs); };
    EXPECT_EQ(bottomRowAtPoll(50, shell::ProgramId::Frequencies, pie), " Choose R:Redo or Esc:End");
    EXPECT_EQ(bottomRowAtPoll(51, shell::ProgramId::Frequencies, pie), "");
}

TEST_F(PromptTiming, PictographErasesItsPromptFromThe50thPoll) {
    writeFile("BAR1.IMG", "4, 20, 4\r\n8, 4, -1, -1\r\n");
    const frequencies::PictographInputs inputs{{3, 5}, {"A", "B"}, "T.DBF", "F"};
    auto chart = [&](shell::Session& s) { frequencies::Pictograph(s, inputs); };
    EXPECT_EQ(bottomRowAtPoll(50, shell::ProgramId::Frequencies, chart), " Choose R:Redo or Esc:End");
    EXPECT_EQ(bottomRowAtPoll(51, shell::ProgramId::Frequencies, chart), "");
}

TEST_F(PromptTiming, ScatterPlotErasesItsPromptAfter50Polls) {
    regression::ProgramState state = ThreePointScatter();
    auto plot = [&](shell::Session& s) { regression::ScatterPlot(s, state); };
    // The 51st poll erases the line and passes over the key it brought.
    EXPECT_EQ(bottomRowAtPoll(50, shell::ProgramId::Regression, plot), "Choose    Esc:Exit    R:replot");
    EXPECT_EQ(bottomRowAtPoll(52, shell::ProgramId::Regression, plot), "");
}

// In mode 1 the 79 blanks of the erase reach beyond the 40 columns: they are cut off there, and
// the picture above stays where it was drawn.
TEST_F(PromptTiming, ScatterPlotErasesItsPromptInMode1WithoutMovingThePicture) {
    regression::ProgramState state = ThreePointScatter();
    auto plot = [&](shell::Session& s) { regression::ScatterPlot(s, state); };
    std::string before;
    std::string after;
    EXPECT_EQ(bottomRowAtPoll(50, shell::ProgramId::Regression, plot, &before, 1), "Choose    Esc:Exit    R:replot");
    EXPECT_EQ(bottomRowAtPoll(52, shell::ProgramId::Regression, plot, &after, 1), "");
    EXPECT_EQ(after.size(), 320u * 192u);
    EXPECT_TRUE(after == before) << "the picture moved when the prompt was erased";
}

TEST_F(PromptTiming, BarGraphErasesItsPromptAfter50Polls) {
    frequencies::ProgramState state;
    state.table.rowCount = 2;
    state.table.columnCount = 2;
    state.table.at(1, 1) = 3;
    state.table.recomputeTotals();
    auto graph = [&](shell::Session& s) { frequencies::BarGraph3d(s, state); };
    EXPECT_EQ(bottomRowAtPoll(51, shell::ProgramId::Frequencies, graph), "Esc to exit Plot, (R) to replot or (D) for Detail");
    EXPECT_EQ(bottomRowAtPoll(52, shell::ProgramId::Frequencies, graph), "");
}

}  // namespace
}  // namespace qv::testing
