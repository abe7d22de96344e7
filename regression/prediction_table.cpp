#include "regression/prediction_table.h"

namespace qv::regression {

bool IncrementWalksRange(float lo, float hi, float increment) { return lo == hi || increment > 0; }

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
