// A fresh directory under the system's temporary directory, removed with everything in it when
// the test ends.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-database-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // The directory with a trailing "/", ready to have a file name appended.
    std::string prefix() const { return path_.string() + "/"; }
    std::string write(const std::string& name, const std::string& bytes = "x") const {
        WriteFile(prefix() + name, bytes);
        return prefix() + name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace qv::testing
