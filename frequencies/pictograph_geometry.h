// The pictograph bar chart without a screen: reading the picture file, the scaling (how many
// cases one picture stands for), and where each bar's pictures, cut and label go.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::frequencies {

// A picture file: the step unit w (pictures stand 2·w apart), the picture height h, and the
// picture as an image array (width in bits, height, then the packed rows).
struct PictographImage {
    float step = 0;
    float height = 0;
    std::vector<int16_t> image;
};

// Reads the text of a picture file: n, w, h, then n integers, separated by commas, blanks or
// line ends. Returns the problem in words when the file cannot serve as a picture.
std::variant<PictographImage, std::string> ParsePictographImage(const std::string& text);

struct PictographScale {
    float largest = 0;       // M, the largest count
    float pictures = 0;      // G, the pictures of the longest bar
    float perPicture() const { return largest / pictures; }  // M / G, the cases one picture shows
};

// The first scaling, from the step unit and the largest count; nothing when no picture would
// fit or the longest bar would need none (a step too wide or too narrow for the chart).
std::optional<PictographScale> ScalePictograph(float step, float largest);

// The user's frequency per picture: nothing when it is below the one the scaling gives
// ("TOO SMALL"), else the scale with G = M / frequency.
std::optional<PictographScale> RescalePictograph(const PictographScale& scale, float frequency);

// Bar lengths in pictures: each count times G / M.
std::vector<float> PictographBarLengths(const std::vector<float>& counts, const PictographScale& scale);

struct PictographBar {
    std::string label;        // its first 4 characters
    float labelRow = 0;       // DrawLabel row (column 0)
    float top = 0;            // y of the pictures
    std::vector<float> pictureX;  // whole pictures, then the cut one when there is a fraction
    // The blank box over the right part of the cut picture: from (cutLeft, top) to
    // (cutRight, top + height); absent when the bar is whole pictures only.
    std::optional<float> cutLeft;
    float cutRight = 0;
};

// A bar for each category, from the top: `lengths` and `labels` category 1 first, at 0.
std::vector<PictographBar> LayOutPictograph(const std::vector<float>& lengths, const std::vector<std::string>& labels,
                                            float step, float height);

}  // namespace qv::frequencies
