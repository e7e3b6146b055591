/*
 * Runs area hands, which hit what a wide sphere cast finds instead of what one ray meets, against
 * a post, a loose crate and an enemy. AreaRig composes the scene as JSON from a hand type, its
 * config and the objects ahead; each fixture passes that to AreaFixture, which finds the hand and
 * the enemy, and Fire then presses, aims and runs physics steps. Two cases differ: SphereCast
 * tries the detector alone without a slot, and ShippedArea loads the finished fire hand template
 * to check where its effects start and end.
 */
#include "hands/aimed/area_hand.h"
#include "data/hub.h"
#include "enemies/enemy.h"
#include "engine/content/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "foundation/pooling.h"
#include "hands/aimed/air_hand.h"
#include "hands/aimed/beam_rig.h"
#include "hands/aimed/cast_detector.h"
#include "hands/fx/beam_fx.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// A plain slot of one area kind whose cast reaches 16 m ahead of the hand, a floor, and what the test adds
// ahead of the hand (`ahead`: objects of the rig, each line starting with a comma).
std::string AreaRig(const std::string& kind, const std::string& config, const std::string& ahead,
                    const std::string& extra = "") {
    // Four strings are spliced into the text: `kind` becomes the component's type, `config` a path
    // below config/, `extra` more fields of that component, and `ahead` more children of the rig.
    // The last two land right after a finished value, so each has to bring its own leading comma,
    // and an empty string leaves the JSON valid. References such as Slot/Pivot/Hand are paths from
    // the rig, so renaming an object means changing every path through it.
    return R"({"name": "Rig", "children": [
  {"name": "Poolers", "components": [{"type": "GenericPooler"}]},
  {"name": "Slot", "position": [-0.5, 2.4, 0],
   "components": [{"type": "AimHandController", "hand": "Slot/Pivot/Hand", "aim": "Slot/Aim",
                   "handInput": "Touch/TouchAreaLeft", "aimOffset": [0, -1.2, 12]}],
   "children": [
     {"name": "Pivot", "children": [{"name": "Hand", "components": [
       {"type": ")" +
           kind + R"(", "config": "config/)" + config + R"(", "detector": "Slot/Pivot/Hand/Detector",
        "beamFX": "Slot/Pivot/Hand/Beam", "stickRb": "Slot/Pivot/Hand/Stick")" +
           extra + R"(}],
       "children": [
         {"name": "Stick", "position": [0, 0, 1.5],
          "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false, "mass": 5}]},
         {"name": "Detector", "components": [{"type": "SphereCastDetector", "radius": 1.2, "maxDistance": 16}]},
         {"name": "Beam", "components": [
           {"type": "LineRenderer", "material": "models/materials/beam_core"},
           {"type": "StraightBeamFX", "start": "Slot/Pivot/Hand/Beam/Start", "end": "Slot/Pivot/Hand/Beam/End"}],
           "children": [{"name": "Start"}, {"name": "End"}]}]}]},
     {"name": "Aim", "position": [0, -1.2, 12],
      "components": [{"type": "Aim", "target": "Slot/Aim/Target", "radius": [6, 3.5, 0.5]}],
      "children": [{"name": "Target"}]}]},
  {"name": "Floor", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]})" +
           ahead + R"(,
  {"name": "Touch", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}],
   "children": [{"template": "templates/hands/aimed/touch_area_left"}]}]})";
}

