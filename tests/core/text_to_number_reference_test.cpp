// TextToNumber and NumberLength against the conversion they replaced, which scanned the grammar
// three times and had two hand-written fast paths before std::from_chars. That version is kept
// here, unchanged, as the reference: every text must give the same value (sign of zero included),
// the same Overflow and the same length.
#include <gtest/gtest.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "platform/run_time_error.h"

namespace qv::core {
namespace {

using platform::ErrorCode;
using platform::RunTimeError;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr long kExponentCap = 1'000'000;

size_t ReferenceNumberLength(std::string_view text) {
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

double ReferenceTextToNumber(std::string_view text) {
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


// The value of a conversion, or nothing for an Overflow error.
std::optional<double> Outcome(double (*convert)(std::string_view), std::string_view text) {
    try {
        return convert(text);
    } catch (const RunTimeError& error) {
        if (error.code() != ErrorCode::Overflow) throw;
        return std::nullopt;
    }
}

::testing::AssertionResult SameAsReference(std::string_view text) {
    const auto expected = Outcome(ReferenceTextToNumber, text);
    const auto actual = Outcome(TextToNumber, text);
    const auto shown = [&](const std::optional<double>& v) {
        char buffer[40] = "Overflow";
        if (v) std::snprintf(buffer, sizeof buffer, "%.17g", *v);
        return std::string(buffer);
    };
    const std::string quoted = '"' + std::string(text.substr(0, 60)) + (text.size() > 60 ? "...\" (" + std::to_string(text.size()) + " characters)" : "\"");
    if (expected.has_value() != actual.has_value() ||
        (expected && (*expected != *actual || std::signbit(*expected) != std::signbit(*actual)))) {
        return ::testing::AssertionFailure() << quoted << " gives " << shown(actual) << ", the reference "
                                             << shown(expected);
    }
    if (NumberLength(text) != ReferenceNumberLength(text)) {
        return ::testing::AssertionFailure() << quoted << " length " << NumberLength(text) << ", the reference "
                                             << ReferenceNumberLength(text);
    }
    return ::testing::AssertionSuccess();
}

class Texts {
public:
    explicit Texts(uint64_t seed) : random_(seed) {}

    // Any mix of the characters the grammar looks at, and a few it stops at.
    std::string Scrambled() {
        static constexpr std::string_view kAlphabet = "  +-..0000123456789eEdDx\t,";
        std::string text;
        const size_t length = Below(28);
        for (size_t k = 0; k < length; ++k) text += kAlphabet[Below(kAlphabet.size())];
        return text;
    }

    // A number of the grammar with its parts drawn apart: blanks, a sign, leading zeros, digits
    // before and after the point, an exponent letter and sign and digits, something after it.
    std::string Shaped() {
        std::string text(Below(4), ' ');
        if (Below(3) == 0) text += Below(2) ? '-' : '+';
        text += Digits(Below(4) == 0 ? Below(40) : 0, '0');
        text += Digits(Below(4) == 0 ? Below(30) : Below(8));
        if (Below(2)) text += '.' + Digits(Below(4) == 0 ? Below(40) : 0, '0') + Digits(Below(4) == 0 ? Below(30) : Below(6));
        if (Below(3) == 0) {
            text += "EeDd"[Below(4)];
            if (Below(2)) text += Below(2) ? '-' : '+';
            text += Below(3) == 0 ? std::to_string(290 + Below(50)) : std::to_string(Below(40));
        }
        if (Below(4) == 0) text += " x1E5"[Below(5)];
        return text;
    }

    // A double near the ends of the range (the largest, the smallest normal, the subnormals),
    // written with 15 to 25 digits and its last digit changed, so the text falls between doubles.
    std::string NearTheEnds() {
        const double anchors[] = {DBL_MAX, DBL_MIN, 4.9406564584124654E-324, 1e-320, 1e308, 2.2250738585072009E-308};
        double value = anchors[Below(std::size(anchors))];
        value = std::ldexp(value, -static_cast<int>(Below(3))) * (1.0 + static_cast<double>(Below(1000)) * 1e-17);
        if (!std::isfinite(value)) value = DBL_MAX;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", static_cast<int>(14 + Below(11)), value);
        std::string text = buffer;
        const size_t e = text.find('e');
        if (Below(2)) text[e - 1] = static_cast<char>('0' + Below(10));
        if (Below(3) == 0) text = '-' + text;
        return text;
    }

private:
    size_t Below(size_t n) { return static_cast<size_t>(random_() % n); }
    std::string Digits(size_t count, char only = 0) {
        std::string digits;
        for (size_t k = 0; k < count; ++k) digits += only ? only : static_cast<char>('0' + Below(10));
        return digits;
    }

    std::mt19937_64 random_;
};

TEST(TextToNumberReference, TheTablesOfCasesAgree) {
    const char* texts[] = {
        "", " ", "0", "-0", "+0.", "-.0E5", "1", "-1", "12.5", "1E", "1E+x", "1E-", ".5", "5.", "1D3", "1d-3",
        "123456789012345", "1234567890123456", "0.000000000000001", "1234567890.12345", "9007199254740993",
        "1E22", "1E23", "1.5E-22", "1E-23", "1.7976931348623157E308", "1.7976931348623159E308",
        "4.9406564584124654E-324", "2.4703282292062327E-324", "1E-400", "1E400", "1E309", "1E-99999999999999",
        "1E99999999999999", "   42   ", "\t42", "4 2", "--1", "+-1", "1..2", "1.2.3", "0x10",
    };
    for (const char* text : texts) EXPECT_TRUE(SameAsReference(text));
    const std::string longOnes[] = {
        std::string(300, '9'), "0." + std::string(320, '0') + "5", std::string(400, '0') + "7",
        "1" + std::string(400, '0') + "E-399", "0." + std::string(400, '0') + "12E402",
        "3." + std::string(800, '3'), std::string(309, '9') + ".5", "1" + std::string(309, '0'),
        // An exponent past the cap that a mantissa of a million digits brings back into range.
        "0." + std::string(1'000'000, '0') + "1E1000001",
    };
    for (const std::string& text : longOnes) EXPECT_TRUE(SameAsReference(text));
}

TEST(TextToNumberReference, RandomTextsAgree) {
    Texts texts(20261225);
    int failures = 0;
    for (int i = 0; i < 150000 && failures < 10; ++i) {
        for (const std::string& text : {texts.Scrambled(), texts.Shaped()}) {
            const auto same = SameAsReference(text);
            EXPECT_TRUE(same);
            if (!same) ++failures;
        }
    }
    for (int i = 0; i < 50000 && failures < 10; ++i) {
        const std::string text = texts.NearTheEnds();
        const auto same = SameAsReference(text);
        EXPECT_TRUE(same);
        if (!same) ++failures;
    }
}

}  // namespace
}  // namespace qv::core
