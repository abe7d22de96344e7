/*
 * Makes a tick label by printing the number, capturing the pixels it covers and blanking the text.
 * The capture rectangles therefore have to agree with the text position and with the cell size of
 * the graphics mode.
 */
#include "shell/services/axis_label_image.h"

#include <cmath>

#include "core/number_format.h"

namespace qv::services {

const char* AxisLabelPicture(float v, AxisLabelVariant variant) {
    if (variant == AxisLabelVariant::Regression) {
        const float size = std::fabs(v);
        // The sign does not count here: -250 has size 250 and gets "#####.#".
        if (size < 100.0f) return "####.##";
        if (size < 9999.0f) return "#####.#";
        return "#.#^^^^";
    }
    // The signed value is compared, so -250 is below 100 and gets "####.##".
    if (v < 100.0f) return "####.##";
    if (v < 10000.0f) return "#####.#";
    return "#.#^^^^";
}

platform::GraphicsImage AxisLabelImage(shell::Session& session, float v, AxisLabelVariant variant) {
    Console& console = session.console;
    const bool regression = variant == AxisLabelVariant::Regression;
    // The regression program holds the graphics mode as a single-precision real here.
    const bool highResolution = regression ? static_cast<float>(session.settings.graphicsMode) == 3.0f
                                           : session.settings.graphicsMode == 3.0;
    const int row = regression ? 10 : 1;
    const int column = regression ? 10 : 1;

    console.locate(row, column);
    console.printLine(core::FormatWithPicture(AxisLabelPicture(v, variant), {v}));
    platform::GraphicsImage image;
    if (regression) {
        image = highResolution ? session.graphics.takeImage(81, 126, 144, 136) : session.graphics.takeImage(72, 72, 127, 79);
    } else {
        image = highResolution ? session.graphics.takeImage(0, 0, 61, 10) : session.graphics.takeImage(0, 0, 56, 8);
    }
    // The line break above moved the cursor, so the position is set again; seven blanks match the
    // seven characters of each picture.
    console.locate(row, column);
    console.print("       ");
    return image;
}

}  // namespace qv::services
