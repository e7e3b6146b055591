/*
 * Follows the lobby through a level's life: covered by the curtain during generation, replaced by
 * the HUD at the start, and hidden while another screen is open. The settings panel and the
 * location bar are checked on the way. Hub signals raised by the tests stand for the level flow,
 * and the screens answer them. A covered button cannot be tapped, so tests wait for the curtain
 * and for running animations to end before they use `TapOn`.
 */
#include "engine/ui/image.h"
#include "screens_fixture.h"
#include "ui/panels/settings_panel.h"

namespace {

using data::Hub;
using data::PlayerProfile;
using ui_testing::ScreensFixture;

class LobbyFlow : public ScreensFixture {
protected:
    // Announces a finished level but does not start it, so the lobby stays. Both indices count
    // from zero, while the labels count from one: `Generate(1, 0)` reads "LEVEL 2-1". It runs a
    // single frame, so a test that needs the curtain gone has to wait as well.
    void Generate(int32_t world, int32_t worldLevel) {
        data::LevelMetaData meta;
        meta.WorldIndex = world;
        meta.WorldLevelIndex = worldLevel;
        Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
        Hub::LevelGenerationCompleted.Raise(meta);
        Frame();
    }
    int starts = 0;
};

TEST_F(LobbyFlow, TheCurtainWaitsForTheLevelAndTheMinimumTime) {
    int uncovered = 0;
    Hub::LoadingScreenBetweenLevelsDisappeared.Listen(this, [&] { ++uncovered; });
    Wait(0.5);
    Generate(0, 0);
    // The level is ready after half a second, yet at about 1.7 seconds the curtain is still there,
    // held by its minimum time. The two waits below bring the total to about 3.1 seconds, by which
    // time it must have gone.
    Wait(1.2);
    EXPECT_FALSE(Reachable("Play")) << "the curtain still covers the lobby";
    Wait(0.8);
    Wait(0.6);
    EXPECT_EQ(uncovered, 1);
    EXPECT_TRUE(Reachable("Play"));
    EXPECT_FALSE(At("Curtains/StartCurtain/Cover").ActiveSelf());
}

TEST_F(LobbyFlow, PlayStartsOnlyAGeneratedLevelAndTheHudTakesOver) {
    Hub::LevelStarted.Listen(this, [this] { ++starts; });
    // Leaves the generation unfinished. The wait that follows is longer than the curtain's minimum
    // time, so what still covers the lobby is the missing level.
    Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
    Wait(2.5);
    EXPECT_FALSE(Reachable("Play")) << "the curtain waits for the level";
    // `Invoke` gets past the curtain, which shows that the button itself refuses to start while
    // there is no generated level.
    Component<engine::Button>("Lobby/Root/Play").Invoke();
    EXPECT_EQ(starts, 0) << "nothing to play yet";

    PlayerProfile::SetSoftCurrency(1250);
    Generate(1, 0);
    EXPECT_EQ(TextAt("Lobby/Root/Level/Label"), "LEVEL 2-1");
    EXPECT_EQ(TextAt("Lobby/Root/TopBar/Coins/Amount"), "1250");
    // The minimum time ran out during the earlier wait, so the button can be reached without
    // another one once the level is announced.
    TapOn("Play");
    EXPECT_EQ(starts, 1);
    Wait(0.5);
    EXPECT_FALSE(At("Lobby/Root").ActiveSelf());
    EXPECT_TRUE(At("Hud/Root").ActiveSelf());
    EXPECT_EQ(TextAt("Hud/Root/Progress/Bar/Badge/Label"), "2-1");
    EXPECT_TRUE(engine::UiQuery::ReachableButtons().empty()) << "the HUD lets every touch through to the hands";

    // A shop opened from the revive stage during the level does not bring the lobby back when it closes.
    Hub::ToggleShop.Raise(true);
    Hub::ToggleShop.Raise(false);
    EXPECT_FALSE(At("Lobby/Root").ActiveSelf());

    Hub::LevelFailed.Raise();
    Wait(0.5);
    EXPECT_FALSE(At("Hud/Root").ActiveSelf());
}

TEST_F(LobbyFlow, ButtonsRaiseTheirScreensAndTheLobbyHidesWhileTheyAreOpen) {
    std::vector<std::string> raised;
    // These listeners record openings and skip closings, because the loop below raises all five
    // signals with false in each round.
    Hub::ToggleShop.Listen(this, [&](bool open) {
        if (open) raised.push_back("shop");
    });
    Hub::ToggleLab.Listen(this, [&](bool open) {
        if (open) raised.push_back("lab");
    });
    Hub::ToggleCraftLab.Listen(this, [&](bool open) {
        if (open) raised.push_back("craft");
    });
    Hub::ToggleMap.Listen(this, [&](bool open) {
        if (open) raised.push_back("map");
    });
    Hub::ToggleIslandsMeta.Listen(this, [&](bool open) {
        if (open) raised.push_back("islands");
    });
    // Past the levels at which the laboratory, map and islands buttons open; the islands need the meta switch too.
    PlayerProfile::PassedLevels()[0] = 9;
    PlayerProfile::SetVisualLevelIndex(9);
    PlayerProfile::SetMetaEnabled(true);
    Hub::RemoteConfig::RemoteConfigFetched.Raise();
    Hub::Cheats::ForceMapTutorialCompleted.Raise();
    Generate(0, 0);
    Wait(2.5);
    for (const char* button : {"Shop", "Lab", "Craft", "Map", "Islands"}) {
        SCOPED_TRACE(button);
        TapOn(button);
        EXPECT_FALSE(At("Lobby/Root").ActiveSelf());
        // Closes all five screens whichever button was tapped, so the loop needs no table of
        // pairs. The lobby has to come back despite the signals for screens that were not open, or
        // the next `TapOn` would find no button.
        Hub::ToggleShop.Raise(false);
        Hub::ToggleLab.Raise(false);
        Hub::ToggleCraftLab.Raise(false);
        Hub::ToggleMap.Raise(false);
        Hub::ToggleIslandsMeta.Raise(false);
        EXPECT_TRUE(At("Lobby/Root").ActiveSelf());
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"shop", "lab", "craft", "map", "islands"}));
    // The two flags run in opposite directions: once the loop has opened the map and the islands,
    // the first must be false and the second true.
    EXPECT_FALSE(PlayerProfile::MapBeOpenedFirstTime());
    EXPECT_TRUE(PlayerProfile::OpenedMetaFirstTime());

    // The guard scene keeps the lobby hidden through every toggle.
    Hub::SigmaGuardSceneActivated.Raise();
    // Outside the guard scene this signal brings the lobby back, as the loop has just shown. It is
    // raised again after the scene ends, so the last check covers a toggle following the
    // deactivation, not the deactivation alone.
    Hub::ToggleLab.Raise(false);
    EXPECT_FALSE(At("Lobby/Root").ActiveSelf());
    Hub::SigmaGuardSceneDeactivated.Raise();
    Hub::ToggleLab.Raise(false);
    EXPECT_TRUE(At("Lobby/Root").ActiveSelf());
}

