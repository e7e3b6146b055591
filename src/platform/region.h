#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A country: its two-letter code and its English name ("DE", "Germany").
struct RegionInfo {
    std::string code;
    std::string englishName;
};

class Region final {
public:
    /// The region of a two-letter code, in any case and with surrounding blanks (a web service's "de\n"); nothing
    /// for a code that names no country.
    static std::optional<RegionInfo> FromCode(std::string_view code);
    /// The device's region (Device::Region), "US" when its code is unknown.
    static RegionInfo Current();
};

}  // namespace platform
