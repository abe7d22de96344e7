// Free number form and pictures.
//
// Both work on decimal digit strings, never on binary arithmetic: a value is first expanded to its
// exact decimal value (every float and double is a finite decimal fraction; std::to_chars with
// enough digits gives it exactly), then rounded half away from zero to its precision (7 significant
// digits for a float, 16 for a double), and a picture then rounds those digits half away from zero
// once more, to its decimals. So a float 2.675f (exactly 2.67499995...) is the 7 digits 2.675000 and
// prints with "#.##" as 2.68, and the printed digits never depend on the floating-point environment.
// Every step is exact decimal arithmetic; the one rounding choice is that a value lying exactly
// halfway at its 8th (float) or 17th (double) digit also goes away from zero (1234566.5f -> 1234567).
//
// Free number form boundaries, with P = 7 (float) or 16 (double), e the decimal exponent of the
// rounded value (d.ddd x 10^e) and k its significant digits after dropping trailing zeros:
//   fixed form     when 0 <= e <= P-1                       1234567 -> " 1234567 "
//                  or -3 <= e < 0 and (-e-1) + k <= P        .001234 -> " .001234 "
//   exponent form  otherwise: mantissa d[.ddd] without trailing zeros, "E" (float) or "D" (double),
//                  the exponent's sign always, at least two exponent digits
//                                                           12345678f -> " 1.234568E+07 "
//                                                           .0001f    -> " 1E-04 "
// A number below 1 has no leading zero (" .5 "); zero is " 0 ", also a negative zero.
#include "core/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/text.h"
#include "platform/run_time_error.h"

namespace qv::core {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 16;

// A decimal number: the value is 0.d1 d2 ... dn x 10^point. Digits carry no leading or trailing
// zeros; no digits at all is zero (the sign is then kept only for pictures, see below).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }
    // The digit at place `index` (0 = first significant digit); 0 beyond the stored digits.
    char digitAt(long index) const {
        return index >= 0 && index < static_cast<long>(digits.size()) ? digits[index] : '0';
    }
};

void StripTrailingZeros(Decimal& d) {
    size_t last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 0 : last + 1);
}

// The exact decimal value of a double. 767 digits after the first are enough for every double
// (the longest exact expansion, of a subnormal, has 767 significant digits).
Decimal ExactDecimal(double value) {
    if (!std::isfinite(value)) throw platform::RunTimeError(platform::ErrorCode::Overflow);
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) return d;
    char buffer[800];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific, 767);
    std::string_view text(buffer, result.ptr - buffer);  // d.ddd...e[+-]xx
    size_t e = text.find('e');
    d.digits += text[0];
    d.digits.append(text.substr(2, e - 2));
    d.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the first digit dropped.
// `keep` may be 0 or negative (the rounding place lies left of the first digit).
void RoundToDigits(Decimal& d, long keep) {
    long n = static_cast<long>(d.digits.size());
    if (keep >= n) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.erase(keep);
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    StripTrailingZeros(d);
}

Decimal DigitsOf(float value) {
    Decimal d = ExactDecimal(static_cast<double>(value));
    RoundToDigits(d, kSingleDigits);
    return d;
}

Decimal DigitsOf(double value) {
    Decimal d = ExactDecimal(value);
    RoundToDigits(d, kDoubleDigits);
    return d;
}

Decimal DigitsOf(long long value) {
    Decimal d;
    d.negative = value < 0;
    unsigned long long magnitude =
        d.negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    StripTrailingZeros(d);
    return d;
}

std::string ExponentPart(char letter, long exponent) {
    std::string text(1, letter);
    text += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(std::labs(exponent));
    if (digits.size() < 2) digits.insert(0, "0");
    return text + digits;
}

// The digits of the free form, without sign or blanks.
std::string FreeDigits(const Decimal& d, int precision, char exponentLetter) {
    if (d.isZero()) return "0";
    const long k = static_cast<long>(d.digits.size());
    const long e = d.point - 1;
    bool fixed = e >= 0 ? e <= precision - 1 : e >= -3 && (-e - 1) + k <= precision;
    if (!fixed) {
        std::string text(1, d.digits[0]);
        if (k > 1) text += "." + d.digits.substr(1);
        return text + ExponentPart(exponentLetter, e);
    }
    if (d.point <= 0) return "." + std::string(-d.point, '0') + d.digits;
    if (d.point >= k) return d.digits + std::string(d.point - k, '0');
    return d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
}

std::string SignedFreeDigits(const Decimal& d, int precision, char exponentLetter) {
    // A value that rounds to zero, and a negative zero, print as " 0".
    return (d.negative && !d.isZero() ? "-" : " ") + FreeDigits(d, precision, exponentLetter);
}

// ---- Pictures -------------------------------------------------------------------------------

struct NumberField {
    int digitsBeforePoint = 0;
    bool hasPoint = false;
    int digitsAfterPoint = 0;
    bool exponent = false;

    int width() const {
        return digitsBeforePoint + (hasPoint ? 1 + digitsAfterPoint : 0) + (exponent ? 4 : 0);
    }
};

struct TextField {
    int width = 0;
};

struct Literal {
    std::string text;
};

using PicturePart = std::variant<Literal, NumberField, TextField>;

