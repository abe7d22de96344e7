// The tune parser on any text: every step a frequency and a length that the speaker can take.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/services/tunes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view tune(reinterpret_cast<const char*>(data), size);
    for (const qv::services::TuneStep& step : qv::services::ParseTune(tune)) {
        if (step.hertz < 0 || !std::isfinite(step.seconds) || step.seconds < 0) __builtin_trap();
    }
    return 0;
}
