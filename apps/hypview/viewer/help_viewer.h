// hypview: the full-screen help viewer that the programs of the suite start with F1, as
//   hypview quorvent.hlp / 7
// the number after "/" being the colour attribute of the normal text (background x 16 +
// foreground).
//
// The help file is plain text in code page 437, one screen line a line (CR LF or LF). A line
// that starts with "@" is a section title: it is shown across the screen in the bar colours
// (the normal attribute reversed) and is a target of the section keys. "@@" at the start of a
// line stands for a literal "@". Tabs stop every 8 columns; lines longer than 80 columns wrap
// at the last blank that fits (or at column 80 when there is none); a Ctrl-Z ends the text.
//
// Screen: row 1 is the title bar, rows 2-24 the text, row 25 the key help, both bars in the
// reversed attribute. Keys: Up/Down a line, PgUp/PgDn (and Space) a page, Home/End the start
// and the end, Right or Tab the next section, Left or Backspace the previous one, a letter or
// digit the next section whose title starts with it, Esc or q to leave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace qv::hypview {

inline constexpr uint8_t kDefaultAttribute = 0x07;
inline constexpr const char* kDefaultHelpFile = "quorvent.hlp";

struct ViewerArguments {
    std::string fileName = kDefaultHelpFile;
    uint8_t attribute = kDefaultAttribute;
};

// argv as the program receives it (argv[0] is the program). The attribute follows "/" as the
// next argument or in the same one ("/7", "/ 7"); blanks around the number are allowed. A
// missing attribute, or one that is not a whole number from 0 to 127 (foreground 0-15,
// background 0-7), gives 7. The first other argument is the file name.
ViewerArguments ParseViewerArguments(const std::vector<std::string>& argv);

// The attribute of the bars: foreground and background of `attribute` exchanged, the
// foreground's intensity bit dropped (a background has only 8 colours).
uint8_t ReversedAttribute(uint8_t attribute);

// Where the help file is looked for.
struct HelpFilePlaces {
    std::filesystem::path currentDirectory;
    std::filesystem::path programDirectory;  // the directory of the running hypview
};

// The paths tried, in order: the current directory, the installed data folder
// ../share/quorvent beside the program's directory, the program's own directory, and a data/
// folder in it. An absolute file name is the only candidate.
std::vector<std::filesystem::path> HelpFileCandidates(const std::string& fileName, const HelpFilePlaces& places);

// The first candidate that is a regular file.
std::optional<std::filesystem::path> FindHelpFile(const std::string& fileName, const HelpFilePlaces& places);

// One screen line of the help text.
struct HelpLine {
    std::string text;  // code page 437, at most 80 characters, no control line ends
    bool sectionTitle = false;
};

struct HelpDocument {
    std::vector<HelpLine> lines;
    std::vector<std::size_t> sections;  // indexes into `lines` of the section titles, ascending
};

// Splits, expands and wraps the bytes of a help file into screen lines.
HelpDocument ParseHelpText(std::string_view bytes);

// The state of one viewing: which line stands at the top of the text area.
class HelpViewer {
public:
    static constexpr int kTextTop = 2;     // first screen row of the text
    static constexpr int kTextRows = 23;   // rows 2-24

    HelpViewer(HelpDocument document, uint8_t attribute);

    // Applies one key; false when the key leaves the viewer.
    bool handleKey(platform::Key key);

    // Paints the whole screen: title bar, text, key help.
    void draw(platform::TextScreen& screen) const;

    std::size_t top() const { return top_; }
    const HelpDocument& document() const { return document_; }

private:
    std::size_t lastTop() const;
    // The section that the top line belongs to (the last title at or above it), if any.
    std::optional<std::size_t> currentSection() const;
    void scrollTo(std::size_t top);
    void jumpToSectionStartingWith(uint8_t character);

    HelpDocument document_;
    uint8_t attribute_;
    uint8_t barAttribute_;
    std::size_t top_ = 0;
};

// The whole program: parses argv, finds and shows the file, returns the exit status (0 shown,
// 1 not found or unreadable, after the key that acknowledges the message).
int RunHelpViewer(platform::Host& host, const std::vector<std::string>& argv, const HelpFilePlaces& places);

}  // namespace qv::hypview
