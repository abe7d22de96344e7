// Keys as the programs see them: a character, or an extended key (NUL then a scan code).
#pragma once

#include <cstdint>

namespace qv::platform {

struct Key {
    uint8_t code = 0;       // the character, or the scan code of an extended key
    bool extended = false;  // true: the keyboard delivered NUL, then `code`
    bool operator==(const Key&) const = default;
};

constexpr Key CharacterKey(uint8_t c) { return Key{c, false}; }
constexpr Key ExtendedKey(uint8_t scan) { return Key{scan, true}; }

namespace keys {
inline constexpr Key Backspace = CharacterKey(8);
inline constexpr Key Tab = CharacterKey(9);
inline constexpr Key Enter = CharacterKey(13);
inline constexpr Key Esc = CharacterKey(27);
inline constexpr Key F1 = ExtendedKey(59);
inline constexpr Key F2 = ExtendedKey(60);
inline constexpr Key F3 = ExtendedKey(61);
inline constexpr Key F4 = ExtendedKey(62);
inline constexpr Key F5 = ExtendedKey(63);
inline constexpr Key F6 = ExtendedKey(64);
inline constexpr Key F7 = ExtendedKey(65);
inline constexpr Key F8 = ExtendedKey(66);
inline constexpr Key F9 = ExtendedKey(67);
inline constexpr Key F10 = ExtendedKey(68);
inline constexpr Key F11 = ExtendedKey(133);
inline constexpr Key F12 = ExtendedKey(134);
inline constexpr Key Home = ExtendedKey(71);
inline constexpr Key Up = ExtendedKey(72);
inline constexpr Key PgUp = ExtendedKey(73);
inline constexpr Key Left = ExtendedKey(75);
inline constexpr Key Right = ExtendedKey(77);
inline constexpr Key End = ExtendedKey(79);
inline constexpr Key Down = ExtendedKey(80);
inline constexpr Key PgDn = ExtendedKey(81);
inline constexpr Key Ins = ExtendedKey(82);
inline constexpr Key Del = ExtendedKey(83);
}  // namespace keys

}  // namespace qv::platform
