#include "shell/services/colours.h"

#include "shell/services/numbers.h"

namespace qv::shell {

// The settings hold the colours as read; each use rounds them (a half to the even neighbour),
// and a number the screen does not accept is an illegal function call.
void UseTextColours(Session& session) {
    session.console.setColours(services::RoundToInt16(session.settings.textForeground),
                               services::RoundToInt16(session.settings.textBackground));
}

void UseBarColours(Session& session) {
    session.console.setColours(services::RoundToInt16(session.settings.barForeground),
                               services::RoundToInt16(session.settings.barBackground));
}

void ScreenReset(Session& session) {
    UseTextColours(session);
    session.console.clear();
}

}  // namespace qv::shell
