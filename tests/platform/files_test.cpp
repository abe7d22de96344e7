// The file service: what is read as a text file or a table, what a link at a written name does,
// and what a report file leaves behind.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <filesystem>

#include "tests/support/deadline.h"
#include "tests/support/folder_test.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;
using platform::FileStatus;

// The limit for calls that could otherwise block or run without end, such as opening a named pipe
// with nobody at its other end or reading /dev/zero. It is far longer than the work needs, so that
// a slow machine does not fail a test.
constexpr auto kGenerous = std::chrono::seconds(30);

// The operations through the file service of the scenario's folder, which is not the current one.
class Files : public FolderTest {
protected:
    // The base runs first because the service is then built on directory_. Without the assignment,
    // files would stay default-built, and such a service leaves relative names as they are, to be
    // taken in the current folder.
    void SetUp() override {
        FolderTest::SetUp();
        files = platform::FileService(directory_);
    }
    // The target is stored as written and need not exist, which is how the tests make dangling
    // links. A relative target is resolved from the folder that holds the link, not from the
    // current one.
    void link(const std::string& target, const std::string& name) { fs::create_symlink(target, directory_ / name); }
    // The ASSERT leaves only this helper when it fails; the calling test is marked as failed but
    // runs on.
    void fifo(const std::string& name) { ASSERT_EQ(::mkfifo((directory_ / name).c_str(), 0600), 0); }
    // Directory iteration has no fixed order, so the names are sorted to be comparable with a
    // literal list. Links are listed under their own names, dangling ones too.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(directory_)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    platform::FileService files;
};

// A link is judged by what it leads to: linked.ini reads like its 8-byte target, while zero.ini is
// refused as the device behind it.
TEST_F(Files, TextFilesAreReadOnlyWhenRegularAndWithinTheirBound) {
    writeFile("plain.ini", "data/\n2\n");
    link("plain.ini", "linked.ini");
    link("/dev/zero", "zero.ini");
    fifo("pipe.ini");
    fs::create_directory(directory_ / "folder.ini");
    writeFile("big.ini", std::string(2000, 'x'));
    struct Case {
        const char* name;
        int error;
    };
    for (const Case& c : {Case{"plain.ini", 0}, Case{"linked.ini", 0}, Case{"zero.ini", EINVAL}, Case{"pipe.ini", EINVAL},
                          Case{"folder.ini", EISDIR}, Case{"missing.ini", ENOENT}, Case{"big.ini", EFBIG}}) {
        platform::TextFileRead read;
        // The deadline matters for zero.ini, which has no end, and pipe.ini, which has no writer:
        // a plain open or read to the end would hang there.
        FinishesWithin(kGenerous, std::string("reading ") + c.name, [&] { read = files.readText(c.name, 1000); });
        EXPECT_EQ(read.status.error, c.error) << c.name;
        // A refused read hands back no bytes at all. For big.ini that means no first 1000 bytes
        // either, so a cut text cannot pass for a whole one.
        EXPECT_EQ(read.bytes, c.error == 0 ? "data/\n2\n" : "") << c.name;
    }
    EXPECT_EQ(platform::FileErrorText(FileStatus{EINVAL}), "not a regular file");
    // The bound is inclusive: the 2000 bytes refused under a bound of 1000 are read whole under a
    // bound of exactly 2000.
    EXPECT_EQ(files.readText("big.ini", 2000).bytes.size(), 2000u);
}

TEST_F(Files, TablesOpenOnlyWhenRegular) {
    writeFile("T.DBF", "abcdef");
    fifo("PIPE.DBF");
    platform::ReadOnlyFile file;
    FileStatus status;
    FinishesWithin(kGenerous, "opening a named pipe as a table", [&] { status = files.openForReading("PIPE.DBF", file); });
    EXPECT_EQ(status.error, EINVAL);
    EXPECT_EQ(files.openForReading("/dev/zero", file).error, EINVAL);
    ASSERT_TRUE(files.openForReading("T.DBF", file));
    char bytes[8] = {};
    // Eight bytes are asked for at offset 2 of a 6-byte file, so 6 - 2 = 4 arrive. A short read at
    // the end of the file is told by the count alone; the status stays good.
    EXPECT_EQ(file.readAt(2, bytes, sizeof bytes, status), 4u);
    EXPECT_TRUE(status);
    EXPECT_EQ(std::string(bytes, 4), "cdef");
}

// A link planted at the name is replaced by the new file; its target, or where a dangling one
// points, is never written.
TEST_F(Files, ReplacingAFileReplacesALinkAtItsName) {
    writeFile("target.txt", "precious\n");
    link("target.txt", "pass.qvx");
    link("created-through-link.txt", "dangling.qvx");
    ASSERT_TRUE(files.replace("pass.qvx", "PEOPLE.dbf\n"));
    ASSERT_TRUE(files.replace("dangling.qvx", "X.dbf\n"));
    EXPECT_EQ(readFile("target.txt"), "precious\n");
    EXPECT_FALSE(fs::is_symlink(directory_ / "pass.qvx"));
    EXPECT_EQ(readFile("pass.qvx"), "PEOPLE.dbf\n");
    EXPECT_EQ(readFile("dangling.qvx"), "X.dbf\n");
    // The full listing shows two things at once: created-through-link.txt was not made through the
    // dangling link, and no helper file of the replacement is left in the folder.
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.qvx", "pass.qvx", "target.txt"}));

    EXPECT_EQ(files.replace("no-folder/pass.qvx", "x").error, ENOENT);
}

