// Placeholder drawings until the graphics screen carries the charts: each leaves the text screen
// reset, as the charts do when they end.
#include "frequencies/chart_drawing.h"

#include "shell/services/colours.h"

namespace qv::frequencies {

void DrawPieChart(shell::Session& session, ProgramState&) { shell::ScreenReset(session); }

void DrawPictograph(shell::Session& session, ProgramState&) { shell::ScreenReset(session); }

void DrawThreeDimensionalBarGraph(shell::Session& session, ProgramState&) { shell::ScreenReset(session); }

}  // namespace qv::frequencies
