/*
 * Two file systems that hand their work to a real PosixFileSystem and disturb it on the way: one
 * fails a single operation chosen by its number, the other holds up reads of one file name. The
 * first keeps a plain counter without a lock, so its calls must come from one thread at a time.
 * The second guards its state with a mutex, because one thread waits in Read while another calls
 * Release.
 */
#pragma once

#include "platform/file_system.h"

#include <condition_variable>
#include <mutex>

namespace testing_support {

/// The real files, except that operation number `failAt` (counting from 1) fails; 0 fails nothing.
class FailingFileSystem final : public platform::FileSystem {
public:
    explicit FailingFileSystem(int failAt = 0) : _failAt(failAt) {}
    // After a run with failAt 0 this is the largest number worth passing as failAt for the same
    // work.
    int Operations() const { return _count; }

    // Go() stands first, so the failing operation never reaches the real files.
    bool MakeFolders(const std::filesystem::path& folder) override { return Go() && _real.MakeFolders(folder); }
    Handle Create(const std::filesystem::path& file) override { return Go() ? _real.Create(file) : -1; }
    bool Write(Handle handle, std::string_view bytes) override {
        if (Go()) return _real.Write(handle, bytes);
        // Ten bytes leave five on disk, and a single byte leaves none.
        _real.Write(handle, bytes.substr(0, bytes.size() / 2));  // a short write leaves half a file
        return false;
    }
    bool Sync(Handle handle) override { return Go() && _real.Sync(handle); }
    bool Close(Handle handle) override {
        // The real handle is closed even when this operation is the one to fail, so no descriptor
        // is left open.
        bool closed = _real.Close(handle);
        return Go() && closed;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Go() && _real.Rename(from, to);
    }
    bool SyncFolder(const std::filesystem::path& folder) override { return Go() && _real.SyncFolder(folder); }
    // Removing, reading and asking for existence are not counted and never fail by number, so
    // tidying up after a failure still works.
    bool Remove(const std::filesystem::path& file) override { return _real.Remove(file); }
    std::optional<std::string> Read(const std::filesystem::path& file) override { return _real.Read(file); }
    bool Exists(const std::filesystem::path& file) override { return _real.Exists(file); }

private:
    // With failAt 3 the calls give true, true, false and then true again: one operation fails and
    // later ones go through. The count is 1 at the first test, so 0 is never matched.
    bool Go() { return ++_count != _failAt; }
    platform::PosixFileSystem _real;
    int _failAt;
    int _count = 0;
};

/// The real files, except that reading a file of the given name hangs, as on a stalled disk, until Release (or the
/// object's end). Install it with platform::FileSystem::SetCurrent.
class StalledReads final : public platform::FileSystem {
public:
    explicit StalledReads(std::string fileName) : _fileName(std::move(fileName)) {}
    ~StalledReads() override { Release(); }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    // Counts the matching reads that have arrived and never goes down, so a test can poll it to
    // learn that a reader has reached the stall.
    int Stalled() const {
        std::lock_guard lock(_mutex);
        return _stalled;
    }

    bool MakeFolders(const std::filesystem::path& folder) override { return _real.MakeFolders(folder); }
    Handle Create(const std::filesystem::path& file) override { return _real.Create(file); }
    bool Write(Handle handle, std::string_view bytes) override { return _real.Write(handle, bytes); }
    bool Sync(Handle handle) override { return _real.Sync(handle); }
    bool Close(Handle handle) override { return _real.Close(handle); }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return _real.Rename(from, to);
    }
    bool SyncFolder(const std::filesystem::path& folder) override { return _real.SyncFolder(folder); }
    bool Remove(const std::filesystem::path& file) override { return _real.Remove(file); }
    std::optional<std::string> Read(const std::filesystem::path& file) override {
        // Compares the last part of the path alone, so a file of this name is held in whatever
        // folder it lies.
        if (file.filename() == _fileName) {
            std::unique_lock lock(_mutex);
            ++_stalled;
            // The condition is tested before waiting, so a read that comes after Release passes at
            // once.
            _changed.wait(lock, [this] { return _released; });
        }
        return _real.Read(file);
    }
    bool Exists(const std::filesystem::path& file) override { return _real.Exists(file); }

private:
    platform::PosixFileSystem _real;
    std::string _fileName;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _released = false;
    int _stalled = 0;
};

}  // namespace testing_support
