#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

/// Settings given with --set KEY=VALUE, over built-in defaults.
class Settings final {
public:
    /// Known keys and their defaults, for the game and the scripted player.
    static const std::map<std::string, std::string, std::less<>>& Defaults();
    /// Takes "KEY=VALUE"; false (and nothing changed) for a malformed or unknown setting.
    static bool Apply(std::string_view assignment, std::string* error = nullptr);
    static void Set(std::string_view key, std::string value);
    static std::string Get(std::string_view key);
    /// Starts again from `defaults`, or from the built-in ones.
    static void Reset();
    static void UseDefaults(const std::map<std::string, std::string, std::less<>>& defaults);
};

}  // namespace platform
