// The headless host on a graphics screen: the screen block with the text layer, the pixels
// command, pictures and the poll rule that counts pixel changes as screen changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "platform/headless_host.h"
#include "platform/png_image.h"
#include "platform/replay_script.h"
#include "platform/screen_picture.h"
#include "tests/support/temporary_folder.h"

namespace qv::platform {
namespace {

std::vector<ScriptCommand> Script(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in);
}

TEST(HeadlessGraphics, PixelsCommandsParseTheirRectangle) {
    const auto commands = Script("pixels 1 2 30 40\n");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Pixels);
    EXPECT_EQ(commands[0].rectangle.x1, 30);
    EXPECT_EQ(commands[0].rectangle.y1, 40);
    EXPECT_THROW(Script("pixels 1 2 3\n"), ScriptError);
    EXPECT_THROW(Script("pixels 1 2 3 4 5\n"), ScriptError);
}

TEST(HeadlessGraphics, ScreenBlockShowsTheTextLayerAndPixelsTheRectangleClipped) {
    std::ostringstream out;
    HeadlessHost host(Script("screen\npixels -2 0 3 1\npixels 700 0 710 5\n"), out, HeadlessOptions{});
    Display& display = host.display();
    display.setMode(1);
    display.locate(2, 39);
    display.write("ok");
    display.graphics().setPoint(0, 0, 2);
    display.graphics().setPoint(3, 1, 1);
    EXPECT_THROW(host.waitKey(WaitReason::Key), ScriptExhausted);
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "=== graphics 1 320x200 text cursor 2,40 shown");
    std::getline(lines, line);
    EXPECT_EQ(line, "");
    std::getline(lines, line);
    EXPECT_EQ(line, std::string(38, ' ') + "ok");  // 40 cells
    for (int row = 3; row <= 25; ++row) std::getline(lines, line);
    std::string rest((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, "=== pixels 0 0 3 1\n2...\n...1\n=== pixels none\n");
}

TEST(HeadlessGraphics, APollCountsPixelChangesAsScreenChanges) {
    std::ostringstream out;
    HeadlessHost host(Script("key a\n"), out, HeadlessOptions{});
    host.display().setMode(2);
    EXPECT_FALSE(host.pollKey());
    host.display().graphics().setPoint(5, 5);  // the chart changed while the keyboard was empty
    EXPECT_FALSE(host.pollKey());               // so a poll finds it empty once more
    EXPECT_EQ(host.pollKey(), CharacterKey('a'));
}

TEST(HeadlessGraphics, PicturesOfGraphicsScreensHaveTheFourThirdsShape) {
    Display display;
    const qv::testing::TemporaryFolder folder("graphics-picture");
    for (const auto& [mode, width, height] : {std::tuple{1, 640, 480}, {2, 640, 480}, {3, 720, 540}}) {
        display.setMode(mode);
        display.graphics().setPoint(0, 0, 1);
        display.graphics().setPoint(display.graphics().width() - 1, display.graphics().height() - 1, 1);
        const std::string path = (folder / ("mode" + std::to_string(mode) + ".png")).string();
        SaveScreenPicture(display, path);
        const RgbImage picture = ReadPng(path);
        EXPECT_EQ(picture.width(), width) << "mode " << mode;
        EXPECT_EQ(picture.height(), height) << "mode " << mode;
        // Nearest neighbour: the corner pixels land in the picture's corners, the rest is black.
        const RgbColour colour = GraphicsPalette(mode, 1);
        EXPECT_EQ(picture.pixel(0, 0), colour);
        EXPECT_EQ(picture.pixel(width - 1, height - 1), colour);
        EXPECT_EQ(picture.pixel(width / 2, height / 2), (RgbColour{0, 0, 0}));
    }
    // Mode 1 shows its four colours, modes 2 and 3 white on black.
    EXPECT_EQ(GraphicsPalette(1, 2), (RgbColour{0xFF, 0x55, 0xFF}));
    EXPECT_EQ(GraphicsPalette(2, 1), (RgbColour{0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace qv::platform
