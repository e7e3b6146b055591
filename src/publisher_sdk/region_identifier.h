#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "platform/region.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace publisher_sdk {

/// The lookup service's structured answer. The lookup reads the plain-text country code instead, so nothing fills
/// this record.
struct IpInfo {
    std::string country;
};

/// Finds the player's country: asks the country service at the `region_url` setting (its "/country/" page, which
/// answers a plain two-letter code) and falls back to the device's region when that fails or answers nothing known.
class RegionIdentifier final : public engine::Component {
public:
    static constexpr double kTimeoutSeconds = 5;

    void Describe(engine::Fields& fields) override;

    /// Starts the lookup; `done` runs when it ends, in every case, on a later frame.
    void SetCurrentRegion(std::function<void()> done);
    /// The region found, or the device's region before a lookup has ended.
    static platform::RegionInfo GetCurrentRegion();

    static inline std::optional<platform::RegionInfo> region;
    /// Certificate authorities to trust instead of the system's: a test server's own.
    static inline std::filesystem::path trustedCertificates;
    static void Reset() {
        region.reset();
        trustedCertificates.clear();
    }

private:
    void Fallback();
};

/// Whether the player's country is one where the consent flow applies: the 27 member states of the European
/// Union, Switzerland and the United Kingdom, compared by English name.
struct CheckGDPRCountry {
    /// English name to calling code.
    static const std::map<std::string, std::string>& countryCodesMapping();
    /// Takes "US" when no lookup has ended.
    static bool CheckCountryForGDPR();
};

}  // namespace publisher_sdk
