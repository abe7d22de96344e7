// How the terminal shows a graphics screen, chosen once at start-up.
//
// QV_GRAPHICS, when set to kitty, sixel, blocks or text, decides. Otherwise, inside tmux or
// screen (whose usual builds pass no pixels) and on the Linux console the choice is blocks
// without asking; elsewhere the
// terminal is asked (kDetectionQueries) and its answers decide: the kitty graphics protocol when
// it answers the kitty query with OK, sixel when its device attributes list 4, else blocks. The
// answers also tell the size of a character cell in pixels, for scaling pictures.
//
// The queries end with the device-attributes request, which every terminal of the VT100 family
// answers, and answers arrive in order: once that answer is in, nothing else will come. A
// terminal that does not answer at all is given kAnswerWait and taken to have no pixels.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace qv::platform {

enum class GraphicsMeans { Kitty, Sixel, Blocks, Text };

// The kitty graphics query (a 1 x 1 image that is not kept), the cell-size report request and
// the primary device-attributes request.
inline constexpr std::string_view kDetectionQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[16t"
    "\x1b[c";
inline constexpr std::chrono::milliseconds kAnswerWait{300};

struct TerminalAnswers {
    bool deviceAttributes = false;  // the last answer came
    bool sixel = false;
    bool kitty = false;
    int cellWidth = 0;  // pixels; 0 when not told
    int cellHeight = 0;
};

// Takes in one answer as the key decoder hands it over (ESC to its last byte); others are ignored.
void NoteAnswer(TerminalAnswers& answers, std::string_view reply);

struct GraphicsEnvironment {
    const char* qvGraphics = nullptr;  // the variables' values, null when unset
    const char* tmux = nullptr;
    const char* sty = nullptr;  // set inside screen
    const char* term = nullptr;
};

// Whether the terminal is to be asked at all: not when QV_GRAPHICS names blocks or text, nor
// inside tmux or screen without QV_GRAPHICS.
bool ShouldAskTerminal(const GraphicsEnvironment& environment);

GraphicsMeans ChooseMeans(const GraphicsEnvironment& environment, const TerminalAnswers& answers);

// Whether the terminal's font can be expected to have braille patterns: not the Linux console's,
// which then gets the ASCII rendering of the lines.
bool BrailleShown(const GraphicsEnvironment& environment);

}  // namespace qv::platform