TEST_F(Files, NumberedFilesTakeTheNextFreeNumberAndNeverFollowALink) {
    // This link dangles, yet its name counts as taken. With the file at 02 and the folder at 03,
    // the first free number is 04. Had the link been followed, outside.png would have appeared.
    link("outside.png", "screen01.png");
    writeFile("screen02.png", "an older picture");
    fs::create_directory(directory_ / "screen03.png");
    platform::WritableFile file;
    std::string name;
    ASSERT_TRUE(files.createNumbered("screen", ".png", 99, file, name));
    EXPECT_EQ(name, "screen04.png");
    ASSERT_TRUE(file.write("picture"));
    ASSERT_TRUE(file.close());
    EXPECT_FALSE(fs::exists(directory_ / "outside.png"));
    EXPECT_EQ(readFile("screen02.png"), "an older picture");
    EXPECT_EQ(readFile("screen04.png"), "picture");
    // The limit is the last number tried. Names 01 to 03 are all taken, so a limit of 3 leaves
    // nothing to create, although 05 would be free.
    EXPECT_EQ(files.createNumbered("screen", ".png", 3, file, name).error, EEXIST);
}

TEST_F(Files, ReportFilesSayWhetherTheyWereCreated) {
    writeFile("old.txt", "an older and longer report");
    fifo("pipe.txt");
    platform::WritableFile file;
    // Starts as true so that the EXPECT_FALSE below passes only if the call itself stores false.
    bool created = true;
    ASSERT_TRUE(files.openReport("old.txt", file, created));
    EXPECT_FALSE(created);
    ASSERT_TRUE(file.write("new"));
    file.close();
    // The older text is longer than the new one, so any part of it left after "new" would show
    // here.
    EXPECT_EQ(readFile("old.txt"), "new");
    ASSERT_TRUE(files.openReport("new.txt", file, created));
    EXPECT_TRUE(created);
    // A named pipe with no reader is refused at once, not waited for.
    FileStatus status;
    FinishesWithin(kGenerous, "opening a named pipe as a report", [&] { status = files.openReport("pipe.txt", file, created); });
    EXPECT_EQ(status.error, ENXIO);
}

// A printer file is emptied by the first job of a run and added to by the later ones.
TEST_F(Files, FilesOpenedForWritingStartEmptyOrAtTheirEnd) {
    writeFile("printer.out", "an older run");
    platform::WritableFile file;
    ASSERT_TRUE(files.openForWriting("printer.out", platform::WriteStart::Empty, file));
    ASSERT_TRUE(file.write("first job\n"));
    ASSERT_TRUE(file.close());
    // The file is closed and opened anew between the jobs, so the first job's text survives only
    // because AtEnd keeps what is there.
    ASSERT_TRUE(files.openForWriting("printer.out", platform::WriteStart::AtEnd, file));
    ASSERT_TRUE(file.write("second job\n"));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile("printer.out"), "first job\nsecond job\n");
    // AtEnd also creates a file that does not exist yet, but neither start makes a missing folder,
    // as the ENOENT below shows.
    ASSERT_TRUE(files.openForWriting("new.out", platform::WriteStart::AtEnd, file));
    EXPECT_TRUE(fs::is_regular_file(directory_ / "new.out"));
    EXPECT_EQ(files.openForWriting("no-folder/printer.out", platform::WriteStart::Empty, file).error, ENOENT);
}

// What is at a name and in a folder, links followed; a dangling link is nothing.
TEST_F(Files, NamesAndFolderEntriesTellWhatTheyAre) {
    using platform::FileKind;
    writeFile("T.DBF", "table");
    link("T.DBF", "link.dbf");
    link("missing.dbf", "dangling.dbf");
    fs::create_directory(directory_ / "sub");
    writeFile("sub/inner.txt", "x");
    link("sub", "sublink");
    fifo("pipe");
    struct Case {
        const char* name;
        FileKind kind;
    };
    // The table serves twice: for asking about each name singly and as the expected listing of the
    // folder. An entry added to the folder above therefore needs a row here, or the size check
    // fails. The file inside sub is not listed, as list does not descend.
    const std::vector<Case> cases = {{"T.DBF", FileKind::Regular},     {"link.dbf", FileKind::Regular},
                                     {"dangling.dbf", FileKind::None}, {"sub", FileKind::Folder},
                                     {"sublink", FileKind::Folder},    {"pipe", FileKind::Other}};
    for (const Case& c : cases) EXPECT_EQ(files.kind(c.name), c.kind) << c.name;
    EXPECT_EQ(files.kind("absent"), FileKind::None);
    // An empty name is nothing, not the working folder itself.
    EXPECT_EQ(files.kind(""), FileKind::None);
    EXPECT_EQ(files.kind("/dev/null"), FileKind::Other);

    std::vector<platform::FolderEntry> entries = files.list(".");
    // Both sides are sorted by name, since the test relies on no order from list, and then
    // compared pairwise.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // This has to be an ASSERT: the loop below indexes sorted by the positions of entries.
    ASSERT_EQ(entries.size(), cases.size());
    std::vector<Case> sorted = cases;
    // The names are C strings, so one side is made a std::string; comparing them directly would
    // order pointers, not text.
    std::sort(sorted.begin(), sorted.end(), [](const Case& a, const Case& b) { return std::string(a.name) < b.name; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, sorted[i].name);
        EXPECT_EQ(entries[i].kind, sorted[i].kind) << entries[i].name;
    }
    ASSERT_EQ(files.list("sub/").size(), 1u);
    EXPECT_EQ(files.list("sub/").front().name, "inner.txt");
    // A missing folder and a name that is no folder both give an empty list, so a caller cannot
    // tell them from an empty folder by the result.
    EXPECT_TRUE(files.list("absent/").empty());
    EXPECT_TRUE(files.list("T.DBF").empty());
}

