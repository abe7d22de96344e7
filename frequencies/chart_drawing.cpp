// Placeholder until the graphics screen carries the bar graph: it leaves the text screen reset, as
// the graph does when it ends.
#include "frequencies/chart_drawing.h"

#include "shell/services/colours.h"

namespace qv::frequencies {

void DrawThreeDimensionalBarGraph(shell::Session& session, ProgramState&) { shell::ScreenReset(session); }

}  // namespace qv::frequencies
