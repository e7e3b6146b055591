#pragma once

#include "engine/core/time.h"

#include <optional>
#include <string>
#include <string_view>

namespace publisher_sdk {

/// The game's clock as the SDK reads it. Dates are UTC, which is also the device's local time here.
struct SdkClock {
    /// Now on the running App's clock; the zero date without an App.
    static engine::Date Now();
    /// "MM/dd/yyyy HH:mm:ss", the form in which the SDK writes dates.
    static std::string Text(engine::Date date);
    /// Reads the form Text writes; nothing for anything else.
    static std::optional<engine::Date> Parse(std::string_view text);
};

/// Opens an outside address: http, https and store links only, never through a shell. Tests replace the opener.
struct LinkOpener {
    static bool Open(std::string_view url);
    /// A replacement that sees every address instead of the device; null gives the device back.
    static void SetForTests(bool (*opener)(std::string_view url));
};

}  // namespace publisher_sdk
