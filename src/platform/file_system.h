#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The file operations that saving uses, one call each, so that a test can fail any of them in turn.
/// Every call reports failure instead of throwing.
class FileSystem {
public:
    using Handle = int64_t;
    virtual ~FileSystem() = default;

    virtual bool MakeFolders(const std::filesystem::path& folder) = 0;
    /// Opens a new file for writing, replacing one of that name; -1 on failure.
    virtual Handle Create(const std::filesystem::path& file) = 0;
    virtual bool Write(Handle handle, std::string_view bytes) = 0;
    virtual bool Sync(Handle handle) = 0;
    virtual bool Close(Handle handle) = 0;
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool SyncFolder(const std::filesystem::path& folder) = 0;
    virtual bool Remove(const std::filesystem::path& file) = 0;
    virtual std::optional<std::string> Read(const std::filesystem::path& file) = 0;
    virtual bool Exists(const std::filesystem::path& file) = 0;

    /// The machine's own files. Tests may swap in another for a while.
    static FileSystem& Current();
    static void SetCurrent(FileSystem* fileSystem);
};

/// The real thing, over POSIX calls.
class PosixFileSystem final : public FileSystem {
public:
    bool MakeFolders(const std::filesystem::path& folder) override;
    Handle Create(const std::filesystem::path& file) override;
    bool Write(Handle handle, std::string_view bytes) override;
    bool Sync(Handle handle) override;
    bool Close(Handle handle) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool SyncFolder(const std::filesystem::path& folder) override;
    bool Remove(const std::filesystem::path& file) override;
    std::optional<std::string> Read(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& file) override;
};

/// Tells of a run of failed saves once: a warning at the first failure, a note when saving works again, silence
/// between. One per saved file.
class SaveNotice {
public:
    /// Call with each save's result, which it returns. Logs "FILE: FAILURE" as a warning when `saved` is false
    /// and the save before it worked, and "FILE: RECOVERY" when `saved` is true after a failure.
    bool Report(bool saved, const std::filesystem::path& file, std::string_view failure, std::string_view recovery);
    /// The last save reported failed.
    bool Failing() const { return _failing; }

private:
    bool _failing = false;
};

/// Replaces `file` with `bytes` so that a failure or a crash at any point leaves the old file or the new one,
/// whole: write a temporary file beside it, check every write, sync, rename it over the old one, sync the folder.
/// Makes the folder first if needed. Returns false, with the old file untouched, when any step fails.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, FileSystem& files = FileSystem::Current());

}  // namespace platform
