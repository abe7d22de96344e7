// Where the pie chart goes: for each category its slice (arc angles), its hatch tile, the point
// the fill starts from, and its label text and text position. A plain function of the fractions;
// the dialog (pie_chart.h) draws what it returns.
#pragma once

#include <string>
#include <vector>

namespace qv::frequencies {

inline constexpr float kPieCentreX = 160.0f;
inline constexpr float kPieCentreY = 110.0f;
inline constexpr float kPieRadius = 70.0f;
inline constexpr float kPieAspect = 0.8333333f;

struct PieSlice {
    // Arc angles in radians; negative, so that the arc draws both radius lines.
    float startAngle;
    float endAngle;
    std::string tile;  // the fill pattern, one character a row; "\0" alone fills nothing
    float fillX;       // where the fill starts
    float fillY;
    std::string label;
    long labelColumn;  // the arguments of DrawLabel
    long labelRow;
};

// The counts as fractions of their sum (a sum of 1 leaves them as they are).
std::vector<float> PieFractions(const std::vector<float>& counts);

// `fractions` sum to 1; `labels` are the category labels; both category 1 first, at 0.
std::vector<PieSlice> LayOutPieChart(const std::vector<float>& fractions, const std::vector<std::string>& labels,
                                     bool percentLabels);

// The hatch tile of slice `i` (1-based) of `n`: empty, dotted, diagonal or horizontal lines.
std::string PieTile(int i, int n);

}  // namespace qv::frequencies
