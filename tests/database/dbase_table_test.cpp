/*
 * Builds dBASE tables as byte strings in memory, some sound and some damaged on purpose, and
 * checks what DbaseTable makes of them: status, fields, record counts and record contents. The
 * test writer turns fields, records and options into bytes, TableOf opens those bytes as a table,
 * and ExpectNumberedRecord reads a record back and compares it with bytes computed afresh from its
 * number. ReadRecord has to come before RecordText, FieldText and RecordDeleted, which report on
 * the record read last. Record and field numbers start at 1, while the arrays of expected values
 * start at 0.
 */
#include "database/table/dbase_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "core/numbers.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::database {
namespace {

using testing::DbfBytes;
using testing::DbfField;
using testing::DbfOptions;
using testing::DbfRecord;

DbaseTable TableOf(const std::string& bytes) {
    return DbaseTable(std::make_unique<MemoryByteSource>(bytes));
}

// With the default options the header agrees with the records; tests of odd headers pass options
// of their own.
DbaseTable TableOf(const std::vector<DbfField>& fields, const std::vector<DbfRecord>& records,
                   const DbfOptions& options = {}) {
    return TableOf(DbfBytes(fields, records, options));
}

// Record r: the first field holds r, the others texts made from r and the field number, so a
// record or field read from the wrong place shows.
DbfRecord NumberedRecord(int r, const std::vector<DbfField>& fields) {
    // The letter moves on with both the record and the field and wraps after Z. For r = 3 and f =
    // 1 it is 'A' + 4, so the text is E21; the next field gets F21, and the same field of record 4
    // gets F28.
    DbfRecord record;
    record.texts.push_back(std::to_string(r));
    for (size_t f = 1; f < fields.size(); ++f) {
        record.texts.push_back(std::string(1, static_cast<char>('A' + (r + f) % 26)) +
                               std::to_string(r * 7));
    }
    return record;
}

// Numbers run from 1 as in the table, so entry i of the result is record i + 1.
std::vector<DbfRecord> NumberedRecords(int count, const std::vector<DbfField>& fields) {
    std::vector<DbfRecord> records;
    for (int r = 1; r <= count; ++r) records.push_back(NumberedRecord(r, fields));
    return records;
}

// The whole record is compared without its first byte, the deletion byte, because RecordText
// leaves that out. FieldText(1) then checks the way through the field's offset, so the first field
// must be wide enough for r and hold a number.
void ExpectNumberedRecord(DbaseTable& table, int r, const std::vector<DbfField>& fields) {
    table.ReadRecord(r);
    EXPECT_EQ(table.RecordText(), testing::DbfRecordBytes(fields, NumberedRecord(r, fields)).substr(1))
        << "record " << r;
    EXPECT_EQ(core::TextToNumber(table.FieldText(1)), r);
}

// Reaching the line after action() means that nothing was thrown. An exception of another type is
// not caught here and fails the test by itself.
void ExpectRunTimeError(platform::ErrorCode code, const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "no run-time error";
    } catch (const platform::RunTimeError& error) {
        EXPECT_EQ(error.code(), code);
    }
}

TEST(DbaseTable, ReadsDescriptorsAndLayout) {
    const std::vector<DbfField> fields = {
        {"ID", 'N', 4, 0}, {"GROUPNAME", 'C', 8, 0}, {"MEASURE_10", 'N', 7, 2}, {"RATE", 'F', 9, 3},
        {"EMPTY", 'C', 0, 0}, {"LAST", 'C', 3, 0}};
    DbaseTable table = TableOf(fields, {{false, {"1", "ab", "12.50", "3.125", "", "xyz"}}});
    ASSERT_EQ(table.status(), TableStatus::Table);
    ASSERT_EQ(table.fieldCount(), 6);

    struct Expected { const char* name; char type; int length; int offset; };
    // Offsets count from the deletion byte at 0, so the first field starts at 1 and each next one
    // at the previous offset plus length: 1 + 4 = 5, 5 + 8 = 13, 13 + 7 = 20, 20 + 9 = 29. The
    // field of length 0 takes no room, so LAST shares offset 29 with it.
    const Expected expected[] = {{"ID", 'N', 4, 1},         {"GROUPNAME", 'C', 8, 5},
                                 {"MEASURE_10", 'N', 7, 13}, {"RATE", 'F', 9, 20},
                                 {"EMPTY", 'C', 0, 29},      {"LAST", 'C', 3, 29}};
    for (int f = 1; f <= 6; ++f) {
        const Field& field = table.field(f);
        EXPECT_EQ(field.fieldName, expected[f - 1].name);
        EXPECT_EQ(field.fieldType, expected[f - 1].type);
        EXPECT_EQ(field.fieldLength, expected[f - 1].length);
        EXPECT_EQ(field.fieldOffset, expected[f - 1].offset);
    }
    // The deletion byte counts: 1 + 4 + 8 + 7 + 9 + 0 + 3 = 32. The header is 32 fixed bytes, 32
    // for each descriptor and one end byte, 225 here.
    EXPECT_EQ(table.recordLength(), 32);
    EXPECT_EQ(table.headerLength(), 32 + 6 * 32 + 1);

    table.ReadRecord(1);
    EXPECT_EQ(table.RecordText().size(), 31u);
    // FieldText gives the full width with its blanks. Numbers stand at the right of their field,
    // character texts at the left.
    EXPECT_EQ(table.FieldText(1), "   1");
    EXPECT_EQ(table.FieldText(2), "ab      ");
    EXPECT_EQ(table.FieldText(3), "  12.50");
    EXPECT_EQ(table.FieldText(4), "    3.125");
    EXPECT_EQ(table.FieldText(5), "");
    EXPECT_EQ(table.FieldText(6), "xyz");
}

