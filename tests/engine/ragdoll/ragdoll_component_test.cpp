#include "engine/ragdoll/ragdoll.h"

#include "engine/app.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FootListener final : public Component, public CollisionListener {
public:
    int enters = 0, exits = 0;
    void OnCollisionEnter(Collider&, const Collision&) override { ++enters; }
    void OnCollisionExit(Collider&, const Collision&) override { ++exits; }
};

class RagdollComponent : public ::testing::Test {
protected:
    RagdollComponent() {
        SceneObject& floor = SceneObject::Create("Floor", scene);
        floor.Transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
        enemy.AddComponent<Ragdoll>();
    }
    void Frames(int count, Vec3 walk = Vec3(0.0f)) {
        for (int i = 0; i < count; ++i) {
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
    EXPECT_EQ(foot.enters, 1);
    EXPECT_EQ(foot.exits, 0);

    // A ray finds the bone's own collider component.
    RaycastHit hit;
    ASSERT_TRUE(Physics::World().Raycast({0.0f, 1.6f, -3.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, hit));
    Collider* collider = Physics::ColliderOf(hit.collider);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Owner().Name(), "head");
    EXPECT_EQ(collider->Owner().Parent(), &enemy);
}

TEST_F(RagdollComponent, TheMoverWalksItAndAfterAFallItGetsUpWhereItLies) {
    FootListener& foot = enemy.FindChild("shin right")->AddComponent<FootListener>();
    Frames(150, {0.0f, 0.0f, 1.2f});
    EXPECT_TRUE(ragdoll().HasBalance());
    EXPECT_NEAR(enemy.FindChild("hips")->Transform().Position().z, 3.6f, 0.3f);

    int lost = 0, gettingUp = 0, regained = 0;
    ragdoll().LoseBalance.Listen(this, [&] { ++lost; });
    ragdoll().GettingUp.Listen(this, [&] { ++gettingUp; });
    ragdoll().RegainBalance.Listen(this, [&] { ++regained; });
    ragdoll().SetGetUpDelay(0.3f);
    ragdoll().SetState(RagdollState::Dead);
    Frames(100);
    EXPECT_EQ(lost, 1);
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

}  // namespace
}  // namespace engine
