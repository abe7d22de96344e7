// The terminal key decoder on bytes with time stamps. The input is a series of chunks: one byte
// of milliseconds since the chunk before, one byte of length, then that many bytes. Keys are taken
// after every chunk; at the end, once the wait for a lone Esc is long over, nothing may be pending.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal/key_decoder.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    using Clock = platform::KeyDecoder::Clock;
    fuzz::FuzzInput input(data, size);
    platform::KeyDecoder decoder(input.byte() % 2 == 0);
    Clock::time_point now{};
    while (!input.empty()) {
        now += std::chrono::milliseconds(input.byte());
        const std::string bytes = input.take(input.byte());
        decoder.feed(bytes, now);
        while (decoder.takeKey(now)) {
        }
        if (const auto deadline = decoder.deadline(); deadline && *deadline < now) {
            // A pending sequence whose moment has passed must have been settled by takeKey.
            __builtin_trap();
        }
    }
    now += std::chrono::seconds(1);
    while (decoder.takeKey(now)) {
    }
    if (decoder.deadline()) __builtin_trap();
    return 0;
}