TEST(DbaseTable, OnlyTypeNIsNumeric) {
    DbaseTable table = TableOf({{"N", 'N', 3}, {"F", 'F', 3}, {"C", 'C', 3}, {"LOWER", 'n', 3}},
                               {{false, {"12", "34", "56", "78"}}});
    ASSERT_EQ(table.fieldCount(), 4);
    EXPECT_TRUE(IsNumericField(table.field(1)));
    EXPECT_FALSE(IsNumericField(table.field(2)));  // holds digits, still not numeric
    EXPECT_FALSE(IsNumericField(table.field(3)));
    EXPECT_FALSE(IsNumericField(table.field(4)));  // the letter is taken as stored
}

TEST(DbaseTable, FieldNamesAreCutAtTheFirstNul) {
    // Descriptors of 32 bytes follow the 32 fixed bytes and begin with the name, so the second one
    // starts at 64 and the third at 96. The replacement text needs its explicit length of 10,
    // since a plain literal would end at its first NUL.
    std::string bytes = DbfBytes({{"ABCDEFGHIJ", 'C', 1}, {"AB", 'C', 1}, {"X", 'C', 1}}, {});
    // A name with bytes after its NUL, and one whose 11th byte (the usual terminator) is not NUL.
    bytes.replace(64, 10, std::string("AB\0CD\0\0\0\0\0", 10));
    bytes.replace(96, 11, "KLMNOPQRSTU");
    DbaseTable table = TableOf(bytes);
    ASSERT_EQ(table.fieldCount(), 3);
    EXPECT_EQ(table.field(1).fieldName, "ABCDEFGHIJ");  // exactly 10 characters stay whole
    EXPECT_EQ(table.field(2).fieldName, "AB");
    EXPECT_EQ(table.field(3).fieldName, "KLMNOPQRST");  // never more than 10
}

TEST(DbaseTable, TrimFieldNamesRemovesOuterBlanks) {
    DbaseTable table = TableOf({{" AGE  ", 'N', 2}, {"A B", 'C', 1}, {"   ", 'C', 1}}, {});
    // Names stay as stored until TrimFieldNames is called. It leaves blanks inside a name alone
    // and turns a name of blanks into an empty one.
    EXPECT_EQ(table.field(1).fieldName, " AGE  ");
    table.TrimFieldNames();
    EXPECT_EQ(table.field(1).fieldName, "AGE");
    EXPECT_EQ(table.field(2).fieldName, "A B");
    EXPECT_EQ(table.field(3).fieldName, "");
}

TEST(DbaseTable, VersionByte) {
    // The whole byte has to match: 131 is 3 with the top bit set, yet 130 and 139, which have that
    // bit too, are refused. Values above 127 also need an unsigned reading, since 131 held in a
    // signed 8-bit char would be -125.
    const struct { int version; bool table; } cases[] = {
        {3, true}, {131, true}, {0, false}, {2, false}, {4, false}, {48, false},
        {130, false}, {139, false}, {245, false}, {255, false}};
    const std::vector<DbfField> fields = {{"A", 'N', 2}};
    for (const auto& c : cases) {
        DbfOptions options;
        options.version = static_cast<uint8_t>(c.version);
        DbaseTable table = TableOf(fields, {{false, {"7"}}}, options);
        EXPECT_EQ(table.isTable(), c.table) << "version " << c.version;
        if (c.table) {
            EXPECT_EQ(table.fieldCount(), 1);
            EXPECT_EQ(table.recordCount(), 1);
        } else {
            // The bytes hold one field and one record, but a refused table reports none of either.
            EXPECT_EQ(table.status(), TableStatus::UnknownVersion);
            EXPECT_EQ(table.fieldCount(), 0);
            EXPECT_EQ(table.recordCount(), 0);
        }
    }
}