TEST_F(LobbyFlow, SettingsOpenIgnoreClicksWhileMovingAndALevelStartShutsThemForGood) {
    Generate(0, 0);
    Wait(2.5);
    auto& panel = Component<ui::SettingsPanel>("Lobby/Root/Settings");
    TapOn("Gear");
    // `TapOn` takes two frames, so the panel is still on its way open here and the second tap
    // falls into the animation. If that tap counted, the panel would be closed after the wait.
    EXPECT_TRUE(panel.IsTweening());
    TapOn("Gear");  // ignored while it opens
    Wait(0.5);
    EXPECT_TRUE(panel.IsActive());
    EXPECT_FALSE(panel.IsTweening());
    EXPECT_TRUE(Reachable("Sound"));
    EXPECT_TRUE(Reachable("RateUs"));

    // The starting value is read instead of assumed, so the test checks that the tap flips it.
    bool soundBefore = PlayerProfile::SoundDisabled();
    TapOn("Sound");
    EXPECT_NE(PlayerProfile::SoundDisabled(), soundBefore);
    EXPECT_EQ(At("Lobby/Root/Settings/Drop/Bg/Sound/Off").ActiveSelf(), PlayerProfile::SoundDisabled());
    // No frame runs between this write and the check, so the row has to follow the profile at
    // once, without a tap on it.
    PlayerProfile::SetVibroDisabled(true);  // changed elsewhere
    EXPECT_TRUE(At("Lobby/Root/Settings/Drop/Bg/Vibro/Off").ActiveSelf());
    int privacy = 0, terms = 0;
    Hub::PrivacyPolicyClick.Listen(this, [&] { ++privacy; });
    Hub::TermsOfUseClick.Listen(this, [&] { ++terms; });
    TapOn("Privacy");
    TapOn("Terms");
    EXPECT_EQ(privacy, 1);
    EXPECT_EQ(terms, 1);

    // Open again, and start the level while it is still opening.
    TapOn("Gear");
    Wait(0.5);
    EXPECT_FALSE(panel.IsActive());
    TapOn("Gear");
    // Arrives two frames into the opening. The wait afterwards is as long as the one that let the
    // panel open fully, so a leftover animation would have time to show itself.
    Hub::LevelStarted.Raise();
    Wait(0.5);
    EXPECT_FALSE(panel.IsActive());
    EXPECT_FALSE(panel.IsTweening());
    EXPECT_EQ(At("Lobby/Root/Settings/Drop/Bg/Sound").Transform().LocalScale(), engine::Vec3(0))
        << "closed at once: the buttons are shrunk away";
    EXPECT_EQ(At("Lobby/Root/Settings/Drop/Bg").GetComponent<engine::RectTransform>()->Size().y, 0.0f)
        << "no tween reopens it";
    Generate(0, 1);
    // Had the panel still thought itself open after the level start, this click would close it and
    // a second one would be needed.
    TapOn("Gear");
    Wait(0.5);
    EXPECT_TRUE(panel.IsActive()) << "one click opens it again";

    // Once the player has rated the game, the rate-us row is gone.
    TapOn("Gear");
    Wait(0.5);
    // Takes a copy, changes one field and stores the whole record, so the other rating fields keep
    // their values.
    data::RateUsData rated = PlayerProfile::RateUsData();
    rated.RateUsDeniedCompletely = true;
    PlayerProfile::SetRateUsData(rated);
    TapOn("Gear");
    Wait(0.5);
    EXPECT_FALSE(Reachable("RateUs"));
    EXPECT_EQ(At("Lobby/Root/Settings/Drop/Bg").GetComponent<engine::RectTransform>()->Size().y, 525.0f);
}

}  // namespace

