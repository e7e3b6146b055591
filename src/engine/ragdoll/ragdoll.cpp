#include "engine/ragdoll/ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Ragdoll::Describe(Fields& fields) {
    fields.Optional("height", _height);
    fields.Optional("getUpDelay", _getUpDelay);
    fields.Optional("mappingWeight", _mappingWeight);
    fields.Optional("animatedTarget", _animatedTarget);
}

void Ragdoll::SetMappingWeight(float weight) {
    // std::clamp lets NaN through, and it would then spread into the blended bone poses, so a
    // non-finite weight is refused and the old one stays.
    if (!std::isfinite(weight)) {
        Log::Error("ragdoll.cpp: SetMappingWeight: refused a non-finite weight on '{}'", Owner().Name());
        return;
    }
    _mappingWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Ragdoll::SetAnimatedTarget(SceneObject* target) {
    _animatedTarget = target;
    _pivots = {};
    if (_active && target) {
        BuildPivots();
        _animated = true;
    }
}

int Ragdoll::BoneIndex(std::string_view name) const {
    // Until Build has run, _rig holds only empty names, so a rig made from the height is searched
    // instead.
    const RagdollRig& rig = _active ? _rig : RagdollRig::Humanoid(_height);
    for (int b = 0; b < kBoneCount; ++b)
        if (name == rig.bones[b].name) return b;
    return -1;
}

void Ragdoll::BuildPivots() {
    SceneObject* target = _animatedTarget.TryGet();
    if (!target) return;
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneDesc& bone = _rig.bones[b];
        // The rig lists parents before children, so the parent's pivot is already filled in here.
        SceneObject& parent = bone.parent >= 0 ? *_pivots[bone.parent] : *target;
        SceneObject* pivot = parent.FindChild(bone.name);
        if (!pivot) {
            pivot = &SceneObject::Create(bone.name, parent);
            // Joints are in root space but a pivot is placed from its parent's joint: at 1.8 m the
            // right forearm gets (0.25, 1.14, 0) - (0.24, 1.42, 0) = (0.01, -0.28, 0). A pivot
            // that was found keeps its own placement.
            const glm::vec3 from = bone.parent >= 0 ? _rig.bones[bone.parent].joint : glm::vec3(0.0f);
            pivot->Transform().SetLocalPose(bone.joint - from, Quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        _pivots[b] = pivot;
    }
}

RagdollPose Ragdoll::ReadPivots() const {
    const SceneObject& target = *_animatedTarget;
    // Pivots are read in world space and taken back into the target's space, so the animated
    // target may stand anywhere in the scene.
    const Pose toTarget = Pose{target.Transform().Position(), target.Transform().Rotation()}.Inverse();
    RagdollPose local;
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneDesc& bone = _rig.bones[b];
        const engine::Transform& pivot = _pivots[b]->Transform();
        const Pose world{pivot.Position(), pivot.Rotation()};
        // The body's centre sits where the bind pose has it, seen from the joint.
        local[b] = toTarget * world * Pose{bone.bind.position - bone.joint, bone.bind.rotation};
    }
    return local;
}

void Ragdoll::OnEnable() {
    Build();
}
void Ragdoll::OnDisable() {
    Release();
}
void Ragdoll::OnDestroy() {
    Release();
}

void Ragdoll::Build() {
    if (_active) return;
    _rig = RagdollRig::Humanoid(_height);
    _rig.layer = uint8_t(Owner().Layer());
    _standIn = std::make_unique<ProceduralPose>(_rig);
    const Pose root{Transform().Position(), Transform().Rotation()};
    RagdollTuning tuning;
    tuning.getUpDelay = _getUpDelay;
    _active = std::make_unique<ActiveRagdoll>(Physics::World(), _rig, root, tuning);
    _active->onLoseBalance = [this] { LoseBalance.Raise(); };
    _active->onRegainBalance = [this] { RegainBalance.Raise(); };
    // Only noted here; AfterPhysicsStep moves the object once the bones are written, then raises
    // GettingUp.
    _active->onGetUp = [this](const Pose&) { _rootMoved = true; };
    BuildPivots();
    _animated = _animated || _animatedTarget.IsValid();
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneDesc& bone = _rig.bones[b];
        // Children from an earlier Build are found by name and used again, so enabling once more
        // adds no second set.
        SceneObject* object = Owner().FindChild(bone.name);
        if (!object) object = &SceneObject::Create(bone.name, Owner());
        object->SetLayer(Owner().Layer());
        const Pose pose = Physics::World().GetPose(_active->BodyOf(Bone(b)));
        object->Transform().SetPose(pose.position, pose.rotation);
        CapsuleCollider* capsule = object->GetComponent<CapsuleCollider>();
        if (!capsule) capsule = &object->AddComponent<CapsuleCollider>();
        capsule->BindExternal(_active->ColliderOf(Bone(b)));
        _boneObjects[b] = object;
    }
    _lastRoot = root.position;
    _revision = Transform().Revision();
    Physics::Add(*static_cast<PhysicsStepHook*>(this));
}

void Ragdoll::Release() {
    Physics::Remove(*static_cast<PhysicsStepHook*>(this));
    _active.reset();
}

void Ragdoll::OnPhysicsWorldGone() {
    // Must precede the reset, or the destructor would go on to destroy bodies in a world that has
    // gone.
    if (_active) _active->Abandon();
    _active.reset();
}

void Ragdoll::SetState(RagdollState state) {
    if (_active) _active->SetState(state);
}

