// Code page 437, the character set of the screen, and its Unicode equivalents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// The characters of code page 437 the programs draw with, by name.
namespace cp437 {
inline constexpr char kHorizontal = '\xC4';        // ─
inline constexpr char kVertical = '\xB3';          // │
inline constexpr char kCross = '\xC5';             // ┼
inline constexpr char kTopLeft = '\xDA';           // ┌
inline constexpr char kTopRight = '\xBF';          // ┐
inline constexpr char kBottomLeft = '\xC0';        // └
inline constexpr char kBottomRight = '\xD9';       // ┘
inline constexpr char kDoubleHorizontal = '\xCD';  // ═
inline constexpr char kBlackSquare = '\xFE';       // ■
inline constexpr char kAlpha = '\xE0';             // α
inline constexpr char kBeta = '\xE1';              // ß, the beta of the character set
inline constexpr char kArrowUp = '\x18';           // ↑
inline constexpr char kArrowDown = '\x19';         // ↓
inline constexpr char kArrowRight = '\x1A';        // →
inline constexpr char kArrowLeft = '\x1B';         // ←
}  // namespace cp437

char32_t UnicodeOf(uint8_t character);

// The code page 437 character of a Unicode code point, if it has one (é -> 130, │ -> 179).
std::optional<uint8_t> CodePage437Of(char32_t codePoint);

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Appends a screen cell's character as UTF-8: 0 and 255 become a blank, the others their glyph.
void AppendScreenCharacterUtf8(std::string& out, uint8_t character);

}  // namespace qv::platform
