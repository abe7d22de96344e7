// Numbers as the screen and the reports show them: the free number form and pictures.
//
// Free number form: "-" or one blank, the digits, one blank. NumberToText gives the same without
// the trailing blank. A single-precision value shows at most 7 significant digits, a double at most
// 16, an integer all of its digits. See number_format.cpp for the exact boundaries.
//
// Pictures: '#' digit positions with an optional '.', optionally followed by "^^^^"; "\  \" text
// fields; everything else printed as it stands. See FormatWithPicture below.
//
// A value that is not finite cannot arise on the emulated machine; formatting one throws an Overflow
// run-time error.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace qv::core {

std::string FreeNumberForm(float value);
std::string FreeNumberForm(double value);
std::string FreeNumberForm(int value);

std::string NumberToText(float value);
std::string NumberToText(double value);
std::string NumberToText(int value);

// One value for a picture field: a number (its type decides the precision of its digits) or a text.
class PictureValue {
public:
    PictureValue(float value) : value_(value) {}
    PictureValue(double value) : value_(value) {}
    PictureValue(int value) : value_(value) {}
    PictureValue(std::string_view text) : value_(std::string(text)) {}
    PictureValue(const char* text) : value_(std::string(text)) {}
    PictureValue(const std::string& text) : value_(text) {}

    const std::variant<float, double, int, std::string>& value() const { return value_; }

private:
    std::variant<float, double, int, std::string> value_;
};

// Prints the values with the picture:
// - A numeric field is a run of '#' with at most one '.' among or after them (it may also start
//   with the '.': ".###"), optionally followed by "^^^^". The number is right-aligned with blanks
//   on the left; a minus sign takes one position. The digits are rounded half away from zero to the
//   field's decimals, working from the value's own decimal digits (a float taken to 7 significant
//   digits first, a double to 16). A number below 1 gets a leading "0" when the field has a digit
//   position before the point and the sign leaves room for it.
// - With "^^^^" the number is in exponent form "E+nn": the first '#' before the point is kept for
//   the sign (a blank when positive), the other positions before the point and those after it are
//   filled by the mantissa, whose first digit is not 0.
// - A backslash, blanks and a backslash make a text field exactly as wide (text cut or padded).
// - A number too wide for its field prints whole after "%" (with the field's decimals).
// - Fields take the values in order. Text after the last value's field is printed up to the next
//   field; with more values than fields the picture starts again from its beginning.
// A number given to a text field, a text given to a numeric field, or values given to a picture
// without fields throw std::invalid_argument.
std::string FormatWithPicture(std::string_view picture, std::initializer_list<PictureValue> values);

}  // namespace qv::core
