/*
 * Drives a tree of jointed capsule bodies toward an animated pose, lets it fall when it is pushed
 * too far off, and stands it up again once it has come to rest. Each physics step is wrapped by
 * two calls: PrepareStep applies hits, pin forces and muscle torques before it, and FinishStep
 * closes joint gaps and moves the phase between Standing, Fallen and GettingUp after it. Target
 * poses are relative to _root, while body poses are in world space. When the mode is not Active or
 * the state is Frozen, the bodies turn kinematic and ride along with _root.
 */
#include "engine/ragdoll/active_ragdoll.h"

#include "engine/core/log.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kStep = PhysicsWorld::kStep;

// Each ragdoll takes its own number, so its bones ignore one another but still collide with other
// ragdolls.
uint32_t NextGroup() {
    static uint32_t next = 0x10000;  // Low groups stay the game's.
    return next++;
}

glm::vec3 ClampLength(glm::vec3 v, float most) {
    const float length = glm::length(v);
    // Shortens without turning: a vector of length 10 with a limit of 4 is scaled by 0.4. The zero
    // test keeps the division defined.
    return length > most && length > 0.0f ? v * (most / length) : v;
}

/// The rotation that takes `from` to `to`, as axis times angle in radians, the short way round.
glm::vec3 RotationBetween(const glm::quat& from, const glm::quat& to) {
    // The difference is taken in world axes, which is what the torques built from it need.
    glm::quat delta = to * glm::conjugate(from);
    // A quaternion and its negative are the same rotation. Choosing the one with w at or above
    // zero keeps the angle within half a turn, so 270 degrees one way becomes 90 the other.
    if (delta.w < 0.0f) delta = -delta;
    const float sine = glm::length(glm::vec3(delta.x, delta.y, delta.z));
    // For tiny angles the vector part is about half the angle times the axis, so doubling it gives
    // the result without dividing by almost zero.
    if (sine < 1e-6f) return glm::vec3(delta.x, delta.y, delta.z) * 2.0f;
    const float angle = 2.0f * std::atan2(sine, delta.w);
    return glm::vec3(delta.x, delta.y, delta.z) * (angle / sine);
}

// Eases in and out with no slope at either end: 0.25 gives 0.15625, 0.5 gives 0.5, and input
// outside 0 to 1 is clamped.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

ActiveRagdoll::ActiveRagdoll(PhysicsWorld& world, const RagdollRig& rig, const Pose& root, const RagdollTuning& tuning)
    : _world(world), _rig(rig), _tuning(tuning), _root(root), _group(NextGroup()) {
    for (int b = 0; b < kBoneCount; ++b) {
        BodyDesc desc = _rig.BodyOf(b, root);
        desc.ignoreGroup = _group;
        _bodies[b] = _world.CreateBody(desc);
        ColliderDesc collider{ShapeDesc::Capsule(_rig.bones[b].radius, _rig.bones[b].height)};
        collider.layer = _rig.layer;
        collider.friction = 0.8f;
        _colliders[b] = _world.AddCollider(_bodies[b], collider);
        _local[b] = _rig.bones[b].bind;
        _pin[b] = 1.0f;
    }
    // Bone 0 is the root of the tree and has no joint of its own, so joint loops start at 1. All
    // bodies must exist before this, since each joint needs its parent's.
    for (int b = 1; b < kBoneCount; ++b) {
        _jointDescs[b] = _rig.JointOf(b);
        _joints[b] = _world.CreateJoint(_bodies[b], _bodies[_rig.bones[b].parent], _jointDescs[b]);
        // A joint counts at both of its ends. IsJointed and HeldBone compare against these totals
        // to notice joints added from outside.
        ++_ownJointCount[b];
        ++_ownJointCount[_rig.bones[b].parent];
    }
    // Breadth first from every bone through the tree: each joint is projected after the bone nearer the held one.
    for (int held = 0; held < kBoneCount; ++held) {
        std::array<bool, kBoneCount> reached{};
        std::array<int, kBoneCount> queue{};
        int head = 0, tail = 0, written = 0;
        queue[tail++] = held;
        reached[held] = true;
        while (head < tail) {
            const int near = queue[head++];
            for (int other = 0; other < kBoneCount; ++other) {
                if (reached[other]) continue;
                const bool isChild = _rig.bones[other].parent == near;
                const bool isParent = _rig.bones[near].parent == other;
                if (!isChild && !isParent) continue;
                reached[other] = true;
                queue[tail++] = other;
                // Stores the joint by its child bone, and whether the child is the end to move. In
                // a chain 0-1-2 held at 1, the entries are joint 1 moving the parent (bone 0) and
                // joint 2 moving the child (bone 2).
                _projectionOrder[held][written++] = {int8_t(isChild ? other : near), isChild};
            }
        }
    }
}

