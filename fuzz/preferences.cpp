// A preferences file as the store reads it. Every value read must be the value that the next save keeps.

#include "platform/preferences.h"
#include "fuzz_support.h"
#include "platform/data_folder.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    fuzzing::MemoryFileSystem files;
    platform::FileSystem::SetCurrent(&files);
    platform::DataFolder::Set("/data");
    std::string input(reinterpret_cast<const char*>(data), size);
    files.files["/data/preferences.json"] = input;

    // The keys the file names, when it names any, with what the store makes of each.
    std::vector<std::string> keys;
    nlohmann::json document = nlohmann::json::parse(input, nullptr, false);
    if (document.is_object())
        for (const auto& [key, value] : document.items()) keys.push_back(key);
    keys.push_back("");

    auto read = [&keys] {
        platform::PreferenceStore store("preferences.json");
        std::string seen;
        for (const std::string& key : keys) {
            seen += key + (store.HasKey(key) ? "=" : " absent ");
            seen += std::to_string(store.GetInt(key, -7)) + " " + std::to_string(store.GetFloat(key, -7.5)) + " " +
                    store.GetString(key, "-") + " " + (store.GetBool(key) ? "true" : "false") + "\n";
        }
        store.Save();
        return seen;
    };
    std::string first = read();
    std::string second = read();
    if (first != second) fuzzing::Lost("the preferences changed when saved", first, second);

    platform::FileSystem::SetCurrent(nullptr);
    platform::DataFolder::Reset();
    return 0;
}
