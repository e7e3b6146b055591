#pragma once

#include "platform/file_system.h"

namespace testing_support {

/// The real files, except that operation number `failAt` (counting from 1) fails; 0 fails nothing.
class FailingFileSystem final : public platform::FileSystem {
public:
    explicit FailingFileSystem(int failAt = 0) : _failAt(failAt) {}
    int Operations() const { return _count; }

    bool MakeFolders(const std::filesystem::path& folder) override { return Go() && _real.MakeFolders(folder); }
    Handle Create(const std::filesystem::path& file) override { return Go() ? _real.Create(file) : -1; }
    bool Write(Handle handle, std::string_view bytes) override {
        if (Go()) return _real.Write(handle, bytes);
        _real.Write(handle, bytes.substr(0, bytes.size() / 2));  // a short write leaves half a file
        return false;
    }
    bool Sync(Handle handle) override { return Go() && _real.Sync(handle); }
    bool Close(Handle handle) override {
        bool closed = _real.Close(handle);
        return Go() && closed;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Go() && _real.Rename(from, to);
    }
    bool SyncFolder(const std::filesystem::path& folder) override { return Go() && _real.SyncFolder(folder); }
    bool Remove(const std::filesystem::path& file) override { return _real.Remove(file); }
    std::optional<std::string> Read(const std::filesystem::path& file) override { return _real.Read(file); }
    bool Exists(const std::filesystem::path& file) override { return _real.Exists(file); }

private:
    bool Go() { return ++_count != _failAt; }
    platform::PosixFileSystem _real;
    int _failAt;
    int _count = 0;
};

}  // namespace testing_support
