/*
 * Turns counts into fractions and fractions into slices, without touching the screen.
 * LayOutPieChart walks the categories once with a running angle, so each slice starts where the
 * one before ended; the middle angle of a slice places both its fill point and its label.
 */
#include "frequencies/pie_chart_geometry.h"

#include <cmath>

#include "core/number_format.h"
#include "core/numbers.h"

namespace qv::frequencies {

namespace {

constexpr float kPi = 3.1415926f;

}  // namespace

std::vector<float> PieFractions(const std::vector<float>& counts) {
    float sum = 0.0f;
    for (float v : counts) sum += v;
    std::vector<float> fractions;
    // An empty list gives an empty result; otherwise the sum must not be 0, as it is the divisor.
    for (float v : counts) fractions.push_back(v / sum);
    return fractions;
}

std::string PieTile(int i, int n) {
    int t = i % 4;
    // The last slice borders the first. With 5 slices the last would get 5 % 4 = 1, the tile of
    // slice 1, so it takes 2 instead.
    if (i == n && i % 5 == 0) t = (i + 1) % 4;
    switch (t) {
        case 1: return std::string(1, static_cast<char>(128));
        case 2: return std::string("\x01\x02\x04\x08\x10\x20\x40\x80", 8);
        // The length is given because a string built from the bare literal would end at its first
        // zero byte.
        case 3: return std::string("\xFE\x00\x00", 3);
        default: return std::string(1, '\0');
    }
}

std::vector<PieSlice> LayOutPieChart(const std::vector<float>& fractions, const std::vector<std::string>& labels,
                                     bool percentLabels) {
    std::vector<PieSlice> slices;
    const int n = static_cast<int>(fractions.size());
    float cumulative = 0.0f;
    for (size_t slot = 0; slot < fractions.size(); ++slot) {
        const int i = static_cast<int>(slot) + 1;  // the slice's number, from 1
        const float v = fractions[slot];
        const float previous = cumulative;
        cumulative = cumulative + v * 2.0f * kPi;
        const float mid = (previous + cumulative) / 2.0f;

        PieSlice slice;
        // The small offset keeps the first slice's start below zero; a plain -0 would not count as
        // negative and its radius line would be lost.
        slice.startAngle = -(previous + 0.001f);
        slice.endAngle = -cumulative;
        slice.tile = PieTile(i, n);
        // Half the radius out along the middle angle, so the point lies inside the slice. The sine
        // is subtracted because y grows downwards.
        slice.fillX = kPieCentreX + 35.0f * std::cos(mid);
        slice.fillY = kPieCentreY - 35.0f * std::sin(mid);

        slice.label = labels[slot];
        if (percentLabels) {
            // Rounded down, so three equal slices show 33% each and add up to 99.
            slice.label += core::NumberToText(static_cast<int>(std::floor(100.0f * v))) + "%";
        }

        const long ex = core::RoundToInteger(kPieCentreX + kPieRadius * std::cos(mid));
        const long ey = core::RoundToInteger(kPieCentreY - kPieRadius * std::sin(mid));
        long column = ex / 4 + 1;
        const long row = ey / 8 + 1;
        if (column < 30) {
            // Labels on the left end before the rim, at 4 columns a character. With the middle
            // angle at pi, ex = 90 gives column 23; a label of 3 characters moves it to 23 - 12 -
            // 1 = 10, and labelColumn becomes 10 / 2 - 1 = 4.
            column = column - 4 * static_cast<long>(slice.label.size()) - 1;
            if (column < 1) column = 1;
        }
        slice.labelColumn = core::RoundToInteger(static_cast<double>(column) / 2.0 - 1.0);
        slice.labelRow = row;
        slices.push_back(slice);
    }
    return slices;
}

}  // namespace qv::frequencies
