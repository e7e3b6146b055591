#pragma once

#include "engine/physics/physics_world.h"
#include "engine/ragdoll/active_ragdoll.h"
#include "engine/ragdoll/procedural_pose.h"

#include <memory>
#include <vector>

namespace engine::testing {

/// A floor, some ragdolls driven by the stand-in animator, and a hand that can hold a bone.
class RagdollScene {
public:
    RagdollScene() : rig(RagdollRig::Humanoid()), poses(rig) {
        BodyDesc floorDesc;
        floorDesc.type = BodyType::Static;
        floorDesc.pose.position = {0.0f, -0.5f, 0.0f};
        floor = world.CreateBody(floorDesc);
        world.AddCollider(floor, {ShapeDesc::Box({200.0f, 0.5f, 200.0f})});
    }

    ActiveRagdoll& Add(const Pose& root, float walkSpeed = 0.0f) {
        ragdolls.push_back(std::make_unique<ActiveRagdoll>(world, rig, root));
        walkSpeeds.push_back(walkSpeed);
        return *ragdolls.back();
    }

    /// A heavy, velocity-driven hand jointed to a bone where the bone is now.
    JointId Hold(ActiveRagdoll& ragdoll, Bone bone) {
        BodyDesc desc;
        desc.mass = 200.0f;
        desc.gravity = false;
        desc.pose = world.GetPose(ragdoll.BodyOf(bone));
        hand = world.CreateBody(desc);
        ColliderDesc collider{ShapeDesc::Sphere(0.08f)};
        collider.layer = 5;
        world.AddCollider(hand, collider);
        world.SetLayersCollide(5, 0, false);
        JointDesc joint;
        joint.connectedAnchor = glm::vec3(0.0f);
        return world.CreateJoint(ragdoll.BodyOf(bone), hand, joint);
    }

    /// One physics step: the animator and the movers write targets, then muscles, the world and the checks.
    void Step() {
        const float t = float(world.StepCount()) * PhysicsWorld::kStep;
        for (size_t i = 0; i < ragdolls.size(); ++i) {
            ActiveRagdoll& ragdoll = *ragdolls[i];
            const bool walking = walkSpeeds[i] > 0.0f && ragdoll.HasBalance();
            if (walking) {
                Pose root = ragdoll.Root();
                root.position += root.rotation * glm::vec3(0.0f, 0.0f, walkSpeeds[i] * PhysicsWorld::kStep);
                ragdoll.SetRoot(root);
            }
            ragdoll.SetTargetPose(poses.Evaluate(t, walking ? walkSpeeds[i] : 0.0f));
            ragdoll.PrepareStep();
        }
        world.Step();
        for (auto& ragdoll : ragdolls) ragdoll->FinishStep();
    }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) Step();
    }

    PhysicsWorld world;
    RagdollRig rig;
    ProceduralPose poses;
    BodyId floor;
    BodyId hand;
    std::vector<std::unique_ptr<ActiveRagdoll>> ragdolls;
    std::vector<float> walkSpeeds;
};

}  // namespace engine::testing
