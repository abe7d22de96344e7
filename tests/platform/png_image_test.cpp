/*
 * Checks PNG files written, read back and encoded from memory. The first test reads the file with
 * libpng itself, so the later round trips through ReadPng show more than that writer and reader
 * agree with each other. Pictures come mostly from TestPattern, files lie in the fixture's
 * temporary folder, and ErrorOf turns an expected exception into its code for comparison.
 */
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

    // GoogleTest builds a new fixture object for each test, and this member with it.
    qv::testing::TemporaryFolder directory_{"png"};
};

// A picture whose every pixel differs, so that a swapped channel, a mirrored row or a wrong
// stride shows.
RgbImage TestPattern(int width, int height) {
    RgbImage image(width, height);
    // The casts wrap values above 255: in the 9 x 9 picture column 7 gives 280, stored as 24.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), static_cast<uint8_t>(200 - x - y)});
    return image;
}

// Only a RunTimeError is caught; an exception of another type leaves this function and fails the
// test.
ErrorCode ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error.code();
    }
    ADD_FAILURE() << "no RunTimeError";
    // The failure is already recorded, so this value only satisfies the return type. No test here
    // expects it.
    return ErrorCode::IllegalFunctionCall;
}

TEST_F(PngImageTest, WrittenFileIsAnRgbPngThatLibpngReadsBack) {
    const RgbImage image = TestPattern(5, 3);
    WritePng(file("pattern.png"), image);

    png_image png{};
    // libpng refuses the structure unless its version is set before reading starts.
    png.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&png, file("pattern.png").c_str()), 0) << png.message;
    EXPECT_EQ(png.width, 5u);
    EXPECT_EQ(png.height, 3u);
    EXPECT_EQ(png.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));  // 8-bit colour, no alpha
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without padding, here 15 bytes each, which the
    // comparison with bytes() relies on.
    ASSERT_NE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr), 0) << png.message;
    EXPECT_EQ(pixels, image.bytes());
    // The top-right pixel, byte by byte: row 0, column 4.
    EXPECT_EQ(pixels[12], 160);
    // Byte 12 is column 4 times 3 bytes. Red is 4 * 40, green 0 * 60 and blue 200 - 4 - 0.
    EXPECT_EQ(pixels[13], 0);
    EXPECT_EQ(pixels[14], 196);
}

TEST_F(PngImageTest, ReadPngGivesBackWhatWasWritten) {
    const RgbImage image = TestPattern(7, 4);
    WritePng(file("round.png"), image);
    EXPECT_EQ(ReadPng(file("round.png")), image);
}

// An indexed picture is a palette PNG of the fewest bits a pixel (IHDR: bit depth at byte 24,
// colour type at 25, 3 for a palette) and reads back as its colours.
TEST_F(PngImageTest, IndexedPicturesAreEncodedWithTheirPalette) {
    struct Case {
        int colours;
        // Palette PNGs have 1, 2, 4 or 8 bits a pixel. The first three cases fill their depth
        // exactly; 17 colours are one too many for 4 bits and go straight to 8.
        int bitDepth;
    } cases[] = {{2, 1}, {4, 2}, {16, 4}, {17, 8}};
    for (const Case& c : cases) {
        // Nine pixels do not fill whole bytes at the smaller depths (9 bits at depth 1, 36 at
        // depth 4), so the padding at the end of each row is tested too.
        IndexedImage image{9, 5, {}, {}};
        for (int i = 0; i < c.colours; ++i)
            image.palette.push_back({static_cast<uint8_t>(i * 15), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
        // 5 shares no factor with any of the colour counts, so the 45 pixels use every palette
        // entry.
        for (int i = 0; i < image.width * image.height; ++i) image.pixels.push_back(static_cast<uint8_t>((i * 5) % c.colours));
        const std::string png = EncodePng(image);
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(static_cast<uint8_t>(png[24]), c.bitDepth) << c.colours << " colours";
        EXPECT_EQ(static_cast<uint8_t>(png[25]), 3) << c.colours << " colours";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before ReadPng opens it.
        std::ofstream(file("indexed.png"), std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
        const RgbImage read = ReadPng(file("indexed.png"));
        // Counted, so that a broken encoding gives one message for each case, not one for each
        // pixel.
        int wrong = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) wrong += read.pixel(x, y) == image.palette[image.pixel(x, y)] ? 0 : 1;
        EXPECT_EQ(wrong, 0) << c.colours << " colours";
    }
    // No palette, or pixels that do not make up the picture, are an encoder failure.
    EXPECT_EQ(ErrorOf([] { EncodePng(IndexedImage{2, 1, {0, 0}, {}}); }), ErrorCode::DeviceFault);
    // Here the palette is present, but 2 x 2 needs four pixels and only two are given.
    EXPECT_EQ(ErrorOf([] { EncodePng(IndexedImage{2, 2, {0, 0}, {{0, 0, 0}}}); }), ErrorCode::DeviceFault);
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
    // On Linux every write to this device fails with "no space left", so no disk has to be filled.
    EXPECT_EQ(ErrorOf([] { WritePng("/dev/full", RgbImage(64, 64)); }), ErrorCode::DiskFull);
}

}  // namespace
}  // namespace qv::platform
