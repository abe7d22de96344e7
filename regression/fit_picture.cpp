/*
 * Builds a picture from a number's size and formats the number with it; width is passed by
 * reference, so one below 8 stays raised for the caller.
 */
#include "regression/fit_picture.h"

#include <cmath>

#include "core/number_format.h"
#include "core/numbers.h"

namespace qv::regression {

namespace {
constexpr const char* kScientific = "##.#^^^^";
}

std::string FitPictureFor(double v, int& width) {
    if (width < 8) width = 8;
    const int w = width;
    // The logarithm of 0 has no value: 0 takes the picture of a one-digit number.
    if (v == 0) return "#." + std::string(static_cast<size_t>(w - 1), '#');
    float digits = core::ToSingle(std::floor(std::log10(std::fabs(v))) + 1);
    if (digits < -5) return kScientific;
    if (digits < 1) digits = 0;
    // At width 10, 123.45 has 3 digits and takes "###.#######", while -123.45 gets a fourth place
    // for its sign.
    if (v < 1) digits += 1;
    if (digits >= static_cast<float>(width - 1)) return kScientific;
    const long d = core::RoundToInteger(digits);
    return std::string(static_cast<size_t>(d), '#') + "." + std::string(static_cast<size_t>(w - d), '#');
}

std::string FitPicture(double v, int& width) { return core::FormatWithPicture(FitPictureFor(v, width), {v}); }

}  // namespace qv::regression
