/*
 * Serves byte ranges of a table by absolute offset, from an open file or from a string in memory.
 * Neither source keeps a read position between calls. A short count marks the end of the source,
 * while a failed file operation is thrown as a run-time error.
 */
#include "database/table/byte_source.h"

#include <cstring>

#include "platform/run_time_error.h"

namespace qv::database {

FileByteSource::FileByteSource(const std::string& name, const platform::FileService& files) {
    const platform::FileStatus status = files.openForReading(name, file_);
    if (!status) throw platform::RunTimeError(platform::FileErrorCode(status, platform::FileOperation::Read));
}

size_t FileByteSource::read(uint64_t offset, char* buffer, size_t count) const {
    platform::FileStatus status;
    const size_t done = file_.readAt(offset, buffer, count, status);
    if (!status) throw platform::RunTimeError(platform::FileErrorCode(status, platform::FileOperation::Read));
    return done;
}

size_t MemoryByteSource::read(uint64_t offset, char* buffer, size_t count) const {
    // Tested before the unsigned subtraction below, which would wrap for an offset past the end.
    // Of 10 bytes, offset 8 with count 5 yields 2.
    if (offset >= bytes_.size()) return 0;
    size_t available = bytes_.size() - static_cast<size_t>(offset);
    size_t n = count < available ? count : available;
    if (n == 0) return 0;  // the buffer may be null then
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
}

}  // namespace qv::database
