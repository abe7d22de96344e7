/*
 * Both overloads end in one readText call; when its status is false, the caller gets nothing, not
 * even partial bytes.
 */
#include "core/text_file.h"

namespace qv::core {

std::optional<std::string> ReadWholeFile(const platform::FileService& files, const std::string& name,
                                         std::size_t limit) {
    platform::TextFileRead read = files.readText(name, limit);
    if (!read.status) return std::nullopt;
    // Without the move, returning a member would copy the bytes.
    return std::move(read.bytes);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    return ReadWholeFile(platform::FileService(), path, limit);
}

}  // namespace qv::core
