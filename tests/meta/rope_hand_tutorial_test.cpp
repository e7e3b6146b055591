#include "meta/tutorials/rope_hand_tutorial.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/core/time.h"
#include "engine/ui/ui_fixture.h"
#include "hands/hand_controller.h"

#include <filesystem>

namespace {

using data::Hub;
using data::PlayerProfile;

/// A hand slot that remembers the skins it was given.
class SkinRecorder final : public hands::HandController {
public:
    std::string HandId() const override { return "Recorder"; }
    void SetHandSkin(const data::HandSkinConfig& config) override { skins.push_back(config.Id()); }
    void ToggleControl(bool) override {}
    void ResetAim() override {}
    void Init() override {}
    void ResetRopeHand() override {}
    void ToggleHandType(bool) override {}
    std::string Last() const { return skins.empty() ? "" : skins.back(); }
    std::vector<std::string> skins;
};

/// The tutorial from its real template, with two recording hand slots, at the start of a level.
class HandTutorial : public ui_testing::UiFixture {
protected:
    HandTutorial() {
        engine::ComponentTypes::Add<SkinRecorder>("SkinRecorder");
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        std::filesystem::path content = engine::Resources::FindRoot(exe.parent_path());
        for (const char* part : {"sprites", "templates", "config"})
            std::filesystem::copy(
                content / part, folder.Path() / part,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
        Hub::FirstTutorialLevelCompleted.Listen(this, [this] { ++firstDone; });
        Hub::TutorialComplete.Listen(this, [this] { ++allDone; });
    }
    /// Makes the tutorial with the profile as it stands, as the game scene does at start.
    void Create() {
        left = &engine::SceneObject::Create("Left", scene).AddComponent<SkinRecorder>();
        right = &engine::SceneObject::Create("Right", scene).AddComponent<SkinRecorder>();
        engine::SceneObject& made =
            engine::Instantiate(engine::Resources::Load<engine::Template>("templates/ui/hand_tutorial"));
        tutorial = made.GetComponent<meta::RopeHandTutorial>();
        tutorial->SetHands(*left, *right);
        Frame();
    }
    void StartLevel(int32_t visualIndex) {
        PlayerProfile::SetVisualLevelIndex(visualIndex);
        Hub::LevelStarted.Raise();
        Frame();
    }
    /// The one hint shown, by name; empty when none is.
    std::string Hint() const {
        if (!tutorial->Owner().ActiveInHierarchy()) return "";
        std::string shown;
        for (const char* name : {"Tap", "PullBack", "Throw", "AimTap", "Hit"})
            if (tutorial->Owner().FindChild(name)->ActiveSelf())
                shown += shown.empty() ? name : std::string("+") + name;
        return shown;
    }

    meta::RopeHandTutorial* tutorial = nullptr;
    SkinRecorder* left = nullptr;
    SkinRecorder* right = nullptr;
    int firstDone = 0, allDone = 0;
};

TEST_F(HandTutorial, TeachesTheGrabRopeThenTheAimedHandAndIsPassedAfterTheSecondWin) {
    Create();
    EXPECT_FALSE(tutorial->Owner().ActiveSelf());

    StartLevel(0);
    EXPECT_EQ(Hint(), "Tap");
    EXPECT_EQ(engine::Time::Scale(), 0.0f) << "paused until the first touch";
    EXPECT_TRUE(PlayerProfile::TutorialActive);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "GreenRope");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "LightHand");
    EXPECT_EQ(right->Last(), "LightHand_night") << "the idle hand wears the dimmed tutorial skin";

    Hub::FirstTutorialTap.Raise();
    engine::Time::SetScale(1);  // as the rope input does right after its tap
    EXPECT_EQ(Hint(), "PullBack");
    Hub::FirstTutorialTap.Raise();
    EXPECT_EQ(Hint(), "PullBack") << "each step happens once";
    Hub::FirstTutorialHandReachedStart.Raise();
    EXPECT_EQ(Hint(), "Throw");
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    Hub::FirstTutorialThrow.Raise();
    Frame();
    EXPECT_EQ(Hint(), "");
    EXPECT_EQ(engine::Time::Scale(), 1.0f);

    Hub::LevelComplete.Raise();
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(PlayerProfile::HandTutorialPassed());
    EXPECT_FALSE(PlayerProfile::TutorialActive);
    EXPECT_EQ(left->Last(), "GreenRope_default");
    EXPECT_EQ(right->Last(), "LightHand_default");

    StartLevel(1);
    EXPECT_EQ(Hint(), "AimTap");
    EXPECT_EQ(engine::Time::Scale(), 1.0f) << "the second level runs while the hint shows";
    EXPECT_EQ(left->Last(), "GreenRope_night");
    Hub::SecondTutorialTap.Raise();
    EXPECT_EQ(Hint(), "Hit");
    engine::Time::SetScale(1);
    Hub::FirstTutorialAttack.Raise();
    Frame();
    EXPECT_EQ(Hint(), "");
    Hub::LevelComplete.Raise();
    EXPECT_TRUE(PlayerProfile::HandTutorialPassed());
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(left->Last(), "GreenRope_default");

    StartLevel(2);
    EXPECT_FALSE(PlayerProfile::TutorialActive);
    EXPECT_EQ(Hint(), "");
}

TEST_F(HandTutorial, AFailedFirstLevelStartsItsHintsAgain) {
    Create();
    StartLevel(0);
    Hub::FirstTutorialTap.Raise();
    Hub::FirstTutorialHandReachedStart.Raise();
    Hub::LevelFailed.Raise();
    StartLevel(0);
    EXPECT_EQ(Hint(), "Tap");
    Hub::FirstTutorialTap.Raise();
    EXPECT_EQ(Hint(), "PullBack");
}

TEST_F(HandTutorial, ForcedCompletionResumesTheGameAndHidesEveryHint) {
    Create();
    StartLevel(0);
    Hub::FirstTutorialTap.Raise();
    Hub::FirstTutorialHandReachedStart.Raise();
    ASSERT_EQ(engine::Time::Scale(), 0.0f);
    Hub::ForceTutorialComplete.Raise();
    Frame();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(Hint(), "");
    EXPECT_TRUE(PlayerProfile::HandTutorialPassed());
    EXPECT_FALSE(PlayerProfile::TutorialActive);
    EXPECT_EQ(right->Last(), "LightHand_default");
    Hub::FirstTutorialThrow.Raise();
    EXPECT_EQ(Hint(), "");
}

TEST_F(HandTutorial, AnUnpassedTutorialBeyondItsLevelsCompletesSoTheHandsAnswer) {
    PlayerProfile::SetSelectedRightHandId("BlueRope");
    Create();
    StartLevel(4);
    EXPECT_TRUE(PlayerProfile::HandTutorialPassed());
    EXPECT_FALSE(PlayerProfile::TutorialActive);
    EXPECT_EQ(allDone, 1) << "the hand input hears that the tutorial is over";
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(Hint(), "");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "BlueRope") << "the player's own hands are kept";
}

}  // namespace