std::vector<PicturePart> ParsePicture(std::string_view picture) {
    std::vector<PicturePart> parts;
    std::string literal;
    auto endLiteral = [&] {
        if (!literal.empty()) parts.emplace_back(Literal{std::move(literal)});
        literal.clear();
    };
    const size_t n = picture.size();
    size_t i = 0;
    while (i < n) {
        char c = picture[i];
        if (c == '\\') {
            size_t j = i + 1;
            while (j < n && picture[j] == ' ') ++j;
            if (j < n && picture[j] == '\\') {
                endLiteral();
                parts.push_back(TextField{static_cast<int>(j - i + 1)});
                i = j + 1;
                continue;
            }
        } else if (c == '#' || (c == '.' && i + 1 < n && picture[i + 1] == '#')) {
            endLiteral();
            NumberField field;
            while (i < n && picture[i] == '#') ++field.digitsBeforePoint, ++i;
            if (i < n && picture[i] == '.') {
                field.hasPoint = true;
                ++i;
                while (i < n && picture[i] == '#') ++field.digitsAfterPoint, ++i;
            }
            if (picture.substr(i, 4) == "^^^^") {
                field.exponent = true;
                i += 4;
            }
            parts.push_back(field);
            continue;
        }
        literal += c;
        ++i;
    }
    endLiteral();
    return parts;
}

Decimal DigitsOfValue(const PictureValue& value) {
    return std::visit(
        [](const auto& v) -> Decimal {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                throw std::invalid_argument("a text given to a numeric picture field");
            } else if constexpr (std::is_same_v<T, int>) {
                return DigitsOf(static_cast<long long>(v));
            } else {
                return DigitsOf(v);
            }
        },
        value.value());
}

// Fixed-point field. The sign comes from the value, so a small negative number that rounds to zero
// keeps its minus ("-0.00"); a negative zero has none.
std::string FormatFixed(Decimal d, const NumberField& field) {
    const bool negative = d.negative && !d.isZero();
    RoundToDigits(d, static_cast<long>(d.point) + field.digitsAfterPoint);

    std::string integerPart;
    for (long i = 0; i < d.point; ++i) integerPart += d.digitAt(i);
    std::string fraction;
    if (field.hasPoint) {
        fraction = ".";
        for (int j = 0; j < field.digitsAfterPoint; ++j) fraction += d.digitAt(d.point + j);
    }
    const std::string sign = negative ? "-" : "";
    const int width = field.width();

    if (integerPart.empty()) {
        // Below 1: without a point the 0 is the number itself; with one it is printed when the
        // field has a digit position before the point that the sign leaves free.
        if (!field.hasPoint || static_cast<int>(sign.size() + 1 + fraction.size()) <= width) {
            integerPart = "0";
        }
    }
    std::string text = sign + integerPart + fraction;
    if (static_cast<int>(text.size()) > width) return "%" + text;
    return AlignRight(text, width);
}

// Exponent field "E+nn". The first '#' before the point holds the sign (blank when positive); the
// mantissa fills the other positions before the point and those after it, its first digit not 0:
// "##.##^^^^" prints 123.456 as " 1.23E+02", "#.#^^^^" prints 12345 as " .1E+05".
// A field with no mantissa position left ("#^^^^") is given one digit and so overflows.
std::string FormatExponent(Decimal d, const NumberField& field) {
    const bool negative = d.negative && !d.isZero();
    const bool signPosition = field.digitsBeforePoint >= 1;
    int before = signPosition ? field.digitsBeforePoint - 1 : 0;
    const int after = field.digitsAfterPoint;
    if (before + after == 0) before = 1;

    long exponent = 0;
    if (!d.isZero()) {
        RoundToDigits(d, before + after);
        exponent = d.point - before;
    }
    std::string mantissa;
    for (int i = 0; i < before; ++i) mantissa += d.digitAt(i);
    if (field.hasPoint) {
        mantissa += '.';
        for (int j = 0; j < after; ++j) mantissa += d.digitAt(before + j);
    }
    std::string number = (negative ? "-" : "") + mantissa + ExponentPart('E', exponent);
    std::string text = (signPosition && !negative ? " " : "") + number;
    const int width = field.width();
    if (static_cast<int>(text.size()) > width) return "%" + number;
    return AlignRight(text, width);
}

std::string FormatText(const PictureValue& value, const TextField& field) {
    const auto* text = std::get_if<std::string>(&value.value());
    if (text == nullptr) throw std::invalid_argument("a number given to a text picture field");
    return FitToWidth(*text, field.width);
}

}  // namespace

std::string NumberToText(float value) {
    return SignedFreeDigits(DigitsOf(value), kSingleDigits, 'E');
}

std::string NumberToText(double value) {
    return SignedFreeDigits(DigitsOf(value), kDoubleDigits, 'D');
}

std::string NumberToText(int value) {
    Decimal d = DigitsOf(static_cast<long long>(value));
    return (d.negative ? "-" : " ") + FreeDigits(d, 20, 'E');
}

std::string FreeNumberForm(float value) { return NumberToText(value) + " "; }
std::string FreeNumberForm(double value) { return NumberToText(value) + " "; }
std::string FreeNumberForm(int value) { return NumberToText(value) + " "; }

std::string FormatWithPicture(std::string_view picture, std::initializer_list<PictureValue> values) {
    const std::vector<PicturePart> parts = ParsePicture(picture);
    bool hasField = false;
    for (const auto& part : parts) hasField |= !std::holds_alternative<Literal>(part);
    if (!hasField && values.size() > 0) {
        throw std::invalid_argument("values given to a picture without fields");
    }

    std::string out;
    auto next = values.begin();
    do {
        for (const auto& part : parts) {
            if (const auto* literal = std::get_if<Literal>(&part)) {
                out += literal->text;
                continue;
            }
            if (next == values.end()) return out;
            const PictureValue& value = *next++;
            if (const auto* text = std::get_if<TextField>(&part)) {
                out += FormatText(value, *text);
            } else {
                const auto& field = std::get<NumberField>(part);
                Decimal d = DigitsOfValue(value);
                out += field.exponent ? FormatExponent(d, field) : FormatFixed(d, field);
            }
        }
    } while (next != values.end());
    return out;
}

}  // namespace qv::core