// A post of three colliders under one health, and a loose crate beside it, both ahead of the hand.
constexpr const char* kPostAndCrate = R"(,
  {"name": "Post", "position": [-0.5, 1.2, 8], "components": [{"type": "BeamTarget"}], "children": [
    {"name": "A", "position": [0, -0.6, 0], "components": [{"type": "BoxCollider", "size": [0.6, 0.5, 0.4]}]},
    {"name": "B", "components": [{"type": "BoxCollider", "size": [0.6, 0.5, 0.4]}]},
    {"name": "C", "position": [0, 0.6, 0], "components": [{"type": "BoxCollider", "size": [0.6, 0.5, 0.4]}]}]},
  {"name": "Crate", "position": [0.3, 1.2, 6], "components": [
    {"type": "RigidBody", "mass": 2, "useGravity": false}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";

// The one enemy of the arenas that follow, where the hand rests its cast.
constexpr const char* kEnemy = R"(,
  {"name": "Enemy", "position": [-0.5, 0, 9], "rotation": [0, 180, 0], "template": "templates/enemies/normal"})";

class AreaFixture : public aimed_testing::BeamRig {
protected:
    explicit AreaFixture(const std::string& rig) : BeamRig(rig.c_str()) {
        // Null when the slot holds another kind of hand, so a new fixture should assert it before
        // use, as the first PlainArea test does.
        areaHand = dynamic_cast<hands::AreaHand*>(&slot->Hand());
        // The parameter hides the member of the same name, hence `this->rig`. `enemy` stays null
        // in rigs without an Enemy object, such as the one with the post and crate.
        if (engine::SceneObject* found = this->rig->FindChild("Enemy")) enemy = found->GetComponent<enemies::Enemy>();
        Frame(30);
    }
    /// Holds the finger down and aims a little lower, at the enemy's chest, for `steps` physics steps.
    void Fire(int steps) {
        // The finger stays down when this returns, so a test that wants the hand to stop has to
        // call Up(0) itself.
        Down(0, area);
        Move(0, area + engine::Vec2(0, -6));
        Steps(steps);
    }
    hands::AreaHand* areaHand = nullptr;
    enemies::Enemy* enemy = nullptr;
};

class PlainArea : public AreaFixture {
protected:
    // The fire hand's tuning on a plain area hand: 24 damage a second, a push with lift and a torque of 2.
    PlainArea() : AreaFixture(AreaRig("AreaHand", "hands/fire_hand", kPostAndCrate)) {}
};

TEST_F(PlainArea, EachTargetTakesDamageAndItsConditionOnceAStepHoweverManyOfItsCollidersAreHit) {
    ASSERT_NE(areaHand, nullptr);
    Fire(10);
    ASSERT_GE(areaHand->BufferAmount(), 4) << "the cast finds the post's three parts and the crate";
    // The post notes a condition apart from damage, so the list's length tells how many steps hit
    // it. Ten steps at 24 a second cost 10 * 24 * 0.02 = 4.8 health; charging each of the three
    // colliders would cost 14.4.
    int steps = static_cast<int>(post->conditions.size());
    EXPECT_GE(steps, 9);
    EXPECT_NEAR(100 - post->health, steps * 24 * 0.02f, 1e-3f) << "once a step, not once a collider";
    EXPECT_EQ(post->elements.front(), "Fire");
}

TEST_F(PlainArea, ALooseBodyIsPushedAheadLiftedAndTurnedAboutTheSwappedAxis) {
    Fire(10);
    auto& crate = *rig->FindChild("Crate")->GetComponent<engine::RigidBody>();
    engine::Vec3 velocity = crate.Velocity();
    engine::Vec3 spin = crate.AngularVelocity();
    EXPECT_GT(velocity.z, 0.5f);
    // The crate has no gravity and starts at rest, so an upward speed can only come from the push.
    EXPECT_GT(velocity.y, 0.1f);
    // The hand points along +z, so the torque goes about x, where an unswapped torque would turn it about z.
    EXPECT_GT(std::abs(spin.x), 4 * std::abs(spin.z));
}

TEST_F(PlainArea, LettingGoHidesTheEffectAndStopsTheDamage) {
    Fire(5);
    EXPECT_TRUE(rig->FindChild("Slot/Pivot/Hand/Beam")->ActiveSelf());
    Up(0);
    Steps(2);
    // Health is sampled two steps after the lift, which gives the hand time to stop. From then on
    // it must not change at all, hence the exact comparison below.
    float health = post->health;
    Steps(10);
    EXPECT_FALSE(rig->FindChild("Slot/Pivot/Hand/Beam")->ActiveSelf());
    EXPECT_EQ(post->health, health);
}

class SphereCast : public ui_testing::UiFixture {};

TEST_F(SphereCast, FillsAtMostItsBufferAndFindsNothingInAnEmptyWorld) {
    // No field is set, so the detector casts with its own default radius and reach.
    auto& detector =
        engine::SceneObject::Create("Detector", *canvasObject.GetScene()).AddComponent<hands::SphereCastDetector>();
    std::array<engine::RaycastHit, 16> hits{};
    Frame();
    EXPECT_EQ(detector.Detect(hits), 0);
    for (int i = 0; i < 20; ++i) {
        auto& box = engine::SceneObject::Create("Box" + std::to_string(i), *canvasObject.GetScene());
        // Lays the boxes out as five columns and four rows, 0.3 m apart and 4 m ahead. Box 7, for
        // example, has column 7 % 5 - 2 = 0 and row 7 / 5 - 2 = -1, so it sits at (0, -0.3, 4). At
        // 0.2 m wide the boxes don't touch, and each one is a hit of its own.
        box.Transform().SetPosition({(i % 5 - 2) * 0.3f, (i / 5 - 2) * 0.3f, 4});
        box.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(0.2f));
    }
    Frame();
    EXPECT_EQ(detector.Detect(hits), 16) << "20 colliders lie in the cast";
}

class AirArea : public AreaFixture {
protected:
    AirArea()
        : AreaFixture(
              AreaRig("AirHand", "hands/air_hand", kEnemy, R"(, "bubblePrefab": "templates/hands/aimed/air_bubble")")) {
        data::Hub::BubbledEnemy.Listen(&bubbled, [this](engine::Ref<enemies::Enemy>) { ++bubbled; });
    }
    ~AirArea() override { data::Hub::BubbledEnemy.RemoveAll(&bubbled); }
    hands::AirBubble* Bubble() {
        std::vector<hands::AirBubble*> bubbles;
        rig->GetScene()->FindComponents(bubbles, true);
        // The search can also return bubbles that are not in use, so the first commissioned one is
        // taken, or null if there is none.
        for (auto* bubble : bubbles)
            if (bubble->IsCommissioned()) return bubble;
        return nullptr;
    }
    int bubbled = 0;
};

