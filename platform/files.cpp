#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace qv::platform {

namespace {

// The error number that an operating-system error (errno) becomes on this machine.
ErrorCode ErrorCodeFromErrno(int err) {
    switch (err) {
    case ENOENT: return ErrorCode::FileNotFound;
    case ENOTDIR: return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorCode::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return ErrorCode::DiskFull;
    case ENAMETOOLONG:
    case EINVAL: return ErrorCode::BadFileName;
    case EISDIR: return ErrorCode::PathFileAccessError;
    default: return ErrorCode::DeviceFault;
    }
}

constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens `path` for reading when it is a regular file; its size in `size`.
int OpenRegular(const std::string& path, uint64_t& size, int& error) {
    const int fd = OpenRetrying(path.c_str(), kReadFlags);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    // Regular files never block; the flag is dropped all the same so reads behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    return fd;
}

FileStatus WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileStatus{errno};
        }
        if (n == 0) return FileStatus{EIO};
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TwoDigitsOrMore(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Folder;
    return FileKind::Other;
}

// What a folder's entry is; the type the folder records, unless it is a link (followed) or not
// recorded.
FileKind KindOfEntry(int folder, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG: return FileKind::Regular;
    case DT_DIR: return FileKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return FileKind::Other;
    }
    struct stat info {};
    if (::fstatat(folder, entry.d_name, &info, 0) != 0) return FileKind::None;
    return KindOfMode(info.st_mode);
}

}  // namespace

ErrorCode FileErrorCode(FileStatus status, FileOperation operation, const std::string& name) {
    if (operation == FileOperation::Create && status.error == ENOENT) {
        // Creating fails with ENOENT only when a folder of the path is missing (or the name is
        // empty): a path not found, or a bad file name.
        return name.empty() ? ErrorCode::BadFileName : ErrorCode::PathNotFound;
    }
    if (status.error == EINVAL && operation == FileOperation::Read) return ErrorCode::FileNotFound;
    return ErrorCodeFromErrno(status.error);
}

std::string FileErrorText(FileStatus status) {
    switch (status.error) {
    case 0: return {};
    case EINVAL: return "not a regular file";
    case EFBIG: return "file too large";
    default: return std::strerror(status.error);
    }
}

namespace {

// The whole of the regular file `path` of at most `limit` bytes.
TextFileRead ReadTextFile(const std::string& path, std::size_t limit) {
    TextFileRead result;
    uint64_t size = 0;
    int error = 0;
    const int fd = OpenRegular(path, size, error);
    if (fd < 0) {
        result.status.error = error;
        return result;
    }
    if (size > limit) {
        ::close(fd);
        result.status.error = EFBIG;
        return result;
    }
    // The size may have changed since: read to the end, never beyond the bound.
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status.error = errno;
            break;
        }
        if (n == 0) break;
        if (result.bytes.size() + static_cast<size_t>(n) > limit) {
            result.status.error = EFBIG;
            break;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!result.status) result.bytes.clear();
    return result;
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

FileStatus ReadOnlyFile::Open(const std::string& path, ReadOnlyFile& file) {
    uint64_t size = 0;
    int error = 0;
    const int fd = OpenRegular(path, size, error);
    if (fd < 0) return FileStatus{error};
    file = ReadOnlyFile();
    file.fd_ = fd;
    file.size_ = size;
    return {};
}

std::size_t ReadOnlyFile::readAt(uint64_t offset, char* buffer, std::size_t count, FileStatus& status) const {
    size_t done = 0;
    status = {};
    while (done < count) {
        const ssize_t got = ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            status.error = errno;
            break;
        }
        if (got == 0) break;  // the end of the file
        done += static_cast<size_t>(got);
    }
    return done;
}

WritableFile::~WritableFile() {
    if (fd_ >= 0) ::close(fd_);
}