ActiveRagdoll::~ActiveRagdoll() {
    // An abandoned ragdoll leaves its bodies alone and does not touch the world.
    if (_abandoned) return;
    for (BodyId body : _bodies) _world.DestroyBody(body);
}

void ActiveRagdoll::SetRoot(const Pose& root) {
    if (!Finite(root.position) || !std::isfinite(root.rotation.w)) {
        Log::Error("active_ragdoll.cpp: SetRoot: refused a non-finite root");
        return;
    }
    _root = root;
}

void ActiveRagdoll::SetTargetPose(const RagdollPose& local) {
    // The whole pose is checked before any of it is stored, so one bad bone leaves the previous
    // target intact. Summing the rotation's parts is enough, as a NaN or infinity in one of them
    // makes the sum non-finite.
    for (const Pose& pose : local) {
        if (!Finite(pose.position) ||
            !std::isfinite(pose.rotation.x + pose.rotation.y + pose.rotation.z + pose.rotation.w)) {
            Log::Error("active_ragdoll.cpp: SetTargetPose: refused a non-finite pose");
            return;
        }
    }
    _local = local;
}

void ActiveRagdoll::SetState(RagdollState state) {
    if (state == _state) return;
    const RagdollState before = _state;
    // Stored before LoseBalance, so a callback raised from there already sees the new state.
    _state = state;
    if (state == RagdollState::Dead && _phase != Phase::Fallen) LoseBalance();
    // Only entering or leaving Frozen changes whether the bodies are held.
    if (before == RagdollState::Frozen || state == RagdollState::Frozen) RefreshBodies();
}

void ActiveRagdoll::SetMode(RagdollMode mode) {
    if (mode == _mode) return;
    _mode = mode;
    RefreshBodies();
}

bool ActiveRagdoll::IsJointed() const {
    for (int b = 0; b < kBoneCount; ++b) {
        if (_world.JointCount(_bodies[b]) > _ownJointCount[b]) return true;
    }
    return false;
}

// The bone that Project treats as fixed: the lowest-numbered one with an outside joint, or the
// hips if there is none.
int ActiveRagdoll::HeldBone() const {
    for (int b = 0; b < kBoneCount; ++b) {
        if (_world.JointCount(_bodies[b]) > _ownJointCount[b]) return b;
    }
    return int(Bone::Hips);
}

void ActiveRagdoll::SetGetUpDelay(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("active_ragdoll.cpp: SetGetUpDelay: refused a non-finite delay");
        return;
    }
    // With a delay of zero, getting up begins on the first step that finds the body at rest.
    _tuning.getUpDelay = std::max(0.0f, seconds);
}

void ActiveRagdoll::HitMuscle(Bone bone, glm::vec3 force, glm::vec3 position, float unpin) {
    if (!Finite(force) || !Finite(position) || !std::isfinite(unpin)) {
        Log::Error("active_ragdoll.cpp: HitMuscle: refused a non-finite hit on the {}", _rig.bones[int(bone)].name);
        return;
    }
    const int b = int(bone);
    // Forces add up until the next PrepareStep applies them, but only the last point is kept, so
    // several hits on one bone all act at that point.
    _hitForce[b] += force;
    _hitPoint[b] = position;
    const float loss = std::max(0.0f, unpin) * _tuning.unpinPerUnit;
    // A loss of 0.4 takes this bone's pin from 1.0 to 0.6, and the pins of its parent and children
    // from 1.0 to 0.8. Pins stop at zero, and a negative unpin counts as none.
    _pin[b] = std::max(0.0f, _pin[b] - loss);
    for (int other = 0; other < kBoneCount; ++other) {
        if (_rig.bones[other].parent == b || _rig.bones[b].parent == other) {
            _pin[other] = std::max(0.0f, _pin[other] - loss * 0.5f);
        }
    }
}

