// Golden chart pictures: a PNG written by a snapshot command compared, pixel for pixel, with
// tests/golden/charts/<name>. With QV_UPDATE_GOLDEN=1 the picture replaces the golden one (look at
// it before committing it).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/png_image.h"

namespace qv::testing {

// Must stay void, because the ASSERT_ macros leave by a bare return; that return ends only this
// helper, so the calling test runs on after a failed comparison.
inline void ExpectMatchesGoldenPicture(const std::filesystem::path& picture, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(QV_SOURCE_DIR) / "tests" / "golden" / "charts" / name;
    const char* update = std::getenv("QV_UPDATE_GOLDEN");
    // Only the exact value 1 replaces the golden picture; with anything else, or with the variable
    // unset, the comparison below runs. An update compares nothing, and a missing snapshot makes
    // copy_file throw.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(picture, golden, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << "no golden picture tests/golden/charts/" << name
                                                 << " (run with QV_UPDATE_GOLDEN=1 to write it)";
    const platform::RgbImage expected = platform::ReadPng(golden.string());
    const platform::RgbImage actual = platform::ReadPng(picture.string());
    // The loop below takes its bounds from the actual picture and reads both with them, so the
    // sizes have to agree first.
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
            // The post-increment lets only the first difference through, which in this scan is the
            // topmost one and the leftmost in its row.
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pixels differ from tests/golden/charts/" << name << ", the first at (" << firstX << ", "
                            << firstY << ")";
}

}  // namespace qv::testing
