// Small text rules shared by the dialogs. Upper-casing changes the letters a to z only, as every
// comparison of answers and names in the suite does; other characters (code page 437 letters
// among them) stay as they are (platform/letter_case.h holds the rule).
#pragma once

#include <string>
#include <string_view>

#include "platform/letter_case.h"

namespace qv::core {

constexpr char UpperCase(char c) { return platform::UpperCaseLetter(c); }

// Equal when upper-cased.
using platform::SameIgnoringCase;

inline std::string UpperCase(std::string text) {
    for (char& c : text) c = UpperCase(c);
    return text;
}

// The text without the blanks at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text without the blanks at its end.
constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
    const size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// `count` blanks; none for a count below 1.
inline std::string Blanks(int count) { return std::string(count > 0 ? static_cast<size_t>(count) : 0, ' '); }

// The text followed by blanks up to `width` characters; a longer text as it is.
inline std::string PadToWidth(std::string_view text, int width) {
    return std::string(text) + Blanks(width - static_cast<int>(text.size()));
}

// The text cut to `width` characters, or followed by blanks up to them.
inline std::string FitToWidth(std::string_view text, int width) {
    return PadToWidth(text.substr(0, width > 0 ? static_cast<size_t>(width) : 0), width);
}

// The text followed by blanks up to `width` characters, or by one blank when it is that long
// already: the next column never touches it.
inline std::string PadToWidthOrOneBlank(std::string_view text, int width) {
    const int length = static_cast<int>(text.size());
    return std::string(text) + Blanks(length < width ? width - length : 1);
}

// Blanks up to `width` characters, then the text; a longer text as it is.
inline std::string AlignRight(std::string_view text, int width) {
    return Blanks(width - static_cast<int>(text.size())) + std::string(text);
}

// Blanks up to `width` characters, then the text; of a longer text its last `width` characters.
inline std::string AlignRightCutLeft(std::string_view text, int width) {
    const size_t kept = width > 0 ? static_cast<size_t>(width) : 0;
    return AlignRight(text.size() > kept ? text.substr(text.size() - kept) : text, width);
}

}  // namespace qv::core
