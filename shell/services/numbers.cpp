#include "shell/services/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/run_time_error.h"

namespace qv::services {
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

}  // namespace

int16_t RoundToInt16(double x) {
    if (!std::isfinite(x)) throw RunTimeError(ErrorCode::Overflow);
    double rounded = RoundHalfToEven(x);
    if (rounded < -32768.0 || rounded > 32767.0) throw RunTimeError(ErrorCode::Overflow);
    return static_cast<int16_t>(rounded);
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
    if (!std::isfinite(x)) throw RunTimeError(ErrorCode::Overflow);
    // The midpoint between the largest float (2^128 - 2^104) and 2^128: from there on the nearest
    // float would be infinity, and converting such a double to float is undefined.
    constexpr double kFirstOverflowing = 0x1.ffffffp+127;
    if (std::fabs(x) >= kFirstOverflowing) throw RunTimeError(ErrorCode::Overflow);
    return static_cast<float>(x);
}

double TextToNumber(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The mantissa digits without the point, and how many of them stand before it.
    std::string digits;
    long digitsBeforePoint = 0;
    while (i < n && IsDigit(text[i])) {
        digits += text[i++];
        ++digitsBeforePoint;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) digits += text[i++];
    }
    if (digits.empty()) return 0.0;

    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        bool exponentNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            exponentNegative = text[j] == '-';
            ++j;
        }
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) {
                if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (exponentNegative) exponent = -exponent;
        }
    }

    // Normalise to d.ddd...E<scientific>, so the exponent handed to the parser stays small.
    size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string::npos) return 0.0;
    long scientific = digitsBeforePoint - static_cast<long>(firstSignificant) - 1 + exponent;
    // The double range ends near 1.8E308; its smallest subnormal is near 4.9E-324.
    if (scientific > 309) throw RunTimeError(ErrorCode::Overflow);
    if (scientific < -400) return 0.0;

    std::string canonical;
    canonical.reserve(digits.size() + 16);
    if (negative) canonical += '-';
    canonical += digits[firstSignificant];
    canonical += '.';
    canonical.append(digits, firstSignificant + 1);
    canonical += 'e';
    canonical += std::to_string(scientific);

    double value = 0.0;
    auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        if (scientific > 0) throw RunTimeError(ErrorCode::Overflow);
        return 0.0;
    }
    if (!std::isfinite(value)) throw RunTimeError(ErrorCode::Overflow);
    if (value == 0.0) return 0.0;  // no negative zero
    return value;
}

}  // namespace qv::services
