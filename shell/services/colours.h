// The colour pairs of the settings, applied to the screen, and the screen reset that starts
// most dialogs.
#pragma once

#include <string_view>

#include "shell/services/session.h"

namespace qv::shell {

// Text mode, the text colours, a cleared screen.
void ScreenReset(Session& session);
// TextForeground on TextBackground.
void UseTextColours(Session& session);
// The attribute of the normal text, TextBackground x 16 + TextForeground, each colour rounded as
// when it is applied.
int TextAttribute(const Settings& settings);
// BarForeground on BarBackground.
void UseBarColours(Session& session);
// Prints `text` in the bar colours, without a line break, and goes back to the text colours.
void PrintInBarColours(Session& session, std::string_view text);

}  // namespace qv::shell
