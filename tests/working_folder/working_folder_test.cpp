// Setting up a working folder: only absent files copied, a file already there (even a link to
// nothing) never replaced, the demonstration tables only when asked and with their .mv files,
// and a folder that cannot be written reported, not taken as set up.
#include "apps/quorvent/working_folder/working_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temporary_folder.h"

namespace qv::quorvent {
namespace {

namespace fs = std::filesystem;

// The unnamed stream is closed at the end of the statement, so the file is complete before the
// next step reads or copies it.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lays out a small installation under a temporary root: the data files in share/quorvent, bin next
// to share, and an empty work folder to be set up. Each data file holds "installed " and its own
// name, so a copy can be told from a file the test wrote itself.
class WorkingFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = root_ / "share" / "quorvent";
        folder_ = root_ / "work";
        fs::create_directories(data_);
        fs::create_directories(folder_);
        fs::create_directories(root_ / "bin");
        // Some names are there to be left out or to try the matching: notes.txt is no table,
        // ORPHAN.MV has no table beside it, and plain.dbf has a lower-case ending and no .MV file.
        for (const char* name : {"qvent.ini", "QVMENU.INI", "quorvent.hlp", "BAR1.IMG", "HOUSES.DBF", "HOUSES.MV",
                                 "plain.dbf", "notes.txt", "ORPHAN.MV"}) {
            Write(data_ / name, std::string("installed ") + name);
        }
        fs::permissions(data_ / "qvent.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // Gives the owner's rights back before root_ is destroyed: entries of a folder without write
    // permission cannot be removed, and TemporaryFolder ignores that error.
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    }

    qv::testing::TemporaryFolder root_{"working-folder"};
    fs::path data_, folder_;
};

TEST_F(WorkingFolderTest, CopiesTheAbsentFilesAndKeepsThoseThere) {
    Write(folder_ / "QVMENU.INI", "mine");
    // The link's target does not exist, so fs::exists, which follows links, would call BAR1.IMG
    // absent. The test wants the link itself to count as a file already there.
    fs::create_symlink(folder_ / "nowhere", folder_ / "BAR1.IMG");

    const SetUpResult result = SetUpWorkingFolder(data_, folder_, false);
    // Comparing whole vectors fixes the order of the names as well, and it is not alphabetical.
    EXPECT_EQ(result.copied, (std::vector<std::string>{"qvent.ini", "quorvent.hlp"}));
    EXPECT_EQ(result.kept, (std::vector<std::string>{"QVMENU.INI", "BAR1.IMG"}));
    EXPECT_TRUE(result.missing.empty());
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(Read(folder_ / "QVMENU.INI"), "mine");
    EXPECT_TRUE(fs::is_symlink(folder_ / "BAR1.IMG"));
    EXPECT_EQ(Read(folder_ / "qvent.ini"), "installed qvent.ini");
    EXPECT_FALSE(fs::exists(folder_ / "HOUSES.DBF"));
    // A read-only installed file becomes a copy its owner may edit.
    EXPECT_NE(fs::status(folder_ / "qvent.ini").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(WorkingFolderTest, DemoTablesComeWithTheirMissingValueFiles) {
    EXPECT_EQ(DemoTableFiles(data_), (std::vector<std::string>{"HOUSES.DBF", "HOUSES.MV", "plain.dbf"}));
    // Only the table is there beforehand, so HOUSES.DBF must be kept while HOUSES.MV is still
    // copied: each file is decided on its own.
    Write(folder_ / "HOUSES.DBF", "my own HOUSES");

    const SetUpResult result = SetUpWorkingFolder(data_, folder_, true);
    EXPECT_EQ(result.copied,
              (std::vector<std::string>{"qvent.ini", "QVMENU.INI", "quorvent.hlp", "BAR1.IMG", "HOUSES.MV", "plain.dbf"}));
    EXPECT_EQ(result.kept, (std::vector<std::string>{"HOUSES.DBF"}));
    EXPECT_EQ(Read(folder_ / "HOUSES.DBF"), "my own HOUSES");
    EXPECT_FALSE(fs::exists(folder_ / "ORPHAN.MV"));
    EXPECT_FALSE(fs::exists(folder_ / "notes.txt"));
}

TEST_F(WorkingFolderTest, AFileTheDataFolderLacksIsNamedAndTheRestCopied) {
    fs::remove(data_ / "BAR1.IMG");
    const SetUpResult result = SetUpWorkingFolder(data_, folder_, false);
    EXPECT_EQ(result.missing, (std::vector<std::string>{"BAR1.IMG"}));
    // Four files are expected without the tables; with one gone, three are copied. A missing
    // source goes into its own list and leaves error empty.
    EXPECT_EQ(result.copied.size(), 3u);
    EXPECT_TRUE(result.error.empty());
}

TEST_F(WorkingFolderTest, AFolderThatCannotBeWrittenIsAnError) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    // A user such as root may write whatever the permission bits say; the set-up would then
    // succeed, so the test is skipped.
    if (::access(folder_.c_str(), W_OK) == 0) GTEST_SKIP() << "running with the right to write anywhere";
    const SetUpResult result = SetUpWorkingFolder(data_, folder_, false);
    EXPECT_TRUE(result.copied.empty());
    // The message must start with the file that failed, here the first in copying order; the
    // wording after the colon is left open.
    EXPECT_EQ(result.error.rfind("qvent.ini: ", 0), 0u) << result.error;
}

TEST_F(WorkingFolderTest, TheInstalledDataFolderIsTheOneBesideTheProgramsFolder) {
    // Paths compare element by element, so the expected one is normalised to hold no "." or ".."
    // steps.
    EXPECT_EQ(InstalledDataFolder(root_ / "bin"), (root_ / "share" / "quorvent").lexically_normal());
    EXPECT_EQ(InstalledDataFolder(folder_ / "bin"), std::nullopt);
    // The folder alone is not enough: once QVMENU.INI is gone, the same place is no longer
    // accepted as the data folder.
    fs::remove(data_ / "QVMENU.INI");
    EXPECT_EQ(InstalledDataFolder(root_ / "bin"), std::nullopt);
}

}  // namespace
}  // namespace qv::quorvent
