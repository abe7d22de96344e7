// Upper-casing as the suite does it everywhere: the letters a to z only; every other character
// (code page 437 letters among them) stays as it is. Names compared without regard to case use
// the same rule. core/text.h hands both on to the layers above.
#pragma once

#include <string_view>

namespace qv::platform {

constexpr char UpperCaseLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperCaseLetter(a[i]) != UpperCaseLetter(b[i])) return false;
    }
    return true;
}

}  // namespace qv::platform
