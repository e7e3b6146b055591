/*
 * Runs the level spawner inside a small game scene and checks which level scene opens, what is
 * announced about it and in which order the hub events come. A test writes the saved position
 * first and then calls LoadGame, because the spawner starts its first level within the next
 * frames. Later levels are asked for with RequestLobbyTransition, and enough frames are run for
 * the curtain to close, the scenes to change and the curtain to open again. The results are read
 * from the hub log, the caught metadata, the open scenes and the profile.
 */
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "levels_fixture.h"

namespace {

using data::Hub;
using data::PlayerProfile;

// A macro, so that the braced list lands directly in the call as the initializer list Take
// expects. Take matches a whole event name or a name followed by a space, and it clears the log,
// so events outside this list are dropped for good.
#define ROAD                                                                                                   \
    {                                                                                                          \
        "LoadLevel", "Cleanup", "LoadingScreenAppeared", "LevelGenerationStarted", "LevelGenerationCompleted", \
            "LoadingScreenDisappeared"                                                                         \
    }

class Spawner : public levels_testing::LevelsFixture {
protected:
    Spawner() {
        engine::ComponentTypes::Add<engine::Light>("Light");
        meta.reset();
        // The hub log leaves record payloads out, so the announced metadata is caught here. A
        // later level overwrites it.
        Hub::LevelGenerationCompleted.Listen(&metaOwner, [this](data::LevelMetaData announced) { meta = announced; });
    }
    int metaOwner = 0;
    std::optional<data::LevelMetaData> meta;
};

TEST_F(Spawner, TheFirstLevelComesUpBehindTheStartScreenWithItsLabels) {
    // The saved position picks the scene, level_2_0, while the visual indices feed the labels,
    // which count from one: 2 gives Location_3 and 14 gives Level_15.
    SetPosition(2, 0);
    PlayerProfile::SetVisualLocationIndex(2);
    PlayerProfile::SetVisualLevelIndex(14);
    LoadGame();
    Frames(2);
    // The first level comes without LoadLevel, Cleanup or either curtain event.
    EXPECT_EQ(hub.Take(ROAD), (std::vector<std::string>{"LevelGenerationStarted \"config/levels/level_2_0\"",
                                                        "LevelGenerationCompleted"}));
    EXPECT_EQ(OpenLevel(), "level_2_0");
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->LocationName, "Location_3");
    EXPECT_EQ(meta->Name, "Level_15");
    EXPECT_EQ(meta->LocationIndex, 2);
    EXPECT_EQ(meta->WorldIndex, 2);
    EXPECT_EQ(meta->WorldLevelIndex, 0);
    EXPECT_EQ(meta->Rewards->Path(), "config/rewards/level");
    EXPECT_FALSE(meta->IsSigmaGuardLevel);
    EXPECT_FALSE(Get<levels::LevelSpawner>().IsLoading());
}

TEST_F(Spawner, IndicesBeyondTheOrderAreClampedAndSaved) {
    // The order has locations 0 to 5 and location 5 has two levels, so 7 becomes 5 and 9 becomes
    // 1.
    SetPosition(7, 9);
    LoadGame();
    Frames(2);
    EXPECT_EQ(OpenLevel(), "level_5_1");
    EXPECT_EQ(PlayerProfile::ActualLocationIndex(), 5);
    EXPECT_EQ(PlayerProfile::LocationLevelIndex(), 1);
}

