/*
 * Answers the game's questions about the device on a desktop, from the input layer's screen size,
 * settings, locale variables and SDL. Each call works its answer out anew and keeps no state.
 */
#include "platform/device.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "platform/settings.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace platform {

engine::Vec2 Device::ScreenSize() {
    return engine::Input::ScreenSize();
}

// The whole screen without insets, as x, y, width and height.
engine::Vec4 Device::SafeArea() {
    engine::Vec2 size = ScreenSize();
    return {0, 0, size.x, size.y};
}

std::string Device::Region() {
    // A two-letter setting wins over the locale, so "de" gives "DE"; other values are passed over.
    std::string region = Settings::Get("region");
    if (region.size() == 2 && std::isalpha(static_cast<unsigned char>(region[0])) &&
        std::isalpha(static_cast<unsigned char>(region[1]))) {
        for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return region;
    }
    // A locale such as "de_DE.UTF-8" carries the country after the underscore.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (!locale) continue;
        std::string_view text(locale);
        // "C" has no underscore and "es_419" no letters after it, so the search moves on to the
        // next variable.
        size_t underscore = text.find('_');
        if (underscore != std::string_view::npos && underscore + 2 < text.size() + 1 && text.size() >= underscore + 3) {
            std::string country(text.substr(underscore + 1, 2));
            if (std::isalpha(static_cast<unsigned char>(country[0])) &&
                std::isalpha(static_cast<unsigned char>(country[1]))) {
                for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                return country;
            }
        }
    }
    return "US";
}

// Judged by configuration alone: one address that is set is enough, and no connection is tried
// here.
bool Device::InternetReachable() {
    return !Settings::Get("probe_url").empty() || !Settings::Get("region_url").empty() ||
           !Settings::Get("time_server").empty();
}

// Schemes match in lower case only, and something must follow them. Spaces, control characters,
// quotes, backslashes and backticks are refused; the unsigned cast lets UTF-8 bytes pass.
bool Device::IsOpenableUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (url.substr(0, scheme.size()) == scheme && url.size() > scheme.size()) {
            for (char c : url)
                if (static_cast<unsigned char>(c) < 0x21 || c == '"' || c == '\'' || c == '\\' || c == '`')
                    return false;
            return true;
        }
    return false;
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Warning("Refused to open '{}': only http, https and store addresses open", url);
        return false;
    }
    // SDL starts the desktop's opener directly, with the address as one argument and no shell between.
    std::string address(url);
    // SDL needs a terminated string, which a view does not promise, hence the copy; 0 means
    // success.
    if (SDL_OpenURL(address.c_str()) != 0) {
        engine::Log::Warning("Could not open '{}': {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
