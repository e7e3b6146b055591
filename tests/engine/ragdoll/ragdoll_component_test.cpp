/*
 * Tests the ragdoll as a component on a scene object, running whole app frames instead of bare
 * physics steps. The fixture builds a floor and an enemy; tests then move the enemy's transform,
 * switch the ragdoll's state or pose an animated target, and read the result from the bone
 * objects. Control thus goes from transform or target to the bodies, and from the bodies back to
 * the child objects, which is why checks follow a call to Frames.
 */
#include "engine/ragdoll/ragdoll.h"

#include "engine/app.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Counts contacts for the object it is added to. Being both a component and a collision listener,
// it can sit directly on a bone object.
class FootListener final : public Component, public CollisionListener {
public:
    int enters = 0, exits = 0;
    void OnCollisionEnter(Collider&, const Collision&) override { ++enters; }
    void OnCollisionExit(Collider&, const Collision&) override { ++exits; }
};

// Members are built in the order they are declared and before the constructor body runs, so the
// app exists before the scene, and the scene before the enemy. Moving app further down would break
// that order.
class RagdollComponent : public ::testing::Test {
protected:
    RagdollComponent() {
        SceneObject& floor = SceneObject::Create("Floor", scene);
        // A box 1 m high with its centre at -0.5 has its top at y = 0, the height the enemy stands
        // on.
        floor.Transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
        enemy.AddComponent<Ragdoll>();
    }
    void Frames(int count, Vec3 walk = Vec3(0.0f)) {
        for (int i = 0; i < count; ++i) {
            // Balance is asked anew each frame, so walking stops as soon as the ragdoll falls and
            // the root does not slide away from the lying body. At 1.2 m/s a frame moves it 0.024
            // m.
            if (ragdoll().HasBalance()) enemy.Transform().Translate(walk * 0.02f, true);
            app.RunFrame(0.02f);
        }
    }
    Ragdoll& ragdoll() { return *enemy.GetComponent<Ragdoll>(); }

    App app;
    Scene& scene = Scenes::Create("Ragdolls");
    SceneObject& enemy = SceneObject::Create("Enemy", scene);
};

TEST_F(RagdollComponent, BonesAreChildObjectsThatFollowTheBodiesAndHearTheirContacts) {
    SceneObject* shin = enemy.FindChild("shin left");
    ASSERT_NE(shin, nullptr);
    FootListener& foot = shin->AddComponent<FootListener>();
    Frames(100);
    EXPECT_TRUE(ragdoll().HasBalance());
    EXPECT_NEAR(enemy.FindChild("hips")->Transform().Position().y, 1.0f, 0.05f);
    // One enter and no exit over 100 frames means that the foot landed once and its contact never
    // flickered.
    EXPECT_EQ(foot.enters, 1);
    EXPECT_EQ(foot.exits, 0);

    // A ray finds the bone's own collider component.
    RaycastHit hit;
    ASSERT_TRUE(Physics::World().Raycast({0.0f, 1.6f, -3.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, hit));
    Collider* collider = Physics::ColliderOf(hit.collider);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Owner().Name(), "head");
    // The bone objects hang directly below the enemy, not below one another, so a bone can be
    // found by its bare name.
    EXPECT_EQ(collider->Owner().Parent(), &enemy);
}

// A bone whose body lies still is left alone after a step, unless something moved it in between: then it goes
// back onto its body.
TEST_F(RagdollComponent, AStillBoneGoesBackOntoItsBodyWhenSomethingElseMovedIt) {
    ragdoll().SetState(RagdollState::Frozen);
    Frames(5);
    Transform& hips = enemy.FindChild("hips")->Transform();
    const Vec3 rest = hips.Position();
    Frames(2);
    // Exact equality is intended: a transform that is not written again keeps its very same bits.
    EXPECT_EQ(hips.Position(), rest);
    // This moves only the bone object by 2 m and leaves the body where it is, so the next frame
    // has a difference to undo.
    hips.SetPosition(rest + Vec3(0.0f, 0.0f, 2.0f));
    Frames(1);
    EXPECT_NEAR(glm::distance(hips.Position(), rest), 0.0f, 1e-4f);
}

