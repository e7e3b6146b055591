/*
 * Keeps the settings as text in one process-wide map, which starts as a copy of the built-in
 * defaults on first use. Apply checks a KEY=VALUE text before storing it, while Set stores what it
 * is given unchecked. Get reads that same map, and Reset and UseDefaults replace its whole
 * content, dropping earlier changes.
 */
#include "platform/settings.h"

namespace platform {
namespace {

std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> values = Settings::Defaults();
    return values;
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& Settings::Defaults() {
    // The three outside addresses of a real install; the scripted player starts from empty ones.
    static const std::map<std::string, std::string, std::less<>> defaults = {
        {"region", ""},
        {"region_url", "https://ipinfo.io/country/"},
        {"probe_url", "https://www.debian.org/"},
        {"time_server", "pool.ntp.org:123"},
        {"ads", "fill"},
    };
    return defaults;
}

bool Settings::Apply(std::string_view assignment, std::string* error) {
    size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        if (error) *error = "a setting is KEY=VALUE, not '" + std::string(assignment) + "'";
        return false;
    }
    // The cut is at the first '=', so a value may contain more of them: "region=a=b" stores "a=b",
    // and "region=" stores an empty text.
    std::string_view key = assignment.substr(0, equals);
    std::string value(assignment.substr(equals + 1));
    // Checked against the built-in keys, even after UseDefaults has put other keys in the map.
    if (!Defaults().count(key)) {
        std::string known;
        for (const auto& [name, fallback] : Defaults()) known += (known.empty() ? "" : ", ") + name;
        if (error) *error = "unknown setting '" + std::string(key) + "' (known: " + known + ")";
        return false;
    }
    if (key == "ads" && value != "fill" && value != "none" && value != "fail") {
        if (error) *error = "ads is fill, none or fail, not '" + value + "'";
        return false;
    }
    Values()[std::string(key)] = std::move(value);
    return true;
}

void Settings::Set(std::string_view key, std::string value) {
    Values()[std::string(key)] = std::move(value);
}

std::string Settings::Get(std::string_view key) {
    // A lookup with find adds nothing for an unknown key, whose answer is the same empty text as
    // for a key set to empty.
    auto found = Values().find(key);
    return found == Values().end() ? std::string() : found->second;
}

void Settings::Reset() {
    Values() = Defaults();
}

void Settings::UseDefaults(const std::map<std::string, std::string, std::less<>>& defaults) {
    Values() = defaults;
}

}  // namespace platform
