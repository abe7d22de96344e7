#include "shell/services/axis_label_image.h"

#include <cmath>

namespace qv::services {

const char* AxisLabelPicture(float v, AxisLabelVariant variant) {
    if (variant == AxisLabelVariant::Regression) {
        const float size = std::fabs(v);
        if (size < 100.0f) return "####.##";
        if (size < 9999.0f) return "#####.#";
        return "#.#^^^^";
    }
    if (v < 100.0f) return "####.##";
    if (v < 10000.0f) return "#####.#";
    return "#.#^^^^";
}

}  // namespace qv::services
