#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/physics/physics.h"
#include "engine/ragdoll/active_ragdoll.h"
#include "engine/ragdoll/procedural_pose.h"
#include "engine/scene/component.h"

#include <memory>

namespace engine {

/// An active ragdoll in the scene tree. Its object is the animated target's root, which the mover moves; each bone
/// is a child object (named as the rig names it) with a capsule collider that contacts and queries reach, and its
/// transform follows the bone after each step. Until an animator writes the target pose, a stand-in idles and
/// walks at the speed the root moves. With an `animatedTarget`, the target pose is read instead from pivot objects
/// under it, one per bone, nested as the rig is and placed at the joints (made at the bind pose when missing), so an
/// animator there drives the ragdoll. The mapping weight says how far the bone objects show the bodies (1) rather
/// than the animated target (0).
class Ragdoll final : public Component, public PhysicsStepHook {
public:
    void Describe(Fields& fields) override;

    ActiveRagdoll* Active() const { return _active.get(); }
    SceneObject* BoneObject(Bone bone) const { return _boneObjects[int(bone)].TryGet(); }

    RagdollState State() const { return _active ? _active->State() : RagdollState::Alive; }
    void SetState(RagdollState state);
    RagdollMode Mode() const { return _active ? _active->Mode() : RagdollMode::Active; }
    void SetMode(RagdollMode mode);
    bool HasBalance() const { return !_active || _active->HasBalance(); }
    void SetGetUpDelay(float seconds);
    void HitMuscle(Bone bone, const Vec3& force, const Vec3& position, float unpin);
    /// Moves the ragdoll to a root placement; the target too when asked.
    void Teleport(const Vec3& position, const Quat& rotation, bool moveTarget);
    /// Stands it afresh on its animated pose at a root placement, target and all.
    void StandAt(const Vec3& position, const Quat& rotation);
    /// The animator's pose in root space; the stand-in stops once one is given.
    void SetTargetPose(const RagdollPose& local);
    /// Pivots are made under it at once when the ragdoll is built.
    void SetAnimatedTarget(SceneObject* target);
    float MappingWeight() const { return _mappingWeight; }
    void SetMappingWeight(float weight);
    const RagdollRig& Rig() const { return _rig; }
    /// The rig bone of that name, or -1.
    int BoneIndex(std::string_view name) const;
    /// The pivot object of a bone under the animated target; null without one.
    SceneObject* PivotObject(Bone bone) const { return _pivots[int(bone)].TryGet(); }

    Event<> LoseBalance;
    Event<> RegainBalance;
    /// It has begun to get up where it lies; the root has moved there, and the mover should follow.
    Event<> GettingUp;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void BeforePhysicsStep() override;
    void AfterPhysicsStep() override;
    void OnPhysicsWorldGone() override;
    void Build();
    void BuildPivots();
    RagdollPose ReadPivots() const;
    void Release();

    float _height = 1.8f;
    float _getUpDelay = 1.5f;
    float _mappingWeight = 1.0f;
    Ref<SceneObject> _animatedTarget;
    std::array<Ref<SceneObject>, kBoneCount> _pivots;
    RagdollRig _rig;
    std::unique_ptr<ProceduralPose> _standIn;
    std::unique_ptr<ActiveRagdoll> _active;
    std::array<Ref<SceneObject>, kBoneCount> _boneObjects;
    /// The pose last written to each bone object after a step, and the bone's revision just after.
    struct BoneWrite {
        Pose pose;
        uint64_t revision = ~0ull;
        uint64_t bodyRevision = 0;  ///< The body's pose revision when its pose was last taken unblended; 0 if not.
    };
    std::array<BoneWrite, kBoneCount> _written;
    bool _animated = false;
    bool _rootMoved = false;
    float _time = 0.0f;
    Vec3 _lastRoot{0.0f};
    uint64_t _revision = ~0ull;
};

}  // namespace engine

LONGARM_ENUM(engine::RagdollState, "Alive", "Dead", "Frozen");
LONGARM_ENUM(engine::RagdollMode, "Active", "Kinematic", "Disabled");
