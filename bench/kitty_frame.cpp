// The time of one kitty frame: a chart-like graphics screen (text in every row, a frame, bars
// filled with a tile, a circle) changed by one pixel and rendered by the terminal output, which
// scales it, encodes it as PNG and wraps it in the kitty sequence. Prints the median and the
// fastest of the rounds for each mode and cell size, and the bytes of a frame.
// Usage: kitty_frame [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/terminal/graphics_output.h"

namespace {

using qv::platform::Display;

void DrawChart(Display& display, int mode) {
    display.setMode(mode);
    auto& g = display.graphics();
    const int w = g.width();
    const int h = g.height();
    g.line(0, 0, w - 1, 0);
    g.line(0, h - 1, w - 1, h - 1);
    g.line(0, 0, 0, h - 1);
    g.line(w - 1, 0, w - 1, h - 1);
    for (int bar = 0; bar < 6; ++bar) {
        const int left = w / 8 + bar * w / 9;
        const int top = h / 3 + (bar * 37) % (h / 3);
        g.line(left, top, left + w / 14, top);
        g.line(left, top, left, h - 20);
        g.line(left + w / 14, top, left + w / 14, h - 20);
        g.line(left, h - 20, left + w / 14, h - 20);
        g.fill(left + 2, h - 22, std::string("\x88\x22\x88\x22", 4), g.foregroundColour());
    }
    g.arc(w * 3 / 4, h / 4, w / 16);
    for (int row = 1; row <= 24; ++row) {
        display.locate(row, 2);
        display.write(mode == 1 ? "Mean 109.10 Maximum" : "Group  Mean 109.10  Minimum 3.00  Median 21.00  Maximum");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    struct Cell {
        const char* terminal;
        qv::platform::CellPixels pixels;
    };
    const Cell cells[] = {{"xterm 10 x 20", {10, 20}}, {"kitty 8 x 19", {8, 19}}};
    for (int mode : {1, 2, 3}) {
        for (const Cell& cell : cells) {
            Display display;
            DrawChart(display, mode);
            qv::platform::GraphicsOutput output(qv::platform::GraphicsMeans::Kitty, {}, cell.pixels);
            const qv::platform::TerminalSize size{25, 80};
            size_t bytes = output.render(display, size, false).size();
            std::vector<double> times;
            for (int round = 0; round < rounds; ++round) {
                display.graphics().setPoint(2, 2, (round + 1) % 2);  // a change every round
                const auto start = std::chrono::steady_clock::now();
                bytes = output.render(display, size, false).size();
                const auto end = std::chrono::steady_clock::now();
                times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            }
            std::sort(times.begin(), times.end());
            std::printf("mode %d, %-14s median %6.2f ms, fastest %6.2f ms, %7zu bytes a frame\n", mode, cell.terminal,
                        times[times.size() / 2], times.front(), bytes);
        }
    }
    return 0;
}
