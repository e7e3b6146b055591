#include "engine/rope/rope_system.h"

#include "engine/app.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RopeSystem, RopesInTheSceneHitRopeCollidersByTheirIndexAndFollowTheirObject) {
    App app;
    Scene& scene = Scenes::Create("Ropes");
    SceneObject& rig = SceneObject::Create("Rig", scene);
    RopeSystem& system = rig.AddComponent<RopeSystem>();
    SceneObject& post = SceneObject::Create("Post", scene);
    post.Transform().SetPosition({1.0f, -0.5f, 0.0f});
    post.Transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // Lying across the rope's swing.
    post.AddComponent<CapsuleCollider>().SetSize(0.1f, 4.0f);
    RopeCollider& ropePost = post.AddComponent<RopeCollider>();

    // A rope held at the rig's origin, laid out along +X, swings down onto the post.
    Rope* rope = system.AddRope({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.0f, 0.1f});
    ASSERT_NE(rope, nullptr);
    system.Solver()->SetInverseMass(rope->Slot(0), 0.0f);
    Physics::Ropes().Add(*system.Solver());
    int hits = 0;
    system.Solver()->onContacts = [&](std::span<const RopeContact> contacts) {
        for (const RopeContact& contact : contacts) {
            if (RopeCollider::At(contact.collider) == &ropePost) ++hits;
        }
    };
    for (int i = 0; i < 50; ++i) app.RunFrame(0.02f);
    EXPECT_GT(hits, 0);

    // Off its mask, the post lets the rope through.
    ropePost.SetCollidesWith(0, false);
    hits = 0;
    for (int i = 0; i < 10; ++i) app.RunFrame(0.02f);
    EXPECT_EQ(hits, 0);

    // The rope lives in the rig's space: the rig moves, the solver's space goes with it.
    rig.Transform().SetPosition({10.0f, 0.0f, 0.0f});
    app.RunFrame(0.02f);
    EXPECT_EQ(system.Solver()->Space().position, Vec3(10.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace engine
