// Reading a small text file (settings, hand-off, missing values, pictures, help) whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/files.h"

namespace qv::core {

// The bytes of the file `name` of the working folder of `files`; nothing when it cannot be opened
// or read, is not a regular file (a device, a named pipe) or is longer than `limit`.
std::optional<std::string> ReadWholeFile(const platform::FileService& files, const std::string& name,
                                         std::size_t limit = platform::kTextFileLimit);

// The same for a path as the process sees it (the help viewer's, found among its places).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = platform::kTextFileLimit);

}  // namespace qv::core
