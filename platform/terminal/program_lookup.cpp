/*
 * Builds an ordered list of folders and searches it for an executable. The two public functions
 * lean on each other: the list builder calls the search to place a bare program name on PATH, and
 * its result is meant to be passed back to the search for other programs. Nothing is kept between
 * calls, so each one sees the disk as it is then.
 */
#include "platform/terminal/program_lookup.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/program_name_match.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// The regular-file test is needed because access() with X_OK also succeeds on a folder that may be
// entered. With the error code, a missing path gives false instead of throwing.
bool IsExecutableFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> SplitPath(const char* pathVariable) {
    std::string path;
    if (pathVariable != nullptr) {
        path = pathVariable;
    } else {
        // confstr counts the terminating NUL in its length; going through c_str() below drops it,
        // or it would cling to the last folder's name.
        const size_t length = ::confstr(_CS_PATH, nullptr, 0);
        std::string fallback(length, '\0');
        if (length > 0) ::confstr(_CS_PATH, fallback.data(), length);
        path = fallback.c_str();
    }
    std::vector<std::string> directories;
    size_t start = 0;
    // The piece after the last ':' is stored before the loop ends, so "/a::/b" gives "/a", "." and
    // "/b", and an empty string gives just ".".
    for (;;) {
        const size_t end = path.find(':', start);
        const std::string entry = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        directories.push_back(entry.empty() ? "." : entry);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return directories;
}

std::string FolderOf(const fs::path& program) {
    std::error_code error;
    fs::path absolute = fs::absolute(program, error);
    if (error) absolute = program;
    // ".." is folded in the text alone, without following symbolic links.
    return absolute.lexically_normal().parent_path().string();
}

}  // namespace

std::vector<std::string> ProgramSearchDirectories(const std::string& programPath, const char* pathVariable) {
    const std::vector<std::string> path = SplitPath(pathVariable);
    std::vector<std::string> directories;
    auto add = [&directories](const std::string& directory) {
        if (!directory.empty() && std::find(directories.begin(), directories.end(), directory) == directories.end()) {
            directories.push_back(directory);
        }
    };
    if (programPath.find('/') != std::string::npos) {
        add(FolderOf(programPath));
    } else if (!programPath.empty()) {
        if (const std::optional<std::string> found = FindProgram(programPath, path)) add(FolderOf(*found));
    }
    std::error_code error;
    // The link names the real file, so a program started through a symbolic link adds a second
    // folder here.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) add(FolderOf(self));
    // Added without the duplicate check; a repeated folder changes nothing, since the first hit
    // wins.
    for (const std::string& directory : path) directories.push_back(directory);
    return directories;
}

std::optional<std::string> FindProgram(const std::string& name, const std::vector<std::string>& directories) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (IsExecutableFile(name)) return name;
        return std::nullopt;
    }
    // Both comparisons finish in one folder before the next, so a match differing in case here
    // beats an exact one further on.
    for (const std::string& directory : directories) {
        const fs::path exact = fs::path(directory) / name;
        if (IsExecutableFile(exact)) return exact.string();
        std::vector<std::string> programs;
        std::error_code error;
        // A folder that can't be read ends the loop at once, and the search goes on.
        for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
            const std::string entry = it->path().filename().string();
            if (SameIgnoringCase(entry, name) && IsExecutableFile(it->path())) programs.push_back(entry);
        }
        if (const std::optional<std::string> match = MatchProgramName(programs, name)) {
            return (fs::path(directory) / *match).string();
        }
    }
    return std::nullopt;
}

}  // namespace qv::platform
