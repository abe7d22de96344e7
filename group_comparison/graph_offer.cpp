#include "group_comparison/graph_offer.h"

#include "core/text.h"

namespace qv::group_comparison {

namespace {

// The box-and-whisker plots come with the graphics screen; until then the answer "G" goes on as Enter does.
void ShowGroupBoxPlot(shell::Session&, ProgramState&) {}

}  // namespace

void OfferGraph(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    console.locate(25, 1);
    console.showCursor(true);
    console.print("Choose (G)raphical comparison or Enter to skip:");
    if (core::UpperCase(console.readLine()) == "G") ShowGroupBoxPlot(session, state);
}

}  // namespace qv::group_comparison