TEST(DbaseTable, FilesThatAreNoTables) {
    EXPECT_EQ(TableOf("").status(), TableStatus::TooShort);
    // Each of the 31 bytes is 3, so the version byte would pass. It is the size, one below the 32
    // fixed bytes, that refuses the file.
    EXPECT_EQ(TableOf(std::string(31, '\x03')).status(), TableStatus::TooShort);

    DbfOptions shortHeader;
    // A header length of 31 does not even cover the fixed part of the header, so it cannot say
    // where the records start.
    shortHeader.headerLength = 31;
    DbaseTable table = TableOf({{"A", 'C', 1}}, {{false, {"x"}}}, shortHeader);
    EXPECT_EQ(table.status(), TableStatus::HeaderTooShort);
    EXPECT_EQ(table.recordCount(), 0);
}

TEST(DbaseTable, DeletionByte) {
    const struct { char mark; bool deleted; } cases[] = {
        {' ', false}, {'*', true}, {'D', true}, {'\0', true}, {'\xFF', true}};
    const std::vector<DbfField> fields = {{"A", 'C', 2}};
    for (const auto& c : cases) {
        std::string bytes = DbfBytes(fields, {{false, {"ok"}}});
        // The first record follows the header directly, so the byte at the header length is its
        // deletion byte. Among these marks only the blank means not deleted; the byte values 0 and
        // 255 count as deleted like the star. The field text must stay readable either way.
        bytes[testing::DbfHeaderLength(fields)] = c.mark;
        DbaseTable table = TableOf(bytes);
        table.ReadRecord(1);
        EXPECT_EQ(table.RecordDeleted(), c.deleted) << static_cast<int>(c.mark);
        EXPECT_EQ(table.RecordText(), "ok");
    }
}

// A deleted record keeps its number and counts in recordCount, so passing over it is left to the
// caller. If the reader dropped it, record 3 would come back as record 2.
TEST(DbaseTable, DeletedRecordsAreStillRead) {
    const std::vector<DbfField> fields = {{"V", 'N', 3}};
    DbaseTable table = TableOf(fields, {{false, {"1"}}, {true, {"2"}}, {false, {"3"}}});
    ASSERT_EQ(table.recordCount(), 3);
    const bool deleted[] = {false, true, false};
    for (int r = 1; r <= 3; ++r) {
        table.ReadRecord(r);
        EXPECT_EQ(table.RecordDeleted(), deleted[r - 1]);
        EXPECT_EQ(core::TextToNumber(table.FieldText(1)), r);
    }
}

// One field of width 30: records of 31 bytes from position 65, so record 2 starts at 96, a
// multiple of 32, and every later record at another offset inside a 32-byte block.
TEST(DbaseTable, RecordStartingOnA32ByteBoundary) {
    const std::vector<DbfField> fields = {{"TEXT", 'C', 30}};
    std::vector<DbfRecord> records;
    for (int r = 1; r <= 40; ++r) records.push_back({false, {"record " + std::to_string(r) + " end"}});
    DbaseTable table = TableOf(fields, records);
    // Holds the test to its purpose: the header has 32 + 32 + 1 = 65 bytes and a record 1 + 30 =
    // 31. Each start lies 31 bytes after the last, one place earlier in its 32-byte block, so
    // records 2 to 33 cover all 32 offsets.
    ASSERT_EQ(table.headerLength() + table.recordLength(), 96);
    for (int r = 1; r <= 40; ++r) {
        table.ReadRecord(r);
        EXPECT_FALSE(table.RecordDeleted());
        EXPECT_EQ(table.RecordText(), testing::DbfRecordBytes(fields, records[r - 1]).substr(1));
    }
}

