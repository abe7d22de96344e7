#include "platform/png_image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/run_time_error.h"
#include "tests/support/temporary_folder.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

class PngImageTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return (directory_ / name).string(); }

    qv::testing::TemporaryFolder directory_{"png"};
};

// A picture whose every pixel differs, so that a swapped channel, a mirrored row or a wrong
// stride shows.
RgbImage TestPattern(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), static_cast<uint8_t>(200 - x - y)});
    return image;
}

ErrorCode ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error.code();
    }
    ADD_FAILURE() << "no RunTimeError";
    return ErrorCode::IllegalFunctionCall;
}

TEST_F(PngImageTest, WrittenFileIsAnRgbPngThatLibpngReadsBack) {
    const RgbImage image = TestPattern(5, 3);
    WritePng(file("pattern.png"), image);

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&png, file("pattern.png").c_str()), 0) << png.message;
    EXPECT_EQ(png.width, 5u);
    EXPECT_EQ(png.height, 3u);
    EXPECT_EQ(png.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));  // 8-bit colour, no alpha
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_NE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr), 0) << png.message;
    EXPECT_EQ(pixels, image.bytes());
    // The top-right pixel, byte by byte: row 0, column 4.
    EXPECT_EQ(pixels[12], 160);
    EXPECT_EQ(pixels[13], 0);
    EXPECT_EQ(pixels[14], 196);
}

TEST_F(PngImageTest, ReadPngGivesBackWhatWasWritten) {
    const RgbImage image = TestPattern(7, 4);
    WritePng(file("round.png"), image);
    EXPECT_EQ(ReadPng(file("round.png")), image);
}

TEST_F(PngImageTest, WritingReplacesAnOlderFile) {
    WritePng(file("twice.png"), TestPattern(9, 9));
    const RgbImage small(2, 1, {1, 2, 3});
    WritePng(file("twice.png"), small);
    EXPECT_EQ(ReadPng(file("twice.png")), small);
}

TEST_F(PngImageTest, FailuresAreRunTimeErrors) {
    const RgbImage image(1, 1);
    EXPECT_EQ(ErrorOf([&] { WritePng(file("no_such_folder/x.png"), image); }), ErrorCode::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { ReadPng(file("missing.png")); }), ErrorCode::FileNotFound);

    std::ofstream(file("text.png")) << "not a picture\n";
    EXPECT_EQ(ErrorOf([&] { ReadPng(file("text.png")); }), ErrorCode::DeviceFault);
}

TEST_F(PngImageTest, AFullDiskIsReportedAsSuch) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no full device here";
    EXPECT_EQ(ErrorOf([] { WritePng("/dev/full", RgbImage(64, 64)); }), ErrorCode::DiskFull);
}

}  // namespace
}  // namespace qv::platform
