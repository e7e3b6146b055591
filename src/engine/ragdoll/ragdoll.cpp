#include "engine/ragdoll/ragdoll.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Ragdoll::Describe(Fields& fields) {
    fields.Optional("height", _height);
    fields.Optional("getUpDelay", _getUpDelay);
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
    _active->onGetUp = [this](const Pose&) { _rootMoved = true; };
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneDesc& bone = _rig.bones[b];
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
        _revision = Transform().Revision();
        _lastRoot = position;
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
    if (Transform().Revision() != _revision) {
        _active->SetRoot({position, Transform().Rotation()});
        _revision = Transform().Revision();
    }
    _time += step;
    if (!_animated) {
        Vec3 moved = position - _lastRoot;
        moved.y = 0.0f;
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
    for (int b = 0; b < kBoneCount; ++b) {
        SceneObject* object = _boneObjects[b].TryGet();
        if (!object) continue;
        const Pose pose = world.GetPose(_active->BodyOf(Bone(b)));
        object->Transform().SetPose(pose.position, pose.rotation);
    }
    if (_rootMoved) {
        _rootMoved = false;
        const Pose& root = _active->Root();
        // The bones keep where they are; only the root moves under them.
        const RagdollPose bones = _active->CurrentPose();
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
