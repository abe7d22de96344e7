// A fresh folder for a test: made with mkdtemp under the temporary directory (TMPDIR, else the
// system's), removed with everything in it when the object ends. Header only, so the random-key
// tool uses it as well as the tests.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace qv::testing {

class TemporaryFolder {
public:
    // The folder is named "qv-`label`-" and six random characters, so a folder left by a killed
    // run tells which test made it.
    explicit TemporaryFolder(const std::string& label = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("qv-" + label + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // The folder with a trailing "/", ready to have a file name appended.
    std::string prefix() const { return path_.string() + "/"; }
    // Writes `bytes` into the file `name` of the folder and gives its path.
    std::string write(const std::string& name, const std::string& bytes = "x") const {
        const std::string path = prefix() + name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("cannot write " + path);
        return path;
    }

private:
    std::filesystem::path path_;
};

}  // namespace qv::testing
