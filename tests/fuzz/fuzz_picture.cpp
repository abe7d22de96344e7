// Printing with a picture: the picture text and the values come from the input. The first byte
// says how many values follow (0-3) and of which kinds; numbers are 8 bytes each, texts run to a
// NUL; the rest is the picture.
#include <cmath>
#include <cstddef>
#include <limits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/number_format.h"
#include "platform/run_time_error.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

double DoubleOf(const std::string& bytes) {
    double value = 0;
    std::string padded = bytes;
    padded.resize(sizeof value, '\0');
    std::memcpy(&value, padded.data(), sizeof value);
    return value;
}

int IntegerOf(const std::string& bytes) {
    int32_t value = 0;
    std::string padded = bytes;
    padded.resize(sizeof value, '\0');
    std::memcpy(&value, padded.data(), sizeof value);
    return value;
}

// A float near the double, or its infinity or NaN where the double lies beyond the float range.
float SingleOf(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    fuzz::FuzzInput input(data, size);
    const uint8_t shape = input.byte();
    const int count = shape % 4;
    std::vector<core::PictureValue> values;
    for (int i = 0; i < count; ++i) {
        switch ((shape >> (2 + 2 * i)) % 4) {
        case 0: values.emplace_back(DoubleOf(input.take(8))); break;
        case 1: values.emplace_back(SingleOf(DoubleOf(input.take(8)))); break;
        case 2: values.emplace_back(IntegerOf(input.take(4))); break;
        default: values.emplace_back(input.text()); break;
        }
    }
    const std::string picture = input.rest();
    try {
        switch (values.size()) {
        case 0: (void)core::FormatWithPicture(picture, {}); break;
        case 1: (void)core::FormatWithPicture(picture, {values[0]}); break;
        case 2: (void)core::FormatWithPicture(picture, {values[0], values[1]}); break;
        default: (void)core::FormatWithPicture(picture, {values[0], values[1], values[2]}); break;
        }
    } catch (const std::invalid_argument&) {
        // A value of the wrong kind for its field, or values for a picture without fields.
    } catch (const platform::RunTimeError& error) {
        // Only a value that is not finite is an Overflow error.
        bool finite = true;
        for (const core::PictureValue& value : values) {
            if (const double* d = std::get_if<double>(&value.value())) finite = finite && std::isfinite(*d);
            if (const float* f = std::get_if<float>(&value.value())) finite = finite && std::isfinite(*f);
        }
        if (finite || error.code() != platform::ErrorCode::Overflow) __builtin_trap();
    }
    return 0;
}
