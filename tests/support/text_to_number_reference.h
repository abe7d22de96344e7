// The conversion of a text to a number as it was before TextToNumber had one scanner: it scanned
// the grammar three times and had two hand-written fast paths before std::from_chars. Kept
// unchanged as the reference the tests and the fuzz target hold TextToNumber and NumberLength
// against: every text must give the same value (sign of zero included), the same Overflow and the
// same length.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/run_time_error.h"

namespace qv::testing::reference {

using platform::ErrorCode;
using platform::RunTimeError;

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr long kExponentCap = 1'000'000;

inline size_t ReferenceNumberLength(std::string_view text) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    for (; i < n && IsDigit(text[i]); ++i) ++digits;
    if (i < n && text[i] == '.') {
        for (++i; i < n && IsDigit(text[i]); ++i) ++digits;
    }
    if (digits == 0) return 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

inline double ReferenceTextToNumber(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The common case of a table field, first: at most 15 digits and no exponent. The digits as
    // an integer and the power of ten of the point are both exact doubles, so one division
    // rounds correctly (Clinger's fast path); nothing else is looked at.
    {
        uint64_t digitsValue = 0;
        int digitCount = 0;
        int fractionDigits = 0;
        size_t k = i;
        for (; k < n && IsDigit(text[k]); ++k, ++digitCount) digitsValue = digitsValue * 10 + (text[k] - '0');
        if (k < n && text[k] == '.') {
            for (++k; k < n && IsDigit(text[k]); ++k, ++digitCount, ++fractionDigits) {
                digitsValue = digitsValue * 10 + (text[k] - '0');
            }
        }
        const bool exponentFollows =
            k < n && (text[k] == 'E' || text[k] == 'e' || text[k] == 'D' || text[k] == 'd');
        if (digitCount == 0) return 0.0;
        if (digitCount <= 15 && !exponentFollows) {
            if (digitsValue == 0) return 0.0;
            static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const double value = static_cast<double>(digitsValue) / kPowers[fractionDigits];
            return negative ? -value : value;
        }
    }

    // The mantissa: the digits before the point, then those after it. Leading zeros are
    // significant to nothing; the first 19 significant digits are also gathered as an integer
    // for the fast path below.
    const size_t integerStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    const size_t integerEnd = i;
    size_t fractionStart = i;
    size_t fractionEnd = i;
    if (i < n && text[i] == '.') {
        fractionStart = ++i;
        while (i < n && IsDigit(text[i])) ++i;
        fractionEnd = i;
    }
    if (integerEnd == integerStart && fractionEnd == fractionStart) return 0.0;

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

    // Significant digits: all digits from the first non-zero one.
    uint64_t mantissa = 0;
    int significant = 0;
    long firstSignificantPower = 0;  // the power of ten of the first significant digit
    bool seenSignificant = false;
    auto scan = [&](size_t from, size_t to, long powerOfFirst) {
        for (size_t k = from; k < to; ++k) {
            const long power = powerOfFirst - static_cast<long>(k - from);
            if (!seenSignificant) {
                if (text[k] == '0') continue;
                seenSignificant = true;
                firstSignificantPower = power;
            }
            ++significant;
            if (significant <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(text[k] - '0');
        }
    };
    scan(integerStart, integerEnd, static_cast<long>(integerEnd - integerStart) - 1);
    scan(fractionStart, fractionEnd, -1);
    if (!seenSignificant) return 0.0;
    const long scientific = firstSignificantPower + exponent;
    // The double range ends near 1.8E308; its smallest subnormal is near 4.9E-324.
    if (scientific > 309) throw RunTimeError(ErrorCode::Overflow);
    if (scientific < -400) return 0.0;

    // Fast path (Clinger): a mantissa of at most 15 digits and a power of ten of at most 22 in
    // size are both exact doubles, so one multiplication or division rounds correctly. This is
    // the usual case of a table field and makes the case loops cheap.
    const long power = scientific - (significant - 1);
    if (significant <= 15 && power >= -22 && power <= 22) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double m = static_cast<double>(mantissa);
        const double value = power >= 0 ? m * kPowers[power] : m / kPowers[-power];
        return negative ? -value : value;
    }

    // Otherwise: the digits as d.ddd...E<scientific> for the correctly rounding parser.
    std::string canonical;
    canonical.reserve(static_cast<size_t>(significant) + 16);
    if (negative) canonical += '-';
    bool pointWritten = false;
    for (size_t k = integerStart; k < fractionEnd; ++k) {
        if (k >= integerEnd && k < fractionStart) continue;
        if (!IsDigit(text[k])) continue;
        if (canonical.size() == (negative ? 1u : 0u) && text[k] == '0') continue;
        canonical += text[k];
        if (!pointWritten) {
            canonical += '.';
            pointWritten = true;
        }
    }
    canonical += 'e';
    canonical += std::to_string(scientific);

    double value = 0.0;
    auto [end, error] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        if (scientific > 0) throw RunTimeError(ErrorCode::Overflow);
        return 0.0;
    }
    if (!std::isfinite(value)) throw RunTimeError(ErrorCode::Overflow);
    if (value == 0.0) return 0.0;  // no negative zero
    return value;
}

}  // namespace qv::testing::reference