namespace {

TEST_F(LobbyFlow, TheLocationBarColoursDoneCurrentAndComingLevels) {
    // Level index 2 counts from zero: cells 0 and 1 are done, cell 2 is current, and cells 3 to 9
    // are still to come.
    data::PlayerProfile::SetActualLocationIndex(7);
    data::PlayerProfile::SetLocationLevelIndex(2);
    Generate(0, 2);
    std::vector<std::string> colours;
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& cell = At("Lobby/Root/Locations/Cells/C" + std::to_string(i));
        EXPECT_TRUE(cell.ActiveSelf()) << "a location of ten levels shows ten cells";
        engine::Color c = cell.GetComponent<engine::Image>()->Color();
        // The done green is matched exactly, so it is built from the same divisions by 255. The
        // current cell is recognised by full red with little blue, and whatever fits neither
        // counts as coming.
        colours.push_back(c == engine::Color(0x3b / 255.0f, 0xd1 / 255.0f, 0x6f / 255.0f, 1) ? "done"
                          : c.r == 1 && c.b < 0.5f                                           ? "current"
                                                                                             : "coming");
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"done", "done", "current", "coming", "coming", "coming", "coming",
                                                 "coming", "coming", "coming"}));
    EXPECT_EQ(At("Lobby/Root/Locations/Cells").GetComponent<engine::RectTransform>()->Size().x, 560.0f);
}

}  // namespace
