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
#include "tests/support/scenario.h"

namespace qv::testing {
namespace {

// Lines are answered with Enter; polls find nothing until poll `escAt`, which brings Esc.
class QuietKeyboardHost : public platform::Host {
public:
    explicit QuietKeyboardHost(int escAt) : escAt_(escAt) {}
    std::optional<platform::Key> pollKey() override {
        if (++polls_ < escAt_) return std::nullopt;
        bottomRowAtEsc_.clear();
        for (int c = 1; c <= 80; ++c) bottomRowAtEsc_ += static_cast<char>(display().text().cell(25, c).character);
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

private:
    int escAt_;
    int polls_ = 0;
    std::string bottomRowAtEsc_;
};

class PromptTiming : public ScenarioTest {
protected:
    std::string bottomRowAtPoll(int escAt, shell::ModuleId module, const std::function<void(shell::Session&)>& chart) {
        QuietKeyboardHost host(escAt);
        shell::Session session(host, module);
        chart(session);
        return host.bottomRow();
    }
};

TEST_F(PromptTiming, PieChartErasesItsPromptAtThe50thPoll) {
    const frequencies::PieChartInputs inputs{{1, 2}, {"A", "B"}, "T"};
    auto pie = [&](shell::Session& s) { frequencies::PieChart(s, inputs); };
    EXPECT_EQ(bottomRowAtPoll(50, shell::ModuleId::Frequencies, pie), " Choose R:Redo or Esc:End");
    EXPECT_EQ(bottomRowAtPoll(51, shell::ModuleId::Frequencies, pie), "");
}

TEST_F(PromptTiming, PictographErasesItsPromptFromThe50thPoll) {
    writeFile("BAR1.IMG", "4, 20, 4\r\n8, 4, -1, -1\r\n");
    const frequencies::PictographInputs inputs{{3, 5}, {"A", "B"}, "T.DBF", "F"};
    auto chart = [&](shell::Session& s) { frequencies::Pictograph(s, inputs); };
    EXPECT_EQ(bottomRowAtPoll(50, shell::ModuleId::Frequencies, chart), " Choose R:Redo or Esc:End");
    EXPECT_EQ(bottomRowAtPoll(51, shell::ModuleId::Frequencies, chart), "");
}

TEST_F(PromptTiming, ScatterPlotErasesItsPromptAfter50Polls) {
    regression::ProgramState state;
    state.resizeForSimpleCases();
    for (int i = 1; i <= 3; ++i) {
        state.caseMatrix(i, 2) = i;
        state.yValues[static_cast<size_t>(i)] = 2 * i;
    }
    state.plot = {3, "X", "Y", 0, 0, 0};
    auto plot = [&](shell::Session& s) { regression::ScatterPlot(s, state); };
    // The 51st poll erases the line and passes over the key it brought.
    EXPECT_EQ(bottomRowAtPoll(50, shell::ModuleId::Regression, plot), "Choose    Esc:Exit    R:replot");
    EXPECT_EQ(bottomRowAtPoll(52, shell::ModuleId::Regression, plot), "");
}

TEST_F(PromptTiming, BarGraphErasesItsPromptAfter50Polls) {
    frequencies::ProgramState state;
    state.table.rowCount = 2;
    state.table.columnCount = 2;
    state.table.at(1, 1) = 3;
    state.table.recomputeTotals();
    auto graph = [&](shell::Session& s) { frequencies::BarGraph3d(s, state); };
    EXPECT_EQ(bottomRowAtPoll(51, shell::ModuleId::Frequencies, graph), "Esc to exit Plot, (R) to replot or (D) for Detail");
    EXPECT_EQ(bottomRowAtPoll(52, shell::ModuleId::Frequencies, graph), "");
}

}  // namespace
}  // namespace qv::testing
