// TextToNumber and NumberLength against the conversion they replaced (tests/support's reference):
// every text must give the same value (sign of zero included), the same Overflow and the same
// length.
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
#include "tests/support/text_to_number_reference.h"

namespace qv::core {
namespace {

using platform::ErrorCode;
using platform::RunTimeError;
using qv::testing::reference::ReferenceNumberLength;
using qv::testing::reference::ReferenceTextToNumber;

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
