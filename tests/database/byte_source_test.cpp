/*
 * Checks that a table's bytes read the same from memory and from a file on disk. One helper puts a
 * fixed list of offset and count pairs to either source and compares each answer with the string
 * the source was built from. The other tests cover empty reads, 300000 bytes read in one call, and
 * the error code thrown when a path can't be opened as a file.
 */
#include "database/table/byte_source.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/run_time_error.h"
#include "tests/support/temporary_folder.h"

namespace qv::database {
namespace {

// Both sources answer the same reads the same way: the bytes asked for, fewer at the end, none
// past it.
void ExpectReads(const ByteSource& source, const std::string& bytes) {
    ASSERT_EQ(source.size(), bytes.size());
    // The pair at size() - 2 asks for 10 bytes and gets 2. The string must hold at least two
    // bytes, or that unsigned offset wraps.
    const struct { uint64_t offset; size_t count; } reads[] = {
        {0, 5}, {3, 4}, {0, bytes.size()}, {bytes.size() - 2, 10}, {bytes.size(), 4}, {1000, 1}, {2, 0}};
    for (const auto& read : reads) {
        std::string buffer(read.count, '?');
        size_t got = source.read(read.offset, buffer.data(), read.count);
        // substr throws for an offset past the end, as 1000 is here, so such reads expect an empty
        // string without calling it.
        std::string expected = read.offset < bytes.size() ? bytes.substr(read.offset, read.count) : "";
        EXPECT_EQ(got, expected.size()) << read.offset << "+" << read.count;
        EXPECT_EQ(buffer.substr(0, got), expected);
    }
}

TEST(ByteSource, MemoryAndFileReadAlike) {
    // The length 12 carries the string past its embedded zero byte, where a plain literal would
    // end.
    const std::string bytes = std::string("\x03header\0\r\n\x1A", 12) + std::string(200, 'z');
    ExpectReads(MemoryByteSource(bytes), bytes);

    testing::TemporaryFolder directory{"database"};
    ExpectReads(FileByteSource(directory.write("TABLE.DBF", bytes)), bytes);
}

// A read of nothing may pass no buffer at all (an empty vector's data()); found by fuzzing.
TEST(ByteSource, ReadingNothingNeedsNoBuffer) {
    testing::TemporaryFolder directory{"database"};
    const MemoryByteSource memory("abc");
    const FileByteSource file(directory.write("T.DBF", "abc"));
    for (const ByteSource* source : {static_cast<const ByteSource*>(&memory), static_cast<const ByteSource*>(&file)}) {
        EXPECT_EQ(source->read(0, nullptr, 0), 0u);
        EXPECT_EQ(source->read(3, nullptr, 0), 0u);
        EXPECT_EQ(source->read(9, nullptr, 0), 0u);
    }
}

TEST(ByteSource, LargeFileRead) {
    std::string bytes(300000, '\0');
    // The pattern repeats every 251 bytes, so a block taken from an offset wrong by a power of two
    // would not match.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
    testing::TemporaryFolder directory{"database"};
    FileByteSource source(directory.write("BIG.DBF", bytes));
    std::string buffer(bytes.size(), '\0');
    ASSERT_EQ(source.read(0, buffer.data(), buffer.size()), bytes.size());
    EXPECT_EQ(buffer, bytes);
}

TEST(ByteSource, OpenFailuresAreRunTimeErrors) {
    testing::TemporaryFolder directory{"database"};
    const struct { std::string path; platform::ErrorCode code; } cases[] = {
        {directory.prefix() + "MISSING.DBF", platform::ErrorCode::FileNotFound},
        {directory.prefix() + "no/such/dir/A.DBF", platform::ErrorCode::FileNotFound},
        {directory.write("FILE") + "/A.DBF", platform::ErrorCode::PathNotFound},
        {directory.prefix(), platform::ErrorCode::PathFileAccessError},  // a directory
    };
    for (const auto& c : cases) {
        try {
            FileByteSource source(c.path);
            ADD_FAILURE() << c.path << " opened";
        } catch (const platform::RunTimeError& error) {
            EXPECT_EQ(error.code(), c.code) << c.path;
        }
    }
}

}  // namespace
}  // namespace qv::database
