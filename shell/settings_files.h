// Reading the two settings files, qvent.ini and QVMENU.INI, and the hand-off file pass.qvx.
// The readers are pure: they take the file's text and say what was read and where it stopped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/services/session.h"

namespace qv::shell {

// qvent.ini: line 1 the default path, then the graphics mode and the four colours as items
// separated by commas, blanks or line ends.
struct SettingsFileContents {
    std::string defaultPath;
    std::optional<double> graphicsMode;     // when read
    std::optional<double> colours[4];       // text fg, text bg, bar fg, bar bg, when read
    bool complete = false;                  // all five items were read
};
// `colourLimit16`: the colours are 16-bit integers (a value outside that range is a failure).
SettingsFileContents ParseSettingsFile(const std::string& text, bool colourLimit16);

// QVMENU.INI: pairs of text items (module name, description) separated by commas and line ends;
// leading blanks are skipped; an item starting with a double quote runs to the next one.
struct MenuFileContents {
    std::vector<MenuFileEntry> entries;  // at most 10, in the file's order, the first at 0
    bool readError = false;              // an item could not be read (the file ended inside an entry)
};
MenuFileContents ParseMenuFile(const std::string& text);

// pass.qvx: the first line, when there is one.
std::optional<std::string> ParseHandOffFile(const std::string& text);

}  // namespace qv::shell
