// The x values of the simple prediction table: from lo while x <= hi, stepping by the increment in
// single precision (so a running sum that lands just above hi ends the table one row early).
#pragma once

#include <vector>

namespace qv::regression {

// Whether an increment can walk the range: any increment serves a range of one value; a wider
// range needs an increment above 0.
bool IncrementWalksRange(float lo, float hi, float increment);

// Whether a range typed for the table can be used with the equation y = a + b * x: its width and
// the predictions at both ends stay within the single range (those between lie between them).
bool RangeCanBePredicted(float a, float b, float lo, float hi);

// The rows of the table. A range of one value gives one row whatever the increment; an increment
// that no longer moves x ends the table after the row it stands on.
std::vector<float> PredictionRows(float lo, float hi, float increment);

}  // namespace qv::regression
