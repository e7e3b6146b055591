#pragma once

#include "data/record_codec.h"
#include "engine/core/log.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <typeinfo>

namespace foundation {

/// Keeps one object of type T as compact JSON in a file of its own in the data folder, named after the type:
/// T::kSaveName when it has one, else its full name with namespaces joined by dots. T lists its fields with
/// Describe(engine::Fields&). Saves replace the file safely.
template <class T>
class SavingSystem final {
public:
    static std::string FileName() {
        if constexpr (requires { T::kSaveName; }) {
            return std::string(T::kSaveName);
        } else {
            int status = 0;
            char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
            std::string name = status == 0 && readable ? readable : typeid(T).name();
            std::free(readable);
            for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
                name.replace(at, 2, ".");
            return name;
        }
    }
    static std::filesystem::path SavePath() { return platform::DataFolder::Path() / FileName(); }

    /// Writes `gameData`; false when the file could not be replaced. The first failure logs a warning; the
    /// failures after it stay quiet until a save works again.
    static bool SaveJsonData(T& gameData) {
        static platform::SaveNotice notice;
        return notice.Report(platform::ReplaceFile(SavePath(), data::RecordToJson(data::ViewOf(gameData))), SavePath(),
                             "could not be saved; the last saved copy stays", "is saved again");
    }

    /// The saved object, or a new T when there is no file or it holds nothing. Text that is not JSON, or that does
    /// not fit T, throws data::RecordFormatError; a file that cannot be read throws std::runtime_error.
    static T LoadJsonData() {
        platform::FileSystem& files = platform::FileSystem::Current();
        if (!files.Exists(SavePath())) {
            engine::Log::Info("No save data to load");
            return T{};
        }
        std::optional<std::string> text = files.Read(SavePath());
        if (!text) throw std::runtime_error("cannot read " + SavePath().string());
        engine::Log::Info("Loaded: {}", *text);
        if (IsBlank(*text) || Trimmed(*text) == "null") return T{};
        T loaded{};
        data::RecordFromJson(*text, data::ViewOf(loaded));
        return loaded;
    }

private:
    static std::string_view Trimmed(std::string_view text) {
        size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return {};
        size_t last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    }
    static bool IsBlank(std::string_view text) { return Trimmed(text).empty(); }
};

}  // namespace foundation
