#include "engine/ragdoll/procedural_pose.h"

#include <cmath>

namespace engine {

namespace {

glm::quat AboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace

RagdollPose ProceduralPose::FromJointRotations(const std::array<glm::quat, kBoneCount>& rotations,
                                               glm::vec3 hipsOffset) const {
    RagdollPose pose;
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneDesc& bone = _rig.bones[b];
        if (bone.parent < 0) {
            pose[b].rotation = bone.bind.rotation * rotations[b];
            pose[b].position = bone.bind.position + hipsOffset;
            continue;
        }
        const BoneDesc& parent = _rig.bones[bone.parent];
        const Pose& parentPose = pose[bone.parent];
        // Where the joint went with the parent, then the bone turned about it.
        const glm::vec3 joint = parentPose.position + parentPose.rotation * (glm::conjugate(parent.bind.rotation) *
                                                                             (bone.joint - parent.bind.position));
        const glm::quat relativeBind = glm::conjugate(parent.bind.rotation) * bone.bind.rotation;
        pose[b].rotation = parentPose.rotation * relativeBind * rotations[b];
        pose[b].position =
            joint + pose[b].rotation * (glm::conjugate(bone.bind.rotation) * (bone.bind.position - bone.joint));
    }
    return pose;
}

RagdollPose ProceduralPose::Evaluate(float time, float walkSpeed) const {
    std::array<glm::quat, kBoneCount> rotations;
    rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float pace = std::min(1.0f, walkSpeed / 1.4f);
    const float strideLength = 1.2f;  // Metres the root moves in one cycle of both legs.
    const float phase = walkSpeed > 0.0f ? 2.0f * 3.14159265f * walkSpeed / strideLength * time : 0.0f;
    const float swing = 25.0f * pace * std::sin(phase);
    const float lift = 45.0f * pace;
    // A thigh swung forward turns about negative X; the knee of the leg that swings forward bends to lift the foot.
    rotations[int(Bone::ThighLeft)] = AboutX(-swing);
    rotations[int(Bone::ThighRight)] = AboutX(swing);
    rotations[int(Bone::ShinLeft)] = AboutX(lift * std::max(0.0f, std::cos(phase)));
    rotations[int(Bone::ShinRight)] = AboutX(lift * std::max(0.0f, -std::cos(phase)));
    rotations[int(Bone::UpperArmLeft)] = AboutX(swing * 0.8f);
    rotations[int(Bone::UpperArmRight)] = AboutX(-swing * 0.8f);
    rotations[int(Bone::ForearmLeft)] = AboutX(-15.0f - 10.0f * pace);
    rotations[int(Bone::ForearmRight)] = AboutX(-15.0f - 10.0f * pace);
    const float breath = std::sin(time * 1.7f);
    rotations[int(Bone::Chest)] = AboutX(-3.0f * pace + 1.5f * breath);
    rotations[int(Bone::Head)] = AboutX(1.0f * breath);
    // Both feet stay on the ground: the hips drop by what the swung legs lose in height.
    const float legLength = _rig.bones[int(Bone::ThighLeft)].joint.y;
    const float drop = legLength * (1.0f - std::cos(glm::radians(swing)));
    return FromJointRotations(rotations, glm::vec3(0.0f, -drop, 0.0f));
}

}  // namespace engine
