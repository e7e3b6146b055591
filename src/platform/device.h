#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>

namespace platform {

/// Facts about the application and the device it runs on.
class Device final {
public:
    static std::string ApplicationId() { return "com.longarm.game"; }
    /// The name the player sees.
    static std::string ProductName() { return "Longarm"; }
    static std::string Version() { return LONGARM_VERSION; }
    /// The window in pixels.
    static engine::Vec2 ScreenSize();
    /// The part of the screen clear of notches and rounded corners: x, y, width, height in pixels.
    static engine::Vec4 SafeArea();
    /// Two-letter country code: the `region` setting, else the locale's, else "US".
    static std::string Region();
    /// Whether the device believes it has a network: false when every outside address is empty.
    static bool InternetReachable();
    /// Opens an http, https or store address in the platform's browser; anything else is refused and logged.
    static bool OpenUrl(std::string_view url);
    /// True when `url` is something OpenUrl would open.
    static bool IsOpenableUrl(std::string_view url);
};

}  // namespace platform