TEST(DbaseTable, RecordsWiderThanOneBlock) {
    // Record lengths around and far beyond 32, up to records too wide for two of them to share
    // the read window.
    for (int width : {31, 32, 33, 95, 1000, 40000}) {
        const std::vector<DbfField> fields = {{"ID", 'N', 5}, {"WIDE", 'C', std::min(width, 255)},
                                              {"TAIL", 'C', 7}};
        std::vector<DbfField> wide = fields;
        // A field here has at most 255 bytes, so a greater width is spread over PAD fields put in
        // before TAIL. For 1000 the parts are 255 + 255 + 255 + 235. With the deletion byte, ID
        // and TAIL a record is width + 13 bytes long, 40013 at the widest.
        for (int extra = 255; extra < width; extra += 255) {
            wide.insert(wide.end() - 1, {"PAD" + std::to_string(extra), 'C', std::min(255, width - extra)});
        }
        DbaseTable table = TableOf(wide, NumberedRecords(5, wide));
        ASSERT_EQ(table.recordCount(), 5);
        // The order jumps to the end and back, so reading straight on from the last record is not
        // enough to pass.
        for (int r : {1, 5, 3, 2, 4}) ExpectNumberedRecord(table, r, wide);
    }
}

TEST(DbaseTable, ZeroRecords) {
    DbaseTable table = TableOf({{"A", 'N', 3}, {"B", 'C', 4}}, {});
    EXPECT_TRUE(table.isTable());
    EXPECT_EQ(table.fieldCount(), 2);
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_FALSE(table.truncated());
    // A table without records is sound and not truncated; only reading from it fails.
    ExpectRunTimeError(platform::ErrorCode::InputPastEnd, [&] { table.ReadRecord(1); });
}

TEST(DbaseTable, RecordNumbersOutsideTheTable) {
    const std::vector<DbfField> fields = {{"A", 'N', 3}};
    DbaseTable table = TableOf(fields, NumberedRecords(3, fields));
    // One below and one above the valid range 1 to 3, and a negative number. Each must raise the
    // error and not be moved to the nearest record.
    for (int64_t r : {int64_t{0}, int64_t{-1}, int64_t{4}}) {
        ExpectRunTimeError(platform::ErrorCode::InputPastEnd, [&] { table.ReadRecord(r); });
    }
}

TEST(DbaseTable, TruncatedFileReadsOnlyCompleteRecords) {
    const std::vector<DbfField> fields = {{"ID", 'N', 4}, {"NAME", 'C', 10}};  // 15-byte records
    const std::string whole = DbfBytes(fields, NumberedRecords(10, fields));
    // The header takes 32 + 2 * 32 + 1 = 97 bytes. In the case cut inside record 7, 97 bytes of
    // records are left: six whole ones of 15 bytes, 90 in all, and 7 bytes of the next, so 6 are
    // readable.
    const size_t header = testing::DbfHeaderLength(fields);
    const struct { size_t size; int64_t readable; } cases[] = {
        {header + 15 * 10 + 1, 10},  // whole file with its end mark
        {header + 15 * 10, 10},      // without the end mark
        {header + 15 * 10 - 1, 9},   // last record one byte short
        {header + 15 * 6 + 7, 6},    // cut inside record 7
        {header + 1, 0},             // only a deletion byte
        {header, 0},
        {header - 1, 0},             // the header itself cut short
        {40, 0},                     // cut inside the first descriptor
    };
    for (const auto& c : cases) {
        DbaseTable table = TableOf(whole.substr(0, c.size));
        ASSERT_TRUE(table.isTable()) << c.size;
        // The announced count comes from the fixed header bytes, which even the 40-byte cut leaves
        // whole, so it stays 10. recordCount is what the size allows.
        EXPECT_EQ(table.declaredRecordCount(), 10);
        EXPECT_EQ(table.recordCount(), c.readable) << c.size;
        EXPECT_EQ(table.truncated(), c.readable < 10);
        for (int r = 1; r <= c.readable; ++r) ExpectNumberedRecord(table, r, fields);
        // The first record that is not complete must be refused, not handed out in part.
        ExpectRunTimeError(platform::ErrorCode::InputPastEnd,
                           [&] { table.ReadRecord(c.readable + 1); });
    }
}

TEST(DbaseTable, FortyThousandRecords) {
    // 23-byte records, so the read window never ends on a record boundary.
    const std::vector<DbfField> fields = {{"ID", 'N', 6}, {"NAME", 'C', 10}, {"X", 'N', 6}};
    const int count = 40000;
    // From record 14286 on, r * 7 has six digits, and with its letter the text is wider than X.
    // The comparison still holds, because the expected bytes come from the same writer.
    DbaseTable table = TableOf(fields, NumberedRecords(count, fields));
    ASSERT_EQ(table.recordCount(), count);
    for (int r = 1; r <= count; ++r) ExpectNumberedRecord(table, r, fields);
    // Backwards and jumping about.
    for (int r : {count, 1, 20000, 19999, 32767, 32768, 2}) ExpectNumberedRecord(table, r, fields);
}

