// A test with a fresh temporary folder as the working folder of the code it runs (the current
// directory is left as it is), and the files of that folder.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temporary_folder.h"

namespace qv::testing {

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The path of a file of the working folder.
    std::string path(const std::string& name) const { return (directory_ / name).string(); }
    // Writes a file (bytes as given) into the working folder.
    void writeFile(const std::string& name, const std::string& contents);
    std::string readFile(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The usual settings: a QVMENU.INI with the three programs; no qvent.ini.
    void writeStandardMenu();

    std::filesystem::path directory_;

private:
    TemporaryFolder folder_;
};

}  // namespace qv::testing
