// The picture chosen per value in the multiple regression tables.
#include <gtest/gtest.h>

#include "regression/fit_picture.h"

namespace qv::regression {
namespace {

TEST(FitPicture, ChoosesThePictureBySize) {
    const struct {
        double v;
        int width;
        const char* picture;
    } cases[] = {
        {123.456, 8, "###.#####"},
        {0.5, 8, "#.#######"},
        {-42.5, 8, "###.#####"},
        {1.0, 8, "#.#######"},
        {9.99, 8, "#.#######"},
        {-0.25, 8, "#.#######"},
        {0.0000001, 8, "##.#^^^^"},
        {0.000001, 8, "#.#######"},
        {999999.0, 8, "######.##"},
        {1000000.0, 8, "##.#^^^^"},
        {-99999.0, 8, "######.##"},
        {-100000.0, 8, "##.#^^^^"},
        {1000000.0, 12, "#######.#####"},
        {9999999999.0, 12, "##########.##"},
        {10000000000.0, 12, "##.#^^^^"},
        {5.0, 3, "#.#######"},  // a width below 8 becomes 8
        {0.0, 8, "#.#######"},  // 0 as a one-digit number, as wide as every other field
        {0.0, 12, "#.###########"},
    };
    for (const auto& c : cases) {
        int width = c.width;
        EXPECT_EQ(FitPictureFor(c.v, width), c.picture) << c.v << " width " << c.width;
        EXPECT_GE(width, 8);
    }
}

TEST(FitPicture, PrintsWithThePicture) {
    int width = 8;
    EXPECT_EQ(FitPicture(123.456, width), "123.45600");
    EXPECT_EQ(FitPicture(-0.5, width), "-.5000000");
    EXPECT_EQ(FitPicture(2.5e-7, width), " 2.5E-07");
    EXPECT_EQ(FitPicture(0.0, width), "0.0000000");
    width = 5;
    FitPicture(1.0, width);
    EXPECT_EQ(width, 8);  // the caller's width is changed
}

}  // namespace
}  // namespace qv::regression