WritableFile::WritableFile(WritableFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

WritableFile& WritableFile::operator=(WritableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileStatus WritableFile::write(std::string_view bytes) {
    if (fd_ < 0) return FileStatus{EBADF};
    return WriteAll(fd_, bytes);
}

FileStatus WritableFile::close() {
    const int fd = std::exchange(fd_, -1);
    if (fd < 0) return {};
    // After close, even a failing one, the descriptor is gone (EINTR included, on Linux).
    if (::close(fd) != 0 && errno != EINTR) return FileStatus{errno};
    return {};
}

namespace {

// Creates `path` only when nothing is at that name, a link included: never follows one.
FileStatus CreateExclusive(const std::string& path, WritableFile& file) {
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return FileStatus{errno};
    file = WritableFile(fd);
    return {};
}

// Creates prefix + NN + suffix exclusively under the first free number up to `last`; the name
// taken in `name`.
FileStatus CreateNumbered(const std::string& prefix, const std::string& suffix, int last, WritableFile& file,
                          std::string& name) {
    for (int n = 1; n <= last; ++n) {
        const std::string candidate = prefix + TwoDigitsOrMore(n) + suffix;
        const FileStatus status = CreateExclusive(candidate, file);
        if (status.error == EEXIST) continue;  // a file, a folder or a link: the next number
        if (status) name = candidate;
        return status;
    }
    return FileStatus{EEXIST};
}

// A new file in the folder of `path`, renamed over it.
FileStatus ReplaceFile(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = Folder(path);
    const std::string base = path.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = folder + "." + base + "." + std::to_string(::getpid()) + "-" +
                                      std::to_string(counter++) + ".new";
        WritableFile file;
        FileStatus status = CreateExclusive(temporary, file);
        if (status.error == EEXIST) continue;
        if (!status) return status;
        status = file.write(bytes);
        const FileStatus closed = file.close();
        if (status && !closed) status = closed;
        if (status && ::rename(temporary.c_str(), path.c_str()) != 0) status.error = errno;
        if (!status) ::unlink(temporary.c_str());
        return status;
    }
    return FileStatus{EEXIST};
}

// `path` as typed, from its start; `created` tells whether it was made now.
FileStatus OpenReportFile(const std::string& path, WritableFile& file, bool& created) {
    created = false;
    // O_NONBLOCK: a named pipe with no reader fails at once instead of waiting for one.
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = OpenRetrying(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        created = true;
    } else if (errno == EEXIST) {
        fd = OpenRetrying(path.c_str(), kFlags | O_TRUNC);
        // A dangling link typed as the name: its target is created, as the user asked.
        if (fd < 0 && errno == ENOENT) fd = OpenRetrying(path.c_str(), kFlags | O_CREAT | O_TRUNC, 0666);
    }
    if (fd < 0) return FileStatus{errno};
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file = WritableFile(fd);
    return {};
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace

TextFileRead FileService::readText(const std::string& name, std::size_t limit) const {
    return ReadTextFile(path(name), limit);
}

FileStatus FileService::openForReading(const std::string& name, ReadOnlyFile& file) const {
    return ReadOnlyFile::Open(path(name), file);
}

FileStatus FileService::replace(const std::string& name, std::string_view bytes) const {
    return ReplaceFile(path(name), bytes);
}

FileStatus FileService::openReport(const std::string& name, WritableFile& file, bool& created) const {
    return OpenReportFile(path(name), file, created);
}

void FileService::remove(const std::string& name) const { RemoveFile(path(name)); }

FileStatus FileService::openForWriting(const std::string& name, WriteStart start, WritableFile& file) const {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (start == WriteStart::Empty ? O_TRUNC : O_APPEND);
    const int fd = OpenRetrying(path(name).c_str(), flags, 0666);
    if (fd < 0) return FileStatus{errno};
    file = WritableFile(fd);
    return {};
}

FileKind FileService::kind(const std::string& name) const {
    struct stat info {};
    if (::stat(path(name).c_str(), &info) != 0) return FileKind::None;
    return KindOfMode(info.st_mode);
}

std::vector<FolderEntry> FileService::list(const std::string& name) const {
    std::vector<FolderEntry> entries;
    DIR* folder = ::opendir(path(name).c_str());
    if (folder == nullptr) return entries;
    for (;;) {
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) break;  // the end, or a failure to read further
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..") continue;
        entries.push_back({std::string(entryName), KindOfEntry(::dirfd(folder), *entry)});
    }
    ::closedir(folder);
    return entries;
}

bool FileService::sameFile(const std::string& first, const std::string& second) const {
    struct stat one {};
    struct stat two {};
    if (::stat(path(first).c_str(), &one) != 0 || ::stat(path(second).c_str(), &two) != 0) return false;
    const auto fileOrFolder = [](const struct stat& info) { return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode); };
    return fileOrFolder(one) && fileOrFolder(two) && one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

std::string FileService::path(const std::string& name) const {
    if (folder_.empty() || name.empty() || name.front() == '/') return name;
    return (folder_ / name).string();
}

FileStatus FileService::createNumbered(const std::string& prefix, const std::string& suffix, int last,
                                       WritableFile& file, std::string& name) const {
    const std::string start =
        folder_.empty() || (!prefix.empty() && prefix.front() == '/') ? prefix : (folder_ / prefix).string();
    std::string taken;
    const FileStatus status = CreateNumbered(start, suffix, last, file, taken);
    if (status) name = prefix + taken.substr(start.size());
    return status;
}

}  // namespace qv::platform
