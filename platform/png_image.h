// An RGB picture in memory and its PNG file form (8 bits a channel, no alpha).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::platform {

struct RgbColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const RgbColour&) const = default;
};

class RgbImage {
public:
    // A width x height picture filled with `fill`; both sizes at least 1.
    RgbImage(int width, int height, RgbColour fill = {});

    int width() const { return width_; }
    int height() const { return height_; }

    // x from 0 at the left, y from 0 at the top; outside the picture is a programming error.
    RgbColour pixel(int x, int y) const;
    void setPixel(int x, int y, RgbColour colour);

    // Rows from the top, three bytes (red, green, blue) a pixel, no padding.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    bool operator==(const RgbImage&) const = default;

private:
    // Fills the rectangle of `width` x `height` pixels whose top-left corner is (x, y).
    void fillRectangle(int x, int y, int width, int height, RgbColour colour);

    size_t offset(int x, int y) const;

    int width_;
    int height_;
    std::vector<uint8_t> bytes_;
};

// A picture as colour numbers, one byte a pixel, rows from the top, and the colours they stand for.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<RgbColour> palette;
    uint8_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// Writes `image` to `path` as a PNG file, replacing the file. Throws RunTimeError: the error of
// the operating system when the file cannot be created or written, a device fault when the
// encoder fails.
void WritePng(const std::string& path, const RgbImage& image);

// The bytes of `image` as a PNG file, for sending it elsewhere than to a file, encoded in one
// pass. An indexed image is written with its palette at the fewest bits a pixel its colours need
// (1 for two colours), at most 256 colours. Throws RunTimeError (device fault) when the encoder
// fails.
std::string EncodePng(const RgbImage& image);
std::string EncodePng(const IndexedImage& image);

// Reads a PNG file of any colour type as RGB (alpha composed on black). Throws RunTimeError:
// the error of the operating system when the file cannot be opened, a device fault when it is
// not a readable PNG (or is wider or taller than 8192 pixels).
RgbImage ReadPng(const std::string& path);

}  // namespace qv::platform
