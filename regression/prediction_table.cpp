#include "regression/prediction_table.h"

#include <cmath>

namespace qv::regression {

bool IncrementWalksRange(float lo, float hi, float increment) { return lo == hi || increment > 0; }

bool RangeCanBePredicted(float a, float b, float lo, float hi) {
    // Single-precision arithmetic, as the table works it: an overflow gives no finite number.
    const float width = hi - lo;
    const float atLo = a + b * lo;
    const float atHi = a + b * hi;
    return std::isfinite(width) && std::isfinite(atLo) && std::isfinite(atHi);
}

std::vector<float> PredictionRows(float lo, float hi, float increment) {
    std::vector<float> rows;
    for (float x = lo; x <= hi;) {
        rows.push_back(x);
        const float next = x + increment;
        if (!(next > x)) break;
        x = next;
    }
    return rows;
}

}  // namespace qv::regression