TEST_F(Files, TwoNamesAreOneFileWhenLinksLeadToTheSameFileOrFolder) {
    writeFile("T.DBF", "table");
    // Same content as T.DBF on purpose: two files with equal bytes must still count as two.
    writeFile("U.DBF", "table");
    link("T.DBF", "link.dbf");
    // A link inside the folder that leads back to the folder, so that here/T.DBF reaches the same
    // table by a longer way.
    link(directory_.string(), "here");
    fifo("pipe");
    EXPECT_TRUE(files.sameFile("T.DBF", "link.dbf"));
    EXPECT_TRUE(files.sameFile("T.DBF", (directory_ / "T.DBF").string()));
    EXPECT_TRUE(files.sameFile("here/T.DBF", "T.DBF"));
    EXPECT_TRUE(files.sameFile(".", "here"));
    EXPECT_FALSE(files.sameFile("T.DBF", "U.DBF"));
    EXPECT_FALSE(files.sameFile("T.DBF", "absent"));
    // Two equal names are not enough: with no file behind them there is nothing to be the same.
    EXPECT_FALSE(files.sameFile("absent", "absent"));
    // A device or a named pipe is never taken for another name of itself.
    EXPECT_FALSE(files.sameFile("pipe", "pipe"));
}

TEST(FileErrors, CreatingInAMissingFolderIsAPathNotFound) {
    using platform::ErrorCode;
    using platform::FileOperation;
    // The system error alone does not decide the code. ENOENT becomes three different codes here,
    // depending on the operation and on whether the name is empty.
    EXPECT_EQ(platform::FileErrorCode(FileStatus{ENOENT}, FileOperation::Create, "a/b"), ErrorCode::PathNotFound);
    EXPECT_EQ(platform::FileErrorCode(FileStatus{ENOENT}, FileOperation::Create, ""), ErrorCode::BadFileName);
    EXPECT_EQ(platform::FileErrorCode(FileStatus{ENOENT}, FileOperation::Read, "a"), ErrorCode::FileNotFound);
    // EINVAL is the status the service gives for something that is not a regular file, so reading
    // a pipe or device reports the same code as a missing file.
    EXPECT_EQ(platform::FileErrorCode(FileStatus{EINVAL}, FileOperation::Read, "a"), ErrorCode::FileNotFound);
    EXPECT_EQ(platform::FileErrorCode(FileStatus{ENOSPC}, FileOperation::Write, "a"), ErrorCode::DiskFull);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// The names of a working folder that is not the current one: relative names are taken in it,
// absolute ones as they are, and the names handed back are the program's own.
TEST(FileService, TakesRelativeNamesInItsFolder) {
    const TemporaryFolder folder("file-service");
    const platform::FileService files(folder.path());
    EXPECT_EQ(files.path("qvent.ini"), folder.prefix() + "qvent.ini");
    EXPECT_EQ(files.path("/etc/hostname"), "/etc/hostname");
    // The empty name stays empty instead of turning into the folder's prefix, which would name the
    // folder itself.
    EXPECT_EQ(files.path(""), "");
    EXPECT_EQ(platform::FileService().path("qvent.ini"), "qvent.ini");

    ASSERT_TRUE(files.replace("pass.qvx", "PEOPLE.dbf\n"));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "pass.qvx"));
    EXPECT_EQ(files.readText("pass.qvx").bytes, "PEOPLE.dbf\n");

    folder.write("screen01.png");
    platform::WritableFile picture;
    std::string name;
    ASSERT_TRUE(files.createNumbered("screen", ".png", 99, picture, name));
    // The name comes back without the folder, so it can be handed to remove below, which takes it
    // in the service's folder again.
    EXPECT_EQ(name, "screen02.png");
    EXPECT_TRUE(fs::exists(folder.path() / "screen02.png"));
    picture.close();
    files.remove(name);
    EXPECT_FALSE(fs::exists(folder.path() / "screen02.png"));
}

}  // namespace
}  // namespace qv::testing
