#pragma once

#include "engine/physics/physics_world.h"
#include "engine/ragdoll/ragdoll_rig.h"

#include <functional>

namespace engine {

enum class RagdollState : uint8_t {
    Alive,   ///< Muscles follow the target while it keeps its balance, and it gets up when it has lost it.
    Dead,    ///< Limp; never gets up until alive again.
    Frozen,  ///< Held still as it is, a statue.
};

enum class RagdollMode : uint8_t {
    Active,     ///< Simulated.
    Kinematic,  ///< Bodies hold the pose they had when the mode began and are carried by the root.
    Disabled,   ///< As kinematic, with every collider off.
};

/// How hard the muscles pull and when balance goes and comes back.
struct RagdollTuning {
    float pinStiffness = 400.0f;           ///< 1/s², how each bone is pulled to its target position.
    float pinDamping = 40.0f;              ///< 1/s.
    float maxPinAcceleration = 60.0f;      ///< m/s² at most, so that a hand always wins.
    float muscleStiffness = 400.0f;        ///< 1/s², how each bone is turned to its target rotation.
    float muscleDamping = 40.0f;           ///< 1/s.
    float maxMuscleAcceleration = 150.0f;  ///< rad/s².
    float knockOutDistance = 0.45f;        ///< Metres of hips or head from their targets that end the balance.
    float unpinPerUnit = 0.2f;             ///< Pin weight lost by a hit bone per unit of unpin; half by its neighbours.
    float pinRegainSpeed = 1.0f;           ///< Pin weight regained per second while standing.
    float getUpDelay = 1.5f;               ///< Seconds at rest before getting up.
    float getUpDuration = 1.2f;            ///< Seconds of the blend from lying to standing.
    float restSpeed = 0.25f;               ///< m/s below which every bone counts as at rest.
    float flailMuscleWeight = 0.35f;       ///< Share of the muscles' turn kept while a living ragdoll flies fallen.
    float flailSpeed = 2.0f;               ///< m/s of the hips above which a fallen living ragdoll flails.
};

/// About eleven bodies pinned to an animated target by muscles. The target is a root (the mover moves it) and a
/// pose in root space (the animator writes it). Dragged far enough from its target it loses its balance and goes
/// limp; at rest and free again it gets up where it lies, blending back to the target.
///
/// Each physics step: PrepareStep(), then the world's Step(), then FinishStep().
class ActiveRagdoll final {
public:
    ActiveRagdoll(PhysicsWorld& world, const RagdollRig& rig, const Pose& root, const RagdollTuning& tuning = {});
    ~ActiveRagdoll();
    ActiveRagdoll(const ActiveRagdoll&) = delete;
    ActiveRagdoll& operator=(const ActiveRagdoll&) = delete;

    /// Where the animated target stands; the mover's placement.
    const Pose& Root() const { return _root; }
    void SetRoot(const Pose& root);
    /// The animator's pose, in root space.
    void SetTargetPose(const RagdollPose& local);
    const RagdollPose& TargetPose() const { return _local; }

    /// The collision group its bones share, so that they never touch each other.
    uint32_t IgnoreGroup() const { return _group; }
    RagdollState State() const { return _state; }
    void SetState(RagdollState state);
    RagdollMode Mode() const { return _mode; }
    void SetMode(RagdollMode mode);
    bool HasBalance() const { return _phase == Phase::Standing; }
    bool IsGettingUp() const { return _phase == Phase::GettingUp; }
    /// Held by a joint that is not the ragdoll's own.
    bool IsJointed() const;
    /// 0 to 1: how much of the pull to its target a bone has; a hit lowers it, standing brings it back.
    float PinWeight(Bone bone) const { return _pin[int(bone)]; }
    float GetUpDelay() const { return _tuning.getUpDelay; }
    void SetGetUpDelay(float seconds);

    /// A force in newtons on one bone for the next step, at a world point. Unpins the bone, even at zero force.
    void HitMuscle(Bone bone, glm::vec3 force, glm::vec3 position, float unpin);
    /// Moves every bone rigidly so that the ragdoll's root lands on `root`, keeping velocities; the target moves
    /// along when asked.
    void Teleport(const Pose& root, bool moveTarget);
    /// Puts every bone on the target pose at `root`, at rest, standing and fully pinned: a fresh start.
    void StandAt(const Pose& root);
    /// Runs the regain-balance handler at once, as if the ragdoll had just got up.
    void RaiseRegainBalance();

    BodyId BodyOf(Bone bone) const { return _bodies[int(bone)]; }
    ColliderId ColliderOf(Bone bone) const { return _colliders[int(bone)]; }
    Bone BoneOf(BodyId body) const;  ///< Bone::Hips for a body that is not one of the ragdoll's.
    bool Owns(BodyId body) const;
    JointId JointOf(Bone bone) const { return _joints[int(bone)]; }  ///< Invalid for the hips.
    RagdollPose CurrentPose() const;
    /// Metres: the widest open of the ragdoll's own joints now.
    float WorstJointGap() const;

    void PrepareStep();
    void FinishStep();
    /// The world has gone: forget its bodies rather than destroy them.
    void Abandon() { _abandoned = true; }

    std::function<void()> onLoseBalance;
    std::function<void()> onRegainBalance;
    /// The target and its root have moved to where the ragdoll lies; the mover should follow.
    std::function<void(const Pose& root)> onGetUp;

private:
    enum class Phase : uint8_t { Standing, Fallen, GettingUp };

    Pose WorldTarget(int bone) const;
    void Drive(float pinWeight, float muscleWeight);
    void CheckBalance();
    void Flail();
    void CheckGetUp();
    void BeginGetUp();
    void LoseBalance();
    void Project();
    void HoldStill(bool hold);
    void RefreshBodies();
    int HeldBone() const;

    PhysicsWorld& _world;
    const RagdollRig _rig;
    RagdollTuning _tuning;
    std::array<BodyId, kBoneCount> _bodies;
    std::array<ColliderId, kBoneCount> _colliders;
    std::array<JointId, kBoneCount> _joints;
    std::array<JointDesc, kBoneCount> _jointDescs;
    std::array<int, kBoneCount> _ownJointCount{};
    /// For each bone taken as held, the order in which joints are projected: the joint's child bone, and whether
    /// the bone that moves is that child (else its parent).
    std::array<std::array<std::pair<int8_t, bool>, kBoneCount - 1>, kBoneCount> _projectionOrder;

    Pose _root;
    RagdollPose _local;
    RagdollPose _previousTarget;  ///< World, for target velocities.
    bool _hasPreviousTarget = false;
    RagdollPose _held;       ///< Root space: the pose kept while the bodies do not simulate.
    RagdollPose _getUpFrom;  ///< World: where the get-up blend starts.
    std::array<float, kBoneCount> _pin;
    std::array<glm::vec3, kBoneCount> _hitForce{};
    std::array<glm::vec3, kBoneCount> _hitPoint{};
    RagdollState _state = RagdollState::Alive;
    RagdollMode _mode = RagdollMode::Active;
    Phase _phase = Phase::Standing;
    bool _bodiesHeld = false;
    float _restTime = 0.0f;
    float _getUpTime = 0.0f;
    uint32_t _group = 0;
    bool _abandoned = false;
};

}  // namespace engine
