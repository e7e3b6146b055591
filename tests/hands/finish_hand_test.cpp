#include "hands/finish_hand.h"
#include "app/program.h"
#include "data/hub.h"
#include "engine/app.h"
#include "engine/camera/camera.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "engine/rope/rope_strand.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "hands/rope/rope_fixed_update.h"
#include "support/temporary_data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::Vec3;

/// A finish character standing still: its head at a fixed height, and what the hand does to it written down.
class StandingCharacter final : public hands::FinishHandTarget {
public:
    bool IsValid() const override { return true; }
    Vec3 Position() const override { return {0.0f, 0.0f, 8.0f}; }
    // Faces -z, towards the camera at the origin, so "behind" the character means a larger z.
    Vec3 Forward() const override { return {0.0f, 0.0f, -1.0f}; }
    float HeadHeight() const override { return 1.8f; }
    float FwdShift() const override { return 0.3f; }
    void StickToHand(engine::RigidBody& /*hand*/) override { ++grabs; }
    void LimitVelocities(const Vec3& limits) override { lastLimit = limits; }
    void SwitchOffShadows() override { shadowsOff = true; }

    int grabs = 0;
    Vec3 lastLimit{0.0f};
    bool shadowsOff = false;
};

class FinishHandTest : public ::testing::Test {
protected:
    FinishHandTest() {
        static const bool registered = [] {
            app::RegisterTypes();
            return true;
        }();
        (void)registered;
        // The root is set before the template is loaded further down, since the load looks it up
        // there.
        engine::Resources::SetRoot(app::Program::FindContent());
        engine::SceneObject& eye = engine::SceneObject::Create("Eye", scene);
        // The tag and position matter to the hand, whose start height depends on the top of this
        // camera's view.
        eye.SetTag("MainCamera");
        eye.Transform().SetPosition({0.0f, 2.5f, 0.0f});
        eye.AddComponent<engine::Camera>().SetFieldOfView(60.0f);
        updater = &engine::SceneObject::Create("Ropes", scene).AddComponent<hands::RopeFixedUpdaterInstance>();
        handObject =
            &engine::Instantiate(engine::Resources::Load<engine::Template>("templates/hands/finish/finish_hand"));
        hand = handObject->GetComponent<hands::FinishHand>();
        data::Hub::FinishHandAnimationCompleted.Listen(this, [this] { ++completed; });
        auto target = std::make_unique<StandingCharacter>();
        // The hand takes ownership of the target, so the plain pointer is kept first; it stays
        // usable while the hand holds that target.
        character = target.get();
        hand->SetTarget(std::move(target));
    }
    // The handler captures this fixture and the hub event is static, so it must not outlive the
    // test.
    ~FinishHandTest() override { data::Hub::FinishHandAnimationCompleted.RemoveAll(this); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) app.RunFrame(0.02f);
    }
    engine::SceneObject& Moving() const { return *handObject->FindChild("Origin/MovingPart"); }

    // Declared before the app, and so destroyed after it: the data folder is still there while the
    // app shuts down.
    testing_support::TemporaryDataFolder dataFolder;
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Finish");
    hands::RopeFixedUpdaterInstance* updater = nullptr;
    engine::SceneObject* handObject = nullptr;
    hands::FinishHand* hand = nullptr;
    StandingCharacter* character = nullptr;
    int completed = 0;
};

