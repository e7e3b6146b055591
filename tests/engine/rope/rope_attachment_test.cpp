#include "engine/app.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/rope/rope_rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// A rope system with a 2 m strand hanging from a kinematic anchor body down to a light weight (the rope pulls a
/// body through its particles, so a weight many times a particle's mass stretches it for a step or two).
class RopeAttachments : public ::testing::Test {
protected:
    App app;
    Scene& scene = Scenes::Create("Ropes");
    SceneObject& rig = SceneObject::Create("Rig", scene);
    RopeSystem& system = rig.AddComponent<RopeSystem>();
    SceneObject& anchor = SceneObject::Create("Anchor", rig);
    SceneObject& strandObject = SceneObject::Create("Strand", rig);
    SceneObject& weight = SceneObject::Create("Weight", scene);
    RopeStrand* strand = nullptr;
    RopeAttachment* top = nullptr;
    RopeAttachment* bottom = nullptr;
    RigidBody* weightBody = nullptr;
    RopeRigidBody* weightRope = nullptr;

    void SetUp() override {
        anchor.Transform().SetPosition({0.0f, 5.0f, 0.0f});
        RigidBody& anchorBody = anchor.AddComponent<RigidBody>();
        anchorBody.SetKinematic(true);
        RopeRigidBody& anchorRope = anchor.AddComponent<RopeRigidBody>();
        anchor.AddComponent<SphereCollider>().SetRadius(0.1f);

        // Laid out downward from the anchor, set up before it is made.
        strandObject.SetActive(false);
        strandObject.Transform().SetPosition({0.0f, 5.0f, 0.0f});
        strandObject.Transform().SetForward({0.0f, -1.0f, 0.0f});
        strand = &strandObject.AddComponent<RopeStrand>();
        strand->SetLayout(2.0f, 0.1f, 0.05f);
        strand->SetTube(&strandObject.AddComponent<TubeRenderer>());
        strandObject.SetActive(true);

        weight.Transform().SetPosition({0.0f, 3.0f, 0.0f});
        weightBody = &weight.AddComponent<RigidBody>();
        weightBody->SetMass(0.2f);
        weight.AddComponent<SphereCollider>().SetRadius(0.2f);
        weightRope = &weight.AddComponent<RopeRigidBody>();

        top = &anchor.AddComponent<RopeAttachment>();
        top->SetRope(strand, RopeAttachment::End::First);
        top->SetTarget(&anchorRope);
        bottom = &weight.AddComponent<RopeAttachment>();
        bottom->SetRope(strand, RopeAttachment::End::Last);
        bottom->SetTarget(weightRope);
        bottom->SetAttachmentType(AttachmentType::Dynamic);
        Physics::Ropes().Add(*system.Solver());
    }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) app.RunFrame(0.02f);
    }
    /// The deepest the weight hangs over some steps: the rope's length once it is taut.
    float DeepestDrop(int steps) {
        float deepest = 0.0f;
        for (int i = 0; i < steps; ++i) {
            app.RunFrame(0.02f);
            deepest = std::max(deepest, Drop());
        }
        return deepest;
    }
    float Drop() const { return 5.0f - weight.Transform().Position().y; }
};

TEST_F(RopeAttachments, AWeightHangsOnTheRopeUntilItsBodyIsKinematicForParticlesOrItLetsGo) {
    Run(100);
    ASSERT_TRUE(top->IsLive() && bottom->IsLive());
    EXPECT_NEAR(Drop(), 2.0f, 0.15f);  // Held at the rope's length, not fallen.
    const std::vector<Vec3>& drawn = strand->DrawnPoints();
    ASSERT_GT(drawn.size(), 10u);
    EXPECT_NEAR(glm::distance(drawn.front(), Vec3(0.0f, 5.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(drawn.back(), weightBody->InterpolatedPose().position), 0.0f, 1e-3f);

    // Kinematic for particles: the rope no longer holds it up.
    weightRope->SetKinematicForParticles(true);
    Run(40);
    EXPECT_GT(Drop(), 3.0f);

    // Let go: the rope's end no longer follows the falling weight.
    bottom->SetEnabled(false);
    const float dropAtRelease = Drop();
    Run(25);
    EXPECT_FALSE(bottom->IsLive());
    EXPECT_GT(Drop(), dropAtRelease + 1.0f);
    EXPECT_LT(5.0f - strand->DrawnPoints().back().y, dropAtRelease + 0.3f);

    // Enabled again, it takes hold again.
    bottom->SetEnabled(true);
    Run(2);
    EXPECT_TRUE(bottom->IsLive());
}

TEST_F(RopeAttachments, TheLengthCursorGrowsAndShrinksAtTheHandEndAndTheEndsStayHeld) {
    Run(50);
    const int first = strand->FirstSlot(), last = strand->LastSlot();
    strand->SetLength(3.5f);
    EXPECT_NEAR(strand->RestLength(), 3.5f, 1e-4f);
    EXPECT_NEAR(DeepestDrop(100), 3.5f, 0.5f);
    EXPECT_EQ(strand->FirstSlot(), first);
    EXPECT_EQ(strand->LastSlot(), last);
    strand->SetLength(1.0f);
    Run(50);
    EXPECT_NEAR(DeepestDrop(100), 1.0f, 0.3f);
    EXPECT_EQ(strand->Get()->ActiveCount(), int(strand->DrawnPoints().size()));
}

}  // namespace
}  // namespace engine
