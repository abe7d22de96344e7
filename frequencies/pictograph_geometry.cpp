/*
 * Holds the arithmetic of the pictograph, without drawing or stored state. ParsePictographImage
 * turns a file's text into a checked picture with its step and height; one picture takes 2·step
 * pixels across. ScalePictograph finds how many cases a picture must stand for, and
 * RescalePictograph applies a larger number from the user. PictographBarLengths then turns counts
 * into pictures and LayOutPictograph turns pictures into pixels. Unusable input comes back as a
 * text or as no value.
 */
#include "frequencies/pictograph_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "platform/run_time_error.h"

namespace qv::frequencies {

namespace {

// The most numbers a picture file holds.
constexpr int kPictographImageCapacity = 300;

// The numbers of the text as console number input splits them: at commas, blanks and line ends.
std::vector<std::string> NumberFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a') {
            // Separators in a row make no empty fields: "3,,4" gives two.
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // Keeps a last number that no separator follows.
    if (!field.empty()) fields.push_back(field);
    return fields;
}

}  // namespace

std::variant<PictographImage, std::string> ParsePictographImage(const std::string& text) {
    const std::vector<std::string> fields = NumberFields(text);
    // The text holds a count n, the step, the height and then n image numbers; anything after
    // these is ignored.
    if (fields.size() < 3) return std::string("too few numbers");
    const double count = core::TextToNumber(fields[0]);
    PictographImage picture;
    picture.step = static_cast<float>(core::TextToNumber(fields[1]));
    picture.height = static_cast<float>(core::TextToNumber(fields[2]));
    // Tested before the count is made a whole number, so a huge one never reaches the conversion.
    if (count > kPictographImageCapacity) return std::string("more than 300 numbers");
    const long n = std::lround(std::floor(count));
    // The image needs at least its width and height, read below as entries 0 and 1. A negative
    // count stops here too, before the unsigned comparison.
    if (n < 2) return std::string("too few numbers");
    if (fields.size() < static_cast<size_t>(n) + 3) return std::string("too few numbers");
    try {
        for (long i = 0; i < n; ++i) picture.image.push_back(core::RoundToInt16(core::TextToNumber(fields[3 + i])));
    } catch (const platform::RunTimeError&) {
        return std::string("a number beyond -32768 to 32767");
    }
    if (picture.step <= 0 || picture.height <= 0 || picture.image[0] <= 0 || picture.image[1] <= 0) {
        return std::string("width or height below 1");
    }
    // Rows are padded to whole bytes and two bytes share a number. A width of 20 and height of 15
    // take 3 bytes a row, 45 bytes or 23 numbers in all, so n must be at least 25.
    const long bytesPerRow = (picture.image[0] + 7) / 8;
    const long rowsNeeded = (bytesPerRow * picture.image[1] + 1) / 2;
    if (n < 2 + rowsNeeded) return std::string("too few numbers");
    return picture;
}

std::optional<PictographScale> ScalePictograph(float step, float largest) {
    // The pictures that fit 500 pixels, less one: step 10 gives 50 / 2 - 1 = 24. Step 200 gives 0
    // and is refused.
    const float fit = std::floor(500.0f / step) / 2.0f - 1.0f;
    if (!(fit > 0.0f)) return std::nullopt;
    // Nearly rounds up to whole cases per picture. A largest count of 100 over 24 pictures gives
    // 5.15, so 5 cases each and a longest bar of 20 pictures.
    const float f = std::floor(largest / fit + 0.99f);
    if (!(f > 0.0f)) return std::nullopt;
    return PictographScale{largest, largest / f};
}

std::optional<PictographScale> RescalePictograph(const PictographScale& scale, float frequency) {
    // A smaller frequency would make the longest bar outgrow the chart: against 5 cases, 4 is
    // refused, while 10 gives 10 pictures.
    if (frequency < scale.perPicture()) return std::nullopt;
    return PictographScale{scale.largest, scale.largest / frequency};
}

std::vector<float> PictographBarLengths(const std::vector<float>& counts, const PictographScale& scale) {
    std::vector<float> lengths;
    // With 20 pictures for a largest count of 100, a count of 50 is 10 pictures long. largest must
    // not be 0, which ScalePictograph ensures.
    for (float v : counts) lengths.push_back(v * scale.pictures / scale.largest);
    return lengths;
}

// labels must have an entry for each length, as it is read by the same index.
std::vector<PictographBar> LayOutPictograph(const std::vector<float>& lengths, const std::vector<std::string>& labels,
                                            float step, float height) {
    std::vector<PictographBar> bars;
    const int k = static_cast<int>(lengths.size());
    // Four bars lie 170 / 5 + 1 = 35 pixels apart. The k + 1 also avoids dividing by 0 when there
    // are no bars.
    const float rowStep = std::floor(170.0f / static_cast<float>(k + 1)) + 1.0f;
    for (size_t slot = 0; slot < lengths.size(); ++slot) {
        const int t = static_cast<int>(slot) + 1;  // the bar's number, from 1 at the top
        PictographBar bar;
        const float v = lengths[slot];
        bar.top = static_cast<float>(t) * rowStep - height / 2.0f + 10.0f;
        // DrawLabel multiplies by 8 again, so a top of 35 puts the letters' bottom row at pixel
        // 43.
        bar.labelRow = (bar.top + 8.0f) / 8.0f;
        const std::string& label = labels[slot];
        // Four letters, 15 pixels apart from x 15, end left of the chart's edge at x 80.
        bar.label = label.substr(0, std::min<size_t>(label.size(), 4));
        const float whole = std::floor(v);
        const long q = std::lround(whole);
        for (long j = 1; j <= q; ++j) bar.pictureX.push_back(85.0f + 2.0f * step * static_cast<float>(j - 1));
        const float fraction = v - whole;
        if (fraction > 0.0f) {
            // With step 10 and a length of 2.5, whole pictures stand at 85 and 105 and the partial
            // one at 125; the cut runs from 135 to 145, and never beyond 640.
            const float x = 85.0f + 2.0f * step * whole;
            bar.pictureX.push_back(x);
            const float left = x + 2.0f * step * fraction;
            const float extent = 2.0f * step - 2.0f * step * fraction;
            bar.cutLeft = left;
            bar.cutRight = std::min(left + extent, 640.0f);
        }
        bars.push_back(bar);
    }
    return bars;
}

}  // namespace qv::frequencies