TEST_F(AirArea, BubblesAWeakenedEnemyOnceAndTheBubbleGoesBackWhenTheEnemyIsGone) {
    ASSERT_NE(enemy, nullptr);
    Fire(3);
    EXPECT_EQ(bubbled, 0) << "a healthy enemy is only pushed";
    Up(0);
    Steps(30);
    // Leaves exactly 35% of the maximum, whatever the first push cost: with a maximum of 100 and
    // 90 left, the damage is 90 - 35 = 55.
    enemy->TakeDamage(enemy->CurrentHealth() - enemy->MaxHealth() * 0.35f);
    Fire(10);
    ASSERT_EQ(bubbled, 1);
    EXPECT_TRUE(enemy->IsBubbled());
    hands::AirBubble* bubble = Bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->EnclosedEnemy(), enemy);
    Up(0);
    // From here on `enemy` must not be used. `bubble` can still be read, because it returns to its
    // pool instead of being destroyed with the enemy.
    engine::Destroy(&enemy->Owner());
    Steps(3);
    EXPECT_FALSE(bubble->IsCommissioned()) << "a bubble round a destroyed enemy goes back to its pool";
    EXPECT_FALSE(bubble->Owner().ActiveSelf());
}

class CremationArea : public AreaFixture {
protected:
    CremationArea() : AreaFixture(AreaRig("CremationHand", "hands/cremation_hand", kEnemy)) {}
};

TEST_F(CremationArea, BurnsAndDissolvesAnEnemyOnceItsHealthFallsToAQuarter) {
    ASSERT_NE(enemy, nullptr);
    // Leaves 28% of the maximum, just above the quarter. The first short burst must therefore add
    // fire power without dissolving the enemy, and the long one has to burn off the last few
    // percent.
    enemy->TakeDamage(enemy->MaxHealth() * 0.72f);
    Fire(1);
    EXPECT_GT(enemy->FirePower(), 0);
    EXPECT_FALSE(enemy->IsDissolved()) << "still above a quarter";
    Fire(60);
    EXPECT_TRUE(enemy->IsDissolved());
}

class AdditionalArea : public AreaFixture {
protected:
    AdditionalArea() : AreaFixture(AreaRig("FireHand", "hands/fire_hand", kEnemy)) { slot->ToggleHandType(true); }
};

TEST_F(AdditionalArea, TheRayPicksTheEnemyUpInsteadOfPushingEverythingInTheCast) {
    ASSERT_NE(enemy, nullptr);
    Down(0, area);
    Move(0, area + engine::Vec2(0, 1));
    Move(0, area + engine::Vec2(0, -0.02f * 540));
    for (int i = 0; i < 60 && !areaHand->HasStuckEnemy(); ++i) Frame();
    EXPECT_TRUE(areaHand->HasStuckEnemy());
    EXPECT_TRUE(enemy->IsStuck());
    // The finger is first pressed after the mode was switched, so a count other than zero could
    // not be left over from an ordinary cast.
    EXPECT_EQ(areaHand->BufferAmount(), 0) << "no cast in additional mode";
}

// The shipped fire hand: every one of its effects starts 0.07 m above the cast's start and runs 10 m ahead of it.
constexpr const char* kShippedFire = R"({"name": "Rig", "children": [
  {"name": "Slot", "position": [-0.5, 2.4, 0], "template": "templates/hands/aimed/fire_hand_left",
   "set": {".": {"AimHandController": {"handInput": "Touch/TouchAreaLeft"}}}},
  {"name": "Touch", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 5}],
   "children": [{"template": "templates/hands/aimed/touch_area_left"}]}]})";

class ShippedArea : public AreaFixture {
protected:
    ShippedArea() : AreaFixture(kShippedFire) {}
};

TEST_F(ShippedArea, EveryEffectStartsAboveTheCastAndReachesTenMetresAhead) {
    Fire(3);
    const engine::Transform& cast = areaHand->Detector().CastTransform();
    engine::Vec3 start = cast.Position() + engine::Vec3(0, 0.07f, 0);
    engine::Vec3 end = cast.Position() + cast.Forward() * 10.0f;
    int effects = 0;
    for (const char* name : {"Flames", "Core", "Sparks"}) {
        engine::SceneObject* effect = rig->FindChild(std::string("Slot/Pivot/Hand/") + name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_TRUE(effect->ActiveSelf()) << name;
        auto* beam = effect->GetComponent<hands::BeamFX>();
        ASSERT_NE(beam, nullptr) << name;
        EXPECT_LT(glm::distance(beam->StartPoint().Transform().Position(), start), 1e-3f) << name;
        // The end point may stop short of the ideal end by the effect's own offset, so the
        // distance is compared with EndOffset and not with zero. An offset of 0.5, for instance,
        // accepts distances from 0.45 to 0.55.
        EXPECT_NEAR(glm::distance(beam->EndPoint().Transform().Position(), end), beam->EndOffset(), 0.05f) << name;
        ++effects;
    }
    EXPECT_EQ(effects, 3);
}

}  // namespace
