// Pictures of the screen (the snapshot command of a scripted run and the F12 key of the terminal
// host).
//
// The text screen is drawn with the 8 x 8 font and the 16 colours of the PC. A text cell is 8
// pixels wide and 16 high: each glyph row is drawn twice, so that the 80 x 25 screen becomes a
// 640 x 400 picture with the proportions of the real display.
//
// A graphics screen is drawn at the 4:3 shape of the display its layouts were made for, nearest
// neighbour so that lines stay sharp: 640 x 480 for modes 1 and 2, 720 x 540 for mode 3. Mode 1
// takes its colours from GraphicsPalette, modes 2 and 3 are white on black.
#pragma once

#include <string>

#include "platform/png_image.h"
#include "platform/display.h"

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

// The colour of pixel colour `colour` in graphics mode `mode`: in mode 1 black, cyan, magenta,
// white; in modes 2 and 3 black and white.
RgbColour GraphicsPalette(int mode, int colour);

// The graphics screen scaled to `width` x `height`, nearest neighbour.
RgbImage RenderGraphicsScreen(const GraphicsScreen& screen, int width, int height);

// What the display shows now: the text screen, or the graphics screen at its 4:3 size.
RgbImage RenderScreenPicture(const Display& display);

// Saves RenderScreenPicture as a PNG file; throws RunTimeError as WritePng does.
void SaveScreenPicture(const Display& display, const std::string& path);

}  // namespace qv::platform