TEST(DbaseTable, RecordCountUsesAllFourBytes) {
    const std::vector<DbfField> fields = {{"ID", 'N', 3}};
    DbfOptions options;
    options.recordCount = 0x00010002;  // 65538: 2 in the low 16 bits
    // Five records are present, so a reader that took only the low two bytes of the count would
    // see 2 and fail both checks on the counts below.
    DbaseTable table = TableOf(fields, NumberedRecords(5, fields), options);
    EXPECT_EQ(table.declaredRecordCount(), 65538);
    EXPECT_EQ(table.recordCount(), 5);  // what the file holds
    EXPECT_TRUE(table.truncated());

    // recordCount is the smaller of the announced count and the number the file holds, and
    // truncated is set only when the file holds fewer than announced.
    options.recordCount = 3;  // fewer announced than present: only those are records
    DbaseTable fewer = TableOf(fields, NumberedRecords(5, fields), options);
    EXPECT_EQ(fewer.recordCount(), 3);
    EXPECT_FALSE(fewer.truncated());
}

TEST(DbaseTable, NumericFieldOfBlanksReadsAsZero) {
    DbaseTable table = TableOf({{"A", 'N', 5}, {"B", 'N', 5}}, {{false, {"", "  7"}}});
    table.ReadRecord(1);
    // A blank numeric field comes back as blanks at full width. The 0 arises only in TextToNumber,
    // so a caller who needs to can still tell a blank field from a stored 0.
    EXPECT_EQ(table.FieldText(1), "     ");
    EXPECT_EQ(core::TextToNumber(table.FieldText(1)), 0.0);
    EXPECT_EQ(core::TextToNumber(table.FieldText(2)), 7.0);
}

TEST(DbaseTable, MoreThan128Fields) {
    std::vector<DbfField> fields = {{"ID", 'N', 4}};
    for (int f = 2; f <= 300; ++f) fields.push_back({"F" + std::to_string(f), 'C', 3});
    // The header has 32 + 300 * 32 + 1 = 9633 bytes, and the field numbers go past 255, so a field
    // count or number kept in one byte would fail here.
    DbaseTable table = TableOf(fields, NumberedRecords(3, fields));
    ASSERT_EQ(table.fieldCount(), 300);
    EXPECT_EQ(table.field(129).fieldName, "F129");
    EXPECT_EQ(table.field(300).fieldName, "F300");
    // Before field 300 lie the deletion byte, the 4 bytes of ID and fields 2 to 299 of 3 bytes
    // each: 1 + 4 + 894 = 899. The record then has 902 bytes.
    EXPECT_EQ(table.field(300).fieldOffset, 4 + 298 * 3 + 1);
    EXPECT_EQ(table.recordLength(), 1 + 4 + 299 * 3);
    for (int r = 1; r <= 3; ++r) {
        ExpectNumberedRecord(table, r, fields);
        // texts counts from 0, so entry 299 belongs to field 300. In record 1 it is O7, which the
        // field holds with one blank after it; in records 2 and 3 the text fills all three bytes.
        std::string text = NumberedRecord(r, fields).texts[299];
        text.resize(3, ' ');
        EXPECT_EQ(table.FieldText(300), text);
    }
}

TEST(DbaseTable, RecordLengthBytes) {
    const std::vector<DbfField> fields = {{"ID", 'N', 3}, {"T", 'C', 4}};  // 8-byte records

    // Bytes 10-11 too small for the fields, and the file's size no help: not a table.
    DbfOptions tooSmall;
    tooSmall.recordLength = 7;
    // The cut leaves 29 bytes after the 97-byte header, where four packed records of 8 bytes need
    // 32. The size therefore does not confirm a length of 8 in place of the stated 7.
    tooSmall.truncateTo = testing::DbfHeaderLength(fields) + 4 * 8 - 3;
    DbaseTable small = TableOf(fields, NumberedRecords(4, fields), tooSmall);
    EXPECT_EQ(small.status(), TableStatus::RecordLengthTooSmall);
    EXPECT_EQ(small.fieldCount(), 0);
    EXPECT_EQ(small.recordCount(), 0);

    // A larger record length spaces the records out; the bytes between them are not read.
    std::string bytes = testing::DbfHeaderBytes(fields, 4);
    // Byte 10 is the low byte of the record length, and the high byte stays 0. The 8 bytes of a
    // record and the gap of 3 make 11.
    bytes[10] = 11;
    for (const DbfRecord& record : NumberedRecords(4, fields)) {
        bytes += testing::DbfRecordBytes(fields, record) + "###";
    }
    DbaseTable spaced = TableOf(bytes.substr(0, bytes.size() - 3));  // no gap after the last
    ASSERT_TRUE(spaced.isTable());
    // recordLength follows from the fields and recordStride from the header: record r starts at
    // headerLength + (r - 1) * 11. The last record needs only its own 8 bytes to be complete, so
    // leaving out its gap does not cost a record.
    EXPECT_EQ(spaced.recordLength(), 8);
    EXPECT_EQ(spaced.recordStride(), 11);
    EXPECT_EQ(spaced.recordCount(), 4);
    for (int r = 4; r >= 1; --r) ExpectNumberedRecord(spaced, r, fields);
}

