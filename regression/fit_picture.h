// The picture that the multiple regression chooses for each number of its two tables, from the
// number's size and the column width.
#pragma once

#include <string>

namespace qv::regression {

// D = floor(log10 |V|) + 1 (held in single precision) digits before the point. A width below 8
// becomes 8. D below -5 takes "##.#^^^^"; otherwise D is at least 0, one more for a V below 1
// (the sign or the leading digit), and D >= W - 1 takes "##.#^^^^", anything less D "#", a point
// and W - D "#". V = 0 takes the picture of a one-digit number: "#", a point and W - 1 "#".
std::string FitPictureFor(double v, int& width);

// The number printed with that picture.
std::string FitPicture(double v, int& width);

}  // namespace qv::regression
