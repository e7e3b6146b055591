/*
 * Keeps typed preferences in memory and reads and writes them as JSON files, one for the game and
 * one shared. Each store reads its file on the first access, answers from its map after that, and
 * marks itself dirty on a change; nothing reaches the disk until Save or SaveAll. Each value is
 * stored under the name of its type, as in {"score": {"int": 5}}, so that its type survives the
 * round trip.
 */
#include "platform/preferences.h"

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace platform {

using nlohmann::json;

PreferenceStore::PreferenceStore(std::string fileName) : _fileName(std::move(fileName)) {}

std::filesystem::path PreferenceStore::File() const {
    return DataFolder::Path() / _fileName;
}

void PreferenceStore::EnsureLoaded() {
    if (_loaded) return;
    // Set before reading, so a missing or broken file is tried once and not again on every access.
    _loaded = true;
    FileSystem& files = FileSystem::Current();
    std::optional<std::string> text = files.Read(File());
    if (!text) return;
    try {
        json document = json::parse(*text);
        if (!document.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, entry] : document.items()) {
            // An entry of another shape, or below with a kind that does not fit its value, is
            // skipped alone; the rest still loads. The next Save writes only what was loaded, so
            // skipped entries then leave the file.
            if (!entry.is_object() || entry.size() != 1) continue;
            auto first = entry.begin();
            const std::string& kind = first.key();
            const json& value = first.value();
            if (kind == "int" && value.is_number_integer())
                _values[key] = value.get<int64_t>();
            else if (kind == "float" && value.is_number())
                _values[key] = value.get<double>();
            else if (kind == "string" && value.is_string())
                _values[key] = value.get<std::string>();
            else if (kind == "bool" && value.is_boolean())
                _values[key] = value.get<bool>();
        }
    } catch (const std::exception& error) {
        // The broken file moves to the same name with ".unreadable" added, so the next Save does
        // not overwrite it.
        std::filesystem::path aside = File();
        aside += ".unreadable";
        files.Rename(File(), aside);
        engine::Log::Warning("Preferences '{}' could not be read ({}); starting afresh", _fileName, error.what());
        _values.clear();
    }
}

// Null both for a missing key and for a value of another type, so the getters do not convert:
// GetFloat on a key written with SetInt returns the fallback.
template <class T>
static const T* Lookup(
    const std::map<std::string, std::variant<int64_t, double, std::string, bool>, std::less<>>& values,
    std::string_view key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

int64_t PreferenceStore::GetInt(std::string_view key, int64_t fallback) {
    EnsureLoaded();
    const int64_t* value = Lookup<int64_t>(_values, key);
    return value ? *value : fallback;
}

double PreferenceStore::GetFloat(std::string_view key, double fallback) {
    EnsureLoaded();
    const double* value = Lookup<double>(_values, key);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) {
    EnsureLoaded();
    const std::string* value = Lookup<std::string>(_values, key);
    return value ? *value : std::string(fallback);
}

bool PreferenceStore::GetBool(std::string_view key, bool fallback) {
    EnsureLoaded();
    const bool* value = Lookup<bool>(_values, key);
    return value ? *value : fallback;
}

void PreferenceStore::SetInt(std::string_view key, int64_t value) {
    EnsureLoaded();
    // Replaces a value of any type, so a key can change its type with a set.
    _values[std::string(key)] = value;
    _dirty = true;
}

void PreferenceStore::SetFloat(std::string_view key, double value) {
    EnsureLoaded();
    _values[std::string(key)] = value;
    _dirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    EnsureLoaded();
    _values[std::string(key)] = std::move(value);
    _dirty = true;
}

void PreferenceStore::SetBool(std::string_view key, bool value) {
    EnsureLoaded();
    _values[std::string(key)] = value;
    _dirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) {
    EnsureLoaded();
    return _values.count(key) > 0;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    EnsureLoaded();
    // Deleting an unknown key leaves the store clean and causes no write in SaveAll.
    if (auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
        _dirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    // Loading first matters: otherwise the next access would read the old file back into the
    // emptied map.
    EnsureLoaded();
    _values.clear();
    _dirty = true;
}

bool PreferenceStore::Save() {
    // Without this, saving a store nobody has read yet would replace its file with an empty one.
    EnsureLoaded();
    json document = json::object();
    for (const auto& [key, value] : _values) {
        std::visit(
            [&document, &key = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                const char* kind = std::is_same_v<V, int64_t>  ? "int"
                                   : std::is_same_v<V, double> ? "float"
                                   : std::is_same_v<V, bool>   ? "bool"
                                                               : "string";
                // The inner pair becomes an object with one member, the shape EnsureLoaded
                // expects.
                document[key] = {{kind, v}};
            },
            value);
    }
    // On failure the store stays dirty, so a later SaveAll tries again.
    if (!_notice.Report(ReplaceFile(File(), document.dump(1)), File(),
                        "the preferences could not be saved; they are kept in memory and saved again with the next "
                        "change",
                        "the preferences are saved again"))
        return false;
    _dirty = false;
    return true;
}

namespace {

struct Stores {
    std::unique_ptr<PreferenceStore> game = std::make_unique<PreferenceStore>("preferences.json");
    std::unique_ptr<PreferenceStore> shared = std::make_unique<PreferenceStore>("shared_preferences.json");
};

Stores& TheStores() {
    static Stores stores;
    return stores;
}

const bool kRegistered = engine::OnAppReset(&Preferences::Reset);

}  // namespace

PreferenceStore& Preferences::Game() {
    return *TheStores().game;
}
PreferenceStore& Preferences::Shared() {
    return *TheStores().shared;
}

void Preferences::SaveAll() {
    if (Game().IsDirty()) Game().Save();
    if (Shared().IsDirty()) Shared().Save();
}

// Replaces both stores without saving: unsaved changes are dropped, references from Game() and
// Shared() end, and the files are read anew on next use.
void Preferences::Reset() {
    TheStores() = Stores{};
}

}  // namespace platform