TEST_F(RagdollComponent, TheMoverWalksItAndAfterAFallItGetsUpWhereItLies) {
    FootListener& foot = enemy.FindChild("shin right")->AddComponent<FootListener>();
    Frames(150, {0.0f, 0.0f, 1.2f});
    EXPECT_TRUE(ragdoll().HasBalance());
    // 150 frames of 0.02 s at 1.2 m/s make 3.6 m; the tolerance leaves room for the body trailing
    // its target.
    EXPECT_NEAR(enemy.FindChild("hips")->Transform().Position().z, 3.6f, 0.3f);

    int lost = 0, gettingUp = 0, regained = 0;
    ragdoll().LoseBalance.Listen(this, [&] { ++lost; });
    ragdoll().GettingUp.Listen(this, [&] { ++gettingUp; });
    ragdoll().RegainBalance.Listen(this, [&] { ++regained; });
    ragdoll().SetGetUpDelay(0.3f);
    ragdoll().SetState(RagdollState::Dead);
    // These 2 s outlast the get-up delay of 0.3 s, so the ragdoll is ready to rise once it is
    // alive again.
    Frames(100);
    EXPECT_EQ(lost, 1);
    // Read before the state changes, since the enemy's own transform is later expected at this x
    // and z.
    const Vec3 lying = enemy.FindChild("hips")->Transform().Position();
    ragdoll().SetState(RagdollState::Alive);
    const int entersBefore = foot.enters;
    Frames(120);
    // Standing again, the foot meets the ground anew.
    EXPECT_GT(foot.enters, entersBefore);
    EXPECT_EQ(gettingUp, 1);
    EXPECT_EQ(regained, 1);
    EXPECT_NEAR(enemy.Transform().Position().x, lying.x, 0.05f);
    EXPECT_NEAR(enemy.Transform().Position().z, lying.z, 0.05f);
    EXPECT_TRUE(ragdoll().HasBalance());
}

TEST_F(RagdollComponent, AnAnimatedTargetDrivesTheBodiesAndTheMappingWeightBlendsWhatTheBonesShow) {
    SceneObject& animated = SceneObject::Create("Animated", enemy);
    ragdoll().SetAnimatedTarget(&animated);
    // Only SetAnimatedTarget runs between creating the empty object and this lookup, so the bones
    // below it have to come from that call. Unlike the ragdoll's own bones they are nested, hence
    // the path.
    SceneObject* shoulder = animated.FindChild("hips/chest/upper arm left");
    ASSERT_NE(shoulder, nullptr);
    Frames(50);
    const float hanging = enemy.FindChild("forearm left")->Transform().Position().y;
    // The arm raised straight out to the side: the forearm comes up to the shoulder's height.
    shoulder->Transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    Frames(50);
    const Vec3 raised = enemy.FindChild("forearm left")->Transform().Position();
    EXPECT_GT(raised.y, hanging + 0.4f);
    EXPECT_NEAR(raised.y, shoulder->Transform().Position().y, 0.15f);
    EXPECT_TRUE(ragdoll().HasBalance());

    // Limp, the bodies fall; at weight 0 the bones still show the animated pose, at 0.5 half way between.
    ragdoll().SetState(RagdollState::Dead);
    ragdoll().SetMappingWeight(0.0f);
    Frames(80);
    // The enemy's root is on the ground and the hips of the standing pose are 1 m above it.
    const Vec3 hipsTarget = enemy.Transform().Position() + Vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(enemy.FindChild("hips")->Transform().Position().y, hipsTarget.y, 0.05f);
    ragdoll().SetMappingWeight(0.5f);
    Frames(1);
    const float body = Physics::World().GetPose(ragdoll().Active()->BodyOf(Bone::Hips)).position.y;
    // Makes sure the body really lies low, otherwise the blend below could not be told from the
    // animated pose. With the body at 0.2 and the target at 1.0, the bone should show 0.6.
    EXPECT_LT(body, 0.5f);
    EXPECT_NEAR(enemy.FindChild("hips")->Transform().Position().y, (body + hipsTarget.y) * 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine
