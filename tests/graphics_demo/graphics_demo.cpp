#include "tests/graphics_demo/graphics_demo.h"

#include <cmath>
#include <string>

#include "shell/services/console.h"
#include "shell/services/graphics.h"

namespace qv::testing {

namespace {

constexpr double kPi = 3.1415926;

struct Ended {};

// Waits for a key as the charts do; Esc ends the demonstration.
void WaitForKey(services::Console& console, services::Graphics& graphics, int promptRow) {
    int polls = 0;
    for (;;) {
        const auto key = console.pollKey();
        ++polls;
        console.tone(32767, 2);
        if (polls == 50 && graphics.mode() != 0) {
            // The prompt is erased, as the charts erase theirs.
            const int cellHeight = graphics.mode() == 3 ? 14 : 8;
            graphics.filledBox(0, (promptRow - 1) * cellHeight, 639, promptRow * cellHeight - 1, 0);
        }
        if (!key) continue;
        if (*key == platform::keys::Esc) throw Ended{};
        return;
    }
}

void TextPage(services::Console& console, services::Graphics& graphics) {
    graphics.switchToText();
    console.setColours(7, 0);
    console.clear();
    console.setColours(0, 7);
    console.printLine(" QUORVENT graphics demonstration ");
    console.setColours(7, 0);
    console.printLine();
    console.printLine("Pages: mode 2 (640 x 200), mode 1 (320 x 200, 4 colours), mode 3 (720 x 348).");
    console.locate(25, 1);
    console.print("Press a key for the graphics screens, Esc to end.");
}

void ModeTwoPage(services::Console& console, services::Graphics& g) {
    g.switchMode(2);
    console.print("Mode 2: lines, pen strings, circles, arcs, image, glyph bytes");
    // Lines: a fan from one corner, their ends and slopes.
    for (int k = 0; k <= 4; ++k) g.line(10, 20, 10 + 40 * k, 60 - 10 * k, 1);
    // Pen strings of the charts: a frame and the box-plot marks.
    g.setPoint(220, 20, 1);
    g.draw("d40r100");
    g.setPoint(240, 40, 1);
    g.draw("u2d4u2r2l4");
    g.setPoint(280, 40, 1);
    g.draw("u2d4u2");
    // A circle with the default aspect (round on the display) and one with aspect 5/6.
    g.circle(380, 45, 30, 1);
    g.circle(460, 45, 30, 1, 5.0 / 6.0);
    // Arcs with radius lines (negative angles) and without.
    g.arc(560, 50, 40, 1, -0.001, -kPi / 2);
    g.arc(560, 50, 40, 1, kPi, 3 * kPi / 2);
    // Text captured as an image and put below, the scatter plot's axis labels.
    console.locate(10, 10);
    console.print("  12.50");
    const platform::GraphicsImage label = g.takeImage(72, 72, 127, 79);
    console.locate(10, 10);
    console.print("       ");
    for (int k = 0; k < 3; ++k) g.putImage(10, 100 + 20 * k, label);
    // Glyphs ORed into video memory at normal width, as the 3-D bar graph labels its floor.
    const std::string word = "GLYPH";
    for (size_t i = 0; i < word.size(); ++i) {
        const int x = 200 + 8 * static_cast<int>(i);
        const int bottom = 120;
        for (int row = 0; row < 8; ++row) {
            const int y = bottom - 7 + row;
            g.orVideoByte(8192L * (y % 2) + 80L * (y / 2) + x / 8, services::Graphics::glyphRow(word[i], row));
        }
        g.noteCharacter(x, bottom - 7, 8, 8, static_cast<uint8_t>(word[i]));
    }
    // A filled box and a fill bounded by a frame.
    g.filledBox(300, 100, 340, 130, 1);
    g.line(360, 100, 420, 100, 1);
    g.lineTo(420, 130, 1);
    g.lineTo(360, 130, 1);
    g.lineTo(360, 100, 1);
    g.fill(390, 115, std::string("\x01\x02\x04\x08\x10\x20\x40\x80", 8), 1);
    console.locate(25, 1);
    console.print("Press a key for mode 1 (Esc ends)");
}

void ModeOnePage(services::Console& console, services::Graphics& g) {
    g.switchMode(1);
    console.print("Mode 1: the pie chart's tiles");
    // Four slices, each with one of the pie chart's tiles: 0 (empty), 128, the diagonal, and
    // 254 0 0.
    const std::string tiles[4] = {std::string(1, '\0'), std::string(1, '\x80'),
                                  std::string("\x01\x02\x04\x08\x10\x20\x40\x80", 8), std::string("\xFE\x00\x00", 3)};
    double cum = 0;
    for (int i = 1; i <= 4; ++i) {
        const double prev = cum;
        cum = cum + 0.25 * 2 * kPi;
        const double mid = (prev + cum) / 2;
        g.arc(160, 110, 70, 1, -(prev + 0.001), -cum, 0.8333333f);
        g.fill(160 + 35 * std::cos(mid), 110 - 35 * std::sin(mid), tiles[i % 4], 1);
    }
    console.locate(3, 30);
    console.print("Tile 1");
    console.locate(25, 1);
    console.print("Press a key for mode 3");
}

void ModeThreePage(services::Console& console, services::Graphics& g) {
    g.switchMode(3);
    console.print("Mode 3: 720 x 348, text in cells of 9 x 14");
    // The label first, as the scatter plot makes its labels before its axes: the blanks that
    // clear the label's cells clear whatever else stands in them.
    console.locate(10, 10);
    console.print("   -1.5");
    const platform::GraphicsImage label = g.takeImage(81, 126, 144, 136);
    console.locate(10, 10);
    console.print("       ");
    g.putImage(10, 200, label);
    g.circle(360, 170, 100, 1);
    g.setPoint(81, 60, 1);
    g.draw("d150r500");
    console.locate(25, 1);
    console.print("Press a key for the text screen (row 25 is cut at the edge)");
}

}  // namespace

void RunGraphicsDemo(platform::Host& host) {
    services::Console console(host);
    services::Graphics graphics(host);
    try {
        TextPage(console, graphics);
        WaitForKey(console, graphics, 25);
        ModeTwoPage(console, graphics);
        WaitForKey(console, graphics, 25);
        ModeOnePage(console, graphics);
        WaitForKey(console, graphics, 25);
        ModeThreePage(console, graphics);
        WaitForKey(console, graphics, 25);
        TextPage(console, graphics);
        WaitForKey(console, graphics, 25);
    } catch (const Ended&) {
    }
    graphics.switchToText();
}

}  // namespace qv::testing
