/*
 * Carries out file operations through POSIX calls and builds on them a way to replace a file as a
 * whole. Callers reach the operations through FileSystem::Current, which gives the real system
 * unless another was set. ReplaceFile goes through the steps in a fixed order on whichever system
 * it is handed, and SaveNotice turns the results of repeated saves into few log lines.
 */
#include "platform/file_system.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

PosixFileSystem& Real() {
    static PosixFileSystem real;
    return real;
}

// Not owned: whoever sets it must keep it alive until it is swapped out. Null selects the real
// files.
FileSystem* current = nullptr;

}  // namespace

FileSystem& FileSystem::Current() {
    return current ? *current : Real();
}

void FileSystem::SetCurrent(FileSystem* fileSystem) {
    current = fileSystem;
}

bool PosixFileSystem::MakeFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false when the folder already exists, so the error and the
    // folder itself are checked instead.
    return !error && std::filesystem::is_directory(folder, error);
}

FileSystem::Handle PosixFileSystem::Create(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd;
}

bool PosixFileSystem::Write(Handle handle, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // A write may take only part of the bytes: if 6 of 10 go through, the loop goes on with
        // the last 4. A call broken off by a signal is simply repeated.
        ssize_t written = ::write(static_cast<int>(handle), data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool PosixFileSystem::Sync(Handle handle) {
    return ::fsync(static_cast<int>(handle)) == 0;
}

bool PosixFileSystem::Close(Handle handle) {
    // Closing can bring up a late write error, so its result counts.
    return ::close(static_cast<int>(handle)) == 0;
}

bool PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::SyncFolder(const std::filesystem::path& folder) {
    // An empty folder comes from a bare file name and means the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool PosixFileSystem::Remove(const std::filesystem::path& file) {
    // A file that is already gone counts as removed.
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

// An empty file gives an empty string, not nullopt. An error halfway drops what was read, so a
// partial text is never returned.
std::optional<std::string> PosixFileSystem::Read(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool PosixFileSystem::Exists(const std::filesystem::path& file) {
    struct stat info;
    return ::stat(file.c_str(), &info) == 0;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, FileSystem& files) {
    std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !files.MakeFolders(folder)) return false;
    // The temporary file lies in the same folder because a rename cannot cross file systems. Its
    // name is fixed, "a.json.tmp" for "a.json", so two saves of one file must not overlap.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    FileSystem::Handle handle = files.Create(temporary);
    if (handle < 0) return false;
    // The bytes are synced before the rename; otherwise a power cut could leave the final name on
    // incomplete data.
    bool written = files.Write(handle, bytes) && files.Sync(handle);
    // Kept out of the chain above so that the handle is closed even after a failed write.
    bool closed = files.Close(handle);
    if (!written || !closed || !files.Rename(temporary, file)) {
        files.Remove(temporary);
        return false;
    }
    // The new file is in place; a failed folder sync only means it may not survive a power cut yet.
    return files.SyncFolder(folder);
}

bool SaveNotice::Report(bool saved, const std::filesystem::path& file, std::string_view failure,
                        std::string_view recovery) {
    // For the results true, false, false, true this logs nothing, a warning, nothing, then the
    // recovery.
    if (saved && _failing) engine::Log::Info("{}: {}", file.string(), recovery);
    if (!saved && !_failing) engine::Log::Warning("{}: {}", file.string(), failure);
    _failing = !saved;
    return saved;
}

}  // namespace platform
