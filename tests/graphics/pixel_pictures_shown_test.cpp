// What a terminal shows of a graphics screen in kitty and sixel: the bytes of the real output
// decoded independently (sixel by libsixel's sixel2png, kitty's PNG by libpng) and compared with
// the F12 picture of the same screen. Every column of the mode must reach the terminal: repeated
// whole where the cells are as wide as the mode, averaged into grey where they are narrower.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/display.h"
#include "platform/png_image.h"
#include "platform/screen_picture.h"
#include "platform/terminal/graphics_output.h"
#include "tests/support/temporary_folder.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// Words in the cells of the mode, and a band of one-pixel columns, every other one set, that
// shows at once a column lost or doubled.
void DrawFixture(Display& display, int mode) {
    display.setMode(mode);
    display.locate(3, 2);
    display.write(mode == 1 ? "Maximum Median" : "Maximum  Median  Continue  3-D BAR PLOT");
    GraphicsScreen& g = display.graphics();
    for (int x = 0; x < g.width(); x += 2) g.line(x, 60, x, 69, mode == 1 ? 1 + x / 2 % 3 : 1);
    g.line(0, 80, g.width() - 1, 80);
    g.line(0, 81, g.width() - 1, 150);
}

// The screen at the mode's own size, taken back from the F12 picture: the picture pixel that
// comes first for each screen pixel (the picture repeats them by nearest neighbour).
struct ModePixels {
    int width = 0;
    int height = 0;
    std::vector<RgbColour> colours;
    RgbColour at(int x, int y) const { return colours[static_cast<size_t>(y) * width + x]; }
};

ModePixels FromF12Picture(const Display& display) {
    const RgbImage picture = RenderScreenPicture(display);
    ModePixels mode{display.graphics().width(), display.graphics().height(), {}};
    auto first = [](int at, int size, int pictureSize) { return (at * pictureSize + size - 1) / size; };
    for (int y = 0; y < mode.height; ++y)
        for (int x = 0; x < mode.width; ++x)
            mode.colours.push_back(picture.pixel(first(x, mode.width, picture.width()), first(y, mode.height, picture.height())));
    return mode;
}

