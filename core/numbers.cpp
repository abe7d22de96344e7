#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/run_time_error.h"

namespace qv::core {
namespace {

using platform::ErrorCode;
using platform::RunTimeError;

// Nearest integer, ties to even, in exact arithmetic: x - trunc(x) is exact for every double, so a
// tie is recognised without depending on the floating-point rounding mode.
double RoundHalfToEven(double x) {
    double rounded = std::round(x);  // ties away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
        rounded -= std::copysign(1.0, x);
    }
    return rounded;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponents are added up with a cap so that a long run of exponent digits cannot overflow
// an integer; anything near the cap is far outside the double range anyway.
constexpr long kExponentCap = 1'000'000;

bool FitsInt16(double x) {
    if (!std::isfinite(x)) return false;
    const double rounded = RoundHalfToEven(x);
    return rounded >= -32768.0 && rounded <= 32767.0;
}

// The midpoint between the largest float (2^128 - 2^104) and 2^128: from there on the nearest
// float would be infinity, and converting such a double to float is undefined.
constexpr double kFirstOverflowingSingle = 0x1.ffffffp+127;

bool FitsSingle(double x) { return std::isfinite(x) && std::fabs(x) < kFirstOverflowingSingle; }

// The number at the start of a text, as one pass over it finds it: where it ends, its sign, and
// its value as significant digits (from the first non-zero one) and a power of ten.
struct ScannedNumber {
    size_t length = 0;           // characters read, the leading blanks included; 0: no number
    bool negative = false;
    std::string_view integer;    // the significant digits before the point
    std::string_view fraction;   // the significant digits after it (all of them after a significant
                                 // integer digit)
    long significant = 0;        // their count; 0 for a zero
    uint64_t mantissa = 0;       // their value, when there are at most 19
    long firstPower = 0;         // the power of ten of the first, the exponent added
};

bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The grammar, a digit before or after the point:
//   blanks* [+|-] digits* [. digits*] [(E|e|D|d) [+|-] digits+]
// Inlined into the conversion, so that what the scan finds stays in registers.
[[gnu::always_inline]] inline ScannedNumber ScanNumber(std::string_view text) {
    ScannedNumber number;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    // Leading zeros are passed over: they add nothing to the mantissa and are not significant.
    // The value is gathered in a local, as stores into `number` could alias the text's characters.
    uint64_t mantissa = 0;
    const size_t integerStart = i;
    while (i < n && text[i] == '0') ++i;
    const size_t integerSignificantStart = i;
    for (; i < n && IsDigit(text[i]); ++i) mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
    const size_t integerEnd = i;
    size_t fractionStart = i;
    size_t fractionSignificantStart = i;
    if (i < n && text[i] == '.') {
        fractionStart = ++i;
        if (integerSignificantStart == integerEnd) {
            while (i < n && text[i] == '0') ++i;
        }
        fractionSignificantStart = i;
        for (; i < n && IsDigit(text[i]); ++i) mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    if (integerEnd == integerStart && i == fractionStart) return {};
    const size_t fractionEnd = i;

    number.integer = std::string_view(text.data() + integerSignificantStart, integerEnd - integerSignificantStart);
    number.fraction = std::string_view(text.data() + fractionSignificantStart, fractionEnd - fractionSignificantStart);
    number.significant = static_cast<long>(number.integer.size() + number.fraction.size());
    number.mantissa = mantissa;
    number.firstPower = number.integer.empty() ? -static_cast<long>(fractionSignificantStart - fractionStart) - 1
                                               : static_cast<long>(number.integer.size()) - 1;

    // An exponent letter belongs to the number only when digits follow it (after a sign).
    if (i < n && IsExponentLetter(text[i])) {
        size_t j = i + 1;
        const bool exponentNegative = j < n && text[j] == '-';
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            long exponent = 0;
            for (; j < n && IsDigit(text[j]); ++j) {
                if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
            }
            number.firstPower += exponentNegative ? -exponent : exponent;
            i = j;
        }
    }
    number.length = i;
    return number;
}

// A number the fast path cannot take, through the correctly rounding parser. Kept out of line so
// that the fast path carries neither its buffer nor its string.
[[gnu::noinline]] double FromCanonicalText(const ScannedNumber& number) {
    // The canonical text d.ddd...e<scientific>: every significant digit, so the correctly
    // rounding parser sees the whole value, and an exponent that stays small however the text
    // wrote it. A short mantissa fits the buffer on the stack; a very long one takes the heap.
    const long scientific = number.firstPower;
    const size_t needed = static_cast<size_t>(number.significant) + 8;
    char onStack[64];
    std::string onHeap;
    char* canonical = onStack;
    if (needed > sizeof onStack) {
        onHeap.resize(needed);
        canonical = onHeap.data();
    }
    char* out = canonical;
    const std::string_view first = number.integer.empty() ? number.fraction : number.integer;
    *out++ = first.front();
    *out++ = '.';
    out = std::copy(first.begin() + 1, first.end(), out);
    if (!number.integer.empty()) out = std::copy(number.fraction.begin(), number.fraction.end(), out);
    *out++ = 'e';
    out = std::to_chars(out, canonical + needed, scientific).ptr;

    double value = 0.0;
    const auto [end, error] = std::from_chars(canonical, out, value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        if (scientific > 0) throw RunTimeError(ErrorCode::Overflow);
        return 0.0;
    }
    if (!std::isfinite(value)) throw RunTimeError(ErrorCode::Overflow);
    if (value == 0.0) return 0.0;  // no negative zero
    return number.negative ? -value : value;
}

}  // namespace

int16_t RoundToInt16(double x) {
    if (!FitsInt16(x)) throw RunTimeError(ErrorCode::Overflow);
    return static_cast<int16_t>(RoundHalfToEven(x));
}

long RoundToInteger(double x) {
    if (!std::isfinite(x)) throw RunTimeError(ErrorCode::Overflow);
    double rounded = RoundHalfToEven(x);
    // 2^63 is exact in double; every double below it converts to long without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (rounded < -kLimit || rounded >= kLimit) throw RunTimeError(ErrorCode::Overflow);
    return static_cast<long>(rounded);
}

float ToSingle(double x) {
    if (!FitsSingle(x)) throw RunTimeError(ErrorCode::Overflow);
    return static_cast<float>(x);
}

size_t NumberLength(std::string_view text) { return ScanNumber(text).length; }

double TextToNumber(std::string_view text) {
    const ScannedNumber number = ScanNumber(text);
    if (number.significant == 0) return 0.0;
    const long scientific = number.firstPower;
    // The double range ends near 1.8E308; its smallest subnormal is near 4.9E-324.
    if (scientific > 309) throw RunTimeError(ErrorCode::Overflow);
    if (scientific < -400) return 0.0;

    // A mantissa of at most 15 digits and a power of ten of at most 22 in size are both exact
    // doubles, so one multiplication or division rounds correctly (Clinger's fast path): the usual
    // table field, which the case loops convert by the million, needs no text and no parser.
    const long power = scientific - (number.significant - 1);
    if (number.significant <= 15 && power >= -22 && power <= 22) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double m = static_cast<double>(number.mantissa);
        const double value = power >= 0 ? m * kPowers[power] : m / kPowers[-power];
        return number.negative ? -value : value;
    }

    return FromCanonicalText(number);
}

std::optional<double> TypedNumber(std::string_view text, NumberRange range) {
    double value = 0.0;
    try {
        value = TextToNumber(text);
    } catch (const RunTimeError& error) {
        if (error.code() == ErrorCode::Overflow) return std::nullopt;
        throw;
    }
    bool fits = true;
    switch (range) {
        case NumberRange::Double: break;
        case NumberRange::Single: fits = FitsSingle(value); break;
        case NumberRange::Int16: fits = FitsInt16(value); break;
        case NumberRange::SingleInt16: fits = FitsSingle(value) && FitsInt16(static_cast<float>(value)); break;
    }
    if (!fits) return std::nullopt;
    return value;
}

}  // namespace qv::core
