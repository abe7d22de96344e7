/*
 * Keeps an RGB picture as one packed byte array and converts it to PNG data and back through
 * libpng. The RGB encoder and the file writer pass that array directly, with a stride of 0 for
 * rows without gaps, so the layout offset() computes must keep matching PNG_FORMAT_RGB. A libpng
 * failure becomes a RunTimeError after the png_image is freed, while misuse of RgbImage throws
 * standard exceptions.
 */
#include "platform/png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/files.h"
#include "platform/run_time_error.h"

namespace qv::platform {

RgbImage::RgbImage(int width, int height, RgbColour fill) : width_(width), height_(height) {
    // Checked before the casts below, where a negative int would turn into a huge size_t.
    if (width < 1 || height < 1) throw std::invalid_argument("RgbImage: empty picture");
    // Casting before multiplying keeps a large picture from overflowing int. The storage must
    // exist before fillRectangle, which writes through setPixel.
    bytes_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    fillRectangle(0, 0, width, height, fill);
}

// Index of the red byte; green and blue follow at +1 and +2. In a picture 10 wide, pixel (4, 2)
// gives (2 * 10 + 4) * 3 = 72.
size_t RgbImage::offset(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) throw std::out_of_range("RgbImage: pixel outside the picture");
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
}

RgbColour RgbImage::pixel(int x, int y) const {
    const size_t at = offset(x, y);
    return {bytes_[at], bytes_[at + 1], bytes_[at + 2]};
}

void RgbImage::setPixel(int x, int y, RgbColour colour) {
    const size_t at = offset(x, y);
    bytes_[at] = colour.red;
    bytes_[at + 1] = colour.green;
    bytes_[at + 2] = colour.blue;
}

// A rectangle reaching past the picture makes setPixel throw at the first pixel outside, with the
// earlier ones already painted.
void RgbImage::fillRectangle(int x, int y, int width, int height, RgbColour colour) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) setPixel(column, row, colour);
}

// Both directions use libpng's simplified interface, which reports failures in the image
// structure instead of jumping out of the caller.

namespace {

// Writes the prepared `png` into memory at once: into a buffer of the largest size its pixels can
// take, cut to the size written.
std::string WriteToMemory(png_image& png, const void* pixels, const void* colourMap) {
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    // On entry `size` is the room in the buffer, on success the number of bytes written, which the
    // resize below relies on.
    const bool encoded = png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, colourMap) != 0;
    png_image_free(&png);
    if (!encoded) throw RunTimeError(ErrorCode::DeviceFault);
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::string EncodePng(const RgbImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGB;
    return WriteToMemory(png, image.bytes().data(), nullptr);
}

std::string EncodePng(const IndexedImage& image) {
    // libpng gets the pixels as a bare pointer, so a count that does not match the sizes has to be
    // refused here.
    if (image.palette.empty() || image.palette.size() > 256 || image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
        throw RunTimeError(ErrorCode::DeviceFault);
    }
    std::vector<uint8_t> colourMap;
    for (const RgbColour& colour : image.palette) colourMap.insert(colourMap.end(), {colour.red, colour.green, colour.blue});
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(image.palette.size());
    return WriteToMemory(png, image.pixels.data(), colourMap.data());
}

void WritePng(const std::string& path, const RgbImage& image) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw RunTimeError(FileErrorCode(FileStatus{errno}, FileOperation::Write));

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGB;
    // Cleared so that a value found after encoding does not stem from an earlier call. Each step's
    // errno is saved at once because the next call can overwrite it.
    errno = 0;
    const bool encoded = png_image_write_to_stdio(&png, file, 0, image.bytes().data(), 0, nullptr) != 0;
    const int encodeErrno = errno;
    png_image_free(&png);
    // Buffered bytes may fail to reach the disk as late as the flush or the close, so success
    // needs all three results.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    const int closeErrno = errno;

    if (encoded && flushed && closed) return;
    // A half-written picture is of no use; devices (a full disk stand-in, a pipe) are left alone.
    std::error_code ignored;
    // The error_code overloads report a failed removal without throwing, so the caller still gets
    // the write error below.
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    // A failed write (a full disk) leaves its errno behind; an encoder failure has none of its own.
    const int err = !flushed ? flushErrno : !closed ? closeErrno : encodeErrno;
    throw RunTimeError(err != 0 ? FileErrorCode(FileStatus{err}, FileOperation::Write) : ErrorCode::DeviceFault);
}

// Far beyond any screen picture; keeps a damaged header from asking for gigabytes.
constexpr png_uint_32 kMaxReadSide = 8192;

RgbImage ReadPng(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) throw RunTimeError(FileErrorCode(FileStatus{errno}, FileOperation::Read));

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // This call reads the header only, so the size limit applies before any pixel memory is
    // allocated: at most 8192 * 8192 * 3 = 201326592 bytes for each of the two buffers below.
    if (png_image_begin_read_from_stdio(&png, file) == 0 || png.width == 0 || png.height == 0 ||
        png.width > kMaxReadSide || png.height > kMaxReadSide) {
        png_image_free(&png);
        std::fclose(file);
        throw RunTimeError(ErrorCode::DeviceFault);
    }
    // Replaces the format found in the file, which makes libpng convert to RGB. PNG_IMAGE_SIZE
    // depends on it, so it must be set first.
    png.format = PNG_FORMAT_RGB;
    RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    const png_color black{0, 0, 0};
    const bool decoded = png_image_finish_read(&png, &black, pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    std::fclose(file);
    if (!decoded) throw RunTimeError(ErrorCode::DeviceFault);

    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) * 3;
            image.setPixel(x, y, {pixels[at], pixels[at + 1], pixels[at + 2]});
        }
    return image;
}

}  // namespace qv::platform
