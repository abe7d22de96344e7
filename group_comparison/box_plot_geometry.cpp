/*
 * Turns the quantiles of the groups into pixel positions and formats the cells of the text table.
 * LayOutBoxPlot first finds the value range over the groups, then places the axis below the table,
 * which grows with the number of groups, and last converts each group's quantiles into offsets
 * from the left end of the axis.
 */
#include "group_comparison/box_plot_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/numbers.h"
#include "core/text.h"

namespace qv::group_comparison {

std::string QuantileTableLabel(const std::string& label) { return core::FitToWidth(label, 5); }

std::string QuantileTableValue(float value) {
    // Both pictures are 9 characters wide, so the columns stay aligned. A minus sign takes one of
    // the six places before the point, which leaves five for digits.
    return core::FormatWithPicture(std::fabs(value) < 99999.0f ? "######.##" : "##.##^^^^", {value});
}

BoxPlotLayout LayOutBoxPlot(const QuantileTable& quantiles, const std::vector<std::string>& labels,
                            double graphicsMode) {
    BoxPlotLayout layout;
    const int k = quantiles.empty() ? 0 : static_cast<int>(quantiles.size()) - 1;
    const bool highResolution = graphicsMode == 3;
    const float base = highResolution ? 16.0f : 18.0f;
    const float row = highResolution ? 18.0f : 8.0f;
    const float x0 = layout.axisLeft;
    const float x1 = layout.axisRight;

    float minimum = 9E30f;
    float maximum = -9E30f;
    for (int g = 1; g <= k; ++g) {
        for (float q : quantiles[static_cast<size_t>(g)]) {
            minimum = std::min(minimum, q);
            maximum = std::max(maximum, q);
        }
    }
    // If all quantiles are 5, the axis runs from 4 to 6 and the marks fall in its middle.
    if (minimum == maximum) {
        minimum -= 1.0f;
        maximum += 1.0f;
    }
    layout.minimum = minimum;
    layout.maximum = maximum;

    // The boxes get thinner as groups are added: 4 groups give 22.5, cut to 20, 5 groups give 16
    // and 10 groups give 3.
    const float h = std::min(static_cast<float>(130 - 10 * k) / static_cast<float>(k), 20.0f);
    layout.boxHeight = h;

    const float labelY = base + static_cast<float>(k) * row;
    layout.valueLabels = {{
        {minimum, x0 - 32.0f, labelY},
        {maximum, x1 - 32.0f, labelY},
        {minimum + (maximum - minimum) / 2.0f, x0 - 32.0f + (x1 - x0) / 2.0f, labelY},
    }};
    layout.ticks = {{
        {x0, static_cast<float>(k) * row + 27.0f},
        {x1, static_cast<float>(k) * row + 27.0f},
        {(x1 - x0) / 2.0f + x0, base + 9.0f + static_cast<float>(k) * row},
    }};
    layout.axisY = base + 11.0f + static_cast<float>(k) * row;

    // A range of 10 to 57 over 470 pixels gives 0.1 per pixel, so a quartile of 20 lies at offset
    // 100.
    const float s = (maximum - minimum) / (x1 - x0);
    layout.scale = s;
    for (int g = 1; g <= k; ++g) {
        const GroupQuantiles& m = quantiles[static_cast<size_t>(g)];
        BoxPlotBox box;
        box.name = core::FitToWidth(labels[static_cast<size_t>(g)], 5);
        box.top = base + 5.0f + static_cast<float>(k) * row + static_cast<float>(g) * (h + 5.0f);
        box.nameX = 1.0f;
        box.nameY = box.top - 4.0f + h / 2.0f;
        box.lowerQuartile = (m[1] - minimum) / s;
        box.upperQuartile = (m[3] - minimum) / s;
        box.minimum = core::RoundToInteger((m[0] - minimum) / s);
        box.median = core::RoundToInteger((m[2] - minimum) / s);
        box.maximum = core::RoundToInteger((m[4] - minimum) / s);
        box.middle = box.top + h / 2.0f;
        layout.boxes.push_back(box);
    }
    return layout;
}

}  // namespace qv::group_comparison
