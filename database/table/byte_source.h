// Read-only sources of bytes for the table reader: a file on disk, or bytes held in memory
// (fixtures built in code, fuzzing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace qv::database {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual uint64_t size() const = 0;
    // Copies up to `count` bytes starting at `offset` into `buffer` and returns how many were
    // copied: fewer than `count` only where the source ends (0 at or past its end).
    virtual size_t read(uint64_t offset, char* buffer, size_t count) const = 0;
};

// A file opened read only; it is never written. Only a regular file opens (a named pipe or a
// device at the name is not a table, and opening it never waits). Failures to open or read it
// throw platform::RunTimeError with the error number of the operating-system error.
class FileByteSource final : public ByteSource {
public:
    // The file `name` of the working folder of `files` (by default the process's current folder).
    explicit FileByteSource(const std::string& name, const platform::FileService& files = platform::FileService());

    uint64_t size() const override { return file_.size(); }
    size_t read(uint64_t offset, char* buffer, size_t count) const override;

private:
    platform::ReadOnlyFile file_;
};

class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(std::string bytes) : bytes_(std::move(bytes)) {}

    uint64_t size() const override { return bytes_.size(); }
    size_t read(uint64_t offset, char* buffer, size_t count) const override;

private:
    std::string bytes_;
};

}  // namespace qv::database
