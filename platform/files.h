// The files of the machine: every file the programs read or write goes through here.
//
// - Text files (settings, menu, hand-off, missing values, pictures, help) are read whole, and
//   only when they are regular files of at most a bound far above any real one: a device, a
//   named pipe or a file beyond the bound is a file that could not be opened. A link to a
//   regular file is read. Opening never blocks (a named pipe with no writer is not waited for).
// - Tables are opened for reads at positions, again only when they are regular files.
// - Files the suite names itself are never written through a link planted at their name: the
//   hand-off file is replaced by a new file of the same folder renamed over it, a picture is
//   created exclusively under the next free number.
// - A report file is named by the user and opened as typed (a link there is followed: that is
//   the user's choice); whether this opening created it is told, so that a report that could
//   not be written leaves no empty file behind.
//
// Failures carry the operating system's error (errno); FileErrorCode maps it to the error
// number of the emulated machine, FileErrorText to the system's own words.
//
// The programs name their files through a FileService (the host's), which takes every name in
// the working folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_time_error.h"

namespace qv::platform {

// The bound of a text file; the help file may be larger.
inline constexpr std::size_t kTextFileLimit = std::size_t{1} << 20;
inline constexpr std::size_t kHelpFileLimit = std::size_t{16} << 20;

// The outcome of a file operation: 0, or the errno of the failure. A folder read as a file fails
// with EISDIR, any other file that is not regular with EINVAL ("not a regular file" in
// FileErrorText), a file beyond its bound with EFBIG.
struct FileStatus {
    int error = 0;
    explicit operator bool() const { return error == 0; }
};

// How a failure is shown: the emulated machine's error number (an error while creating with
// ENOENT is a path not found, or a bad file name for an empty name), and the system's words
// ("No space left on device", "not a regular file").
enum class FileOperation { Read, Create, Write };
ErrorCode FileErrorCode(FileStatus status, FileOperation operation, const std::string& name = "x");
std::string FileErrorText(FileStatus status);

// The whole of a regular file of at most its bound.
struct TextFileRead {
    FileStatus status;
    std::string bytes;
};

// A file open for reading at positions; only regular files open.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The size when it was opened.
    uint64_t size() const { return size_; }
    // Up to `count` bytes from `offset`; fewer only at the end. The status tells a read error.
    std::size_t readAt(uint64_t offset, char* buffer, std::size_t count, FileStatus& status) const;

private:
    friend class FileService;
    // Opens `path` as the process sees it.
    static FileStatus Open(const std::string& path, ReadOnlyFile& file);

    int fd_ = -1;
    uint64_t size_ = 0;
};

// A file open for writing, closed (without looking at the outcome) when it goes.
class WritableFile {
public:
    WritableFile() = default;
    explicit WritableFile(int fd) : fd_(fd) {}
    ~WritableFile();
    WritableFile(WritableFile&& other) noexcept;
    WritableFile& operator=(WritableFile&& other) noexcept;
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    FileStatus write(std::string_view bytes);
    // Closes the file; a failure to close (a late write error) is told.
    FileStatus close();

private:
    int fd_ = -1;
};

// What is at a name, a link followed: nothing (or nothing that can be looked at, a dangling link
// among them), a regular file, a folder, or anything else (a device, a named pipe, a socket).
enum class FileKind { None, Regular, Folder, Other };

// An entry of a folder: its name without the folder, and what it is.
struct FolderEntry {
    std::string name;
    FileKind kind = FileKind::None;
};

// How a file opened for writing starts: emptied, or with the writes added at its end.
enum class WriteStart { Empty, AtEnd };

// The files of one working folder: a relative name is taken in the folder, an absolute one as it
// is. No folder (the default): the process's current folder. The names given and returned are
// the programs' own, as they show them; only the operations see the folder.
class FileService {
public:
    FileService() = default;
    explicit FileService(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    // The path of `name` for the operating system; an empty name stays empty.
    std::string path(const std::string& name) const;

    // The whole of the regular file `name` of at most `limit` bytes.
    TextFileRead readText(const std::string& name, std::size_t limit = kTextFileLimit) const;
    // Opens the table `name` for reads at positions.
    FileStatus openForReading(const std::string& name, ReadOnlyFile& file) const;
    // Writes `bytes` as the whole of `name`: a new file in the same folder, renamed over the old
    // one. A link at `name` is replaced, its target untouched; a reader sees the old file or the
    // new one, never half a file. Nothing is left behind when it fails.
    FileStatus replace(const std::string& name, std::string_view bytes) const;
    // Opens the report file `name` as typed for writing from its start, creating it when it does
    // not exist; `created` tells whether this opening created it.
    FileStatus openReport(const std::string& name, WritableFile& file, bool& created) const;
    // Opens `name` for writing, creating it when it does not exist (a link there is followed).
    FileStatus openForWriting(const std::string& name, WriteStart start, WritableFile& file) const;
    // Removes `name` (a report this run created and could not write, a picture not saved).
    void remove(const std::string& name) const;
    // Creates prefix + NN + suffix (NN from 01, two digits or more) under the first free number up
    // to `last`, exclusively; the name taken, without the folder, is put in `name`. EEXIST when
    // every number is taken.
    FileStatus createNumbered(const std::string& prefix, const std::string& suffix, int last, WritableFile& file,
                              std::string& name) const;

    FileKind kind(const std::string& name) const;
    // The entries of the folder `name` ("." for the working folder) other than "." and "..", in
    // the order the system gives them: none when it cannot be opened, those read so far when
    // reading it fails.
    std::vector<FolderEntry> list(const std::string& name) const;
    // Whether both names are of one regular file or one folder.
    bool sameFile(const std::string& first, const std::string& second) const;

private:
    std::filesystem::path folder_;
};

}  // namespace qv::platform
