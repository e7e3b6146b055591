#pragma once

#include "engine/core/log.h"
#include "platform/file_system.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace fuzzing {

/// Files in memory, for readers that go through platform::FileSystem. Writes land whole or not at all.
class MemoryFileSystem final : public platform::FileSystem {
public:
    std::map<std::string, std::string> files;

    bool MakeFolders(const std::filesystem::path&) override { return true; }
    Handle Create(const std::filesystem::path& file) override {
        _open = file.string();
        files[_open].clear();
        return 3;
    }
    bool Write(Handle, std::string_view bytes) override {
        files[_open].append(bytes);
        return true;
    }
    bool Sync(Handle) override { return true; }
    bool Close(Handle) override { return true; }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        auto found = files.find(from.string());
        if (found == files.end()) return false;
        files[to.string()] = std::move(found->second);
        files.erase(from.string());
        return true;
    }
    bool SyncFolder(const std::filesystem::path&) override { return true; }
    bool Remove(const std::filesystem::path& file) override {
        files.erase(file.string());
        return true;
    }
    std::optional<std::string> Read(const std::filesystem::path& file) override {
        auto found = files.find(file.string());
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    bool Exists(const std::filesystem::path& file) override { return files.count(file.string()) > 0; }

private:
    std::string _open;
};

/// Keeps the log quiet: the readers warn about every broken input, which is most of them.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetConsole(false);
        engine::Log::SetLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
}

/// Ends the run as a crash, so that the fuzzer keeps the input: a reader lost or changed what it read.
[[noreturn]] inline void Lost(const char* what, std::string_view first, std::string_view second) {
    std::fprintf(stderr, "%s\n--- first:\n%.*s\n--- then:\n%.*s\n", what, static_cast<int>(first.size()), first.data(),
                 static_cast<int>(second.size()), second.data());
    std::abort();
}

}  // namespace fuzzing
