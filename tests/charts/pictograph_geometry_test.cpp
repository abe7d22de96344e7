// Pictograph: the picture file, the scaling and the bars. Scaling by hand: P = (500 \ w) / 2 - 1,
// F = whole part of (M / P + 0.99), G = M / F.
#include "frequencies/pictograph_geometry.h"

#include <gtest/gtest.h>

namespace qv::frequencies {
namespace {

TEST(PictographGeometry, ScalingOfStepTwentyAndLargestCount46) {
    const auto scale = ScalePictograph(20, 46);
    ASSERT_TRUE(scale);
    EXPECT_FLOAT_EQ(scale->pictures, 11.5f);  // P = 11.5, F = 4
    EXPECT_FLOAT_EQ(scale->perPicture(), 4.0f);

    // Three cases a picture would need 46 / 3 = 15.33 pictures, more than the 11.5 that fit; ten
    // need only 4.6.
    EXPECT_FALSE(RescalePictograph(*scale, 3));  // "TOO SMALL"
    const auto tenEach = RescalePictograph(*scale, 10);
    ASSERT_TRUE(tenEach);
    EXPECT_FLOAT_EQ(tenEach->pictures, 4.6f);
    EXPECT_FLOAT_EQ(tenEach->perPicture(), 10.0f);
}

// P is a divisor of M and F a divisor in G, so neither may be 0.
TEST(PictographGeometry, StepsThatLeaveNoScale) {
    EXPECT_FALSE(ScalePictograph(200, 46));  // 500 \ 200 = 2: P = 0
    EXPECT_FALSE(ScalePictograph(300, 46));  // P below 0
    EXPECT_FALSE(ScalePictograph(0.5f, 1));  // M / P = 1/499: F = 0
    EXPECT_FALSE(ScalePictograph(20, 0));    // no case at all
}

TEST(PictographGeometry, LongestBarShowsElevenPicturesAndHalfATwelfth) {
    const auto scale = ScalePictograph(20, 46);
    // Lengths count pictures, not pixels: each count is divided by the 4 cases a picture stands
    // for, so 23 gives 5.75.
    const std::vector<float> lengths = PictographBarLengths({46, 0, 23}, *scale);
    EXPECT_FLOAT_EQ(lengths[0], 11.5f);
    EXPECT_FLOAT_EQ(lengths[2], 5.75f);

    const std::vector<PictographBar> bars = LayOutPictograph(lengths, {"FIRST", "NONE", "HALF"}, 20, 16);
    ASSERT_EQ(bars.size(), 3u);
    // Row step 170 \ 4 + 1 = 43; the first bar at 43 - 8 + 10 = 45, its label on row 53 / 8.
    EXPECT_FLOAT_EQ(bars[0].top, 45.0f);
    // The label is level with the middle of the bar, 45 + 16 / 2 = 53, in text rows of 8 pixels;
    // its text is cut to four characters.
    EXPECT_FLOAT_EQ(bars[0].labelRow, 6.625f);
    EXPECT_EQ(bars[0].label, "FIRS");
    // Eleven whole pictures and one for the remaining half, set 40 pixels apart, twice the step of
    // 20.
    ASSERT_EQ(bars[0].pictureX.size(), 12u);
    EXPECT_FLOAT_EQ(bars[0].pictureX[0], 85.0f);
    EXPECT_FLOAT_EQ(bars[0].pictureX[10], 485.0f);
    EXPECT_FLOAT_EQ(bars[0].pictureX[11], 525.0f);  // the cut picture
    ASSERT_TRUE(bars[0].cutLeft);
    // Half of the last 40 pixels stays: the cut runs from 525 + 20 to 525 + 40.
    EXPECT_FLOAT_EQ(*bars[0].cutLeft, 545.0f);
    EXPECT_FLOAT_EQ(bars[0].cutRight, 565.0f);

    EXPECT_TRUE(bars[1].pictureX.empty());  // a count of 0: the label only
    EXPECT_FALSE(bars[1].cutLeft);
    // An empty bar still takes up its row: 2 * 43 - 8 + 10 = 88.
    EXPECT_FLOAT_EQ(bars[1].top, 88.0f);

    ASSERT_EQ(bars[2].pictureX.size(), 6u);
    // Five whole pictures take 200 pixels, and 0.75 of the sixth takes 30.
    EXPECT_FLOAT_EQ(*bars[2].cutLeft, 85.0f + 200.0f + 30.0f);
}

// The fourteenth picture starts at 85 + 13 * 40 = 605 and would end at 645, so the cut is held at
// 640.
TEST(PictographGeometry, CutEndsAtTheScreenEdge) {
    const std::vector<PictographBar> bars = LayOutPictograph({13.75f}, {"X"}, 20, 16);
    EXPECT_FLOAT_EQ(*bars[0].cutLeft, 85.0f + 520.0f + 30.0f);
    EXPECT_FLOAT_EQ(bars[0].cutRight, 640.0f);
}

TEST(PictographGeometry, PictureFiles) {
    // The leading 4 counts the integers after step and height; commas, blanks and line ends all
    // separate numbers.
    const auto picture = ParsePictographImage("4, 10, 3\r\n8,3\r\n-1 255\r\n");
    ASSERT_TRUE(std::holds_alternative<PictographImage>(picture));
    const auto& image = std::get<PictographImage>(picture);
    EXPECT_FLOAT_EQ(image.step, 10.0f);
    EXPECT_FLOAT_EQ(image.height, 3.0f);
    EXPECT_EQ(image.image, (std::vector<int16_t>{8, 3, -1, 255}));

    // The fourth entry's count of 4 covers the two size integers and two of data, one short of the
    // three its rows need.
    const struct { const char* text; const char* problem; } refused[] = {
        {"4, 10", "too few numbers"},
        {"4, 10, 3, 8, 3, 1", "too few numbers"},
        {"4, 10, 3, 16, 3, 1, 2", "too few numbers"},  // 3 rows of 2 bytes need 3 integers
        {"301, 10, 3, 8, 3, 1, 2", "more than 300 numbers"},
        {"4, 0, 3, 8, 3, 1, 2", "width or height below 1"},
        {"4, 10, 3, 0, 3, 1, 2", "width or height below 1"},
        {"4, 10, -2, 8, 3, 1, 2", "width or height below 1"},
        {"4, 10, 3, 8, 3, 40000, 2", "a number beyond -32768 to 32767"},
    };
    for (const auto& c : refused) {
        const auto result = ParsePictographImage(c.text);
        // Stops at the first wrong result, since std::get would throw on the other alternative.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.text;
        EXPECT_EQ(std::get<std::string>(result), c.problem) << c.text;
    }
}

}  // namespace
}  // namespace qv::frequencies
