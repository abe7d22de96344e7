// The demonstration on the headless host, as a scripted run sees a graphics screen: the screen
// blocks of its text layer, pixels blocks and snapshots of each mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "platform/headless_host.h"
#include "platform/png_image.h"
#include "platform/replay_script.h"
#include "platform/screen_picture.h"
#include "tests/graphics_demo/graphics_demo.h"
#include "tests/support/replay_output.h"
#include "tests/support/temporary_folder.h"

namespace qv::testing {
namespace {

TEST(GraphicsDemo, EachModeAsAScriptedRunShowsIt) {
    const TemporaryFolder folder("demo");
    const std::string two = (folder / "two.png").string();
    const std::string three = (folder / "three.png").string();
    std::istringstream script("key x\nscreen\npixels 10 20 14 22\nsnapshot " + two +
                              "\nkey x\ncolours\nkey x\nscreen\nsnapshot " + three + "\nkey x\nscreen\nkey Esc\n");
    std::ostringstream out;
    platform::HeadlessOptions options;
    options.savePicture = platform::SaveScreenPicture;
    platform::HeadlessHost host(platform::ParseScript(script), out, options);
    RunGraphicsDemo(host);
    host.printScreen("final");
    const ReplayResult result = ParseReplayOutput(ReplayStatus::Ended, out.str(), "");

    ASSERT_EQ(result.screens.size(), 5u) << out.str();
    const Screen& modeTwo = result.screens[0];
    EXPECT_EQ(modeTwo.header.rfind("=== graphics 2 640x200", 0), 0u) << modeTwo.header;
    EXPECT_EQ(modeTwo.row(1), "Mode 2: lines, pen strings, circles, arcs, image, glyph bytes");
    // The label image put at (10, 100) carries its text to the nearest cells: row 14, column 4.
    EXPECT_EQ(modeTwo.row(14), "   12.50");
    // The glyphs ORed into video memory at (200, 113) entered the text layer: row 15, column 26.
    EXPECT_EQ(modeTwo.row(15).substr(25), "GLYPH");
    EXPECT_EQ(modeTwo.row(25), "Press a key for mode 1 (Esc ends)");
    // The fan of lines from (10, 20): to (170, 20), (130, 30), (90, 40), (50, 50), (10, 60).
    ASSERT_EQ(result.pixels.size(), 1u);
    EXPECT_EQ(result.pixels[0].header, "=== pixels 10 20 14 22");
    EXPECT_EQ(result.pixels[0].text(), "11111\n11111\n1.11.");

    const Screen& modeOne = result.screens[1];
    EXPECT_EQ(modeOne.header.rfind("=== graphics 1 320x200", 0), 0u);
    EXPECT_EQ(modeOne.row(3), std::string(29, ' ') + "Tile 1");
    ASSERT_EQ(modeOne.attributes.size(), 25u);  // 40 cells of colours a row
    EXPECT_EQ(modeOne.attributes[0].size(), 80u);

    EXPECT_EQ(result.screens[2].header.rfind("=== graphics 3 720x348", 0), 0u);
    EXPECT_EQ(result.screens[3].header.rfind("=== screen", 0), 0u);
    EXPECT_EQ(result.screens[3].row(1), " QUORVENT graphics demonstration");

    const platform::RgbImage pictureTwo = platform::ReadPng(two);
    EXPECT_EQ(pictureTwo.width(), 640);
    EXPECT_EQ(pictureTwo.height(), 480);
    const platform::RgbImage pictureThree = platform::ReadPng(three);
    EXPECT_EQ(pictureThree.width(), 720);
    EXPECT_EQ(pictureThree.height(), 540);
}

}  // namespace
}  // namespace qv::testing
