#include "core/text_file.h"

namespace qv::core {

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    platform::TextFileRead read = platform::ReadTextFile(path, limit);
    if (!read.status) return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace qv::core
