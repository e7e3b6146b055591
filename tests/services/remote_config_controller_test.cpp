/*
 * Checks how fetched remote values replace those from the content and how the meta switch is
 * latched. One fixture runs with the SDK started and a configuration file to fetch; the other
 * leaves the SDK off, so the content's values remain.
 */
#include <gtest/gtest.h>

#include "data/hub.h"
#include "data/player_profile.h"
#include "publisher_sdk/sdk_fixture.h"
#include "services/remote_config_controller.h"

#include <string>

namespace {

using data::PlayerProfile;
using services::RemoteConfigController;

struct FetchCase {
    const char* bannerText;  ///< as remote_config.json gives it
    int64_t banner;
    const char* refreshParameter;  ///< what the banner unit is told
};

class RemoteValues : public testing_support::SdkWorld, public testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteValues, FetchedValuesReplaceTheContentOnesAndLatchTheMetaSwitch) {
    const FetchCase& c = GetParam();
    // Written before StartSdk, so the first fetch finds it. The banner time is quoted, a JSON
    // string that the controller must turn into a number: "45" becomes 45.
    folder.Write("remote_config.json", std::string(R"({"show_int_every_x_level": 4, "meta_enabled": false, )") +
                                           R"("banner_refresh_time": ")" + c.bannerText + R"("})");
    int fetched = 0;
    data::Hub::RemoteConfig::RemoteConfigFetched.Listen(&folder, [&] { ++fetched; });
    StartSdk();
    auto* controller = Place("templates/sdk/game_services", "Game").GetComponent<RemoteConfigController>();
    // Read before any time has passed, so the fetch has not yet replaced the value.
    EXPECT_EQ(controller->show_int_every_x_level, 2) << "the content's value until a fetch";
    Seconds(1);
    ASSERT_TRUE(controller->IsRemoteConfigReady());
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(controller->show_int_every_x_level, 4);
    EXPECT_EQ(controller->banner_refresh_time, c.banner);
    EXPECT_FALSE(controller->Meta_enabled());
    EXPECT_FALSE(PlayerProfile::MetaEnabled());
    EXPECT_EQ(Network().ExtraParameter("placeholder-default-banner", "ad_refresh_seconds"), c.refreshParameter);
}

INSTANTIATE_TEST_SUITE_P(Banner, RemoteValues, testing::Values(FetchCase{"", 0, ""}, FetchCase{"45", 45, "45"}));

class MetaSwitch : public testing_support::SdkWorld {};

TEST_F(MetaSwitch, TheFirstQueryLatchesItForTheRunAndTheOtherGroupSeesItInverted) {
    auto* controller = Place("templates/sdk/game_services", "Game").GetComponent<RemoteConfigController>();
    Frames(2);
    EXPECT_FALSE(controller->IsRemoteConfigReady()) << "without the SDK the backend never gets ready";
    EXPECT_TRUE(controller->Meta_enabled());
    EXPECT_TRUE(PlayerProfile::FetchedMeta);
    // The query above has already fixed the answer, so changing the field no longer matters.
    controller->meta_enabled = false;
    EXPECT_TRUE(controller->Meta_enabled()) << "latched";
    PlayerProfile::SetOppositeABGroup(true);
    // The group is applied at each query, on top of the latched value: the latch still holds true,
    // and the other group reads it as false.
    EXPECT_FALSE(controller->Meta_enabled());
}

}  // namespace
