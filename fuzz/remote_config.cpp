// The remote configuration file as the local service reads it, and each value as the game converts it: whole
// numbers, numbers and switches. A whole number written by the game must read back as itself.

#include "platform/remote_config.h"
#include "fuzz_support.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

using platform::RemoteValue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    platform::LocalRemoteConfig::Values values;
    try {
        values = platform::LocalRemoteConfig::ReadValues(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    for (const auto& [key, text] : values) {
        RemoteValue value(text, RemoteValue::Source::Remote);
        int64_t whole = value.AsInt64();
        double number = value.AsDouble();
        (void)value.AsBool();
        if (!std::isfinite(number)) fuzzing::Lost("a remote number is not finite", text, std::to_string(number));
        RemoteValue written(nlohmann::json(whole).dump(), RemoteValue::Source::Default);
        if (written.AsInt64() != whole)
            fuzzing::Lost("a whole number does not read back", text, std::to_string(written.AsInt64()));
    }
    return 0;
}
