// The pictograph's picture file from any text; a picture it accepts is put on the graphics screen
// of every mode, at the corners and beyond them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "frequencies/pictograph_geometry.h"
#include "platform/display.h"
#include "platform/run_time_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    std::variant<frequencies::PictographImage, std::string> parsed;
    try {
        parsed = frequencies::ParsePictographImage(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const platform::RunTimeError& error) {
        // A number beyond the range of its item is an Overflow error for the error handler.
        if (error.code() != platform::ErrorCode::Overflow) __builtin_trap();
        return 0;
    }
    const auto* picture = std::get_if<frequencies::PictographImage>(&parsed);
    if (!picture) return 0;
    platform::GraphicsImage image;
    image.words = picture->image;
    platform::Display display;
    for (int mode : {1, 2, 3}) {
        display.setMode(mode);
        for (int x : {0, 300, 639, -20}) {
            for (int y : {0, 100, 199, -5}) {
                try {
                    display.graphics().putImage(x, y, image);
                } catch (const platform::RunTimeError& error) {
                    // An image that does not fit where it is put: an Illegal function call.
                    if (error.code() != platform::ErrorCode::IllegalFunctionCall) __builtin_trap();
                }
            }
        }
    }
    return 0;
}