// Spaced records whose ends fall on every position relative to the read window, among them one
// record that ends a single byte past it.
TEST(DbaseTable, SpacedRecordsAcrossTheReadWindow) {
    const std::vector<DbfField> fields = {{"ID", 'N', 6}};  // 7-byte records
    for (int stride : {7, 10, 13}) {
        std::string bytes = testing::DbfHeaderBytes(fields, 20000);
        bytes[10] = static_cast<char>(stride);
        for (int r = 1; r <= 20000; ++r) {
            bytes += testing::DbfRecordBytes(fields, NumberedRecord(r, fields));
            // The last record gets no gap and no end mark follows, so the file ends exactly with
            // its last byte. At stride 7 the gap is empty and the records are packed.
            if (r < 20000) bytes += std::string(stride - 7, '#');
        }
        DbaseTable table = TableOf(bytes);
        ASSERT_EQ(table.recordCount(), 20000) << stride;
        for (int r = 1; r <= 20000; ++r) ExpectNumberedRecord(table, r, fields);
    }
}

// Tables as other programs leave them: each damage is read the sound way, with the fields and
// the record values that the file really holds.
TEST(DbaseTable, DamagedTablesFromElsewhere) {
    const std::vector<DbfField> fields = {{"ID", 'N', 4}, {"NAME", 'C', 6}, {"SCORE", 'N', 5}};
    const std::string header = testing::DbfHeaderBytes(fields, 5);
    const size_t headerLength = header.size();  // 32 * 4 + 1 = 129
    const size_t endByte = headerLength - 1;
    // Record bytes alone, for the cases that put a file together from a changed header.
    auto records = [&](int count) {
        std::string bytes;
        for (const DbfRecord& record : NumberedRecords(count, fields)) bytes += testing::DbfRecordBytes(fields, record);
        return bytes;
    };
    // Changes the writer's options through spoil, so that the header or the end of the file is off
    // while the five records are still those of NumberedRecords.
    auto with = [&](const std::function<void(DbfOptions&)>& spoil) {
        DbfOptions options;
        spoil(options);
        return DbfBytes(fields, NumberedRecords(5, fields), options);
    };
    // Stores the low byte first, as the header does: 131 becomes 0x83 and 0x00. Position 8 is the
    // header length and position 10 the record length. The bytes are taken by value, so header and
    // valid stay unchanged for the other cases.
    auto put16 = [](std::string bytes, size_t at, unsigned value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>(value >> 8);
        return bytes;
    };
    const std::string valid = DbfBytes(fields, NumberedRecords(5, fields));

    struct Case {
        const char* damage;
        std::string bytes;
        int64_t records;  // records 1 to this many read as written
        std::vector<std::string> names = {"ID", "NAME", "SCORE"};
    };
    // A record takes 1 + 4 + 6 + 5 = 16 bytes, so five packed ones end at 129 + 80 = 209. With the
    // stated length of 20 the fifth would end at 129 + 4 * 20 + 16 = 225, past the end of the
    // file, and 12 is less than the fields need. In both packed cases the size of the file shows
    // that the spacing is 16.
    const Case cases[] = {
        {"record count larger than the file holds", with([](DbfOptions& o) { o.recordCount = 9; }), 5},
        {"record count larger, no end-of-file byte", with([](DbfOptions& o) { o.recordCount = 9, o.endOfFileMark = false; }), 5},
        {"record count smaller than the file holds", with([](DbfOptions& o) { o.recordCount = 2; }), 2},
        {"record count 0 with records present", with([](DbfOptions& o) { o.recordCount = 0; }), 0},
        {"no end-of-file byte", with([](DbfOptions& o) { o.endOfFileMark = false; }), 5},
        {"end byte 13 replaced by a blank", [&] { std::string b = valid; b[endByte] = ' '; return b; }(), 5},
        {"end byte 13 replaced by 0", [&] { std::string b = valid; b[endByte] = '\0'; return b; }(), 5},
        {"names with bytes after the terminating zero",
         [&] {
             std::string b = valid;
             b.replace(32, 11, std::string("ID\0JUNK\xFFXY\x01", 11));
             // The second descriptor starts at 64. NAME and its NUL take five bytes, so the six
             // other bytes fill the rest of the 11 and must not show up in the name.
             b.replace(64 + 5, 6, std::string("\x01\x02\x03\x04\x05\x06", 6));
             return b;
         }(),
         5},
        {"header length 2 larger (zeros after the end byte)",
         put16(header, 8, static_cast<unsigned>(headerLength + 2)) + std::string(2, '\0') + records(5) + "\x1A", 5},
        {"header length leaves out the end byte", put16(valid, 8, static_cast<unsigned>(headerLength - 1)), 5},
        {"record length larger than the fields, records spaced",
         [&] {
             // Here four bytes really follow each record, so the stated length of 20 is the right
             // spacing, unlike in the packed case with the same number.
             std::string b = put16(header, 10, 16 + 4);
             for (const DbfRecord& record : NumberedRecords(5, fields)) b += testing::DbfRecordBytes(fields, record) + "~~~~";
             return b + "\x1A";
         }(),
         5},
        {"record length larger than the fields, records packed", with([](DbfOptions& o) { o.recordLength = 20; }), 5},
        {"record length smaller than the fields, records packed", with([](DbfOptions& o) { o.recordLength = 12; }), 5},
    };

    for (const Case& c : cases) {
        // Adds the damage to each failure message, also to those from ExpectNumberedRecord, which
        // knows only the record number.
        SCOPED_TRACE(c.damage);
        DbaseTable table = TableOf(c.bytes);
        ASSERT_EQ(table.status(), TableStatus::Table);
        ASSERT_EQ(table.fieldCount(), static_cast<int>(c.names.size()));
        for (int f = 1; f <= table.fieldCount(); ++f) EXPECT_EQ(table.field(f).fieldName, c.names[f - 1]);
        ASSERT_EQ(table.recordCount(), c.records);
        for (int r = 1; r <= c.records; ++r) {
            ExpectNumberedRecord(table, r, fields);
            EXPECT_FALSE(table.RecordDeleted());
        }
    }
}

