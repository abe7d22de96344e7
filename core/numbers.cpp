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

bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The number at the start of a text, as one pass over it finds it, handed to `use` as
//   use(length, negative, integer, fraction, exponent, mantissa):
// the characters read (the leading blanks included; 0 for no number), the sign, the digits before
// the point and after it (leading zeros included), the exponent's value (0 without one, its size
// capped) and the value of all the digits (exact when there are at most 19). The grammar, with a
// digit before or after the point:
//   blanks* [+|-] digits* [. digits*] [(E|e|D|d) [+|-] digits+]
// The parts go to `use` as values rather than in a structure, so that they stay in registers.
template <typename Use>
[[gnu::always_inline]] inline auto ScanNumber(std::string_view text, Use use) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint64_t mantissa = 0;
    const size_t integerStart = i;
    for (; i < n && IsDigit(text[i]); ++i) mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
    const size_t integerEnd = i;
    size_t fractionStart = i;
    if (i < n && text[i] == '.') {
        fractionStart = ++i;
        for (; i < n && IsDigit(text[i]); ++i) mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    const std::string_view integer(text.data() + integerStart, integerEnd - integerStart);
    const std::string_view fraction(text.data() + fractionStart, i - fractionStart);
    if (integer.empty() && fraction.empty()) return use(size_t{0}, false, integer, fraction, 0L, uint64_t{0});

    // An exponent letter belongs to the number only when digits follow it (after a sign).
    long exponent = 0;
    if (i < n && IsExponentLetter(text[i])) {
        size_t j = i + 1;
        const bool exponentNegative = j < n && text[j] == '-';
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            for (; j < n && IsDigit(text[j]); ++j) {
                if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
            }
            if (exponentNegative) exponent = -exponent;
            i = j;
        }
    }
    return use(i, negative, integer, fraction, exponent, mantissa);
}

// A number that the fast path of TextToNumber cannot take: its significant digits, from the
// first non-zero one, as the canonical text d.ddd...e<power of the first> for the correctly
// rounding parser. Every significant digit goes in, so the parser sees the whole value, and the
// exponent stays small however the text wrote it. Kept out of line so that the fast path carries
// neither its buffer nor its string; a short mantissa fits the buffer on the stack, a very long
// one takes the heap.
[[gnu::noinline]] double FromCanonicalText(std::string_view integer, std::string_view fraction, long exponent,
                                           bool negative) {
    long firstPower = 0;  // the power of ten of the first significant digit
    if (const size_t zeros = integer.find_first_not_of('0'); zeros != std::string_view::npos) {
        integer.remove_prefix(zeros);
        firstPower = static_cast<long>(integer.size()) - 1;
    } else {
        integer = {};
        const size_t fractionZeros = fraction.find_first_not_of('0');
        if (fractionZeros == std::string_view::npos) return 0.0;
        fraction.remove_prefix(fractionZeros);
        firstPower = -static_cast<long>(fractionZeros) - 1;
    }
    const long scientific = firstPower + exponent;
    // The double range ends near 1.8E308; its smallest subnormal is near 4.9E-324.
    if (scientific > 309) throw RunTimeError(ErrorCode::Overflow);
    if (scientific < -400) return 0.0;

    const size_t needed = integer.size() + fraction.size() + 8;
    char onStack[64];
    std::string onHeap;
    char* canonical = onStack;
    if (needed > sizeof onStack) {
        onHeap.resize(needed);
        canonical = onHeap.data();
    }
    char* out = canonical;
    const std::string_view first = integer.empty() ? fraction : integer;
    *out++ = first.front();
    *out++ = '.';
    out = std::copy(first.begin() + 1, first.end(), out);
    if (!integer.empty()) out = std::copy(fraction.begin(), fraction.end(), out);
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
    return negative ? -value : value;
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

size_t NumberLength(std::string_view text) {
    return ScanNumber(text, [](size_t length, bool, std::string_view, std::string_view, long, uint64_t) {
        return length;
    });
}

double TextToNumber(std::string_view text) {
    return ScanNumber(text, [](size_t, bool negative, std::string_view integer, std::string_view fraction,
                               long exponent, uint64_t mantissa) {
        // At most 15 digits (leading zeros counted) and a power of ten of at most 22 in size are
        // both exact doubles, so one multiplication or division rounds correctly (Clinger's fast
        // path): the usual table field, which the case loops convert by the million, needs no text
        // and no parser. A text without a number has no digits and comes here too, as 0.
        const size_t digits = integer.size() + fraction.size();
        const long power = exponent - static_cast<long>(fraction.size());
        if (digits <= 15 && power >= -22 && power <= 22) {
            if (mantissa == 0) return 0.0;  // no negative zero
            static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            const double m = static_cast<double>(mantissa);
            const double value = power >= 0 ? m * kPowers[power] : m / kPowers[-power];
            return negative ? -value : value;
        }
        return FromCanonicalText(integer, fraction, exponent, negative);
    });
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
