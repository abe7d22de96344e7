// Damaged table files chosen in the database dialog: each gets its message, or is opened with the
// records it really holds; none ends the program.
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "tests/support/scenario.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

// A record is 11 bytes, a deletion mark and fields of 4 and 6, after a header of 97: 32 bytes, 32
// for each field and an end byte. The file cut at 97 + 22 + 4 = 123 bytes thus holds two whole
// records and part of the third.
const std::vector<DbfField> kFields = {{"ID", 'N', 4}, {"NAME", 'C', 6}};

std::vector<DbfRecord> ThreeRecords() { return {{false, {"1", "ann"}}, {false, {"2", "bob"}}, {false, {"3", "cy"}}}; }

// spoil changes the default options before the bytes are built, so a case differs from the sound
// table only in what its lambda sets; an empty lambda gives the sound table.
std::string TableBytes(const std::function<void(DbfOptions&)>& spoil) {
    DbfOptions options;
    spoil(options);
    return DbfBytes(kFields, ThreeRecords(), options);
}

// The status line of QV21AOV1 for an open file.
std::string StatusLine(const std::string& name, int records, int fields) {
    // resize pads with blanks to fixed columns, so RECORDS= starts at column 35 and FIELDS= at
    // column 68; a longer name would be cut.
    std::string line = "Active file:" + name;
    line.resize(34, ' ');
    line += "RECORDS= " + std::to_string(records);
    line.resize(67, ' ');
    return line + "FIELDS= " + std::to_string(fields);
}

class DamagedTables : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
    }

    // Opens `answer` in QV21AOV1 and goes back to the menu; the run must end normally.
    ReplayResult open(const std::string& answer) {
        ReplayResult result = run("QV21AOV1", "line " + answer + "\nscreen\nkey Esc\n", {"--trace"});
        EXPECT_EQ(result.status, ReplayStatus::Ended) << result.err;
        return result;
    }
    // Reads row 25 of the last screen but one. size() is unsigned, so with fewer than two screens
    // the index would wrap.
    static std::string statusAtTheMenu(const ReplayResult& result) {
        return result.requested(result.screens.size() - 2).row(25);
    }
};

TEST_F(DamagedTables, EachDamageGetsItsMessageOrItsRecords) {
    const std::string notFound = "No database found named:t.dbf";
    const std::string cut = "Warning: the file is cut short; only";
    // The first three files get the not-found message, yet the status line still names T.DBF, with
    // 0 records and 0 fields. Where the header is readable but records are missing, the fields
    // stay 2 and the count drops to the whole records present.
    const struct Case {
        const char* damage;
        std::string bytes;
        std::string message;  // shown before the menu; empty: none of the two above
        std::string status;
    } cases[] = {
        {"a zero-length file", "", notFound, StatusLine("T.DBF", 0, 0)},
        {"only part of the file header", std::string("\x03\x59\x06", 3), notFound, StatusLine("T.DBF", 0, 0)},
        {"a version byte of another format", TableBytes([](DbfOptions& o) { o.version = 0x30; }), notFound,
         StatusLine("T.DBF", 0, 0)},
        {"a record count larger than the file holds", TableBytes([](DbfOptions& o) { o.recordCount = 7; }),
         cut + " 3 of its 7 records can be read.", StatusLine("T.DBF", 3, 2)},
        {"a file cut inside its last record", TableBytes([](DbfOptions& o) { o.truncateTo = 32 * 3 + 1 + 11 * 2 + 4; }),
         cut + " 2 of its 3 records can be read.", StatusLine("T.DBF", 2, 2)},
        {"a record count smaller than the file holds", TableBytes([](DbfOptions& o) { o.recordCount = 2; }), "",
         StatusLine("T.DBF", 2, 2)},
        {"no end-of-file byte", TableBytes([](DbfOptions& o) { o.endOfFileMark = false; }), "",
         StatusLine("T.DBF", 3, 2)},
        {"a header length past the end of the file", TableBytes([](DbfOptions& o) { o.headerLength = 4000; }),
         cut + " 0 of its 3 records can be read.", StatusLine("T.DBF", 0, 2)},
        {"a record length larger than the fields", TableBytes([](DbfOptions& o) { o.recordLength = 40; }), "",
         StatusLine("T.DBF", 3, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        writeFile("T.DBF", c.bytes);
        const ReplayResult result = open("t");
        // Both message starts are looked for in every case, so a wrong or extra message fails as
        // well as an absent one; an empty message expects neither.
        for (const std::string& message : {notFound, cut}) {
            const bool expected = !c.message.empty() && c.message.rfind(message, 0) == 0;
            EXPECT_EQ(result.out.find(message) != std::string::npos, expected) << message;
        }
        // The loop above sees only how a message starts; this also checks its counts, such as 3 of
        // 7.
        if (!c.message.empty()) {
            EXPECT_NE(result.out.find(c.message), std::string::npos) << c.message;
        }
        EXPECT_EQ(statusAtTheMenu(result), c.status);
    }
}

// A directory gives the same message as a zero-length file, but the status line then names no
// table at all instead of one with 0 records.
TEST_F(DamagedTables, ADirectoryIsNoTable) {
    std::filesystem::create_directories(directory_ / "T.DBF");
    const ReplayResult result = open("t");
    EXPECT_NE(result.out.find("No database found named:t.dbf"), std::string::npos);
    EXPECT_TRUE(result.hasEvent("silence 6 s"));
    EXPECT_EQ(statusAtTheMenu(result), "NO DATABASE IN USE");
}

TEST_F(DamagedTables, AFileWithoutReadPermissionIsNotFound) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: every file can be read";
    writeFile("T.DBF", TableBytes([](DbfOptions&) {}));
    // The table itself is sound, so the permission bits alone lead to the message.
    std::filesystem::permissions(directory_ / "T.DBF", std::filesystem::perms::none);
    const ReplayResult result = open("t");
    std::filesystem::permissions(directory_ / "T.DBF", std::filesystem::perms::owner_all);
    EXPECT_NE(result.out.find("No database found named:t.dbf"), std::string::npos);
    EXPECT_EQ(statusAtTheMenu(result), "NO DATABASE IN USE");
}

}  // namespace
}  // namespace qv::testing