// Numeric fields that hold no plain number read by the text-to-number rule: from the start of the
// text, 0 when it starts with no number.
TEST(DbaseTable, NumericFieldsHoldingOtherThanNumbers) {
    const struct { const char* text; double value; } cases[] = {
        {"*****", 0}, {"", 0}, {"abc", 0}, {"12abc", 12}, {" -3.5*", -3.5}, {"-", 0}, {".", 0},
        {"1 2", 1}, {"\x1A", 0}, {"1E2", 100}};
    std::vector<DbfRecord> records;
    for (const auto& c : cases) records.push_back({false, {c.text}});
    DbaseTable table = TableOf({{"V", 'N', 6}}, records);
    // The ninth value is the byte 0x1A, which elsewhere ends the file. Inside a record it is plain
    // data, so the tenth record after it must still be counted and read.
    ASSERT_EQ(table.recordCount(), static_cast<int64_t>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        table.ReadRecord(static_cast<int64_t>(i + 1));
        // Blanks before the number are passed over and reading stops where the number does: 12abc
        // gives 12, and 1 2 ends at the inner blank. An exponent belongs to the number, so 1E2 is
        // 100.
        EXPECT_EQ(core::TextToNumber(table.FieldText(1)), cases[i].value) << cases[i].text;
    }
}

TEST(DbaseTable, HeaderLengthPastTheEndOfTheFile) {
    const std::vector<DbfField> fields = {{"ID", 'N', 3}, {"T", 'C', 4}};
    DbfOptions options;
    // The file has only 97 + 4 * 8 + 1 = 130 bytes, so the records would start past its end. The
    // descriptors are still there up to their end byte, so the table opens with both fields and no
    // records.
    options.headerLength = 5000;
    DbaseTable table = TableOf(fields, NumberedRecords(4, fields), options);
    ASSERT_TRUE(table.isTable());
    EXPECT_EQ(table.fieldCount(), 2);
    EXPECT_EQ(table.declaredRecordCount(), 4);
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_TRUE(table.truncated());
}

