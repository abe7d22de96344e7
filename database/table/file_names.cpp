/*
 * Builds and looks up the file names that belong to a table. A typed answer becomes a full name
 * with its extension, that name is matched to an entry really on disk, and the name of the
 * missing-value file is derived from the table's. Only the lookup touches the file system, and it
 * works on the name with forward slashes.
 */
#include "database/table/file_names.h"

#include <algorithm>
#include <utility>

#include "core/text.h"

namespace qv::database {

namespace {

bool IsExistingNonDirectory(const platform::FileService& files, const std::string& name) {
    const platform::FileKind kind = files.kind(name);
    return kind != platform::FileKind::None && kind != platform::FileKind::Folder;
}

// The non-directory entries of a directory of the working folder, sorted by name; none when it
// cannot be read.
std::vector<std::string> FileNamesIn(const platform::FileService& files, const std::string& directory) {
    std::vector<std::string> names;
    for (platform::FolderEntry& entry : files.list(directory)) {
        if (entry.kind != platform::FileKind::Folder) names.push_back(std::move(entry.name));
    }
    // Sorted so that, among names differing only in case, the lookup picks the same one whatever
    // order the folder lists them in.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string HostPath(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::optional<std::string> MissingValueFileName(const std::string& tableName) {
    size_t nameStart = tableName.find_last_of("/\\");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    // The search starts after the last separator, so a full stop in a folder name does not count:
    // "data.v1/a.b.dbf" gives "data.v1/a.mv".
    size_t stop = tableName.find('.', nameStart);
    if (stop == std::string::npos) return std::nullopt;
    return tableName.substr(0, stop) + ".mv";
}

bool NeedsDefaultPath(const std::string& name) {
    return name.find_first_of(":\\/") == std::string::npos;
}

std::string TableFileName(const std::string& answer, const std::string& defaultPath) {
    std::string name = answer + ".dbf";
    return NeedsDefaultPath(name) ? defaultPath + name : name;
}

std::optional<std::string> ResolveExisting(const platform::FileService& files, const std::string& name) {
    const std::string path = HostPath(name);
    if (path.empty()) return std::nullopt;
    // An exact match wins before the folder is listed, so a file that differs only in case cannot
    // take its place.
    if (IsExistingNonDirectory(files, path)) return path;

    size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name ending in a separator, such as "data/", has no file part to look for.
    if (file.empty()) return std::nullopt;
    for (const std::string& entry : FileNamesIn(files, directory.empty() ? "." : directory)) {
        if (core::SameIgnoringCase(entry, file)) return directory + entry;
    }
    return std::nullopt;
}

}  // namespace qv::database
