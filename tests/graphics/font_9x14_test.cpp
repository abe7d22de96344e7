// The 9 x 14 cells of mode 3: letters set in rows 1-12 of 14, line graphics stretched over all
// rows and, for the line-drawing characters, into the ninth column.
#include "platform/font_9x14.h"

#include <gtest/gtest.h>

#include "platform/font_8x8.h"

namespace qv::platform {
namespace {

TEST(Font9x14, LettersKeepABlankTopRowAndTheirBodyInRowsOneToTen) {
    // Row k shows 8 x 8 row: -, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, - (bit 8 the leftmost pixel).
    const int source[14] = {-1, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, -1};
    for (int code : {'A', 'g', '7', '%'}) {
        for (int row = 0; row < 14; ++row) {
            const uint16_t expected = source[row] < 0 ? 0 : static_cast<uint16_t>(GlyphRow(static_cast<uint8_t>(code), source[row]) << 1);
            EXPECT_EQ(TallGlyphRow(static_cast<uint8_t>(code), row), expected) << "code " << code << " row " << row;
        }
    }
    EXPECT_EQ(TallGlyphRow('A', -1), 0);
    EXPECT_EQ(TallGlyphRow('A', 14), 0);
}

TEST(Font9x14, LineGraphicsJoinAcrossCells) {
    for (int row = 0; row < 14; ++row) {
        EXPECT_EQ(TallGlyphRow(219, row), 0x1FF) << "full block, row " << row;
        EXPECT_NE(TallGlyphRow(179, row), 0) << "vertical line, row " << row;
    }
    // The horizontal line, 8 x 8 row 3, in row 6 alone, through all nine columns.
    for (int row = 0; row < 14; ++row) EXPECT_EQ(TallGlyphRow(196, row), row == 6 ? 0x1FF : 0) << row;
    // Shades (176-178) are not line-drawing characters: their ninth column stays blank.
    for (int row = 0; row < 14; ++row) EXPECT_EQ(TallGlyphRow(177, row) & 1, 0) << row;
}

}  // namespace
}  // namespace qv::platform
