#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "game_fixture.h"

namespace {

using data::Hub;
using data::PlayerProfile;

/// The game, then its guard scene loaded as a pending gate loads it. The player camera's local pose and field of
/// view are taken just before.
class GuardScene : public levels_testing::GameFixture {
protected:
    GuardScene() {
        LoadGame(0, 0);
        Seconds(3.0f);  // the start curtain lifts
        playerCamera = engine::Scenes::Find("game")->Find("Player/Eyes/PlayerCamera");
        savedPos = playerCamera->Transform().LocalPosition();
        savedRot = playerCamera->Transform().LocalRotation();
        savedFov = playerCamera->GetComponent<engine::VirtualCamera>()->Lens().fieldOfView;
        PlayerProfile::LoadSigmaGuard = true;
        events.clear();
        Hub::RequestLobbyTransition.Raise();
    }
    engine::SceneObject& GuardObject(std::string_view path) const {
        engine::Scene* scene = engine::Scenes::Find("guard");
        engine::SceneObject* found = scene ? scene->Find(path) : nullptr;
        if (!found) throw std::runtime_error("no guard scene object at " + std::string(path));
        return *found;
    }
    engine::SceneObject& Catcher() const {
        return *engine::Scenes::Find("game")->Find("GameScreens/Popups/GuardTapCatcher");
    }
    bool GuardIn(std::string_view state) const {
        return GuardObject("Guard").GetComponent<engine::Animator>()->CurrentState().IsName(state);
    }
    /// Frames until the event, counting them.
    int FramesUntil(const std::string& event, float seconds) {
        int frames = 0;
        for (; frames < int(seconds * 60.0f); ++frames) {
            app->RunFrame(1.0f / 60.0f);
            if (std::find(events.begin(), events.end(), event) != events.end()) return frames + 1;
        }
        return -1;
    }
    void ExpectPlayerCameraRestored() const {
        EXPECT_EQ(playerCamera->Transform().LocalPosition(), savedPos);
        EXPECT_EQ(playerCamera->Transform().LocalRotation(), savedRot);
        EXPECT_EQ(playerCamera->GetComponent<engine::VirtualCamera>()->Lens().fieldOfView, savedFov);
    }

    engine::SceneObject* playerCamera = nullptr;
    engine::Vec3 savedPos{0.0f};
    engine::Quat savedRot{1.0f, 0.0f, 0.0f, 0.0f};
    float savedFov = 0;
};

// The guard scene hides the hands and sends its camera poses as it starts, cuts to the guard, waits out its pause
// after the curtain, swings to the player's view with the tap catcher up, plays the intro and asks for the price;
// a payment makes the guard smile over flying coins, approve and open the gates, and the game goes on to a level
// with the player camera where it was.
TEST_F(GuardScene, SwingsIntroducesAndOpensTheGatesOnPayment) {
    ASSERT_TRUE(Until("LoadingScreenDisappeared", 5.0f));
    EXPECT_EQ(Take({"SigmaGuardSceneActivated", "SwitchPlayerHands", "SigmaGuardSceneSetCamera", "ToggleLobby",
                    "LevelGenerationCompleted"}),
              (std::vector<std::string>{"SigmaGuardSceneActivated", "SwitchPlayerHands false",
                                        "SigmaGuardSceneSetCamera", "LevelGenerationCompleted", "ToggleLobby false"}));
    EXPECT_LT(glm::distance(engine::Camera::Main()->Transform().Position(),
                            GuardObject("Cameras/Guard").Transform().Position()),
              1e-3f)
        << "the view cuts to the guard";
    EXPECT_FALSE(Catcher().ActiveSelf());

    const int pause = FramesUntil("SigmaGuardIntroStarted", 3.0f);
    EXPECT_NEAR(pause / 60.0f, 0.6f, 0.05f) << "the scene's pause after the curtain";
    EXPECT_TRUE(Catcher().ActiveSelf()) << "a tap may skip the swing";
    ASSERT_GT(FramesUntil("SigmaGuardIntroAnimationStart", 5.0f), 0);
    EXPECT_FALSE(Catcher().ActiveSelf());
    EXPECT_LT(glm::distance(engine::Camera::Main()->Transform().Position(),
                            GuardObject("Cameras/Player").Transform().Position()),
              1e-3f)
        << "the swing ends on the player's view";
    EXPECT_TRUE(GuardIn("Intro"));
    ASSERT_GT(FramesUntil("ShowPayupPopup", 10.0f), 0) << "the intro's end asks for the price";
    EXPECT_EQ(Take({"SigmaGuardCameraBlendCompleted", "ShowPayupPopup"}).size(), 2u);

    Hub::SigmaGuardOpenLocation.Raise();
    ASSERT_GT(FramesUntil("SigmaGuardSpawnCoins", 1.0f), 0);
    EXPECT_TRUE(GuardIn("Smile"));
    EXPECT_TRUE(GuardObject("Coins").ActiveSelf()) << "the coins fly while the guard smiles";
    ASSERT_GT(FramesUntil("RequestLobbyTransition", 15.0f), 0);
    EXPECT_FALSE(GuardObject("Coins").ActiveSelf());
    EXPECT_EQ(Take({"SigmaGuardSpawnCoins", "SigmaGuardDespawnCoins", "SigmaGuardGatesOpen", "SigmaGuardGatesOpened",
                    "RequestLobbyTransition"}),
              (std::vector<std::string>{"SigmaGuardSpawnCoins", "SigmaGuardDespawnCoins", "SigmaGuardGatesOpen",
                                        "SigmaGuardGatesOpened", "RequestLobbyTransition"}));
    ASSERT_TRUE(Until("SigmaGuardSceneDeactivated", 5.0f));
    ExpectPlayerCameraRestored();
}

// A tap during the swing skips to the price at once and leaves the guard standing idle; leaving without paying
// puts the player camera back exactly.
TEST_F(GuardScene, ATapDuringTheSwingSkipsToThePriceWithTheGuardIdle) {
    ASSERT_GT(FramesUntil("SigmaGuardIntroStarted", 8.0f), 0);
    events.clear();
    engine::UiQuery::Tap tap = engine::UiQuery::FindTap("GuardTapCatcher");
    ASSERT_TRUE(tap.error.empty()) << tap.error;
    engine::Input::QueuePress(7, tap.point);
    app->RunFrame(1.0f / 60.0f);
    engine::Input::QueueRelease(7);
    app->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(
        Take({"SkipSigmaGuardIntro", "SigmaGuardEndCameraBlend", "SigmaGuardCameraBlendCompleted",
              "SigmaGuardIntroAnimationStart", "ShowPayupPopup"}),
        (std::vector<std::string>{"SkipSigmaGuardIntro", "SigmaGuardEndCameraBlend", "SigmaGuardCameraBlendCompleted",
                                  "SigmaGuardIntroAnimationStart", "ShowPayupPopup"}));
    EXPECT_FALSE(Catcher().ActiveSelf());
    Seconds(3.0f);
    EXPECT_TRUE(GuardIn("Idle"));
    EXPECT_TRUE(Take({"ShowPayupPopup"}).empty()) << "no intro runs to its end after a skip";

    Hub::RequestLobbyTransition.Raise();
    ASSERT_TRUE(Until("SigmaGuardSceneDeactivated", 5.0f));
    ExpectPlayerCameraRestored();
    EXPECT_FALSE(Catcher().ActiveSelf());
}

}  // namespace