bool Near(RgbColour a, RgbColour b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// `shown` repeats every screen pixel: each column a whole number of times, each row once or more
// in order.
void ExpectEveryPixelRepeated(const RgbImage& shown, const ModePixels& mode, const std::string& what) {
    ASSERT_EQ(shown.width() % mode.width, 0) << what << ": columns repeated unevenly";
    ASSERT_GE(shown.height(), mode.height) << what;
    const int factor = shown.width() / mode.width;
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const int row = static_cast<int>(static_cast<long>(y) * mode.height / shown.height());
        for (int x = 0; x < shown.width(); ++x)
            if (!Near(shown.pixel(x, y), mode.at(x / factor, row), 3)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": pixels that differ from the F12 picture";
}

// The screen pixels that one pixel of `shown` covers along a side, with the part of each it
// covers: one pixel along a side where `shown` has at least the mode's pixels (they are repeated),
// the span of size / shownSize pixels otherwise.
std::vector<std::pair<int, double>> Covered(int at, int shownSize, int size) {
    if (shownSize >= size) return {{static_cast<int>(static_cast<long>(at) * size / shownSize), 1.0}};
    const double scale = static_cast<double>(size) / shownSize;
    const double from = at * scale;
    const double to = (at + 1) * scale;
    std::vector<std::pair<int, double>> covered;
    for (int pixel = static_cast<int>(from); pixel < size && pixel < to; ++pixel) {
        const double part = std::min(to, pixel + 1.0) - std::max(from, 1.0 * pixel);
        if (part > 1e-9) covered.push_back({pixel, part / scale});
    }
    return covered;
}

// `shown` narrower or lower than the mode: each pixel the grey of the part of the screen it
// covers, and never black where that part has a set pixel.
void ExpectEveryPixelAveraged(const RgbImage& shown, const ModePixels& mode, const std::string& what) {
    int wrong = 0;
    int lost = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            double ink = 0;
            for (const auto& [my, down] : Covered(y, shown.height(), mode.height))
                for (const auto& [mx, across] : Covered(x, shown.width(), mode.width))
                    if (mode.at(mx, my).red != 0) ink += down * across;
            const int grey = shown.pixel(x, y).red;
            if (std::abs(grey - 255.0 * ink) > 255.0 / (kGreyLevels - 1) + 2) ++wrong;
            if (ink > 0 && grey == 0) ++lost;
        }
    EXPECT_EQ(wrong, 0) << what << ": pixels whose grey is not the average of what they cover";
    EXPECT_EQ(lost, 0) << what << ": set pixels that vanished";
}

class ShownPicture : public ::testing::Test {
protected:
    RgbImage readPng(const std::string& bytes) {
        const fs::path path = directory_ / "picture.png";
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return ReadPng(path.string());
    }

    qv::testing::TemporaryFolder folder_{"shown"};
    const fs::path& directory_ = folder_.path();
};

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t at = 0; at <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', at), dirs.size());
        if (end > at && ::access((dirs.substr(at, end - at) + "/" + tool).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

struct Terminal {
    const char* name;
    CellPixels cell;
    int mode;
};
const Terminal kTerminals[] = {
    {"xterm, mode 3", {10, 20}, 3}, {"xterm, mode 2", {10, 20}, 2}, {"xterm, mode 1", {10, 20}, 1},
    {"kitty, mode 3", {8, 19}, 3},  {"kitty, mode 2", {8, 19}, 2},  {"kitty, mode 1", {8, 19}, 1},
};

TEST_F(ShownPicture, SixelAsDecodedBySixel2png) {
    if (!OnPath("sixel2png")) GTEST_SKIP() << "sixel2png (Debian package libsixel-bin) is not installed";
    for (const Terminal& t : kTerminals) {
        Display display;
        DrawFixture(display, t.mode);
        GraphicsOutput output(GraphicsMeans::Sixel, TerminalStyle{}, t.cell);
        const std::string bytes = output.render(display, TerminalSize{25, 80}, false);
        const size_t start = bytes.find("\x1bP");
        const size_t end = bytes.find("\x1b\\", start);
        ASSERT_NE(end, std::string::npos) << t.name;
        const fs::path sixel = directory_ / "picture.six";
        const fs::path png = directory_ / "decoded.png";
        std::ofstream(sixel, std::ios::binary) << bytes.substr(start, end + 2 - start);
        const std::string command = "sixel2png -i '" + sixel.string() + "' -o '" + png.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << t.name;
        const RgbImage shown = ReadPng(png.string());
        const PictureArea area = PictureAreaFor(t.cell, t.mode, GraphicsMeans::Sixel);
        ASSERT_EQ(shown.width(), area.width) << t.name;
        ASSERT_EQ(shown.height(), area.height) << t.name;
        const ModePixels mode = FromF12Picture(display);
        if (shown.width() >= mode.width && shown.height() >= mode.height) {
            ExpectEveryPixelRepeated(shown, mode, t.name);
        } else {
            ExpectEveryPixelAveraged(shown, mode, t.name);
        }
    }
}

TEST_F(ShownPicture, KittyPayloadAsReadByLibpng) {
    for (const Terminal& t : kTerminals) {
        Display display;
        DrawFixture(display, t.mode);
        GraphicsOutput output(GraphicsMeans::Kitty, TerminalStyle{}, t.cell);
        const std::string bytes = output.render(display, TerminalSize{25, 80}, false);
        // The chunks' payloads, and the keys of the first.
        std::string keys;
        std::string payload;
        for (size_t at = bytes.find("\x1b_G"); at != std::string::npos; at = bytes.find("\x1b_G", at)) {
            const size_t end = bytes.find("\x1b\\", at);
            const size_t semicolon = bytes.find(';', at);
            if (keys.empty()) keys = bytes.substr(at + 3, semicolon - at - 3);
            payload += bytes.substr(semicolon + 1, end - semicolon - 1);
            at = end;
        }
        std::string png;
        unsigned buffer = 0;
        int bits = 0;
        static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (char c : payload) {
            if (c == '=') break;
            buffer = (buffer << 6) | static_cast<unsigned>(kDigits.find(c));
            bits += 6;
            if (bits >= 8) png += static_cast<char>((buffer >> (bits -= 8)) & 0xFF);
        }
        // In the mode's own colours, a palette PNG (colour type 3).
        ASSERT_GT(png.size(), 26u) << t.name;
        EXPECT_EQ(static_cast<uint8_t>(png[25]), 3) << t.name;
        const RgbImage shown = readPng(png);
        const PictureArea area = PictureAreaFor(t.cell, t.mode, GraphicsMeans::Kitty);
        ASSERT_EQ(shown.width(), area.width) << t.name;
        ASSERT_EQ(shown.height(), area.height) << t.name;
        // Placed at its own size: the terminal scales nothing.
        EXPECT_EQ(keys.substr(0, keys.rfind(',')), "a=T,f=100,i=1,p=1,q=2,C=1") << t.name;
        const ModePixels mode = FromF12Picture(display);
        if (shown.width() >= mode.width && shown.height() >= mode.height) {
            ExpectEveryPixelRepeated(shown, mode, t.name);
        } else {
            ExpectEveryPixelAveraged(shown, mode, t.name);
        }
    }
}

}  // namespace
}  // namespace qv::platform