TEST_F(FinishHandTest, ComesDownFromAboveTheViewGrabsTheHeadAndLiftsItOutWithFinishSubsteps) {
    EXPECT_FALSE(handObject->ActiveSelf());  // Hidden until the show turns the character.
    hand->SetNextPlayerBossType(levels::EPlayerBossType::Orange);
    data::Hub::FinishPlayerRotated.Raise();
    ASSERT_TRUE(handObject->ActiveSelf());
    ASSERT_EQ(hand->ActiveHand(), hand->VisualOf(levels::EPlayerBossType::Orange));
    EXPECT_TRUE(handObject->FindChild("Origin/MovingPart/OrangePalm")->ActiveSelf());
    EXPECT_FALSE(handObject->FindChild("Origin/MovingPart/GreenPalm")->ActiveSelf());
    // The grab needs finer rope steps than the game, so the finish count must be in force from the
    // start of the show.
    EXPECT_EQ(engine::Physics::Ropes().Substeps(), updater->FinishSubsteps());

    // Placed behind the character and above the top of the view at its distance.
    const Vec3 origin = handObject->FindChild("Origin")->Transform().Position();
    // The shift of 0.3 is taken against the facing: 8 - (-1 * 0.3) = 8.3.
    EXPECT_NEAR(origin.z, 8.0f + 0.3f, 1e-4f);
    // Half of the 60 degree view is 30 degrees. The character is about 8.38 from the eye, so the
    // top of the view is 2.5 + 0.577 * 8.38, about 7.34, and the hand starts near 9.94.
    const float topOfView = 2.5f + std::tan(glm::radians(30.0f)) * glm::distance(Vec3(0, 2.5f, 0), Vec3(0, 0, 8));
    EXPECT_NEAR(origin.y, topOfView + 2.6f, 0.05f);

    const float start = Moving().Transform().Position().y;
    const float ropeAtStart = hand->ActiveHand()->Rope()->RestLength();
    int steps = 0;
    // The cap of 400 steps, 8 s of game time, turns a hand that never grabs into a failure instead
    // of an endless loop.
    while (!hand->IsGrabbed() && steps < 400) {
        Steps(1);
        ++steps;
    }
    ASSERT_TRUE(hand->IsGrabbed());
    EXPECT_EQ(character->grabs, 1);
    // Stopped at the head, within its tolerance and one step of travel.
    EXPECT_NEAR(Moving().Transform().Position().y, 1.8f + 0.35f, 0.08f + 6.0f * 0.02f);
    // The rope pays out as the hand sinks, by just the height lost; otherwise the palm would hang
    // slack or pull against its rope.
    EXPECT_NEAR(hand->ActiveHand()->Rope()->RestLength(), ropeAtStart + (start - Moving().Transform().Position().y),
                0.05f);

    // The step count runs on from the descent, so both halves together may take 800 steps, or 16
    // s.
    while (completed == 0 && steps < 800) {
        Steps(1);
        ++steps;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(hand->IsMoving());
    // The whole length paid out on the way down has been wound in again.
    EXPECT_NEAR(hand->ActiveHand()->Rope()->RestLength(), ropeAtStart, 1e-3f);
    EXPECT_EQ(character->lastLimit, Vec3(0.5f, 6.0f, 0.1f));
    EXPECT_TRUE(character->shadowsOff);
    EXPECT_EQ(engine::Physics::Ropes().Substeps(), updater->GameSubsteps());
    // A further 0.4 s shows that completion is raised once and not on each later frame.
    Steps(20);
    EXPECT_EQ(completed, 1);
}

TEST_F(FinishHandTest, AColourWithoutAVisualShowsNothingAndNeverCompletes) {
    // The template has no palm for this colour, so ActiveHand stays null. The hand must then
    // neither move nor switch the rope solver to finish substeps.
    hand->SetNextPlayerBossType(levels::EPlayerBossType::BlueGreen);
    data::Hub::FinishPlayerRotated.Raise();
    EXPECT_TRUE(handObject->ActiveSelf());
    EXPECT_EQ(hand->ActiveHand(), nullptr);
    EXPECT_FALSE(hand->IsMoving());
    const float start = Moving().Transform().Position().y;
    // One second of game time, enough for any movement to show in the exact comparison below.
    Steps(50);
    EXPECT_EQ(Moving().Transform().Position().y, start);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine::Physics::Ropes().Substeps(), updater->GameSubsteps());
}

// Draws only when LONGARM_SCREENSHOTS names a folder for the pictures, to look at.
TEST_F(FinishHandTest, PicturesOfTheLift) {
    if (!std::getenv("LONGARM_SCREENSHOTS")) GTEST_SKIP() << "set LONGARM_SCREENSHOTS to a folder to draw";
    // The renderer is installed globally, so it is taken out again at the end of the test.
    engine::Graphics::Install(&test::Gpu::Get().renderer);
    engine::SceneObject& sun = engine::SceneObject::Create("Sun", scene);
    sun.Transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    auto place = [&](const char* model, Vec3 position) {
        engine::SceneObject& object = engine::SceneObject::Create(model, scene);
        object.Transform().SetPosition(position);
        object.AddComponent<engine::ModelRenderer>().SetModel(
            engine::Resources::Load<engine::ModelAsset>(model).Shared());
    };
    place("models/platform", {0.0f, 0.0f, 8.0f});
    place("models/figure", {0.0f, 0.0f, 8.0f});
    hand->SetNextPlayerBossType(levels::EPlayerBossType::Purple);
    data::Hub::FinishPlayerRotated.Raise();
    for (int shot = 0; shot < 6; ++shot) {
        // Pictures fall at 25, 50, 75, 95, 115 and 135 steps, which is 0.5 s to 2.7 s into the
        // show.
        Steps(shot < 3 ? 25 : 20);
        test::SaveScreenshot(("finish_hand_" + std::to_string(shot)).c_str());
    }
    engine::Graphics::Install(nullptr);
}

}  // namespace