// A request raises the curtain; behind it the old level goes before the new one loads; a second request while
// that runs changes nothing.
TEST_F(Spawner, ARequestReplacesTheLevelBehindTheCurtainAndIgnoresARequestMeanwhile) {
    SetPosition(0, 1);
    LoadGame();
    Frames(2);
    // Taking no names just empties the log of the first load.
    hub.Take({});
    Hub::RequestLobbyTransition.Raise();
    // Five frames are about 0.08 s of the curtain's 0.3 s, so the old level is still open when the
    // second request comes.
    Frames(5);
    Hub::RequestLobbyTransition.Raise();
    EXPECT_EQ(OpenLevel(), "level_0_1");
    Seconds(1.5f);
    // Both requests show up as LoadLevel, but just one cleanup and one generation follow.
    EXPECT_EQ(hub.Take(ROAD), (std::vector<std::string>{"LoadLevel", "LoadLevel", "Cleanup", "LoadingScreenAppeared",
                                                        "LevelGenerationStarted \"config/levels/level_0_1\"",
                                                        "LevelGenerationCompleted", "LoadingScreenDisappeared"}));
    EXPECT_EQ(OpenLevel(), "level_0_1");
    EXPECT_EQ(engine::Scenes::Count(), 3u);  // kept, game, one level

    // A won level has moved the position: the next request loads the next level.
    SetPosition(0, 2);
    Hub::RequestLobbyTransition.Raise();
    Seconds(1.5f);
    EXPECT_EQ(OpenLevel(), "level_0_2");
    EXPECT_EQ(engine::Scenes::Count(), 3u);
}

TEST_F(Spawner, AGuardGateLoadsTheGuardSceneOnce) {
    LoadGame();
    Frames(2);
    PlayerProfile::LoadSigmaGuard = true;
    Hub::RequestLobbyTransition.Raise();
    Seconds(1.5f);
    ASSERT_TRUE(meta);
    EXPECT_TRUE(meta->IsSigmaGuardLevel);
    EXPECT_EQ(meta->WorldIndex, 0);
    EXPECT_EQ(meta->WorldLevelIndex, 0);
    EXPECT_NE(engine::Scenes::Find("guard"), nullptr);
    // The guard scene's name does not start with "level_", so OpenLevel finds none.
    EXPECT_EQ(OpenLevel(), "");
    // The flag serves one load: it is cleared here, and the next request returns to the level at
    // the saved position.
    EXPECT_FALSE(PlayerProfile::LoadSigmaGuard);
    Hub::RequestLobbyTransition.Raise();
    Seconds(1.5f);
    EXPECT_EQ(engine::Scenes::Find("guard"), nullptr);
    EXPECT_EQ(OpenLevel(), "level_0_0");
}

TEST_F(Spawner, TheLevelsEnvironmentIsWrittenBeforeItsSceneLoads) {
    // Replaces the plain level file the fixture wrote, so it has to come before LoadGame.
    content.Write("config/levels/level_0_0.json", R"({"type": "LevelData", "sceneName": "level_0_0",
        "evnSetup": {"skybox": "materials/sky/dusk",
          "lightSetup": {"lightSourceData": {"pos": [1, 9, 2], "rot": [40, 10, 0]}, "color": "#ff8040",
                         "ambientColor": "#336699", "intensity": 1.3, "strength": 0.5, "bias": 0.02},
          "fogSetup": {"enabled": true, "fogColor": "#80c0ff", "fogStart": 20, "fogEnd": 90, "mode": "Linear"}}})");
    content.Write("scenes/level_assets/sky/dusk.json",
                  R"({"type": "SkyMaterial", "zenith": "#204080", "horizon": "#ffc080", "ground": "#ff80a0"})");
    LoadGame(R"(, {"name": "Sun", "components": [{"type": "Light"}]})");
    // Get throws when the component is absent, so this line checks that the spawner exists.
    Get<levels::LevelSpawner>();
    Frames(1);
    const engine::RenderSettings& environment = engine::Graphics::Environment();
    EXPECT_TRUE(environment.fog.enabled);
    EXPECT_FLOAT_EQ(environment.fog.start, 20.0f);
    EXPECT_FLOAT_EQ(environment.fog.end, 90.0f);
    // Blue channels are compared: #204080 ends in 0x80, about 0.50, and #336699 in 0x99, which is
    // 0.60.
    EXPECT_NEAR(environment.sky.zenith.b, 0x80 / 255.0f, 0.02f);
    EXPECT_NEAR(environment.ambient.sky.b, 0x99 / 255.0f, 0.02f);
}

}  // namespace
