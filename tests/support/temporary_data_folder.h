/*
 * Gives a test a data folder of its own, registered with platform::DataFolder on construction. The
 * destructor resets that registration before it deletes the folder with its contents.
 */
#pragma once

#include "platform/data_folder.h"
#include "platform/file_system.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

/// A fresh, empty data folder while the object lives.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "longarm-data-XXXXXX").string();
        _path = mkdtemp(pattern.data());
        platform::DataFolder::Set(_path);
    }
    ~TemporaryDataFolder() {
        platform::DataFolder::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }
    std::string Read(const std::string& name) const {
        return platform::PosixFileSystem().Read(_path / name).value_or("<none>");
    }
    void Write(const std::string& name, std::string_view text) const { platform::ReplaceFile(_path / name, text); }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
