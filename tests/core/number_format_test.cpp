/*
 * Pins down, as exact strings, how numbers become text in two ways: free form, where the value
 * alone decides the layout, and pictures, where a pattern of #, ^ and backslash characters fixes
 * width and decimals. The type of the argument matters in both: a float is shown from 7
 * significant digits, a double from 16, an int in full. Blanks belong to the result, so a changed
 * space breaks a test just as a changed digit does. Numeric fields with a single value run as
 * tables through one helper; text fields, lists of values and misuse are tested by direct calls.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/run_time_error.h"

namespace qv::core {
namespace {

// The value is rounded to 7 significant digits before the form is chosen, and e is the decimal
// exponent after that rounding. Two limits apply to small numbers: e must be at least -3, and
// zeros plus digits after the point must not exceed 7. So 0.0001f takes the exponent form although
// it would need just 4 places. A number that is not negative has a blank in place of the sign.
TEST(FreeNumberForm, SinglePrecisionBoundaries) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {1.0f, " 1 "},
        {-1.0f, "-1 "},
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {0.1f, " .1 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {123.456f, " 123.456 "},
        {3.14159265f, " 3.141593 "},
        {1234567.0f, " 1234567 "},
        {9999999.0f, " 9999999 "},        // e = 6: last fixed integer
        {999999.9375f, " 999999.9 "},
        {1299999.5f, " 1300000 "},        // rounding to 7 digits carries through the 9s
        {12999995.0f, " 1.3E+07 "},
        {12345678.0f, " 1.234568E+07 "},  // e = 7: exponent form
        {-12345678.0f, "-1.234568E+07 "},
        {1e7f, " 1E+07 "},
        {16777216.0f, " 1.677722E+07 "},
        {1e20f, " 1E+20 "},
        {0.001f, " .001 "},               // e = -3: still fixed
        {0.0001f, " 1E-04 "},             // e = -4: exponent form
        {1e-5f, " 1E-05 "},
        {0.1234567f, " .1234567 "},
        {0.0123456f, " .0123456 "},       // 1 zero + 6 digits = 7 after the point
        {0.01234567f, " 1.234567E-02 "},  // 1 zero + 7 digits: too many
        {0.001234567f, " 1.234567E-03 "},
        {1e-38f, " 9.999999E-39 "},
        // Exact ties at the 8th digit go away from zero.
        {1234567.5f, " 1234568 "},
        {1234566.5f, " 1234567 "},
        {-1234566.5f, "-1234567 "},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeNumberForm(c.value), c.expected) << c.value;
}

// The same rules with 16 digits and D as the exponent letter. 2.0 / 3.0 ends in 6 here but in 7 as
// a float: the double is 0.66666666666666663, which goes down at the 16th digit, while the float
// is 0.66666669.
TEST(FreeNumberForm, DoublePrecisionBoundaries) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.0, " 0 "},
        {-2.5, "-2.5 "},
        {0.1, " .1 "},
        {0.1 + 0.2, " .3 "},  // 0.30000000000000004 has 17 digits
        {1.0 / 3.0, " .3333333333333333 "},
        {2.0 / 3.0, " .6666666666666666 "},
        {123.456, " 123.456 "},
        {1234567890123456.0, " 1234567890123456 "},
        {1e15, " 1000000000000000 "},  // e = 15: last fixed
        {9999999999999998.0, " 9999999999999998 "},
        {1e16, " 1D+16 "},
        {12345678901234567.0, " 1.234567890123457D+16 "},
        {0.001, " .001 "},
        {0.0001, " 1D-04 "},
        {1e-5, " 1D-05 "},
        {-1.25e-7, "-1.25D-07 "},
        {0.000123456789012345, " 1.23456789012345D-04 "},
        {0.0012345678901234, " .0012345678901234 "},      // 2 zeros + 14 digits = 16
        {0.00123456789012345, " 1.23456789012345D-03 "},  // 2 zeros + 15 digits: too many
        {1e300, " 1D+300 "},
        {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324 "},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeNumberForm(c.value), c.expected) << c.value;
}

// An int is not cut to 7 digits and has no exponent form: INT_MAX keeps all ten digits, where a
// float of that size would print with E+09. INT_MIN has no positive counterpart in an int, so
// negating it before taking the digits would overflow.
TEST(FreeNumberForm, IntegersShowAllDigits) {
    struct Case {
        int value;
        const char* expected;
    };
    const Case cases[] = {
        {0, " 0 "},
        {4000, " 4000 "},
        {-32768, "-32768 "},
        {INT_MAX, " 2147483647 "},
        {INT_MIN, "-2147483648 "},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeNumberForm(c.value), c.expected) << c.value;
}

// The blank in the sign position stays and just the one at the end goes, so code that joins these
// texts still gets a blank before a positive number.
TEST(NumberToText, FreeFormWithoutTheTrailingBlank) {
    EXPECT_EQ(NumberToText(4000), " 4000");
    EXPECT_EQ(NumberToText(-0.5f), "-.5");
    EXPECT_EQ(NumberToText(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(NumberToText(1e16), " 1D+16");
    EXPECT_EQ(NumberToText(0.0), " 0");
}

// Infinity and NaN have no digits to show, so both overloads must throw instead of returning a
// text. The cast to float keeps each of the three values not finite, which lets one loop serve
// both precisions.
TEST(FreeNumberForm, NotFiniteIsOverflow) {
    for (double value : {std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(FreeNumberForm(value), platform::RunTimeError);
        EXPECT_THROW(FreeNumberForm(static_cast<float>(value)), platform::RunTimeError);
    }
}

// One numeric field, one value.
struct FieldCase {
    const char* picture;
    // The C++ type of the literal is part of the case: in the same picture 1234567890.125 gives
    // 1234567890.13, but with the suffix f it gives 1234568000.00.
    PictureValue value;
    const char* expected;
};

// The expectations do not stop the loop, so one run shows every wrong case. A failure is reported
// at the line in this helper, which is why the picture is added, in quotes that make its blanks
// visible.
void ExpectFields(std::initializer_list<FieldCase> cases) {
    for (const FieldCase& c : cases) {
        EXPECT_EQ(FormatWithPicture(c.picture, {c.value}), c.expected) << '"' << c.picture << '"';
    }
}

// Rounding happens twice: first to the 7 or 16 digits of the type, then to the decimals of the
// field, with halves away from zero. 1.005f is really 1.00499999523; its 7 digits are 1.005000,
// and two decimals of that give 1.01. Rounding the stored value directly would give 1.00.
TEST(FormatWithPicture, FixedFieldsRightAlignedWithRoundedDecimals) {
    ExpectFields({
        {"#####", 4000, " 4000"},
        {" ##", 7, "  7"},
        {"###.##", 3.14159f, "  3.14"},
        {"###.##", -3.14159f, " -3.14"},
        {"####.#", -12.34, " -12.3"},
        {"###.#", -9.96, "-10.0"},
        {"#.##", 2.675f, "2.68"},  // 2.6749999523f is the 7 digits 2.675000
        {"#.##", 2.675, "2.68"},   // 2.67499999999999982 is the 16 digits 2.675...0
        {"#.#", 0.35f, "0.4"},
        {"#.#", 0.35, "0.4"},
        {"#.#", 0.25f, "0.3"},     // an exact half goes away from zero
        {"#", 0.5, "1"},
        {"#", 1.5, "2"},
        {"#", 2.5, "3"},
        {"##", -2.5, "-3"},
        {"##.##", 1.005f, " 1.01"},
        {"##.###", 0.0345f, " 0.035"},
        {"##########.##", 1234567890.125, "1234567890.13"},
        {"##########.##", 1234567890.125f, "1234568000.00"},  // 1234567936 to 7 digits
        {"###", 0.3, "  0"},
        {"#####.##", 12, "   12.00"},
        {"###.", 12.4, " 12."},
    });
}

// The zero before the point gives way first when space is short, and a minus sign uses a #
// position like a digit. With \"#.####\", 0.05 fills six characters as 0.0500, while -0.05 fills
// the same six as -.0500. The percent sign appears when even the sign finds no place.
TEST(FormatWithPicture, LeadingZeroOnlyWhereTheFieldHasRoomForIt) {
    ExpectFields({
        {"#.####", 0.05f, "0.0500"},
        {".###", 0.05f, ".050"},
        {"##.####", -0.05, "-0.0500"},
        {"#.####", -0.05f, "-.0500"},  // the sign takes the digit position
        {"#.#", -0.25f, "-.3"},
        {".###", -0.5, "%-.500"},      // no position for the sign
        {".###", 1.5, "%1.500"},
    });
}

// The sign is taken from the value before rounding: -0.001 shows a minus although its visible
// digits are all zero, whereas -0.0 is not below zero and shows none.
TEST(FormatWithPicture, Zero) {
    ExpectFields({
        {"###.##", 0.0f, "  0.00"},
        {".##", 0.0, ".00"},
        {"#", 0, "0"},
        {"#.##", -0.0, "0.00"},      // a negative zero has no sign
        {"#.##", -0.001, "-.00"},    // a negative value keeps its sign when it rounds to zero
        {"##.##", -0.001f, "-0.00"},
        {"##.##^^^^", 0.0, " 0.00E+00"},
    });
}

// Whether a number fits is decided after rounding: 99.5 has two digits before the point, but it
// becomes 100 and no longer fits \"##\". Nothing is cut off; the decimals of the picture still
// apply, so 12345.678 in \"##.##\" prints as %12345.68.
TEST(FormatWithPicture, TooWideForTheFieldPrintsWholeAfterPercent) {
    ExpectFields({
        {"#####", 123456, "%123456"},
        {"####", -32768, "%-32768"},
        {"##.##", 12345.678, "%12345.68"},
        {"##.##", -12345.678f, "%-12345.68"},
        {"##", 99.5, "%100"},  // the rounding carries past the field
        {"##.#", -9.96, "%-10.0"},
        {"#####", 1e20, "%100000000000000000000"},
    });
}

// One # before the point is set aside for the sign and the others hold digits, which fixes the
// exponent. \"###.##^^^^\" leaves two digits, so 123.456 becomes 12.35E+01; \"#.#^^^^\" leaves
// none, so 12345 becomes .1E+05. If rounding carries, the exponent goes up by one: .99999E+05
// turns into .1E+06. Four carets hold E, a sign and two digits, so the exponent 100 is too wide.
TEST(FormatWithPicture, ExponentFieldsKeepOnePositionForTheSign) {
    ExpectFields({
        {"##.##^^^^", 123.456, " 1.23E+02"},
        {"##.##^^^^", -123.456f, "-1.23E+02"},
        {"##.##^^^^", 0.000123456, " 1.23E-04"},
        {"##.##^^^^", 123456.0f, " 1.23E+05"},
        {"##.##^^^^", 99999.0f, " 1.00E+05"},  // 9.9999 rounds up to 10.00
        {"##.##^^^^", 1.005, " 1.01E+00"},
        {"##.#^^^^", 1234567.0, " 1.2E+06"},
        {"##.#^^^^", -1234567.0, "-1.2E+06"},
        {"##.#^^^^", 1e-7, " 1.0E-07"},
        {"###.##^^^^", 123.456, " 12.35E+01"},
        {"#.#^^^^", 12345.0f, " .1E+05"},
        {"#.#^^^^", -12345.0f, "-.1E+05"},
        {"#.#^^^^", 99999.0f, " .1E+06"},
        {"#.#^^^^", 9999, " .1E+05"},
        {"##.##^^^^", 1e100, "%1.00E+100"},
    });
}

// Both backslashes count towards the width, so two of them with two blanks between make four
// characters. Short text is filled with blanks on the right and long text is cut without a percent
// sign.
TEST(FormatWithPicture, TextFieldsAreExactlyAsWideAsTheirBackslashes) {
    EXPECT_EQ(FormatWithPicture("[\\  \\]", {"A"}), "[A   ]");
    EXPECT_EQ(FormatWithPicture("[\\  \\]", {"ABCDEF"}), "[ABCD]");
    EXPECT_EQ(FormatWithPicture("[\\\\]", {std::string("XYZ")}), "[XY]");
    EXPECT_EQ(FormatWithPicture("[\\  \\]", {std::string_view("")}), "[    ]");
    // A backslash that closes no text field is printed as it is.
    EXPECT_EQ(FormatWithPicture("a\\b ##", {5}), "a\\b  5");
}

// Carets belong to a field when four of them directly follow it; the shorter groups here, set
// apart by a blank, are plain text. A point after letters, as in D.F., does not start a field
// either.
TEST(FormatWithPicture, OtherCharactersPrintAsTheyAre) {
    EXPECT_EQ(FormatWithPicture("Population ##  ", {3}), "Population  3  ");
    EXPECT_EQ(FormatWithPicture(" with ### D.F.   Appx p=##.###", {12, 0.05f}),
              " with  12 D.F.   Appx p= 0.050");
    EXPECT_EQ(FormatWithPicture("p = #.### ^^ ^^^ +-$*,!&_", {0.5}), "p = 0.500 ^^ ^^^ +-$*,!&_");
    EXPECT_EQ(FormatWithPicture("(######.### , ######.###)", {-1.5, 2.25}),
              "(    -1.500 ,      2.250)");
}

// The expected strings are joined from pieces cut at the field borders, so the width of each field
// can be checked by eye: \"####.#\" gives the six characters of \"  12.5\".
TEST(FormatWithPicture, SeveralFieldsTakeTheValuesInOrder) {
    const char* summary = "Mean =######.###    S.D. = ######.###       N = #####";
    EXPECT_EQ(FormatWithPicture(summary, {12.5f, 3.25f, 40}),
              std::string("Mean =") + "    12.500" + "    S.D. = " + "     3.250" +
                  "       N = " + "   40");

    const char* ranks = "Rank sum group \\  \\ = ####.#   N = ####  Mean Rank = ###.##";
    EXPECT_EQ(FormatWithPicture(ranks, {"A", 12.5f, 4, 3.125f}),
              std::string("Rank sum group ") + "A   " + " = " + "  12.5" + "   N = " + "   4" +
                  "  Mean Rank = " + "  3.13");

    EXPECT_EQ(FormatWithPicture("Calculated t =#####.## with   ### D.F.   p= ###.### (2-sided)",
                                {-2.345f, 15, 0.0345f}),
              std::string("Calculated t =") + "   -2.35" + " with   " + " 15" + " D.F.   p= " +
                  "  0.035" + " (2-sided)");
}

// Plain text is printed up to the field that lacks a value, so \"S.D. = \" still appears but
// nothing after it. With no values at all, a picture without fields comes out whole.
TEST(FormatWithPicture, OutputStopsAtTheFirstFieldWithoutAValue) {
    const char* summary = "Mean =######.###    S.D. = ######.###       N = #####";
    EXPECT_EQ(FormatWithPicture(summary, {12.5f}), "Mean =    12.500    S.D. = ");
    EXPECT_EQ(FormatWithPicture(summary, {}), "Mean =");
    EXPECT_EQ(FormatWithPicture("no fields here", {}), "no fields here");
}

// The picture starts again just when values are left over. After the third value in the first case
// the closing bar is printed and output ends; in the last case the second pass stops at the field
// for b.
TEST(FormatWithPicture, MoreValuesThanFieldsStartThePictureAgain) {
    EXPECT_EQ(FormatWithPicture("###.#|", {1.0f, 22.25f, -3.0f}), "  1.0| 22.3| -3.0|");
    EXPECT_EQ(FormatWithPicture("<##>", {1, 2, 3}), "< 1>< 2>< 3>");
    EXPECT_EQ(FormatWithPicture("a=## b=## ", {1, 2, 3}), "a= 1 b= 2 a= 3 b=");
}

// Two kinds of error are kept apart: a value that does not suit the picture is a mistake in the
// calling code and gives invalid_argument, while a number that is not finite gives RunTimeError. A
// picture without fields must refuse a value, since starting it again would never use that value
// up.
TEST(FormatWithPicture, MisuseIsRejected) {
    EXPECT_THROW(FormatWithPicture("\\  \\", {1.5f}), std::invalid_argument);
    EXPECT_THROW(FormatWithPicture("###", {"text"}), std::invalid_argument);
    EXPECT_THROW(FormatWithPicture("no fields", {1}), std::invalid_argument);
    EXPECT_THROW(FormatWithPicture("##.##", {std::numeric_limits<double>::infinity()}),
                 platform::RunTimeError);
    EXPECT_THROW(FormatWithPicture("##.##^^^^", {std::nanf("")}), platform::RunTimeError);
}

}  // namespace
}  // namespace qv::core
