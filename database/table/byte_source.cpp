#include "database/table/byte_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/run_time_error.h"

namespace qv::database {

namespace {

[[noreturn]] void ThrowErrno(int err) {
    throw platform::RunTimeError(platform::ErrorCodeFromErrno(err));
}

}  // namespace

FileByteSource::FileByteSource(const std::string& path) {
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) ThrowErrno(errno);

    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        int err = errno;
        ::close(fd_);
        ThrowErrno(err);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd_);
        ThrowErrno(EISDIR);
    }
    size_ = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

FileByteSource::~FileByteSource() {
    if (fd_ >= 0) ::close(fd_);
}

size_t FileByteSource::read(uint64_t offset, char* buffer, size_t count) const {
    size_t done = 0;
    while (done < count) {
        ssize_t got = ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (got == 0) break;  // end of file
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t MemoryByteSource::read(uint64_t offset, char* buffer, size_t count) const {
    if (offset >= bytes_.size()) return 0;
    size_t available = bytes_.size() - static_cast<size_t>(offset);
    size_t n = count < available ? count : available;
    if (n == 0) return 0;  // the buffer may be null then
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
}

}  // namespace qv::database
