/*
 * Checks the conversions between text, doubles, singles and integers at the points where their
 * result changes: ties, the ends of each range and the edges of the number grammar. Results are
 * compared exactly, without a tolerance, because being one unit off in the last place already
 * counts as wrong. A value beyond the range is reported in two ways: the converting functions
 * throw a RunTimeError with the code Overflow, checked through one shared helper, while
 * TypedNumber returns an empty optional. Tables worked out by hand cover the special cases, and a
 * random comparison with strtod covers ordinary texts.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/run_time_error.h"

namespace qv::core {
namespace {

using platform::ErrorCode;
using platform::RunTimeError;

// Takes a callable so that the conversion runs inside the try block and not while the arguments
// are evaluated. The failures it records do not end the test, so a loop over several inputs
// reports each bad one by its label. An exception of another type is not caught here and fails the
// whole test.
void ExpectOverflow(auto&& call, const std::string& what) {
    try {
        call();
        ADD_FAILURE() << what << ": no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), ErrorCode::Overflow) << what;
    }
}

// A half goes to the even neighbour: 2.5 to 2, but 3.5 to 4. 0.49999999999999994 is the largest
// double below one half; adding 0.5 to it gives exactly 1.0 in double arithmetic, so rounding by
// adding a half and cutting off would return 1 instead of 0.
TEST(RoundToInt16, NearestWithHalvesToEven) {
    struct Case {
        double x;
        int16_t expected;
    };
    const Case cases[] = {
        {0.0, 0},       {0.4, 0},       {0.5, 0},           {1.5, 2},
        {2.5, 2},       {3.5, 4},       {-0.5, 0},          {-1.5, -2},
        {-2.5, -2},     {-3.5, -4},     {2.5000001, 3},     {2.4999999, 2},
        {-2.5000001, -3}, {0.49999999999999994, 0}, {-0.49999999999999994, 0},
        {32767.0, 32767}, {32767.49, 32767}, {-32768.0, -32768}, {-32768.5, -32768},
        {1e-300, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInt16(c.x), c.expected) << c.x;
}

TEST(RoundToInt16, OutsideSixteenBitsIsOverflow) {
    const double cases[] = {32767.5, 32768.0, -32768.6, -32769.0, 1e10, -1e10,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double x : cases) {
        ExpectOverflow([&] { RoundToInt16(x); }, std::to_string(x));
    }
}

// At 2^52 + 1 neighbouring doubles are 1 apart, so adding 0.5 would itself be rounded, to the even
// 4503599627370498, and spoil a number that was already whole. The expected values need a long of
// 64 bits.
TEST(RoundToInteger, SameRoundingWithoutSixteenBitLimit) {
    struct Case {
        double x;
        long expected;
    };
    const Case cases[] = {
        {2.5, 2},
        {-3.5, -4},
        {40000.5, 40000},
        {40001.5, 40002},
        {1e10 + 0.5, 10000000000L},
        {4503599627370497.0, 4503599627370497L},  // 2^52 + 1: already whole
        {1e18, 1000000000000000000L},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToInteger(c.x), c.expected) << c.x;

    // The first value is 2^63, one more than the largest long. That largest long becomes 2^63 when
    // converted to double, so a check for greater than the converted limit would miss this case.
    const double overflowing[] = {9223372036854775808.0, -1e19,
                                  std::numeric_limits<double>::quiet_NaN()};
    for (double x : overflowing) {
        ExpectOverflow([&] { RoundToInteger(x); }, std::to_string(x));
    }
}

// Too small and too large are treated differently: 1e-50 quietly becomes 0, while a value that
// would round to 2^128 or more is an error. The test is on the rounded result, so doubles slightly
// above FLT_MAX are still accepted.
TEST(ToSingle, NearestFloatAndOverflowBeyondTheLargest) {
    EXPECT_EQ(ToSingle(0.1), 0.1f);
    EXPECT_EQ(ToSingle(-2.5), -2.5f);
    EXPECT_EQ(ToSingle(1e-50), 0.0f);
    EXPECT_EQ(ToSingle(static_cast<double>(FLT_MAX)), FLT_MAX);
    // Just below the midpoint between FLT_MAX and 2^128 still rounds to FLT_MAX.
    EXPECT_EQ(ToSingle(0x1.fffffefffffffp+127), FLT_MAX);
    EXPECT_EQ(ToSingle(-0x1.fffffefffffffp+127), -FLT_MAX);

    // 0x1.ffffffp+127 is the exact midpoint between FLT_MAX and 2^128. The tie goes to 2^128,
    // which a float cannot hold, so the midpoint itself already overflows.
    const double overflowing[] = {0x1.ffffffp+127, -0x1.ffffffp+127, 1e39,
                                  std::numeric_limits<double>::infinity()};
    for (double x : overflowing) {
        ExpectOverflow([&] { ToSingle(x); }, std::to_string(x));
    }
}

// Reading takes blanks, a sign, digits with at most one point, and an exponent after E or D in
// either case, and stops at the first character that does not fit. An exponent without digits is
// dropped as a whole, so \"1E-x\" is 1. Without any digit in the mantissa the result is 0, not an
// error. A tab is not a blank here, and no blank may follow the sign.
TEST(TextToNumber, ReadsTheNumberAtTheStartOfTheText) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"  12.5abc", 12.5},
        {"-.5", -0.5},
        {"1E3", 1000.0},
        {"1E", 1.0},
        {"abc", 0.0},
        {"", 0.0},
        {"   ", 0.0},
        {"1 2", 1.0},
        {"  +3", 3.0},
        {"- 5", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {".E5", 0.0},
        {"5.", 5.0},
        {"0007", 7.0},
        {"1.2.3", 1.2},
        {"12,5", 12.0},
        {"1e-2", 0.01},
        {"2.5D-1", 0.25},
        {"2.5d2", 250.0},
        {"+.5E1", 5.0},
        {"1E+", 1.0},
        {"1E-x", 1.0},
        {"1E3E4", 1000.0},
        {"1.5E 2", 1.5},
        {"\t5", 0.0},
        {"&H10", 0.0},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1E0000000000000000000000005", 1e5},
        {"1E-99999999999999999999999", 0.0},
        {"1.7976931348623157E308", DBL_MAX},
        {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
        {"1E-400", 0.0},
        // Signs, blanks and exponent letters at the edges of the grammar.
        {"+-5", 0.0},
        {"-+5", 0.0},
        {"--5", 0.0},
        {"   -12.5   ", -12.5},
        {".5", 0.5},
        {"-5.", -5.0},
        {"1E+x", 1.0},
        {"1D3", 1000.0},
        {"1d-3", 0.001},
        {"1D+2", 100.0},
        {"1D", 1.0},
        {"1Dx", 1.0},
        // Many leading zeros, before and after the point, count for nothing.
        {"0000000000000000000000000000000012.5", 12.5},
        {"-000.0000000000000000000000000000000000000000025", -2.5e-42},
        {"00000000000000000000000000000000000000000000000000000001E-5", 1e-5},
        // Mantissas longer than a double holds: the nearest double to the whole text. The second
        // is the exact decimal value of the double nearest 0.1, the third 1 ulp of 1 over 2 plus
        // a trailing 1, which decides the tie upwards.
        {"3.14159265358979323846264338327950288419716939937510", 3.141592653589793},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {"1.00000000000000011102230246251565404236316680908203125000001", 1.0000000000000002},
        {"1.00000000000000011102230246251565404236316680908203125", 1.0},
        // The ends of the double range (the limits from <cfloat>; the midpoints worked out exactly:
        // DBL_MAX + 2^970 = 1.797693134862315807937...E308, denorm_min / 2 = 2.470328229206232720...E-324).
        {"1.7976931348623158E308", DBL_MAX},
        {"17976931348623157E292", DBL_MAX},
        {"0.000017976931348623157E313", DBL_MAX},
        {"1E308", 1e308},
        {"2.2250738585072014E-308", DBL_MIN},
        {"2.2250738585072009E-308", DBL_MIN - std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062328E-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062327E-324", 0.0},
        {"1E-323", 2 * std::numeric_limits<double>::denorm_min()},
        {"1E-324", 0.0},
    };
    // Plain equality is intended: the neighbours 1.0 and 1.0000000000000002 are different answers
    // in the table, and EXPECT_DOUBLE_EQ would take one for the other.
    for (const Case& c : cases) EXPECT_EQ(TextToNumber(c.text), c.expected) << '"' << c.text << '"';
}

// TextToNumber returns 0 for \"abc\" as well as for a typed zero; the length tells them apart,
// being 0 when no number was found. Leading blanks count only if a number follows, and trailing
// ones do not: \" +0007 \" gives 1 blank, 1 sign and 4 digits, so 6. A broken exponent is left
// out, which makes \"1E+\" 1 long.
TEST(NumberLength, TheBlanksAndTheNumberAfterThem) {
    const struct {
        const char* text;
        size_t length;
    } cases[] = {
        {"", 0},         {"   ", 0},        {"abc", 0},       {"-", 0},         {".", 0},
        {".E5", 0},      {"- 5", 0},        {"12", 2},        {"  12.5abc", 6}, {"-.5", 3},
        {"5.", 2},       {"1E", 1},         {"1E+", 1},       {"1E+x", 1},      {"1E-3", 4},
        {"2.5D-1x", 6},  {"1E3E4", 3},      {"1.2.3", 3},     {" +0007 ", 6},   {"1.5E 2", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberLength(c.text), c.length) << '"' << c.text << '"';
}

// The range may be judged only once the digits and the exponent are combined, since either alone
// can lie far outside what a double holds.
TEST(TextToNumber, LongMantissasAreNormalisedBeforeTheExponentApplies) {
    // 0.(400 zeros)12 E402 = 12, although 1E402 alone would overflow.
    EXPECT_EQ(TextToNumber("0." + std::string(400, '0') + "12E402"), 12.0);
    // 1(400 zeros) E-399 = 10, although the mantissa alone would overflow.
    EXPECT_EQ(TextToNumber("1" + std::string(400, '0') + "E-399"), 10.0);
}

TEST(TextToNumber, ZeroIsNeverNegative) {
    for (const char* text : {"-0", "-0.000", "-1E-400", "-abc"}) {
        double value = TextToNumber(text);
        EXPECT_EQ(value, 0.0) << text;
        // A separate check of the sign bit is needed because -0.0 == 0.0 is true, so the
        // comparison above would accept a negative zero. The texts reach zero by different routes:
        // a written zero, a value too small for a double, and no number at all.
        EXPECT_FALSE(std::signbit(value)) << text;
    }
}

// The size of the number counts, not that of its exponent: 1000E306 and 0.1E310 are both 1E309.
// Text after the number does not hide the overflow. 1.7976931348623159E308 lies just above the
// midpoint past DBL_MAX, whereas the same number ending in 8 lies below it and is read as DBL_MAX.
TEST(TextToNumber, BeyondTheDoubleRangeIsOverflow) {
    for (const char* text : {"1E400", "-1E309", "1.8E308", "1E99999999999999999999", "  9D999x",
                             "1.7976931348623159E308", "1000E306", "0.1E310"}) {
        ExpectOverflow([&] { TextToNumber(text); }, text);
    }
}

}  // namespace
}  // namespace qv::core

namespace qv::core {
namespace {

// Every text, short or long, gives the double nearest to its decimal value: the same as the C
// library's correctly rounding conversion.
TEST(TextToNumberRounding, AgreesWithCorrectRoundingOnRandomTexts) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (random() % 4 == 0) text += ' ';
        if (random() % 3 == 0) text += '-';
        const int before = static_cast<int>(random() % 12);
        // Up to 11 digits on each side of the point make as many as 22, more than the 17 that
        // identify a double, so many texts need real rounding. Both counts may be 0; the text then
        // has no digits, and both conversions give 0.
        const int after = static_cast<int>(random() % 12);
        for (int k = 0; k < before; ++k) text += static_cast<char>('0' + random() % 10);
        if (after > 0 || random() % 2 == 0) text += '.';
        for (int k = 0; k < after; ++k) text += static_cast<char>('0' + random() % 10);
        // The exponent runs from -30 to 29, which with at most 22 digits keeps the value well
        // inside the range of a double; neither conversion can overflow here.
        if (random() % 5 == 0) text += "E" + std::to_string(static_cast<int>(random() % 60) - 30);
        double expected = std::strtod(text.c_str(), nullptr);
        // For a text such as \"-0.\" strtod returns -0.0; the assignment replaces it with the zero
        // without a sign that TextToNumber gives.
        if (expected == 0.0) expected = 0.0;
        // ASSERT ends the test at the first mismatch, so a broken conversion does not print up to
        // 200000 failures.
        ASSERT_EQ(TextToNumber(text), expected) << "'" << text << "'";
    }
}

TEST(TypedNumber, NothingBeyondTheRangeAndTheValueUnconvertedWithin) {
    using R = NumberRange;
    // The largest float is 0x1.fffffep+127 = 3.40282347E38; up to the midpoint to 2^128
    // (3.40282357E38) a value still rounds to it. 16 bits: -32768.5 rounds (to even) to -32768,
    // 32767.5 to 32768; as a single 32767.4995 is 32767.5 and 32767.49 is 32767.490234375.
    const struct { const char* text; R range; std::optional<double> value; } cases[] = {
        {"1E40", R::Double, 1e40},         {"1E400", R::Double, std::nullopt},
        {"-1E400", R::Double, std::nullopt}, {"1E-400", R::Double, 0.0},
        {"abc", R::Double, 0.0},           {"2.5", R::Single, 2.5},
        {"3.4028235E38", R::Single, 3.4028235e38}, {"3.40282356E38", R::Single, 3.40282356e38},
        {"3.4028236E38", R::Single, std::nullopt}, {"1E40", R::Single, std::nullopt},
        {"-1E40", R::Single, std::nullopt}, {"1E400", R::Single, std::nullopt},
        {"32767.4", R::Int16, 32767.4},    {"32767.5", R::Int16, std::nullopt},
        {"-32768.5", R::Int16, -32768.5},  {"-32768.6", R::Int16, std::nullopt},
        {"99999", R::Int16, std::nullopt}, {"1E40", R::Int16, std::nullopt},
        {"32767.49", R::SingleInt16, 32767.49}, {"32767.4995", R::SingleInt16, std::nullopt}, {"32767.4995", R::Int16, 32767.4995},
        {"99999", R::SingleInt16, std::nullopt}, {"-1E40", R::SingleInt16, std::nullopt},
    };
    for (const auto& c : cases) {
        // Both sides are optionals, so an empty one equals just another empty one; a returned 0
        // cannot pass for a refusal.
        EXPECT_EQ(TypedNumber(c.text, c.range), c.value) << c.text << " range " << static_cast<int>(c.range);
    }
}

}  // namespace
}  // namespace qv::core
