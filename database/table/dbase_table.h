// A dBASE III table, read only: the header, the field descriptors, where each field lies in a
// record, and records fetched by number.
//
// File layout (little-endian): byte 0 version (3, or 131 with memo flag); bytes 4-7 record count;
// bytes 8-9 header length; bytes 10-11 record length; from byte 32 one 32-byte descriptor per
// field (name in bytes 0-9 padded with NUL, type letter in byte 11, width in byte 16), the list
// ended by a descriptor whose first byte is 13; record r (from 1) at header length +
// (r - 1) x record length: one deletion byte (blank = not deleted), then the fields in order.
//
// Every size taken from the header is checked against the others and against the file before it
// is used: the descriptor list stops at the header length and at the end of the file; a header
// length that leaves out the end byte 13 is taken to include it; a record length (bytes 10-11)
// other than 1 + the sum of the widths is used only when the file's size agrees with it rather
// than with the fields; one still too small for the fields makes the file not a table; and only
// records that lie wholly inside the file are counted and read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/table/byte_source.h"

namespace qv::database {

struct Field {
    std::string fieldName;  // the 10 name bytes cut before the first NUL
    char fieldType = 0;     // the type letter as stored; only 'N' is numeric
    int fieldLength = 0;    // width, 0 to 255
    int fieldOffset = 0;    // 1-based position of the field in the record text
};

// Only fields of type "N" hold numbers for the analyses; "F", "C" and the rest are texts.
inline bool IsNumericField(const Field& field) { return field.fieldType == 'N'; }

enum class TableStatus {
    Table,
    TooShort,              // not even the 32-byte file header is there
    UnknownVersion,        // version byte neither 3 nor 131
    HeaderTooShort,        // header length below 32: records would overlap the file header
    RecordLengthTooSmall,  // bytes 10-11 hold less than 1 + the sum of the widths
};

class DbaseTable {
public:
    // Reads the header and the descriptors. A file that is not a table gives a status other than
    // Table, no fields and no records; only a failing read throws (platform::RunTimeError).
    explicit DbaseTable(std::unique_ptr<ByteSource> source);

    TableStatus status() const { return status_; }
    bool isTable() const { return status_ == TableStatus::Table; }

    // The count of bytes 4-7, and how many complete records the file holds of them; the two
    // differ only for a file shorter than its header says. Records 1 to recordCount() can be read.
    int64_t declaredRecordCount() const { return declaredRecordCount_; }
    int64_t recordCount() const { return recordCount_; }
    bool truncated() const { return recordCount_ < declaredRecordCount_; }

    int headerLength() const { return headerLength_; }
    // 1 + the sum of the field widths: the deletion byte and the fields.
    int recordLength() const { return recordLength_; }
    // The distance from one record to the next (at least recordLength()): bytes 10-11, or
    // recordLength() when the file's size shows that bytes 10-11 are wrong.
    int recordStride() const { return recordStride_; }

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const std::vector<Field>& fields() const { return fields_; }   // in file order, field 1 first, at 0
    const Field& field(int f) const { return fields_.at(f - 1); }  // f from 1

    // Removes blanks at both ends of every field name (done when the missing-value definitions
    // are loaded).
    void TrimFieldNames();

    // Fetches record r (1 to recordCount()); r outside that range throws
    // platform::RunTimeError(InputPastEnd). The texts below stay valid until the next read.
    void ReadRecord(int64_t r);
    // The last record read without its deletion byte (recordLength() - 1 bytes).
    std::string_view RecordText() const { return recordText_; }
    // False when the deletion byte is a blank, true for any other byte.
    bool RecordDeleted() const { return recordDeleted_; }
    // The text of field f (from 1) in the last record read.
    std::string_view FieldText(int f) const {
        const Field& entry = field(f);
        return recordText_.substr(entry.fieldOffset - 1, entry.fieldLength);
    }

private:
    void ReadHeader();
    int ChooseRecordStride(uint64_t fileSize) const;

    void Fill(uint64_t offset);

    std::unique_ptr<ByteSource> source_;
    TableStatus status_ = TableStatus::TooShort;
    int64_t declaredRecordCount_ = 0;
    int64_t recordCount_ = 0;
    int headerLength_ = 0;
    int recordLength_ = 1;
    int recordStride_ = 0;
    std::vector<Field> fields_;  // field f at f - 1

    // Records are served from a window of the file, refilled from the wanted position when a
    // record does not lie wholly inside it, so a walk through the table reads the file in large
    // sequential pieces.
    std::vector<char> buffer_;
    uint64_t bufferStart_ = 0;
    size_t bufferFilled_ = 0;

    std::string_view recordText_;
    bool recordDeleted_ = false;
};

}  // namespace qv::database
