// Reading a small text file (settings, hand-off, missing values, help) whole.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace qv::core {

// The bytes of the file, at most `limit` of them; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace qv::core
