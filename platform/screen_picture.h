// Pictures of the screen (the snapshot command of a scripted run and the F12 key of the terminal
// host): the screen drawn with the 8 x 8 font and the 16 colours of the PC.
//
// A text cell is 8 pixels wide and 16 high: each glyph row is drawn twice, so that the 80 x 25
// screen becomes a 640 x 400 picture with the proportions of the real display.
#pragma once

#include <string>

#include "platform/png_image.h"
#include "platform/text_screen.h"

namespace qv::platform {

inline constexpr int kPictureCellWidth = 8;
inline constexpr int kPictureRowRepeat = 2;
inline constexpr int kPictureCellHeight = 8 * kPictureRowRepeat;

// The colour of colour number 0-15: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8 dark grey, 9-15 the bright forms of 1-7 (14 yellow, 15 white).
RgbColour PcColour(int colourNumber);

// The text screen: every cell in its attribute's colours (foreground the low four bits,
// background the next three; the blink bit is shown steady), and the cursor, when visible, as
// an underline in the foreground colour across the bottom glyph row of its cell.
RgbImage RenderTextScreen(const TextScreen& screen);

// What the screen shows now. Only the text screen exists so far; a graphics screen will be
// drawn from its framebuffer here, at the resolution and in the colours of its mode.
RgbImage RenderScreenPicture(const TextScreen& screen);

// Saves RenderScreenPicture as a PNG file; throws RunTimeError as WritePng does.
void SaveScreenPicture(const TextScreen& screen, const std::string& path);

}  // namespace qv::platform
