/*
 * Finds the player's region with one HTTP request and tells whether that region's country is on
 * the consent list. SetCurrentRegion starts the request, and its callback stores the answer, or
 * the device's region, in the static `region` before calling `done`. GetCurrentRegion and
 * CheckCountryForGDPR read that shared value, so calling them before `done` gives a default and
 * not the looked-up country.
 */
#include "publisher_sdk/region_identifier.h"

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "platform/net_http.h"
#include "platform/settings.h"

namespace publisher_sdk {
namespace {

// `region` and the certificate path are static and outlive a single component, so they are cleared
// on an app reset.
const bool kResets = engine::OnAppReset(&RegionIdentifier::Reset);

}  // namespace

void RegionIdentifier::Describe(engine::Fields&) {}

void RegionIdentifier::Fallback() {
    // Replaces the result of an earlier lookup too, so after a failed one the device's region
    // counts.
    region = platform::Region::Current();
    engine::Log::Warning("Couldn't fetch the country IP, using system region");
}

void RegionIdentifier::SetCurrentRegion(std::function<void()> done) {
    engine::Log::Info("Starting DetermineCountryByIP coroutine.");
    platform::HttpRequest request;
    request.url = platform::Settings::Get("region_url");
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBytes = 64;
    request.trustedCertificates = trustedCertificates;
    // The component can be destroyed while the request is under way. The callback therefore holds
    // a reference it can test, and touches the static `region` directly.
    engine::Ref<RegionIdentifier> self(this);
    platform::Http::Get(std::move(request), [self, done = std::move(done)](const platform::HttpResponse& response) {
        RegionIdentifier* identifier = self.TryGet();
        if (response.Ok() && !response.body.empty()) {
            if (std::optional<platform::RegionInfo> found = platform::Region::FromCode(response.body)) {
                region = *found;
                engine::Log::Warning("Fetched IP's country");
                engine::Log::Info("----------------------------------------{}----------------------------------------",
                                  region->englishName);
            } else {
                engine::Log::Warning("The country service's answer names no country");
                if (identifier) identifier->Fallback();
            }
        } else {
            if (!response.Ok()) engine::Log::Warning("{}", response.error);
            if (identifier) identifier->Fallback();
        }
        // Without the component no Fallback has run. The device's region then fills an empty
        // `region` but leaves an earlier result alone.
        if (!identifier && !region) region = platform::Region::Current();
        // Placed after all branches, so the caller goes on after a failure as well as a success.
        if (done) done();
    });
}

platform::RegionInfo RegionIdentifier::GetCurrentRegion() {
    return region ? *region : platform::Region::Current();
}

const std::map<std::string, std::string>& CheckGDPRCountry::countryCodesMapping() {
    static const std::map<std::string, std::string> mapping{
        {"Austria", "43"},  {"Belgium", "32"},    {"Bulgaria", "359"},   {"Croatia", "385"},      {"Cyprus", "357"},
        {"Czechia", "420"}, {"Denmark", "45"},    {"Estonia", "372"},    {"Finland", "358"},      {"France", "33"},
        {"Germany", "49"},  {"Greece", "30"},     {"Hungary", "36"},     {"Ireland", "353"},      {"Italy", "39"},
        {"Latvia", "371"},  {"Lithuania", "370"}, {"Luxembourg", "352"}, {"Malta", "356"},        {"Netherlands", "31"},
        {"Poland", "48"},   {"Portugal", "351"},  {"Romania", "40"},     {"Slovakia", "421"},     {"Slovenia", "386"},
        {"Spain", "34"},    {"Sweden", "46"},     {"Switzerland", "41"}, {"United Kingdom", "44"}};
    return mapping;
}

bool CheckGDPRCountry::CheckCountryForGDPR() {
    // The default is stored and not just used for this check, so GetCurrentRegion also answers
    // with it until a lookup or a reset changes `region`.
    if (!RegionIdentifier::region) RegionIdentifier::region = platform::Region::FromCode("US");
    if (!RegionIdentifier::region) return false;
    // Only the keys matter here. The name must match one exactly, so the spelling in the table has
    // to follow the names that platform::Region gives.
    return countryCodesMapping().count(RegionIdentifier::region->englishName) > 0;
}

}  // namespace publisher_sdk
