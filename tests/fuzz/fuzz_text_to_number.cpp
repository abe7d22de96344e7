// The text-to-number rule: any text gives a finite number or an Overflow error, and neither
// leading blanks nor a character that cannot continue a number change the value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/numbers.h"
#include "platform/run_time_error.h"

namespace {

bool ValueOf(const std::string& text, double& value) {
    try {
        value = qv::core::TextToNumber(text);
        return true;
    } catch (const qv::platform::RunTimeError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    const bool read = ValueOf(text, value);
    if (read && !std::isfinite(value)) __builtin_trap();
    double other = 0;
    if (ValueOf("  " + text, other) != read || (read && other != value)) __builtin_trap();
    if (ValueOf(text + "x", other) != read || (read && other != value)) __builtin_trap();
    return 0;
}
