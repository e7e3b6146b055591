/*
 * Checks the light hand's beam on the default rig, with BeamRig itself as the fixture: damage,
 * reach, push, loss of control, finger poses and skins. Most cases press the touch area, run
 * physics steps and then read what the post behind the beam has noted, while the rate, pose and
 * skin checks also call the hand's objects directly.
 */
#include "data/skin_config.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "hands/aimed/beam_rig.h"
#include "hands/aimed/hand_grip.h"

namespace {

using aimed_testing::BeamRig;
using aimed_testing::Dummy;

TEST_F(BeamRig, TheBeamDealsItsRateTimesTheStepWithTheHandsElementAndCondition) {
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(slot->HandId(), "LightHand");
    Press();
    Steps(50);
    EXPECT_TRUE(slot->TakesAim());
    ASSERT_FALSE(post->elements.empty());
    // The expected loss uses the number of hits noted, not the 50 steps asked for, so a beam that
    // starts a few steps late still passes. At a rate of 10, say, a step costs 0.2 and 48 hits
    // cost 9.6. The separate lower bound of 45 hits keeps a mostly idle beam from passing.
    const float perStep = hand->Config().CreatureDamage() * 0.02f;
    EXPECT_NEAR(100 - post->health, perStep * post->elements.size(), 1e-3f);
    EXPECT_GE(post->elements.size(), 45u);
    for (const std::string& element : post->elements) EXPECT_EQ(element, "Light");
    ASSERT_EQ(post->conditions.size(), post->elements.size()) << "the condition comes with every hit";
    EXPECT_TRUE(data::SameElement(post->conditions.front().Element, hand->BeamConfig().Element()));

    Up(0);
    Steps(3);
    std::size_t hits = post->elements.size();
    Steps(10);
    EXPECT_FALSE(slot->TakesAim());
    EXPECT_EQ(post->elements.size(), hits) << "no beam without a finger";
}

TEST_F(BeamRig, ProtectionAndObstaclesTakeTheirOwnRates) {
    struct Case {
        enemies::TargetType type;
        float rate;
    };
    const data::AimedHandConfig& config = hand->Config();
    for (Case c : {Case{enemies::TargetType::Creature, config.CreatureDamage()},
                   Case{enemies::TargetType::ProtectiveElement, config.ProtectionDamage()},
                   Case{enemies::TargetType::Obstacle, config.ObstacleDamage()}}) {
        post->type = c.type;
        EXPECT_FLOAT_EQ(hand->DamageRate(*post), c.rate);
    }
    // The loop leaves the post as an obstacle, so it has to become a creature again before the
    // additional rate is compared.
    post->type = enemies::TargetType::Creature;
    hand->ToggleHandType(true);
    EXPECT_FLOAT_EQ(hand->DamageRate(*post), config.AdditionalMechDamage()) << "the additional mode hits harder";
}

TEST_F(BeamRig, BeyondItsReachTheBeamHitsNothingAndEndsAtFullLength) {
    // With the post at 40 m nothing stands in the beam's way: the crate is 5 m to the side and
    // this rig has no floor.
    rig->FindChild("Post")->Transform().SetPosition({0, 1.2f, 40});
    Press();
    Steps(10);
    EXPECT_TRUE(post->elements.empty());
    auto& core = *rig->FindChild("Slot/Pivot/Hand/Core")->GetComponent<engine::LineRenderer>();
    engine::Vec3 origin = rig->FindChild("Slot/Pivot/Hand/RayOrigin")->Transform().Position();
    EXPECT_NEAR(glm::distance(core.GetPosition(1), origin), hand->MaxDistance(), 0.08f)
        << "the line reaches 25 m from the origin, which the several beams start 7 cm above";
}

TEST_F(BeamRig, DraggingAimsTheBeamAndItPushesALooseBody) {
    auto& crate = *rig->FindChild("Crate")->GetComponent<engine::RigidBody>();
    // The crate is 5 m left of the post; the drag moves the target 9 m for each width of the area (540 units).
    Press({-1, 0});
    // Half the width is 270 units or 4.5 m, which brings the beam onto the crate, a metre wide. A
    // target 4.5 m to the side, 12 m ahead and 1.2 m down gives a direction with x near -0.35,
    // hence the limit of -0.3 below.
    Move(0, area + engine::Vec2(-0.5f * 540, 0));
    Steps(20);
    EXPECT_LT(hand->Direction().x, -0.3f) << "the beam turned toward the drag";
    EXPECT_GT(glm::length(crate.Velocity()), 0.1f) << "the crate was pushed";
    EXPECT_GT(crate.Velocity().z, 0) << "along the hand's pointing axis";
}

TEST_F(BeamRig, LosingControlEndsAimingAtOnceAndHidesTheBeam) {
    Press();
    Steps(5);
    ASSERT_TRUE(slot->TakesAim());
    EXPECT_TRUE(rig->FindChild("Slot/Pivot/Hand/Core")->ActiveSelf());
    slot->ToggleControl(false);
    // Nothing runs between the call and these checks, and the finger is still down, so
    // ToggleControl itself has to end the aiming and hide the beam.
    EXPECT_FALSE(slot->TakesAim());
    EXPECT_FALSE(rig->FindChild("Slot/Pivot/Hand/Core")->ActiveSelf());
    std::size_t hits = post->elements.size();
    Steps(5);
    EXPECT_EQ(post->elements.size(), hits);
}

TEST_F(BeamRig, TheFingersReachWhileFiringAndOpenAfterwards) {
    auto& grip = *rig->FindChild("Slot/Pivot/Hand")->GetComponent<hands::HandGrip>();
    EXPECT_EQ(grip.CurrentPose(), hands::HandGrip::Pose::Open);
    Press();
    Steps(2);
    EXPECT_EQ(grip.CurrentPose(), hands::HandGrip::Pose::Reach);
    Up(0);
    Steps(2);
    EXPECT_EQ(grip.CurrentPose(), hands::HandGrip::Pose::Open);
    grip.SetPose(hands::HandGrip::Pose::Clench);
    // Three frames are 0.05 s, which must catch the first finger partway through its blend; thirty
    // more bring it to the clenched angle of 72 degrees.
    Frame(3);
    EXPECT_GT(grip.FingerAngles(0).x, 10) << "on its way";
    EXPECT_LT(grip.FingerAngles(0).x, 60);
    Frame(30);
    EXPECT_NEAR(grip.FingerAngles(0).x, 72, 0.5f) << "there after the blend";
}

TEST_F(BeamRig, ASkinRecoloursTheGloveAndKeepsItsTrims) {
    auto& model = *rig->FindChild("Slot/Pivot/Hand/Model")->GetComponent<engine::ModelRenderer>();
    Frame();
    // A copy of the list, so that it still holds the old materials after the skin changes. Only
    // the first entry may be replaced; the others are compared as pointers, so an equal but newly
    // made material would fail.
    std::vector<std::shared_ptr<engine::Material>> before = model.SharedMaterials();
    ASSERT_GT(before.size(), 1u);
    slot->SetHandSkin(engine::Resources::Load<data::HandSkinConfig>("config/skins/light_hand/gold"));
    const auto& gold = engine::Resources::Load<engine::MaterialAsset>("models/materials/hands/light_hand_gold_arm");
    EXPECT_EQ(model.SharedMaterials().front(), gold.Shared());
    for (std::size_t i = 1; i < before.size(); ++i) EXPECT_EQ(model.SharedMaterials()[i], before[i]);
}

}  // namespace
