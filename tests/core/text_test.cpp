/*
 * Runs one table of texts and widths through five width functions, so each row shows how they
 * differ on the same short, exact, long or empty text and on widths of zero or less.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace qv::core {
namespace {

TEST(TextWidths, PadFitAndAlign) {
    struct Case {
        const char* text;
        int width;
        const char* padded;
        const char* fitted;
        const char* separated;
        const char* right;
        const char* rightCut;  // the last characters of a longer text
    };
    // For "abcdef" in width 4, padding and right alignment keep all six characters, while fitting
    // keeps "abcd" and the cutting alignment "cdef". A negative width gives the same as 0.
    const Case cases[] = {
        {"abc", 5, "abc  ", "abc  ", "abc  ", "  abc", "  abc"},
        {"abc", 3, "abc", "abc", "abc ", "abc", "abc"},
        {"abcdef", 4, "abcdef", "abcd", "abcdef ", "abcdef", "cdef"},
        {"", 2, "  ", "  ", "  ", "  ", "  "},
        {"ab", 0, "ab", "", "ab ", "ab", ""},
        {"ab", -3, "ab", "", "ab ", "ab", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadToWidth(c.text, c.width), c.padded) << c.text << " " << c.width;
        EXPECT_EQ(FitToWidth(c.text, c.width), c.fitted) << c.text << " " << c.width;
        EXPECT_EQ(PadToWidthOrOneBlank(c.text, c.width), c.separated) << c.text << " " << c.width;
        EXPECT_EQ(AlignRight(c.text, c.width), c.right) << c.text << " " << c.width;
        EXPECT_EQ(AlignRightCutLeft(c.text, c.width), c.rightCut) << c.text << " " << c.width;
    }
}

}  // namespace
}  // namespace qv::core
