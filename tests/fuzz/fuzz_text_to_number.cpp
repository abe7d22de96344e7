// The text-to-number rule: any text gives a finite number or an Overflow error, neither leading
// blanks nor a character that cannot continue a number change the value, and the value, the
// Overflow and the length are those of the reference conversion the tests keep.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "platform/run_time_error.h"
#include "tests/support/text_to_number_reference.h"

namespace {

template <typename Convert>
bool ValueOf(Convert convert, const std::string& text, double& value) {
    try {
        value = convert(text);
        return true;
    } catch (const qv::platform::RunTimeError&) {
        return false;
    }
}

bool ValueOf(const std::string& text, double& value) {
    return ValueOf([](std::string_view t) { return qv::core::TextToNumber(t); }, text, value);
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
    double expected = 0;
    const bool referenceRead = ValueOf(qv::testing::reference::ReferenceTextToNumber, text, expected);
    if (referenceRead != read || (read && (expected != value || std::signbit(expected) != std::signbit(value)))) {
        __builtin_trap();
    }
    if (qv::core::NumberLength(text) != qv::testing::reference::ReferenceNumberLength(text)) __builtin_trap();
    return 0;
}
