/*
 * Drives the world map and the guard's pay-up popup with taps and raised notices, then checks the
 * profile and the load requests. The fixture stands in for the scene loader: it records the
 * profile's location when a load is asked for, and the tests raise the start and end of the guard
 * scene themselves. Screens and tests share state through the static PlayerProfile, so location,
 * price and load flag are set before the notices go out.
 */
#include "data/player_profile.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "ui/screens_fixture.h"

namespace {

using data::Hub;
using data::PlayerProfile;
using ui_testing::ScreensFixture;

/// The guard's pay-up popup and the world map from their real content, with the guard scene's notices raised as
/// that scene would. Locations 0 and 2 are completed, so both gates (to 1 and to 3) are open.
class GuardGate : public ScreensFixture {
protected:
    GuardGate() {
        PlayerProfile::PassedLevels() = {{0, 10}, {2, 10}};
        // Stores the location at the moment of the request, so a later change to the profile
        // cannot hide a wrong one. A gate leaves its number here, a level chosen on the map leaves
        // -1.
        Hub::RequestLobbyTransition.Listen(this, [this] { loadsAsked.push_back(PlayerProfile::CurrentSigmaLocation); });
        // The first level's generation lifts the start curtain.
        Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
        Hub::LevelGenerationCompleted.Raise(data::LevelMetaData{});
        Wait(2.5);
    }
    /// The guard scene of `location` comes up and its guard asks for the price.
    void EnterGuardScene(int32_t location, int32_t price) {
        PlayerProfile::CurrentSigmaLocation = location;
        PlayerProfile::SigmaLocationPrice = price;
        // Starts from false, so that a true found later comes from the choice made on the map.
        PlayerProfile::LoadSigmaGuard = false;
        Hub::SigmaGuardSceneActivated.Raise();
        Hub::ShowPayupPopup.Raise();
        Frame();
    }
    bool MapOpen() const { return At("Screens/Map/Root").ActiveSelf(); }
    std::vector<int32_t> loadsAsked;
};

TEST_F(GuardGate, AnotherGateChosenOnTheMapIsTheOnePaidFor) {
    PlayerProfile::SetSoftCurrency(500);
    EnterGuardScene(1, 100);
    ASSERT_TRUE(Reachable("Pay"));

    TapOn("Leave");
    EXPECT_TRUE(MapOpen());
    EXPECT_FALSE(Reachable("Pay")) << "the map hides the popup";
    TapOn("Close");
    EXPECT_TRUE(Reachable("Pay")) << "closing the map brings the popup back";

    TapOn("Leave");
    // The gate lies off screen above; a player scrolls there.
    Component<engine::Button>("Screens/Map/Root/Scroll/Content/Gate3").Invoke();
    Frame();
    EXPECT_EQ(loadsAsked, std::vector<int32_t>{3});
    EXPECT_TRUE(PlayerProfile::LoadSigmaGuard);
    // The old guard scene unloads before the chosen one comes up: the choice must survive it.
    Hub::SigmaGuardSceneDeactivated.Raise();
    EXPECT_EQ(PlayerProfile::CurrentSigmaLocation, 3);

    EnterGuardScene(PlayerProfile::CurrentSigmaLocation, 200);
    TapOn("Pay");
    // 500 less the 200 asked at gate 3. Paying the 100 of gate 1 would have left 400.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 300);
    EXPECT_EQ(
        std::vector<int32_t>(PlayerProfile::PurchasedLocations().begin(), PlayerProfile::PurchasedLocations().end()),
        std::vector<int32_t>{3});
}

TEST_F(GuardGate, NothingIsPaidForALocationThatIsNoLongerOnOffer) {
    PlayerProfile::SetSoftCurrency(500);
    EnterGuardScene(1, 100);
    // EnterGuardScene left LoadSigmaGuard false and no gate was chosen since, unlike in the test
    // above, so the location is dropped.
    Hub::SigmaGuardSceneDeactivated.Raise();
    EXPECT_EQ(PlayerProfile::CurrentSigmaLocation, -1) << "a plain end of the guard scene forgets its location";

    EnterGuardScene(-1, 0);
    TapOn("Pay");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 500);
    // At a price of 0 the balance stays at 500 even if a purchase goes through, so the empty list
    // is the real proof.
    EXPECT_TRUE(PlayerProfile::PurchasedLocations().Empty());
}

TEST_F(GuardGate, ShortOfCoinsOnlyTheVideoHelpsAndItOpensThePayButton) {
    PlayerProfile::SetSoftCurrency(50);
    EnterGuardScene(1, 100);
    EXPECT_FALSE(Reachable("Pay"));
    TapOn("Video");
    // The video adds 60 to the 50, which passes the price of 100.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 110);
    EXPECT_TRUE(Reachable("Pay")) << "the video's coins reach the price while the popup is up";
}

TEST_F(GuardGate, TheWalkToAGateCannotBeClosedAndEndsInTheGuardLoad) {
    PlayerProfile::SetMapTutorialPassed(true);
    PlayerProfile::CurrentSigmaLocation = 1;
    PlayerProfile::LoadSigmaGuard = true;
    Hub::MapJumpToGuard.Raise();
    Frame();
    ASSERT_TRUE(MapOpen());
    engine::UiQuery::Tap close = engine::UiQuery::FindTap("Close");
    // Proves that there was a control to press; without it the map would stay open for the wrong
    // reason.
    ASSERT_TRUE(close.error.empty()) << close.error;
    engine::Input::QueuePress(7, close.point);
    Frame();
    engine::Input::QueueRelease(7);
    Frame();
    EXPECT_TRUE(MapOpen()) << "closing before the walk would leave a lobby behind a locked screen";

    Wait(4);
    EXPECT_EQ(loadsAsked, std::vector<int32_t>{1}) << "the walk ends in the guard scene's load";
    Wait(0.5);
    EXPECT_FALSE(MapOpen());
    EXPECT_FALSE(tapLocked);
}

TEST_F(GuardGate, OnlyTheGuardModeMapTakesLevelClicks) {
    PlayerProfile::SetMapTutorialPassed(true);
    const auto clickable = [this](const std::string& level) {
        return Component<engine::Button>("Screens/Map/Root/Scroll/Content/" + level).IsInteractable();
    };
    Hub::ToggleMap.Raise(true);
    Wait(1);  // the scroll to the marker takes input away while it runs
    EXPECT_FALSE(clickable("Location0/Level3")) << "from the lobby the map only shows progress";
    Hub::ToggleMap.Raise(false);

    EnterGuardScene(1, 100);
    TapOn("Leave");
    Wait(1);
    EXPECT_TRUE(clickable("Location0/Level3"));
    EXPECT_FALSE(clickable("Location1/Level0")) << "an unpaid location stays locked";
    // Level names in the content count from 0 and the shown numbers from 1, so Level9 is "Level
    // 10" and is stored as index 9.
    TapOn("Location0/Level9");
    EXPECT_TRUE(Shows("Level 10")) << "the mission popup names the clicked level";
    TapOn("Mission/Panel/Play");
    EXPECT_EQ(PlayerProfile::LocationLevelIndex(), 9);
    // EnterGuardScene had set location 1, so the click must put it back to -1 before the load
    // request goes out.
    EXPECT_EQ(loadsAsked, std::vector<int32_t>{-1}) << "a level chosen on the map is no gate";
    // Location 0 ends its count at 10 and this one goes on with 11, so location 1 between them
    // adds nothing.
    EXPECT_EQ(TextAt("Screens/Map/Root/Scroll/Content/Location2/Level0/Number"), "11")
        << "numbers run on through the locations of a world";
}

}  // namespace
