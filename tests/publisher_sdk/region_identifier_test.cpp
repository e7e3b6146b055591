/*
 * Checks which country the region lookup settles on and whether that country needs consent. A
 * parameter row sets up a loopback HTTPS server, or none, and the device region; the lookup then
 * runs on a component while frames are stepped until its callback comes. The name found and the
 * consent answer are read back through static calls.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "platform/settings.h"
#include "publisher_sdk/region_identifier.h"
#include "publisher_sdk/sdk_fixture.h"
#include "support/frames.h"
#include "support/loopback_servers.h"

#include <memory>
#include <string>

namespace {

using publisher_sdk::CheckGDPRCountry;
using publisher_sdk::RegionIdentifier;
using testing_support::LoopbackHttpsServer;

struct RegionCase {
    const char* answer;  ///< the country service's body; null for no service at all
    int status;
    const char* device;  ///< the device's own region
    const char* found;
    bool consentCountry;
};

class Regions : public testing_support::SdkWorld, public testing::WithParamInterface<RegionCase> {};

TEST_P(Regions, TheServiceDecidesAndTheDeviceStandsInWhenItCannot) {
    const RegionCase& c = GetParam();
    std::unique_ptr<LoopbackHttpsServer> server;
    if (c.answer) {
        // Body and status are copied into the handler because these locals end with the block
        // while the server goes on answering.
        std::string body = c.answer;
        int status = c.status;
        server = std::make_unique<LoopbackHttpsServer>([body, status](const std::string&) {
            return LoopbackHttpsServer::Reply{LoopbackHttpsServer::Answer(status, body)};
        });
        platform::Settings::Set("region_url", server->Url("/country/"));
        RegionIdentifier::trustedCertificates = server->CertificateFile();
    }
    platform::Settings::Set("region", c.device);
    EXPECT_FALSE(CheckGDPRCountry::CheckCountryForGDPR()) << "before any lookup the region is taken as US";
    // The region is static, so it is emptied here to keep an earlier value from passing for the
    // lookup's result.
    RegionIdentifier::region.reset();

    auto& identifier =
        engine::SceneObject::Create("Consent", engine::Scenes::Create("Start")).AddComponent<RegionIdentifier>();
    bool done = false;
    identifier.SetCurrentRegion([&] { done = true; });
    EXPECT_FALSE(done) << "the answer never comes inside the call";
    ASSERT_TRUE(testing_support::RunFramesUntil(*app, [&] { return done; }));
    EXPECT_EQ(RegionIdentifier::GetCurrentRegion().englishName, c.found);
    EXPECT_EQ(CheckGDPRCountry::CheckCountryForGDPR(), c.consentCountry);
}

// The newline after DE is tolerated. ZZ names no country, so ES decides; GB is a valid body, but
// status 503 discards it and CH decides.
INSTANTIATE_TEST_SUITE_P(Answers, Regions,
                         testing::Values(RegionCase{"DE\n", 200, "US", "Germany", true},
                                         RegionCase{"US", 200, "FR", "United States", false},
                                         RegionCase{"ZZ", 200, "ES", "Spain", true},
                                         RegionCase{"GB", 503, "CH", "Switzerland", true},
                                         RegionCase{nullptr, 0, "AT", "Austria", true}));

}  // namespace