void Ragdoll::SetMode(RagdollMode mode) {
    if (_active) _active->SetMode(mode);
}

void Ragdoll::SetGetUpDelay(float seconds) {
    // Kept here too, so that a later Build starts with it; SetState and SetMode keep nothing and
    // do nothing while there is no ragdoll.
    _getUpDelay = seconds;
    if (_active) _active->SetGetUpDelay(seconds);
}

void Ragdoll::HitMuscle(Bone bone, const Vec3& force, const Vec3& position, float unpin) {
    if (_active) _active->HitMuscle(bone, force, position, unpin);
}

void Ragdoll::Teleport(const Vec3& position, const Quat& rotation, bool moveTarget) {
    if (!_active) return;
    _active->Teleport({position, rotation}, moveTarget);
    if (moveTarget) {
        Transform().SetPose(position, rotation);
        // Marks the move as known, so the next step does not send it to SetRoot again; with
        // _lastRoot, a 10 m jump is not taken for 10 m walked in one step.
        _revision = Transform().Revision();
        _lastRoot = position;
    }
}

void Ragdoll::StandAt(const Vec3& position, const Quat& rotation) {
    Transform().SetPose(position, rotation);
    _revision = Transform().Revision();
    _lastRoot = position;
    if (!_active) return;
    _active->StandAt({position, rotation});
    // Shows the new stance at once; otherwise the bone objects would keep their old places until
    // after the next step.
    for (int b = 0; b < kBoneCount; ++b) {
        if (SceneObject* object = _boneObjects[b].TryGet()) {
            const Pose pose = Physics::World().GetPose(_active->BodyOf(Bone(b)));
            object->Transform().SetPose(pose.position, pose.rotation);
        }
    }
}

void Ragdoll::SetTargetPose(const RagdollPose& local) {
    _animated = true;
    if (_active) _active->SetTargetPose(local);
}

void Ragdoll::BeforePhysicsStep() {
    if (!_active || IsDestroying()) return;
    const float step = PhysicsWorld::kStep;
    const Vec3 position = Transform().Position();
    // The root goes in before the pose, and both before PrepareStep, so that the muscles pull
    // towards this step's target.
    if (Transform().Revision() != _revision) {
        _active->SetRoot({position, Transform().Rotation()});
        _revision = Transform().Revision();
    }
    _time += step;
    // Pivots win: they replace a pose given through SetTargetPose at each step.
    if (_animatedTarget && _pivots[0]) {
        _active->SetTargetPose(ReadPivots());
    } else if (!_animated) {
        Vec3 moved = position - _lastRoot;
        moved.y = 0.0f;
        // Only level movement counts as walking, so a lift or a drop does not move the legs. A
        // fallen ragdoll gets speed 0, the idle pose.
        const float speed = _active->HasBalance() ? glm::length(moved) / step : 0.0f;
        _active->SetTargetPose(_standIn->Evaluate(_time, speed));
    }
    _lastRoot = position;
    _active->PrepareStep();
}

void Ragdoll::AfterPhysicsStep() {
    if (!_active || IsDestroying()) return;
    _active->FinishStep();
    PhysicsWorld& world = Physics::World();
    const Pose& root = _active->Root();
    const RagdollPose& target = _active->TargetPose();
    for (int b = 0; b < kBoneCount; ++b) {
        SceneObject* object = _boneObjects[b].TryGet();
        if (!object) continue;
        const BodyId body = _active->BodyOf(Bone(b));
        BoneWrite& last = _written[b];
        // A blended pose also depends on the target, which can move while the body is still, so 0
        // turns the shortcut below off.
        const uint64_t placed = _mappingWeight < 1.0f ? 0 : world.PoseRevision(body);
        // Neither the body nor the bone has moved since the pose was last taken: it would be the same pose again.
        if (placed != 0 && placed == last.bodyRevision && object->Transform().Revision() == last.revision) continue;
        last.bodyRevision = placed;
        Pose pose = world.GetPose(body);
        // With weight 0.25, an animated x of 1.0 and a body x of 2.0, the bone is shown at 1.25.
        if (_mappingWeight < 1.0f) {
            const Pose animated = root * target[b];
            pose.position = glm::mix(animated.position, pose.position, _mappingWeight);
            pose.rotation = glm::slerp(animated.rotation, pose.rotation, _mappingWeight);
        }
        // A bone as still as its body keeps the pose written last, and its subtree stays clean.
        if (pose.position == last.pose.position && pose.rotation == last.pose.rotation &&
            object->Transform().Revision() == last.revision)
            continue;
        object->Transform().SetPose(pose.position, pose.rotation);
        last.pose = pose;
        // Read after SetPose, so a different value later means that something else has changed the
        // bone since.
        last.revision = object->Transform().Revision();
    }
    if (_rootMoved) {
        _rootMoved = false;
        // The bones keep where they are; only the root moves under them.
        const RagdollPose bones = _active->CurrentPose();
        // The bones are children of this object and would be dragged along, so their world poses
        // are taken first and written back after.
        Transform().SetPose(root.position, root.rotation);
        for (int b = 0; b < kBoneCount; ++b) {
            if (SceneObject* object = _boneObjects[b].TryGet()) {
                object->Transform().SetPose(bones[b].position, bones[b].rotation);
            }
        }
        _revision = Transform().Revision();
        _lastRoot = root.position;
        GettingUp.Raise();
    }
}

}  // namespace engine
