// Number conventions shared by every dialog: rounding a real to an integer, holding a value as a
// single-precision real, and turning a text into a number. Each rule lives here and nowhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::core {

// The nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Outside -32768..32767 (and for a value that is not finite) throws an Overflow run-time error.
int16_t RoundToInt16(double x);

// The same rounding for positions, counts and the like that are not held in 16 bits. Outside the
// range of `long` (and for a value that is not finite) throws an Overflow run-time error.
long RoundToInteger(double x);

// `x` held as a single-precision real: the nearest float, a half to even. A value beyond the largest
// float (after rounding) and a value that is not finite throw an Overflow run-time error.
float ToSingle(double x);

// The number a text spells from its start:
//   blanks* [+|-] digits* [. digits*] [(E|e|D|d) [+|-] digits+]
// with at least one digit before or after the point. Leading blanks are skipped; the conversion
// ends at the first character that cannot continue the number, and an exponent letter that is not
// followed by digits (after an optional sign) is not part of it ("1E" -> 1, "1E+x" -> 1). A text
// that starts with no number gives 0 ("abc", "", "-", "."); so does a blank text.
// The result is the double nearest to the decimal value. A value beyond the double range throws an
// Overflow run-time error ("1E400"); a value too small for it gives 0 ("1E-400"). Zero is always
// +0, also for "-0".
double TextToNumber(std::string_view text);

// How many characters of `text` TextToNumber reads: the leading blanks and the number after them;
// 0 when the text starts with no number. A text is wholly a number when this is its length.
size_t NumberLength(std::string_view text);

// The ranges a typed number may have to fit: any double; a single-precision real (ToSingle gives
// it); a 16-bit integer after rounding (RoundToInt16 gives it); a single-precision real that then
// rounds to a 16-bit integer (RoundToInt16(ToSingle(x)) gives it).
enum class NumberRange { Double, Single, Int16, SingleInt16 };

// The number a typed answer spells (TextToNumber), or nothing when it is beyond the double range
// or beyond `range`: an answer out of range at the prompt that asked, never a run-time error. The
// value is returned unconverted; the caller converts it with the rule the range names, which then
// cannot fail.
std::optional<double> TypedNumber(std::string_view text, NumberRange range = NumberRange::Double);

}  // namespace qv::core
