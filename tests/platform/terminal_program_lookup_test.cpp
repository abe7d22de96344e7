/*
 * Checks, on real files in a temporary folder, which file a program name resolves to in an ordered
 * list of folders, and how that list is built from the program's own path and a PATH string. The
 * fixture makes bin, path1 and path2 before each test; place() fills them and returns the full
 * path to expect. CurrentFolder changes state of the whole process, so the one test that needs it
 * holds it in a scope.
 */
#include "platform/terminal/program_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/support/temporary_folder.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// The process's current folder while it lasts; the one before comes back when it ends, after a
// failed assertion too.
class CurrentFolder {
public:
    // The old folder is read in the initializer, before the body changes it; the other way round
    // the destructor would restore the new one.
    explicit CurrentFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~CurrentFolder() {
        // The error_code overload keeps a failed restore from throwing out of a destructor, which
        // would end the test process.
        std::error_code ignored;
        fs::current_path(before_, ignored);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path before_;
};

class ProgramLookup : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "path1");
        fs::create_directories(root_ / "path2");
    }

    std::string place(const std::string& relative, bool executable = true) {
        const fs::path file = root_ / relative;
        // The temporary stream closes at the end of this statement, so the file exists when chmod
        // sets its mode. The folder must exist already.
        std::ofstream(file) << "#!/bin/sh\n";
        ::chmod(file.c_str(), executable ? 0755 : 0644);
        return file.string();
    }
    std::string dir(const std::string& name) const { return (root_ / name).string(); }

    qv::testing::TemporaryFolder root_{"lookup"};
};

TEST_F(ProgramLookup, FirstFolderWinsExactThenWithoutCase) {
    const std::string nextToUs = place("bin/QV21CROS");
    place("path1/QV21CROS");
    const std::string lowerOnPath = place("path1/hypview");
    place("path2/HYPVIEW");
    const std::string mixed = place("path2/Qv21Reg");
    // The exact name in the first folder is passed over for its missing execute bit, so "qv21aov1"
    // is expected to reach path2/QV21AOV1.
    place("bin/qv21aov1", false);  // not executable
    const std::string onPath = place("path2/QV21AOV1");
    fs::create_directories(root_ / "path1" / "QV21X");  // a folder is no program

    const std::vector<std::string> folders = {dir("bin"), dir("path1"), dir("path2")};
    const struct {
        const char* name;
        std::optional<std::string> found;
    } cases[] = {
        {"QV21CROS", nextToUs},
        {"qv21cros", nextToUs},
        {"hypview", lowerOnPath},
        {"HypView", lowerOnPath},
        {"QV21REG", mixed},
        {"qv21aov1", onPath},
        {"QV21X", std::nullopt},
        {"missing", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FindProgram(c.name, folders), c.found) << c.name;
}

// Needs a file system that tells case apart: otherwise both place() calls write one file.
TEST_F(ProgramLookup, ExactNameBeatsOtherCasesInTheSameFolder) {
    place("bin/QV21REG");
    const std::string exact = place("bin/qv21reg");
    EXPECT_EQ(FindProgram("qv21reg", {dir("bin")}), exact);
    EXPECT_EQ(FindProgram("Qv21reG", {dir("bin")}), dir("bin") + "/QV21REG");  // sorted: upper case first
}

TEST_F(ProgramLookup, NameWithASlashIsAPath) {
    const std::string program = place("path1/tool");
    // The tool lies in path1 but only bin is listed, so a hit shows that the list was not
    // searched.
    EXPECT_EQ(FindProgram(program, {dir("bin")}), program);
    EXPECT_EQ(FindProgram(dir("path1") + "/none", {dir("path1")}), std::nullopt);
}

TEST_F(ProgramLookup, SearchOrderIsOwnFolderThenPath) {
    const std::string self = place("bin/QV21AOV1");
    // The empty entry between the two colons stands for the current folder and is expected back as
    // ".".
    const std::string path = dir("path1") + "::" + dir("path2");
    const std::vector<std::string> folders = ProgramSearchDirectories(self, path.c_str());
    // Stops the test here if the list is too short for the end() - 3 below. More than four is
    // allowed: other folders may stand between the own folder and the PATH entries.
    ASSERT_GE(folders.size(), 4u);
    EXPECT_EQ(folders.front(), dir("bin"));
    const std::vector<std::string> tail(folders.end() - 3, folders.end());
    EXPECT_EQ(tail, (std::vector<std::string>{dir("path1"), ".", dir("path2")}));

    // A bare name was found on PATH: its folder there comes first.
    place("path2/QV21CROS");
    EXPECT_EQ(ProgramSearchDirectories("QV21CROS", path.c_str()).front(), dir("path2"));

    // A relative path is made absolute, against the process's current folder.
    const CurrentFolder inRoot(root_.path());
    // With an empty PATH and a relative name, bin can only come from the current folder that
    // inRoot has set.
    EXPECT_EQ(ProgramSearchDirectories("./bin/QV21AOV1", "").front(), dir("bin"));
}

}  // namespace
}  // namespace qv::platform
