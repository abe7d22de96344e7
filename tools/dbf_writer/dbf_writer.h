// Writes dBASE III tables for fixtures built in code, and for tools that make sample data.
// Header-only and free of the test framework: tests, tools and the benchmark link it as qv_dbf_writer.
//
// The options can spoil a table on purpose: another version byte, record count, header length
// or record length than the true ones, extra bytes after the descriptor list, a file cut short.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::testing {

struct DbfField {
    std::string name;  // up to 10 characters; longer names are cut
    char type = 'C';
    int width = 1;     // 0 to 255
    int decimals = 0;
};

struct DbfRecord {
    bool deleted = false;
    // One text per field: numeric fields ("N", "F") are right-aligned, the others left-aligned,
    // both padded with blanks to the width and cut to it when longer.
    std::vector<std::string> texts;
};

struct DbfOptions {
    uint8_t version = 3;
    std::optional<uint32_t> recordCount;   // bytes 4-7; default the number of records
    std::optional<uint16_t> headerLength;  // bytes 8-9; default the true header length
    std::optional<uint16_t> recordLength;  // bytes 10-11; default 1 + the sum of the widths
    int headerPadding = 0;                 // bytes (0) after the end-of-descriptors byte 13
    bool endOfFileMark = true;             // a Ctrl-Z after the last record
    std::optional<size_t> truncateTo;      // cut the whole file to this many bytes
};

namespace detail {

inline size_t DbfRecordLength(const std::vector<DbfField>& fields) {
    size_t length = 1;
    for (const DbfField& field : fields) length += static_cast<size_t>(field.width);
    return length;
}

}  // namespace detail

inline size_t DbfHeaderLength(const std::vector<DbfField>& fields, const DbfOptions& options = {}) {
    return 32 + 32 * fields.size() + 1 + static_cast<size_t>(options.headerPadding);
}

// The header and the descriptors, `recordCount` records announced.
inline std::string DbfHeaderBytes(const std::vector<DbfField>& fields, size_t recordCount,
                                  const DbfOptions& options = {}) {
    auto put16 = [](std::string& out, size_t at, uint32_t v) {
        out[at] = static_cast<char>(v & 0xFF);
        out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    const size_t headerLength = DbfHeaderLength(fields, options);
    std::string out(headerLength, '\0');
    out[0] = static_cast<char>(options.version);
    out[1] = 89;  // date of last update: 1989-06-30
    out[2] = 6;
    out[3] = 30;
    const uint32_t count = options.recordCount.value_or(static_cast<uint32_t>(recordCount));
    put16(out, 4, count & 0xFFFF);
    put16(out, 6, count >> 16);
    put16(out, 8, options.headerLength.value_or(static_cast<uint16_t>(headerLength)));
    put16(out, 10, options.recordLength.value_or(static_cast<uint16_t>(detail::DbfRecordLength(fields))));
    for (size_t k = 0; k < fields.size(); ++k) {
        const DbfField& field = fields[k];
        const size_t at = 32 + 32 * k;
        out.replace(at, std::min<size_t>(field.name.size(), 10), field.name, 0, 10);
        out[at + 11] = field.type;
        out[at + 16] = static_cast<char>(field.width);
        out[at + 17] = static_cast<char>(field.decimals);
    }
    out[32 + 32 * fields.size()] = 13;
    return out;
}

inline std::string DbfRecordBytes(const std::vector<DbfField>& fields, const DbfRecord& record) {
    std::string out;
    out.reserve(detail::DbfRecordLength(fields));
    out += record.deleted ? '*' : ' ';
    for (size_t f = 0; f < fields.size(); ++f) {
        const DbfField& field = fields[f];
        const size_t width = static_cast<size_t>(field.width);
        std::string text = f < record.texts.size() ? record.texts[f] : std::string();
        if (text.size() > width) text.resize(width);
        const std::string padding(width - text.size(), ' ');
        const bool numeric = field.type == 'N' || field.type == 'F';
        out += numeric ? padding + text : text + padding;
    }
    return out;
}

inline std::string DbfBytes(const std::vector<DbfField>& fields,
                            const std::vector<DbfRecord>& records, const DbfOptions& options = {}) {
    std::string out = DbfHeaderBytes(fields, records.size(), options);
    for (const DbfRecord& record : records) out += DbfRecordBytes(fields, record);
    if (options.endOfFileMark) out += '\x1A';
    if (options.truncateTo && *options.truncateTo < out.size()) out.resize(*options.truncateTo);
    return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

inline void WriteDbf(const std::string& path, const std::vector<DbfField>& fields,
                     const std::vector<DbfRecord>& records, const DbfOptions& options = {}) {
    WriteFile(path, DbfBytes(fields, records, options));
}

}  // namespace qv::testing
