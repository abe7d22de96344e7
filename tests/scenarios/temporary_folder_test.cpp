// The tests' temporary folder: made fresh under TMPDIR, gone with everything in it at the end.
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// TMPDIR set for the test's lifetime, and put back as it was.
class TemporaryDirectoryVariable {
public:
    explicit TemporaryDirectoryVariable(const fs::path& folder) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryDirectoryVariable() {
        if (old_) ::setenv("TMPDIR", old_->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> old_;
};

TEST(TemporaryFolder, MadeFreshUnderTmpdirAndRemovedWithItsContents) {
    const TemporaryFolder outer("outer");
    const TemporaryDirectoryVariable tmpdir(outer.path());
    fs::path made, other;
    {
        const TemporaryFolder folder("inner");
        const TemporaryFolder second("inner");
        made = folder.path();
        other = second.path();
        EXPECT_EQ(made.parent_path(), outer.path());
        EXPECT_EQ(made.filename().string().rfind("qv-inner-", 0), 0u) << made;
        EXPECT_NE(made, other);
        EXPECT_TRUE(fs::is_directory(made));
        EXPECT_TRUE(fs::is_empty(made));

        // A file and a folder with a file in it: all of it goes.
        EXPECT_EQ(folder.write("A.DBF", "abc"), (made / "A.DBF").string());
        fs::create_directory(folder / "sub");
        folder.write("sub/B.MV");
        EXPECT_EQ(fs::file_size(made / "A.DBF"), 3u);
        EXPECT_TRUE(fs::exists(made / "sub" / "B.MV"));
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_FALSE(fs::exists(other));
    EXPECT_TRUE(fs::is_empty(outer.path()));
}

}  // namespace
}  // namespace qv::testing
