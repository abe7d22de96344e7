/*
 * Checks how a typed table name becomes a file on disk. The first tests are pure text rules:
 * deriving the missing-value file's name, adding the default path and ".dbf", and turning
 * backslashes into slashes. The later ones write real files into a temporary folder and look them
 * up through a FileService, with the folder either in the name or given to the service. Expected
 * results carry the spelling stored on disk, so a lookup that merely echoed the typed name would
 * fail.
 */
#include "database/table/file_names.h"
#include "shell/services/file_listing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temporary_folder.h"

namespace qv::database {
namespace {

TEST(FileNames, MissingValueFileName) {
    // An empty optional means that no missing-value name can be derived, because the last part of
    // the path has no full stop. "dir.x/" belongs here: its only full stop lies before the
    // separator.
    const struct { const char* table; std::optional<std::string> mv; } cases[] = {
        {"../data/SALES.dbf", "../data/SALES.mv"},
        {"C:\\MY.DIR\\SALES.dbf", "C:\\MY.DIR\\SALES.mv"},   // full stops of directories do not count
        {"data.d/sub.x/SALES.dbf", "data.d/sub.x/SALES.mv"},
        {"A:SALES.dbf", "A:SALES.mv"},
        {"SALES.2024.dbf", "SALES.mv"},                      // the first full stop of the name
        {"SALES.dbf", "SALES.mv"},
        {".dbf", ".mv"},
        {"C:\\DATA\\SALES", std::nullopt},
        {"../SALES", std::nullopt},
        {"dir.x/", std::nullopt},
        {"NUL", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MissingValueFileName(c.table), c.mv) << c.table;
}

// The extension is added without looking for one already there, so "sales.dbf" becomes
// "sales.dbf.dbf". The path goes in front only if the answer has no colon, slash or backslash; a
// blank inside the name does not count.
TEST(FileNames, DefaultPathGoesInFrontOfPlainNames) {
    const struct { const char* answer; const char* name; } cases[] = {
        {"sales", "C:\\DATA\\sales.dbf"},
        {"sales.dbf", "C:\\DATA\\sales.dbf.dbf"},
        {"A:sales", "A:sales.dbf"},
        {"..\\sales", "..\\sales.dbf"},
        {"../sales", "../sales.dbf"},
        {"/data/sales", "/data/sales.dbf"},
        {"my sales", "C:\\DATA\\my sales.dbf"},
    };
    for (const auto& c : cases) EXPECT_EQ(TableFileName(c.answer, "C:\\DATA\\"), c.name) << c.answer;
    EXPECT_EQ(TableFileName("sales", ""), "sales.dbf");
    EXPECT_TRUE(NeedsDefaultPath("sales.dbf"));
    // A colon alone is enough to make an answer carry its own location.
    EXPECT_FALSE(NeedsDefaultPath("x:y"));
}

TEST(FileNames, HostPathTurnsBackslashesIntoSlashes) {
    EXPECT_EQ(HostPath("..\\data\\SALES.dbf"), "../data/SALES.dbf");
    EXPECT_EQ(HostPath("plain"), "plain");
}

TEST(FileNames, ResolveExistingIgnoresCaseOfTheFileName) {
    testing::TemporaryFolder directory{"database"};
    const std::string dir = directory.prefix();
    directory.write("SALES.DBF");
    directory.write("Study.dbf");
    directory.write("Study.MV");
    directory.write("exact.dbf");
    // Needs a file system that tells capitals from small letters, since both spellings must exist
    // side by side. "EXACT.DBF" is the first by name because E (69) sorts before e (101).
    directory.write("EXACT.DBF");
    // Named like a table so that both the exact and the case-blind lookup meet a directory and
    // have to pass over it.
    std::filesystem::create_directory(dir + "folder.dbf");
    std::filesystem::create_directory(dir + "Sub");
    directory.write("Sub/inner.dbf");

    const struct { std::string name; std::optional<std::string> found; } cases[] = {
        {dir + "sales.dbf", dir + "SALES.DBF"},
        {dir + "SALES.dbf", dir + "SALES.DBF"},
        {dir + "SALES.DBF", dir + "SALES.DBF"},
        {dir + "STUDY.mv", dir + "Study.MV"},
        {dir + "exact.dbf", dir + "exact.dbf"},      // as typed comes first
        {dir + "Exact.dbf", dir + "EXACT.DBF"},      // else the first by name
        {dir + "sales.dbf.dbf", std::nullopt},
        {dir + "sales", std::nullopt},
        {dir + "folder.dbf", std::nullopt},          // a directory is not a table
        {dir + "FOLDER.DBF", std::nullopt},
        {dir + "Sub/INNER.DBF", dir + "Sub/inner.dbf"},
        {dir + "sub/inner.dbf", std::nullopt},       // directories are taken as typed
        {dir + "missing/sales.dbf", std::nullopt},
        {"", std::nullopt},
    };
    const platform::FileService here;
    for (const auto& c : cases) EXPECT_EQ(ResolveExisting(here, c.name), c.found) << c.name;

    // Backslashes are directory separators.
    std::string backslashed = dir + "Sub\\INNER.DBF";
    // Both corrections happen in one call: the backslash becomes a slash and INNER.DBF takes its
    // spelling from disk.
    EXPECT_EQ(ResolveExisting(here, backslashed), dir + "Sub/inner.dbf");
}

TEST(FileNames, ResolveExistingInTheWorkingFolder) {
    // A bare name is looked up in the working folder, not the process's current one, and found
    // under its own name without the folder.
    testing::TemporaryFolder directory{"database"};
    directory.write("SURVEY.DBF");
    std::filesystem::create_directory(directory.prefix() + "Sub");
    directory.write("Sub/inner.dbf");
    const platform::FileService files(directory.path());
    EXPECT_EQ(ResolveExisting(files, "survey.dbf"), "SURVEY.DBF");
    EXPECT_EQ(ResolveExisting(files, "SURVEY.DBF"), "SURVEY.DBF");
    EXPECT_EQ(ResolveExisting(files, "Sub\\INNER.DBF"), "Sub/inner.dbf");
    EXPECT_EQ(ResolveExisting(files, "other.dbf"), std::nullopt);
    // The same name without the working folder finds nothing, which holds as long as the process's
    // current directory has no such file.
    EXPECT_EQ(ResolveExisting(platform::FileService(), "survey.dbf"), std::nullopt);
}

// The database dialog lists DefaultPath + "*.DBF": names in any case, sorted, files only.
TEST(FileNames, TableListingMatchesAnyCaseSortedByName) {
    testing::TemporaryFolder directory{"database"};
    // The last four are near misses: another extension, ".dbf" in the middle, another extension in
    // capitals, and "dbf" without a full stop.
    for (const char* name : {"b.dbf", "A.DBF", "c.Dbf", "notes.txt", "table.dbf.bak", "X.MV", "dbf"}) {
        directory.write(name);
    }
    std::filesystem::create_directory(directory.prefix() + "DIR.DBF");
    const std::vector<std::string> expected = {"A.DBF", "b.dbf", "c.Dbf"};
    const platform::FileService here;
    EXPECT_EQ(services::MatchingFiles(here, directory.prefix() + "*.DBF"), expected);
    std::string backslashed = directory.prefix();
    // Relies on prefix() ending in a separator, which is swapped here for a backslash.
    backslashed.back() = '\\';
    EXPECT_EQ(services::MatchingFiles(here, backslashed + "*.DBF"), expected);
    // A directory that does not exist gives an empty list, not an error.
    EXPECT_TRUE(services::MatchingFiles(here, directory.prefix() + "nothing/*.DBF").empty());
    // A bare pattern lists the working folder.
    EXPECT_EQ(services::MatchingFiles(platform::FileService(directory.path()), "*.DBF"), expected);
}

}  // namespace
}  // namespace qv::database
