// The text screen as lines of UTF-8 text and of attributes, as the scripted runner prints it.
#pragma once

#include <string>
#include <vector>

#include "platform/text_screen.h"

namespace qv::platform {

// Row `row` (1-25): its 80 cells in UTF-8 (0, 255 and blank cells as blanks), trailing blanks
// removed.
std::string ScreenRowText(const TextScreen& screen, int row);
std::vector<std::string> ScreenRowsText(const TextScreen& screen);

// Row `row`: two-digit hexadecimal attributes.
std::string ScreenRowAttributes(const TextScreen& screen, int row);

}  // namespace qv::platform
