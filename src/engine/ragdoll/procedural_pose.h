#pragma once

#include "engine/ragdoll/ragdoll_rig.h"

namespace engine {

/// A stand-in animator: an idle and a walk cycle made from the rig's bind pose, for use until animation clips
/// drive the ragdoll's target. Poses are in root space.
class ProceduralPose final {
public:
    explicit ProceduralPose(const RagdollRig& rig) : _rig(rig) {}

    /// `time` in seconds; `walkSpeed` in m/s, 0 for the idle. The root itself is the caller's to move.
    RagdollPose Evaluate(float time, float walkSpeed) const;

    /// Root space placements from rotations of each bone about its joint, relative to its parent.
    RagdollPose FromJointRotations(const std::array<glm::quat, kBoneCount>& rotations, glm::vec3 hipsOffset) const;

private:
    const RagdollRig& _rig;
};

}  // namespace engine