void ActiveRagdoll::Teleport(const Pose& root, bool moveTarget) {
    if (!Finite(root.position)) {
        Log::Error("active_ragdoll.cpp: Teleport: refused a non-finite root");
        return;
    }
    // The motion that carries the old root onto the new one. Applying it to each body keeps the
    // current pose and its offset from the root, whatever the ragdoll is doing.
    const Pose delta = root * _root.Inverse();
    for (BodyId body : _bodies) {
        const Pose pose = _world.GetPose(body);
        const glm::vec3 velocity = _world.Velocity(body);
        const glm::vec3 spin = _world.AngularVelocity(body);
        _world.SetPose(body, delta * pose);
        if (!_bodiesHeld) {
            // Velocities turn with the body, so one running forward still runs forward after being
            // turned around.
            _world.SetVelocity(body, delta.rotation * velocity);
            _world.SetAngularVelocity(body, delta.rotation * spin);
        }
    }
    if (moveTarget) {
        _root = root;
        // Without this the jump would be divided by one step's time and read as a huge target
        // velocity.
        _hasPreviousTarget = false;
    }
    if (_bodiesHeld) {
        // Held offsets are measured again from whichever root now applies, so the next PrepareStep
        // keeps the bodies where they were just put.
        for (int b = 0; b < kBoneCount; ++b) _held[b] = _root.Inverse() * _world.GetPose(_bodies[b]);
    }
}

void ActiveRagdoll::RaiseRegainBalance() {
    if (onRegainBalance) onRegainBalance();
}

Bone ActiveRagdoll::BoneOf(BodyId body) const {
    for (int b = 0; b < kBoneCount; ++b) {
        if (_bodies[b] == body) return Bone(b);
    }
    // An unknown body also gives the hips; Owns tells the two cases apart.
    return Bone::Hips;
}

bool ActiveRagdoll::Owns(BodyId body) const {
    return std::find(_bodies.begin(), _bodies.end(), body) != _bodies.end();
}

// These poses are in world space, unlike the root-relative ones SetTargetPose takes.
RagdollPose ActiveRagdoll::CurrentPose() const {
    RagdollPose pose;
    for (int b = 0; b < kBoneCount; ++b) pose[b] = _world.GetPose(_bodies[b]);
    return pose;
}

float ActiveRagdoll::WorstJointGap() const {
    float worst = 0.0f;
    for (int b = 1; b < kBoneCount; ++b) worst = std::max(worst, _world.JointGap(_joints[b]));
    return worst;
}

// Stepping -----------------------------------------------------------------------------------------------------------

Pose ActiveRagdoll::WorldTarget(int bone) const {
    const Pose animated = _root * _local[bone];
    if (_phase != Phase::GettingUp) return animated;
    // While getting up, the target slides from where each bone lay to the animated pose, so it
    // starts with no error to correct.
    const float w = Smooth(_getUpTime / _tuning.getUpDuration);
    return {glm::mix(_getUpFrom[bone].position, animated.position, w),
            glm::slerp(_getUpFrom[bone].rotation, animated.rotation, w)};
}

