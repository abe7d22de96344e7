#include "shell/services/colours.h"

#include "core/numbers.h"

namespace qv::shell {

// The settings hold the colours as read; each use rounds them (a half to the even neighbour),
// and a number the screen does not accept is an illegal function call.
void UseTextColours(Session& session) {
    session.console.setColours(core::RoundToInt16(session.settings.textForeground),
                               core::RoundToInt16(session.settings.textBackground));
}

int TextAttribute(const Settings& settings) {
    return core::RoundToInt16(settings.textBackground) * 16 + core::RoundToInt16(settings.textForeground);
}

void UseBarColours(Session& session) {
    session.console.setColours(core::RoundToInt16(session.settings.barForeground),
                               core::RoundToInt16(session.settings.barBackground));
}

void PrintInBarColours(Session& session, std::string_view text) {
    UseBarColours(session);
    session.console.print(text);
    UseTextColours(session);
}

void ScreenReset(Session& session) {
    session.graphics.switchToText();
    UseTextColours(session);
    session.console.clear();
}

}  // namespace qv::shell
