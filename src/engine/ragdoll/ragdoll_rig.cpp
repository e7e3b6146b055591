/*
 * Builds the measurements of an eleven-capsule person and turns them into what the physics world
 * needs. Humanoid lays the bones out in root space for a height of 1.8 m, sets the joint limits,
 * and then scales lengths, mass and inertia to the height asked for. BodyOf and JointOf derive
 * body and joint descriptions from that one bind pose, so bodies placed by the first fit the
 * joints of the second without a gap.
 */
#include "engine/ragdoll/ragdoll_rig.h"

namespace engine {

namespace {

/// A bone that runs from `top` down to `bottom`, in metres for a person 1.8 m tall.
BoneDesc Segment(const char* name, Bone parent, glm::vec3 top, glm::vec3 bottom, float radius, glm::vec3 joint) {
    BoneDesc bone;
    bone.name = name;
    bone.parent = int(parent);
    bone.bind.position = (top + bottom) * 0.5f;
    bone.radius = radius;
    // The rounded ends lie inside the segment: the chest, 0.34 m long with radius 0.15, keeps 0.04
    // m between its end centres. The hips, 0.25 m long with radius 0.13, would give -0.01, so they
    // become a sphere.
    bone.height = std::max(0.0f, glm::length(top - bottom) - 2.0f * radius);
    bone.joint = joint;
    return bone;
}

void Limits(BoneDesc& bone, float lowX, float highX, float y, float z) {
    bone.lowX = lowX;
    bone.highX = highX;
    bone.limitY = y;
    bone.limitZ = z;
}

}  // namespace

RagdollRig RagdollRig::Humanoid(float height) {
    RagdollRig rig;
    auto& b = rig.bones;
    // All figures below are for 1.8 m and are scaled once at the end; a height of 0.9 gives s =
    // 0.5.
    const float s = height / 1.8f;
    constexpr Bone none = Bone(255);
    b[int(Bone::Hips)] = Segment("hips", none, {0, 1.13f, 0}, {0, 0.88f, 0}, 0.13f, {0, 1.0f, 0});
    // Code that walks the rig knows the top bone by a negative parent; the 255 left by Segment
    // would index far past the array.
    b[int(Bone::Hips)].parent = -1;
    b[int(Bone::Chest)] = Segment("chest", Bone::Hips, {0, 1.47f, 0}, {0, 1.13f, 0}, 0.15f, {0, 1.13f, 0});
    b[int(Bone::Head)] = Segment("head", Bone::Chest, {0, 1.78f, 0}, {0, 1.52f, 0}, 0.11f, {0, 1.50f, 0});
    for (int side = 0; side < 2; ++side) {
        // Only X is mirrored. The Y and Z limits reach equally far either way, so both sides can
        // share the same numbers.
        const float x = side == 0 ? -1.0f : 1.0f;  // Left is -X.
        const Bone upper = side == 0 ? Bone::UpperArmLeft : Bone::UpperArmRight;
        const Bone fore = side == 0 ? Bone::ForearmLeft : Bone::ForearmRight;
        const Bone thigh = side == 0 ? Bone::ThighLeft : Bone::ThighRight;
        const Bone shin = side == 0 ? Bone::ShinLeft : Bone::ShinRight;
        b[int(upper)] = Segment(side == 0 ? "upper arm left" : "upper arm right", Bone::Chest, {0.24f * x, 1.44f, 0},
                                {0.25f * x, 1.14f, 0}, 0.055f, {0.24f * x, 1.42f, 0});
        b[int(fore)] = Segment(side == 0 ? "forearm left" : "forearm right", upper, {0.25f * x, 1.14f, 0},
                               {0.25f * x, 0.84f, 0}, 0.05f, {0.25f * x, 1.14f, 0});
        b[int(thigh)] = Segment(side == 0 ? "thigh left" : "thigh right", Bone::Hips, {0.1f * x, 0.95f, 0},
                                {0.1f * x, 0.5f, 0}, 0.075f, {0.1f * x, 0.93f, 0});
        b[int(shin)] = Segment(side == 0 ? "shin left" : "shin right", thigh, {0.1f * x, 0.5f, 0}, {0.1f * x, 0.0f, 0},
                               0.065f, {0.1f * x, 0.5f, 0});
        // Elbows and knees bend one way; a forearm bends forward (negative X), a shin backward.
        Limits(b[int(upper)], -80.0f, 80.0f, 45.0f, 80.0f);
        Limits(b[int(fore)], -140.0f, 0.0f, 20.0f, 5.0f);
        Limits(b[int(thigh)], -90.0f, 30.0f, 30.0f, 40.0f);
        Limits(b[int(shin)], 0.0f, 140.0f, 5.0f, 5.0f);
    }
    Limits(b[int(Bone::Chest)], -30.0f, 20.0f, 20.0f, 20.0f);
    Limits(b[int(Bone::Head)], -30.0f, 40.0f, 40.0f, 25.0f);
    for (BoneDesc& bone : b) {
        bone.bind.position *= s;
        bone.joint *= s;
        bone.radius *= s;
        bone.height *= s;
    }
    // Mass grows with volume and inertia with mass times length squared, hence the third and fifth
    // powers: at s = 0.5 a bone weighs 0.8 kg and its least inertia is 0.001875 kg m². Angle
    // limits do not scale.
    rig.boneMass = 6.4f * s * s * s;
    rig.minInertia = 0.06f * s * s * s * s * s;
    return rig;
}

BodyDesc RagdollRig::BodyOf(int bone, const Pose& root) const {
    BodyDesc desc;
    desc.pose = root * bones[bone].bind;
    desc.mass = boneMass;
    desc.minInertia = minInertia;
    desc.linearDamping = 0.0f;
    desc.angularDamping = 0.1f;
    return desc;
}

JointDesc RagdollRig::JointOf(int bone) const {
    const BoneDesc& child = bones[bone];
    // Not for the hips, whose parent of -1 is no valid index.
    const BoneDesc& parent = bones[child.parent];
    JointDesc joint;
    // Both anchors are the same point seen from each body's centre: at 1.8 m an elbow is 0.15 m
    // above the forearm's centre and 0.15 m below the upper arm's.
    joint.anchor = glm::conjugate(child.bind.rotation) * (child.joint - child.bind.position);
    joint.connectedAnchor = glm::conjugate(parent.bind.rotation) * (child.joint - parent.bind.position);
    joint.angular = {JointMotion::Limited, JointMotion::Limited, JointMotion::Limited};
    joint.lowAngularX = child.lowX;
    joint.highAngularX = child.highX;
    joint.angularYLimit = child.limitY;
    joint.angularZLimit = child.limitZ;
    joint.maxCorrectionSpeed = jointCorrectionSpeed;
    return joint;
}

RagdollPose RagdollRig::BindPose(const Pose& root) const {
    RagdollPose pose;
    for (int i = 0; i < kBoneCount; ++i) pose[i] = root * bones[i].bind;
    return pose;
}

}  // namespace engine
