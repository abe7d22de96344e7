/*
 * Asks on row 25 whether to draw the box plots; g or G starts GroupBoxPlot, and other answers
 * return without drawing.
 */
#include "group_comparison/graph_offer.h"

#include "core/text.h"
#include "group_comparison/box_plot.h"

namespace qv::group_comparison {

void OfferGraph(shell::Session& session, ProgramState& state) {
    auto& console = session.console;
    console.locate(25, 1);
    console.showCursor(true);
    console.print("Choose (G)raphical comparison or Enter to skip:");
    if (core::UpperCase(console.readLine()) == "G") GroupBoxPlot(session, state);
}

}  // namespace qv::group_comparison