void ActiveRagdoll::PrepareStep() {
    if (_bodiesHeld) {
        // Held bodies keep their place relative to the root, so moving the root carries the frozen
        // pose along.
        for (int b = 0; b < kBoneCount; ++b) _world.MoveKinematic(_bodies[b], _root * _held[b]);
        return;
    }
    for (int b = 0; b < kBoneCount; ++b) {
        if (_hitForce[b] == glm::vec3(0.0f)) continue;
        _world.AddForceAtPosition(_bodies[b], _hitForce[b], _hitPoint[b], ForceMode::Force);
        _hitForce[b] = glm::vec3(0.0f);
    }
    if (_state == RagdollState::Alive && _phase == Phase::Fallen) {
        Flail();
        return;
    }
    if (_state != RagdollState::Alive) {
        // Forgetting the last target keeps a stale one from giving a false velocity when driving
        // resumes.
        _hasPreviousTarget = false;
        return;
    }
    float pinScale = 1.0f;
    // Strength grows from zero to full over the first third of getting up: a sixth of the way in,
    // it is 0.5.
    if (_phase == Phase::GettingUp) pinScale = std::min(1.0f, 3.0f * _getUpTime / _tuning.getUpDuration);
    const glm::vec3 gravity = _world.Gravity();
    for (int b = 0; b < kBoneCount; ++b) {
        const BodyId body = _bodies[b];
        const Pose target = WorldTarget(b);
        glm::vec3 targetVelocity(0.0f), targetSpin(0.0f);
        if (_hasPreviousTarget) {
            // The target's own speed is fed to the damping, so a bone keeping up with a moving
            // animation is not slowed down.
            targetVelocity = (target.position - _previousTarget[b].position) / kStep;
            targetSpin = RotationBetween(_previousTarget[b].rotation, target.rotation) / kStep;
        }
        _previousTarget[b] = target;
        const Pose pose = _world.GetPose(body);
        const float pin = _pin[b] * pinScale;
        if (pin > 0.0f) {
            const glm::vec3 pull = _tuning.pinStiffness * (target.position - pose.position) +
                                   _tuning.pinDamping * (targetVelocity - _world.Velocity(body));
            // The pull is limited first and gravity is cancelled outside that limit, so holding
            // the body up does not use up the pull. At a pin of 1 gravity is fully offset, at 0.5
            // by half.
            const glm::vec3 acceleration = ClampLength(pull, _tuning.maxPinAcceleration) * pin - gravity * pin;
            _world.AddForce(body, acceleration, ForceMode::Acceleration);
        }
        // Pin loss from hits does not weaken the muscles: a bone knocked loose still turns toward
        // its pose.
        const float muscle = pinScale;
        const glm::vec3 turn = _tuning.muscleStiffness * RotationBetween(pose.rotation, target.rotation) +
                               _tuning.muscleDamping * (targetSpin - _world.AngularVelocity(body));
        _world.AddTorque(body, ClampLength(turn, _tuning.maxMuscleAcceleration) * muscle, ForceMode::Acceleration);
    }
    _hasPreviousTarget = true;
}

void ActiveRagdoll::Flail() {
    _hasPreviousTarget = false;
    // Once the hips are slow the body goes limp, which lets it settle enough for CheckGetUp.
    if (glm::length(_world.Velocity(_bodies[int(Bone::Hips)])) < _tuning.flailSpeed) return;
    // In flight the limbs keep turning toward the animated pose, weakly; nothing pins them.
    for (int b = 1; b < kBoneCount; ++b) {
        const BodyId body = _bodies[b];
        const int parent = _rig.bones[b].parent;
        const Pose pose = _world.GetPose(body);
        const Pose parentPose = _world.GetPose(_bodies[parent]);
        // Both local rotations are relative to the root, so their difference is the animated bend
        // between parent and bone. Applying it to the parent's present rotation keeps the goal
        // independent of how the body tumbles.
        const glm::quat wanted = parentPose.rotation * glm::conjugate(_local[parent].rotation) * _local[b].rotation;
        const glm::vec3 turn =
            _tuning.muscleStiffness * RotationBetween(pose.rotation, wanted) -
            _tuning.muscleDamping * (_world.AngularVelocity(body) - _world.AngularVelocity(_bodies[parent]));
        _world.AddTorque(body, ClampLength(turn, _tuning.maxMuscleAcceleration) * _tuning.flailMuscleWeight,
                         ForceMode::Acceleration);
    }
}

void ActiveRagdoll::StandAt(const Pose& root) {
    _root = root;
    for (int b = 0; b < kBoneCount; ++b) {
        _world.SetPose(_bodies[b], _root * _local[b]);
        _world.SetVelocity(_bodies[b], glm::vec3(0.0f));
        _world.SetAngularVelocity(_bodies[b], glm::vec3(0.0f));
    }
    // Matches the placement just made, so held bodies also stay in the target pose on the next
    // PrepareStep.
    _held = _local;
    _phase = Phase::Standing;
    _pin.fill(1.0f);
    _hitForce.fill(glm::vec3(0.0f));
    _hasPreviousTarget = false;
    _restTime = 0.0f;
    _world.ResetContacts(_bodies[int(Bone::ShinLeft)]);
    _world.ResetContacts(_bodies[int(Bone::ShinRight)]);
}