TEST(DbaseTable, DescriptorListEndsAtTheHeaderLength) {
    const std::vector<DbfField> fields = {{"ONE", 'N', 3}, {"TWO", 'C', 4}, {"THREE", 'C', 5}};

    // The header claims room for two descriptors only (and their end byte): the third one is not
    // a field, and the records start where the header length says.
    DbfOptions options;
    options.headerLength = 32 + 2 * 32 + 1;
    DbaseTable table = TableOf(fields, {{false, {"1", "ab", "cde"}}}, options);
    ASSERT_TRUE(table.isTable());
    ASSERT_EQ(table.fieldCount(), 2);
    EXPECT_EQ(table.field(2).fieldName, "TWO");
    // Only the two fields that were read count: 1 + 3 + 4 = 8, without the five bytes of THREE.
    EXPECT_EQ(table.recordLength(), 8);

    // A header length that ends inside a descriptor: that descriptor is not complete, so not read.
    options.headerLength = 32 + 2 * 32 + 20;
    // The length of 116 leaves 84 bytes after the fixed part: two descriptors of 32 and 20 bytes
    // of the third.
    EXPECT_EQ(TableOf(fields, {}, options).fieldCount(), 2);

    // No end byte at all: the header length ends the list.
    std::string bytes = DbfBytes(fields, {});
    // Overwrites the end byte at 128. The header length of 129 leaves room for three descriptors
    // and one more byte, too little for a fourth.
    bytes[32 + 3 * 32] = 'X';
    EXPECT_EQ(TableOf(bytes).fieldCount(), 3);
}

TEST(DbaseTable, BytesAfterTheDescriptorList) {
    // Some writers put a 0 after the end byte; the header length accounts for it.
    const std::vector<DbfField> fields = {{"ID", 'N', 4}, {"NAME", 'C', 9}};
    DbfOptions options;
    options.headerPadding = 1;
    DbaseTable table = TableOf(fields, NumberedRecords(6, fields), options);
    // The last 2 is the end byte and the padding byte, 98 in all. Records must start there: a
    // start right after the end byte would take the padding 0 for the first deletion byte and
    // shift each field by one.
    EXPECT_EQ(table.headerLength(), 32 + 2 * 32 + 2);
    ASSERT_EQ(table.recordCount(), 6);
    for (int r = 1; r <= 6; ++r) ExpectNumberedRecord(table, r, fields);
}

// Whatever the header bytes say, only records that lie wholly inside the file are offered, and
// every one of them can be read.
TEST(DbaseTable, DamagedHeadersNeverReadOutsideTheFile) {
    const std::vector<DbfField> fields = {{"ID", 'N', 4}, {"NAME", 'C', 20}, {"V", 'N', 5}};
    const std::string valid = DbfBytes(fields, NumberedRecords(30, fields));
    // The fixed seed gives the same damage in each run, so a reported round can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = valid;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < changes; ++k) {
            // Even rounds aim at the first 16 bytes, where the record count, header length and
            // record length are; odd rounds hit any of the 129 header bytes, descriptors included.
            const size_t at = random() % (round % 2 == 0 ? 16 : 32 + 3 * 32 + 1);
            bytes[at] = static_cast<char>(random() % 256);
        }
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        // Set last, so that no random change decides the version byte. Otherwise a round that hit
        // byte 0 would mostly be refused at once and test nothing further.
        if (bytes.size() > 0) bytes[0] = static_cast<char>(round % 5 == 0 ? 131 : 3);

        DbaseTable table = TableOf(bytes);
        if (!table.isTable()) {
            EXPECT_EQ(table.recordCount(), 0);
            continue;
        }
        ASSERT_GE(table.recordStride(), table.recordLength());
        if (table.recordCount() > 0) {
            // The position just after the last record. That record counts with its own length and
            // not the stride, since no gap has to follow it. The cast comes before the
            // multiplication so that the product is formed in 64 bits.
            const uint64_t end = table.headerLength() +
                                 static_cast<uint64_t>(table.recordCount() - 1) * table.recordStride() +
                                 table.recordLength();
            ASSERT_LE(end, bytes.size()) << "round " << round;
        }
        for (int64_t r = 1; r <= table.recordCount(); ++r) {
            table.ReadRecord(r);
            ASSERT_EQ(table.RecordText().size(), static_cast<size_t>(table.recordLength() - 1));
            for (int f = 1; f <= table.fieldCount(); ++f) {
                // Each field must come back at its full width, so a damaged length that ran over
                // the end of the record would show here.
                ASSERT_EQ(table.FieldText(f).size(), static_cast<size_t>(table.field(f).fieldLength));
            }
        }
    }
}

}  // namespace
}  // namespace qv::database
