#pragma once

#include "engine/physics/physics_types.h"

#include <array>

namespace engine {

/// The bones of a ragdoll, parents before children.
enum class Bone : uint8_t {
    Hips,
    Chest,
    Head,
    UpperArmLeft,
    ForearmLeft,
    UpperArmRight,
    ForearmRight,
    ThighLeft,
    ShinLeft,
    ThighRight,
    ShinRight,
};
inline constexpr int kBoneCount = 11;

/// A world placement for every bone: what the animator asks for, or what the ragdoll is.
using RagdollPose = std::array<Pose, kBoneCount>;

/// One capsule of the rig and the joint that holds it to its parent.
struct BoneDesc {
    const char* name = "";
    int parent = -1;        ///< -1 for the hips.
    Pose bind;              ///< Standing, in root space: the root stands on the ground between the feet, facing +Z.
    float radius = 0.05f;   ///< Metres.
    float height = 0.2f;    ///< Metres between the centres of the capsule's end spheres, along the bone's local Y.
    glm::vec3 joint{0.0f};  ///< Root space, where the bone meets its parent.
    float lowX = 0.0f;      ///< Degrees from the bind pose about the bone's local X...
    float highX = 0.0f;
    float limitY = 0.0f;  ///< ...and either side about its Y and Z.
    float limitZ = 0.0f;
};

/// The shape of a ragdoll: bones, masses and joints. Neighbouring bones weigh the same, and their inertia is
/// raised, so that a bone held by a hand does not tear its neighbours off.
struct RagdollRig {
    std::array<BoneDesc, kBoneCount> bones;
    float boneMass = 6.4f;              ///< Kilograms, the same for every bone.
    float minInertia = 0.06f;           ///< kg m², the least inertia of any bone about any axis.
    float jointCorrectionSpeed = 4.0f;  ///< m/s at most spent closing a joint.
    float projectionDistance = 0.03f;   ///< After each step no joint stays open by more than this, in metres.
    uint8_t layer = 0;

    /// A person of the given height in metres.
    static RagdollRig Humanoid(float height = 1.8f);

    BodyDesc BodyOf(int bone, const Pose& root) const;
    /// The joint of a bone to its parent, for bones in their bind pose.
    JointDesc JointOf(int bone) const;
    /// The bind pose placed at a root.
    RagdollPose BindPose(const Pose& root) const;
};

}  // namespace engine