void ActiveRagdoll::FinishStep() {
    if (_bodiesHeld) return;
    // Runs before the state check, so a dead ragdoll's joints are still closed.
    Project();
    if (_state != RagdollState::Alive) return;
    switch (_phase) {
        case Phase::Standing:
            // Pins lost to hits come back at a steady rate, and only while standing.
            for (float& pin : _pin) pin = std::min(1.0f, pin + _tuning.pinRegainSpeed * kStep);
            CheckBalance();
            break;
        case Phase::Fallen: CheckGetUp(); break;
        case Phase::GettingUp:
            // Anything attached from outside while getting up drops it again.
            if (IsJointed()) {
                LoseBalance();
                break;
            }
            _getUpTime += kStep;
            if (_getUpTime >= _tuning.getUpDuration) {
                _phase = Phase::Standing;
                _pin.fill(1.0f);
                // The feet meet the ground anew, slowly, as a landing would.
                _world.ResetContacts(_bodies[int(Bone::ShinLeft)]);
                _world.ResetContacts(_bodies[int(Bone::ShinRight)]);
                if (onRegainBalance) onRegainBalance();
            }
            break;
    }
}

void ActiveRagdoll::CheckBalance() {
    for (Bone key : {Bone::Hips, Bone::Head}) {
        // Compared with the current target, so a root that runs too far ahead of the bodies knocks
        // it over just as a push does.
        const float off = glm::distance(_world.GetPose(_bodies[int(key)]).position, WorldTarget(int(key)).position);
        if (off > _tuning.knockOutDistance) {
            LoseBalance();
            return;
        }
    }
}

void ActiveRagdoll::LoseBalance() {
    // The phase and timers are settled before the callback runs, so the callback sees a ragdoll
    // that has already fallen.
    _phase = Phase::Fallen;
    _restTime = 0.0f;
    _hasPreviousTarget = false;
    if (onLoseBalance) onLoseBalance();
}

void ActiveRagdoll::CheckGetUp() {
    bool resting = !IsJointed();
    for (int b = 0; b < kBoneCount && resting; ++b) {
        resting = glm::length(_world.Velocity(_bodies[b])) < _tuning.restSpeed;
    }
    // One bone at or above the rest speed, or an outside joint, sets the timer back to zero; the
    // rest must be unbroken.
    _restTime = resting ? _restTime + kStep : 0.0f;
    if (resting && _restTime >= _tuning.getUpDelay) BeginGetUp();
}

