#pragma once

#include "platform/file_system.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// Typed key-value preferences kept as one JSON file in the data folder, written safely on Save.
/// A missing or unreadable file gives empty preferences (the unreadable one is set aside with a warning).
class PreferenceStore {
public:
    explicit PreferenceStore(std::string fileName);

    int64_t GetInt(std::string_view key, int64_t fallback = 0);
    double GetFloat(std::string_view key, double fallback = 0);
    std::string GetString(std::string_view key, std::string_view fallback = "");
    bool GetBool(std::string_view key, bool fallback = false);
    void SetInt(std::string_view key, int64_t value);
    void SetFloat(std::string_view key, double value);
    void SetString(std::string_view key, std::string value);
    void SetBool(std::string_view key, bool value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Writes the file now; false when that fails. The first failure logs a warning; the failures after it stay
    /// quiet until a save works again.
    bool Save();

    std::filesystem::path File() const;
    bool IsDirty() const { return _dirty; }

private:
    using Value = std::variant<int64_t, double, std::string, bool>;
    void EnsureLoaded();
    std::string _fileName;
    bool _loaded = false;
    bool _dirty = false;
    SaveNotice _notice;
    std::map<std::string, Value, std::less<>> _values;
};

/// The game's preferences and the shared preferences that other services read.
class Preferences final {
public:
    static PreferenceStore& Game();
    static PreferenceStore& Shared();
    /// Writes both, if changed.
    static void SaveAll();
    static void Reset();
};

}  // namespace platform
