// Taking a fuzzer's bytes apart: small numbers and texts read from the front, the rest as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return bytes_.empty(); }
    // One byte, 0 when none is left.
    uint8_t byte() {
        if (bytes_.empty()) return 0;
        const uint8_t b = static_cast<uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    // A text up to the next NUL byte (or the end), the NUL taken too.
    std::string text() {
        const size_t end = bytes_.find('\0');
        std::string out(bytes_.substr(0, end));
        bytes_.remove_prefix(end == std::string_view::npos ? bytes_.size() : end + 1);
        return out;
    }
    // Up to `count` bytes.
    std::string take(size_t count) {
        std::string out(bytes_.substr(0, count));
        bytes_.remove_prefix(out.size());
        return out;
    }
    std::string rest() { return take(bytes_.size()); }

private:
    std::string_view bytes_;
};

}  // namespace qv::fuzz