void ActiveRagdoll::BeginGetUp() {
    const glm::vec3 hips = _world.GetPose(_bodies[int(Bone::Hips)]).position;
    const glm::vec3 head = _world.GetPose(_bodies[int(Bone::Head)]).position;
    // If the ray finds no static body, the ground is assumed to lie the bind pose's hip height
    // below the hips.
    float ground = hips.y - _rig.bones[int(Bone::Hips)].bind.position.y;
    std::array<RaycastHit, 8> hits;
    const int count = _world.RaycastAll(hips, {0.0f, -1.0f, 0.0f}, 3.0f, hits);
    for (int i = 0; i < count; ++i) {
        // The ray also meets the ragdoll's own bones and other movable things, which are not
        // ground to stand on.
        if (_world.Type(hits[i].body) != BodyType::Static) continue;
        ground = hits[i].point.y;
        break;
    }
    // Standing up, it faces where its head lay.
    glm::vec3 facing = head - hips;
    facing.y = 0.0f;
    Pose root = _root;
    root.position = {hips.x, ground, hips.z};
    // With the head almost straight above or below the hips there is no clear direction, so the
    // old rotation stays. Otherwise zero yaw faces +Z, and a head lying toward +X gives 90
    // degrees.
    if (glm::length(facing) > 0.1f) {
        root.rotation = glm::angleAxis(std::atan2(facing.x, facing.z), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    _root = root;
    // Must be taken now, as WorldTarget blends away from it for the whole of getting up.
    _getUpFrom = CurrentPose();
    _getUpTime = 0.0f;
    _phase = Phase::GettingUp;
    _hasPreviousTarget = false;
    // Full pins do not snap the body upright, since PrepareStep scales them up from zero by
    // _getUpTime.
    _pin.fill(1.0f);
    for (BodyId body : _bodies) _world.WakeUp(body);
    if (onGetUp) onGetUp(_root);
}

void ActiveRagdoll::Project() {
    const float most = _rig.projectionDistance;
    // The order runs outward from the held bone, so a near end is already in its final place when
    // the next joint is handled. That is why poses are read afresh for each joint.
    for (const auto& [childIndex, moveChild] : _projectionOrder[HeldBone()]) {
        const int child = childIndex;
        const int parent = _rig.bones[child].parent;
        const BodyId childBody = _bodies[child];
        const BodyId parentBody = _bodies[parent];
        const Pose childPose = _world.GetPose(childBody);
        const Pose parentPose = _world.GetPose(parentBody);
        const glm::vec3 onChild = childPose * _jointDescs[child].anchor;
        const glm::vec3 onParent = parentPose * _jointDescs[child].connectedAnchor;
        const glm::vec3 gap = onChild - onParent;
        const float open = glm::length(gap);
        if (open <= most) continue;
        const BodyId far = moveChild ? childBody : parentBody;
        const BodyId near = moveChild ? parentBody : childBody;
        const glm::vec3 outward = (moveChild ? gap : -gap) / open;  // From the near anchor to the far one.
        Pose farPose = moveChild ? childPose : parentPose;
        // Closes only the excess: a gap of 0.05 with a limit of 0.02 moves the far bone 0.03 and
        // leaves 0.02.
        const glm::vec3 shift = -outward * (open - most);
        glm::vec3 moved = farPose.position + shift;
        // Never into the ground: the far bone's lowest point stays above the ground beneath it.
        if (shift.y < 0.0f) {
            std::array<RaycastHit, 8> hits;
            const int count = _world.RaycastAll(farPose.position, {0.0f, -1.0f, 0.0f}, 3.0f, hits);
            for (int i = 0; i < count; ++i) {
                if (_world.Type(hits[i].body) != BodyType::Static) continue;
                const BoneDesc& bone = _rig.bones[moveChild ? child : parent];
                // How far the capsule reaches below its centre: with height 1.0 and radius 0.1, it
                // is 0.6 upright and 0.1 lying flat.
                const float reach =
                    std::fabs((farPose.rotation * glm::vec3(0.0f, 1.0f, 0.0f)).y) * bone.height * 0.5f + bone.radius;
                const float lowest = hits[i].point.y + reach;
                // Stops the downward move at the ground but never lifts the bone above where it
                // started. With a lowest height of 0.3 and a move to 0.2, a bone from 0.5 stops at
                // 0.3, and one from 0.25 stays at 0.25.
                if (moved.y < lowest) moved.y = std::max(moved.y, std::min(lowest, farPose.position.y));
                break;
            }
        }
        farPose.position = moved;
        _world.SetPose(far, farPose);
        // And no more drifting apart along the joint.
        const glm::vec3 farAnchor =
            moveChild ? onChild + (moved - childPose.position) : onParent + (moved - parentPose.position);
        const glm::vec3 nearAnchor = moveChild ? onParent : onChild;
        const float separating =
            glm::dot(_world.PointVelocity(far, farAnchor) - _world.PointVelocity(near, nearAnchor), outward);
        // Removes just the speed that opens the gap; closing and sideways motion remain.
        if (separating > 0.0f) _world.SetVelocity(far, _world.Velocity(far) - outward * separating);
    }
}

void ActiveRagdoll::RefreshBodies() {
    const bool hold = _mode != RagdollMode::Active || _state == RagdollState::Frozen;
    // Called only on a change, because HoldStill captures the pose again and, on release, clears
    // velocities.
    if (hold != _bodiesHeld) HoldStill(hold);
    const bool enabled = _mode != RagdollMode::Disabled;
    for (ColliderId collider : _colliders) _world.SetColliderEnabled(collider, enabled);
}

void ActiveRagdoll::HoldStill(bool hold) {
    _bodiesHeld = hold;
    const Pose toRoot = _root.Inverse();
    for (int b = 0; b < kBoneCount; ++b) {
        // The offsets are captured from where the bodies are, so holding freezes the present pose
        // and not the animated one.
        if (hold) _held[b] = toRoot * _world.GetPose(_bodies[b]);
        _world.SetType(_bodies[b], hold ? BodyType::Kinematic : BodyType::Dynamic);
        if (!hold) {
            // Released bodies start at rest instead of carrying on with the speed they had while
            // following the root.
            _world.SetVelocity(_bodies[b], glm::vec3(0.0f));
            _world.SetAngularVelocity(_bodies[b], glm::vec3(0.0f));
        }
    }
    _hasPreviousTarget = false;
}

}  // namespace engine
