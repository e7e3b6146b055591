/*
 * Takes a touched enemy through one hold, from the wrap to its release. Interact starts the hold
 * through SwitchToSplineMode; from then on the spline follower reports its ends to
 * OnSplineReachedEnd, which puts the enemy down, squeezes it or starts the slams. CustomUpdate
 * drives the slams step by step and passes a requested throw on to the base class. The flags
 * isOnSpline, isSmashing, hasStick, hasBone and shouldThrow are the shared state: they decide
 * which steps run and whether a new touch counts. A held enemy's death arrives in OnEnemyDied,
 * which clears the hold and brings the hand home.
 */
#include "hands/rope/wrap_rope_hand_controller.h"

#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "enemies/protective_element.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline_follower.h"
#include "foundation/audio/audio_event.h"
#include "foundation/singleton.h"
#include "hands/hand_visual.h"
#include "hands/input/joystick.h"
#include "hands/rope/rope_hand_config.h"

#include <cmath>

namespace hands {

namespace {

// MoveBack drives the hand home by velocity while it is farther off than this, and places it there
// in one go once it is nearer.
constexpr float kSnapDistance = 0.5f;
// At or below this distance the hand counts as home already, and MoveBack leaves it alone.
constexpr float kRestDistance = 0.01f;
/// Ground colliders the slam's search looks at.
constexpr int kGroundColliders = 20;
/// Metres above the floor: the top of each slam and the point of the throw.
constexpr float kSlamHeight = 5.0f;
constexpr float kThrowHeight = 3.0f;
/// Steps of still rope after wrapping begins, and after a wrapped enemy dies.
constexpr int32_t kZeroOnWrap = 10;
constexpr int32_t kZeroOnDeath = 20;

}  // namespace

void WrapRopeHandController::Describe(engine::Fields& fields) {
    RopeHandController::Describe(fields);
    fields.Required("splineController", splineController);
    fields.Required("stickRb", stickRb);
    fields.Optional("groundLayer", groundLayer);
    fields.Required("verticalMoveSpeed", verticalMoveSpeed);
    fields.Optional("smashOnGroundAudio", smashOnGroundAudio);
    // At 0, the header's initial value, FlattenRope leaves the height of the particles as it is.
    fields.Optional("particleVelCoef", particleVelCoef);
    fields.Required("handCollider", handCollider);
}

void WrapRopeHandController::Init() {
    // The cast gives null when Config() is of another kind. The wrap then takes a duration of 1,
    // the shield push is a zero vector, and the far end of the spline leads to Kill without a
    // roll.
    wrapHandConfig = dynamic_cast<const WrapRopeHandConfig*>(Config());
    RopeHandController::Init();
    hasStick = false;
    // Dispose takes this handler off again; without that the follower could call into a hand that
    // is already gone.
    splineController->EndReached.Add(this, &WrapRopeHandController::OnSplineReachedEnd);
    splineController->SetEnabled(false);  // It rides only while the hand wraps.
    useRopeColission = false;
    // The hand's own rotation is kept before any ride can turn it. CustomUpdate puts it back after
    // a wrap, ResetHandVisual at each reset.
    beforeSplineRotation = handOrigTr->Transform().LocalRotation();
}

void WrapRopeHandController::Dispose() {
    RopeHandController::Dispose();
    if (engine::SplineFollower* follower = splineController.TryGet()) follower->EndReached.RemoveAll(this);
}

float WrapRopeHandController::StickHeight() const {
    return stickRb->Owner().Transform().Position().y;
}

// The sign of the speed is the direction of the ride, and OnSplineReachedEnd reads it to tell
// which end was reached. Taking the absolute value first makes repeated calls harmless to it: a
// speed of -2 becomes 2 for forward, and stays 2 if forward is asked for again.
void WrapRopeHandController::SetFollowerDirection(bool forward) {
    engine::SplineFollower& follower = *splineController;
    follower.Pause();
    follower.SetSpeed(forward ? std::abs(follower.Speed()) : -std::abs(follower.Speed()));
    follower.Play();
}

// Finger -------------------------------------------------------------------------------------------------------------

void WrapRopeHandController::OnPointerDown() {
    if (!gameStarted) return;
    // A press turns the ride forward again. During the slams the finger has no say over the
    // follower.
    if (isOnSpline && !isSmashing) SetFollowerDirection(true);
    RopeHandController::OnPointerDown();
}

void WrapRopeHandController::OnPointerUp() {
    if (!gameStarted) return;
    // With canGrowth off, Interact refuses to start a new wrap, so a lifted finger cannot catch an
    // enemy while the hand travels home.
    canGrowth = false;
    if (isOnSpline && !isSmashing) SetFollowerDirection(false);
}

void WrapRopeHandController::OnTapEvent() {
    wasTapEvent = true;
    // KillEvent returns at once when there is no stick, so a tap with an empty hand leaves just
    // the flag behind.
    KillEvent();
}

// The step -----------------------------------------------------------------------------------------------------------

void WrapRopeHandController::CustomUpdate(float dt) {
    // Placed ahead of the gameStarted test, so a rope that was asked to be still gets its steps
    // even while no game runs.
    if (zeroRope) ZeroRopeEvent();
    if (!gameStarted) {
        // MoveUpDown no longer runs once the game stops, and the velocity it set last would carry
        // the stick body on. It is cleared at each step instead.
        if (isSmashing) {
            stickRb->SetVelocity(engine::Vec3(0.0f));
            stickRb->SetAngularVelocity(engine::Vec3(0.0f));
        }
        return;
    }
    if (!handOrigTr || !handOrigRB || !handConfig) return;
    // Takes up the request left by LaunchForwardStuckObject, so a tap or a finished slam leads to
    // the throw in a later step, not inside the handler itself.
    if (shouldThrow) ShouldThrowEvent();
    // SwitchToNormalMode merely asks for this; the rotation is put back here, once, before the
    // hand is steered again.
    if (resetSplineRotation) {
        handOrigTr->Transform().SetLocalRotation(beforeSplineRotation);
        resetSplineRotation = false;
    }
    // Slams take over the whole step: the return below keeps SteerAndMove from running. With
    // shouldSmashCount at 3, counts 0, 1 and 2 go on slamming, and count 3 sends the stick to the
    // throw height.
    if (isSmashing) {
        if (smashedCount >= shouldSmashCount)
            MoveOnThrowPoint(dt);
        else
            MoveUpDown(dt);
        return;
    }
    if (isOnSpline) ZeroParticlesVelocity();
    SteerAndMove(dt);
}

void WrapRopeHandController::MoveForward(float passedDist, float dt) {
    if (isSmashing) return;
    const RopeHandConfig& config = *handConfig;
    if (!isOnSpline) {
        StandardMoveForward(passedDist, dt, false);
        return;
    }
    const enemies::Enemy* enemy = StuckEnemy();
    const engine::SplineFollower& follower = *splineController;
    const float splineLength = follower.GetSpline() ? follower.GetSpline()->Length() : 0.0f;
    engine::RopeStrand* rope = handComponents->Rope();
    // The rope follows the ride in one of two ways. With fullSplineLength it is tied to the
    // distance ridden: 4 before the wrap and 1.5 along the spline give 5.5. Otherwise it grows
    // from its present length by a rate: 4 with a coefficient of 2, a speed of 3 and a step of
    // 0.02 gives 4.12.
    float length = enemy && enemy->fullSplineLength
                       ? beforeSplinesLength + follower.Distance()
                       : (rope ? rope->RestLength() : 0.0f) + splineCoef * wrapHandConfig->splineMoveSpeed * dt;
    // The rope may not outgrow its length before the wrap plus the whole spline: with 4 and 2, a
    // computed 6.1 is cut to 6. With no spline set, the cap is the length before the wrap.
    SetRopeLength(std::min(length, beforeSplinesLength + splineLength));
    // The stick still steers the wrapped enemy.
    const float whole = float(int32_t(std::floor(passedDist)));
    // Speed climbs in whole units of distance, not smoothly. A passed distance of 3.7 counts as 3,
    // so a MoveSpeed of 10 with a coefficient of 0.1 gives 10 + 3 * 10 * 0.1 = 13.
    const float speed = config.MoveSpeed() + whole * config.MoveSpeed() * config.MoveSpeedCoef();
    const engine::Quat frame = engine::LookRotation(stickRb->Owner().Transform().Forward(), engine::axis::Up);
    stickRb->SetVelocity(frame * engine::Vec3(speed * horizontalJoy, speed * verticalJoy, 0.0f) * dt *
                         config.StickModifier());
}

void WrapRopeHandController::MoveBack(float passedDist, float dt) {
    if (isSmashing) return;
    const RopeHandConfig& config = *handConfig;
    if (isOnSpline) {
        const enemies::Enemy* enemy = StuckEnemy();
        engine::RopeStrand* rope = handComponents->Rope();
        // On the spline the way back changes nothing but the rope; the follower does the riding,
        // with the negative speed that OnPointerUp gave it.
        if (enemy && enemy->fullSplineLength)
            SetRopeLength(beforeSplinesLength + splineController->Distance());
        else if (rope)
            SetRopeLength(rope->RestLength() - splineCoef * wrapHandConfig->splineMoveSpeed * dt);
        return;
    }
    // Always home, never to the stick origin: the hand holds nothing while it steers freely.
    engine::Transform& hand = handOrigTr->Transform();
    // startPos is compared in the space of the hand's parent, so home moves along with the rig.
    // Without a parent, world space serves.
    const engine::Transform* parent = hand.Parent();
    const engine::Vec3 current = parent ? parent->InverseTransformPoint(hand.Position()) : hand.Position();
    const engine::Vec3 delta = SteeringFrame() * (startPos - current);
    const float d = glm::length(delta);
    // Three ranges: at 0.8 the hand is driven home, at 0.3 it is placed there and isOnStart is
    // set, at 0.005 nothing happens. The first branch also keeps the division by d away from zero.
    if (d > kSnapDistance) {
        const engine::Vec3 direction = delta / d;
        const float back = IsMovingToFinishFlag ? config.GrowthBackFinishSpeed() : config.GrowthBackSpeed();
        handOrigRB->SetVelocity(direction * back * dt);
        const float shrink = IsMovingToFinishFlag ? config.GrowthBackFinishSpeed() : config.GrowthSpeed();
        // Near home the rope is taken in faster. With a growth speed of 100, a percentage factor
        // of 0.5, a step of 0.02 and a decrease coefficient of 0.4, the usual 1.0 gets 0.4 on top,
        // so a rope of 10 becomes 8.6. It stops at startLength.
        const float extra =
            passedDist < config.DistanceToUseRopeCoef()
                ? config.HandGrowthSpeedPercent() * config.GrowthSpeed() * dt * config.RopeDecreaseCoef()
                : 0.0f;
        engine::RopeStrand* rope = handComponents->Rope();
        const float length = rope ? rope->RestLength() : startLength;
        SetRopeLength(std::max(startLength, length - shrink * config.HandGrowthSpeedPercent() * dt - extra));
        if (HandVisual* visual = handComponents->GetHandVisual()) visual->Attack(false);
    } else if (d > kRestDistance) {
        ResetHandPosition();
        ResetHandVisual();
        isOnStart = true;
    }
}

// Touch --------------------------------------------------------------------------------------------------------------

void WrapRopeHandController::Interact(engine::Collider& col) {
    // One hold at a time: nothing reacts to the hand while it rides the spline, still has its
    // stick, or has a throw waiting.
    if (isOnSpline || shouldThrow || hasStick) return;
    using foundation::ReferencingUtility;
    if (enemies::EnemyBone* bone = ReferencingUtility::GetPhysRef<enemies::EnemyBone>(col)) {
        enemies::Enemy* enemy = bone->enemy();
        // An enemy that is stuck, dead or frozen falls through to the checks below. One that could
        // be wrapped ends the touch here, even when canGrowth is off and no wrap starts.
        if (enemy && !enemy->IsStuck() && enemy->IsAlive() && !enemy->IsFrozen()) {
            if (!canGrowth) return;
            SwitchToSplineMode(*bone);
            PushShield(*enemy);
            return;
        }
    }
    if (enemies::Obstacle* obstacle = ReferencingUtility::GetPhysRef<enemies::Obstacle>(col)) {
        if (obstacle->IsAlive()) obstacle->Kill();
        return;
    }
    if (enemies::InteractableObject* object = ReferencingUtility::GetPhysRef<enemies::InteractableObject>(col)) {
        // The damage equals the health left, so one touch uses it all up, whether 5 or 500 remain.
        // An object already activated is left alone.
        if (!object->IsActivated()) object->TakeDamage(object->CurrentHealth());
        return;
    }
    // Reached when the shield itself is touched: the way to its enemy goes over the bone that
    // carries it. The enemy is not wrapped by this.
    if (enemies::Shield* shield = ReferencingUtility::GetPhysRef<enemies::Shield>(col); shield && shield->IsAlive())
        if (enemies::EnemyBone* owner = shield->Bone())
            if (enemies::Enemy* enemy = owner->enemy()) PushShield(*enemy);
}

void WrapRopeHandController::PushShield(enemies::Enemy& enemy) {
    enemy.Body().PushShield(GetShieldPushForce());
    enemy.Body().SetDefaultAnimatorController();
}

// Sides alternate from call to call, whichever enemy is meant: the first push goes against the
// parent's right, the next along it. The configured force is turned to face that side, so it is
// written as if pushing forward.
engine::Vec3 WrapRopeHandController::GetShieldPushForce() {
    const engine::Transform* parent = handOrigTr->Transform().Parent();
    const engine::Vec3 right = parent ? parent->Right() : engine::axis::Right;
    const engine::Quat turn = engine::LookRotation(pushedShieldLeft ? right : -right, engine::axis::Up);
    pushedShieldLeft = !pushedShieldLeft;
    return turn * (wrapHandConfig ? wrapHandConfig->shieldPushForce : engine::Vec3(0.0f));
}

// Wrapping -----------------------------------------------------------------------------------------------------------

void WrapRopeHandController::SwitchToSplineMode(enemies::EnemyBone& bone) {
    enemies::Enemy& enemy = *bone.enemy();
    // This length is the base for the whole ride. A passed distance of 6 and a startLength of 2
    // give 8: a shorter rope is let out to 8, a longer one is kept, and beforeSplinesLength is 8
    // in both cases.
    const float length = PassedDistance() + startLength;
    if (engine::RopeStrand* rope = handComponents->Rope(); rope && rope->RestLength() < length) SetRopeLength(length);
    beforeSplinesLength = length;
    zeroRope = true;
    framesZero = kZeroOnWrap;
    if (Joystick* stick = joystick.TryGet()) stick->ResetInput();
    // The hand has to hear deaths from here on, because Kill leaves the end of the hold to
    // OnEnemyDied.
    HearEnemyDeaths(true);
    hasBone = true;
    stuckBone = &bone;

    // The stick body takes the enemy where the hand met it, at the height of its hips.
    engine::Transform& hand = handOrigTr->Transform();
    engine::Transform& stick = stickRb->Owner().Transform();
    const engine::Vec3 handAt = hand.Position();
    stick.SetPosition({handAt.x, enemy.Body().RootBone().Owner().Transform().Position().y, handAt.z});
    stick.SetRotation(hand.Rotation());
    // The stick is stopped while still as the last hold left it, then made dynamic, and only then
    // given the enemy, so no old motion passes into the new hold. SwitchToNormalMode makes it
    // kinematic again.
    stickRb->SetVelocity(engine::Vec3(0.0f));
    stickRb->SetAngularVelocity(engine::Vec3(0.0f));
    stickRb->Sleep();
    stickRb->SetKinematic(false);
    enemy.Wrap(*stickRb);

    SetActionCollider(false);
    isOnSpline = true;
    hasStick = true;
    // From here the follower leads the hand, so the speed left from free steering has to go.
    handOrigRB->SetVelocity(engine::Vec3(0.0f));
    handOrigRB->Sleep();
    if (engine::Collider* collider = handCollider.TryGet()) collider->SetEnabled(false);
    if (HandVisual* visual = handComponents->GetHandVisual()) {
        visual->Attack(false);
        visual->Grab(true);
    }

    engine::SplineFollower& follower = *splineController;
    follower.SetEnabled(true);
    engine::Spline& path = enemy.squeezePath();
    follower.SetSpline(&path);
    splineCoef = enemy.splineSpeedCoef;
    // A missing, zero or negative duration becomes 1, which keeps the division below valid.
    const float duration =
        wrapHandConfig && wrapHandConfig->splineWrapDuration > 0 ? wrapHandConfig->splineWrapDuration : 1.0f;
    // The whole spline takes the set duration whatever its length: 6 over 1.5 gives a speed of 4.
    // The value is set afresh for each wrap, so a ride starts forward even if the last one ended
    // backward.
    follower.SetSpeed(path.Length() / duration);
    follower.Stop();
    follower.Play();
}

// Gives the hand its free steering and colliders back, but does not release the enemy: hasStick,
// hasBone and the stuck bone stay as they are, and the callers have to deal with them.
void WrapRopeHandController::SwitchToNormalMode() {
    if (engine::SplineFollower* follower = splineController.TryGet()) {
        follower->Stop();
        follower->SetEnabled(false);
    }
    isOnSpline = false;
    resetSplineRotation = true;
    SetActionCollider(true);
    stickRb->SetKinematic(true);
    if (handOrigRB->IsKinematic()) handOrigRB->SetKinematic(false);
    if (engine::Collider* collider = handCollider.TryGet()) collider->SetEnabled(true);
}

// Stops the motion without letting go of anything. Callers that also end the hold clear the bone
// and the flags themselves.
void WrapRopeHandController::EndWrapping() {
    if (isOnSpline) SwitchToNormalMode();
    stickRb->SetVelocity(engine::Vec3(0.0f));
    isSmashing = false;
    smashedCount = 0;
}

void WrapRopeHandController::OnSplineReachedEnd() {
    // isOnSpline stays true during the slams, so without the second test another report from the
    // follower could start them over and set the count back to 0.
    if (!isOnSpline || isSmashing) return;
    if (splineController->Speed() < 0.0f) {
        // Back at the near end: the enemy is put down alive.
        hasStick = false;
        if (hasBone) {
            if (enemies::Enemy* enemy = StuckEnemy()) enemy->PutDown();
            hasBone = false;
            ForgetStuckBone();
        }
        // The enemy has been put down, so a throw still waiting must not be carried out in the
        // next step.
        shouldThrow = false;
        SwitchToNormalMode();
        if (HandVisual* visual = handComponents->GetHandVisual()) visual->Grab(false);
        return;
    }
    // A smashProbability of 30 sends rolls 0 to 29 to the slams and the rest to the squeeze; 0
    // never slams.
    const int32_t roll = engine::Random::Range(0, 100);
    if (wrapHandConfig && roll < wrapHandConfig->smashProbability)
        SmashingKill();
    else
        Kill();
}

void WrapRopeHandController::Kill() {
    enemies::Enemy* enemy = StuckEnemy();
    handComponents->PlaySquezeFx();
    canGrowth = false;
    if (handOrigRB->IsKinematic()) handOrigRB->SetKinematic(false);
    isSmashing = false;
    if (engine::Collider* collider = handCollider.TryGet()) collider->SetEnabled(true);
    // The hand's own state is put right above this test, so it is restored even when the enemy has
    // gone in the meantime. isOnSpline is left set here and is cleared in OnEnemyDied.
    if (!enemy) return;
    enemy->SetIsSmashing(false);
    enemy->Squeeze();  // Its death comes back through the hub.
}

// Slams --------------------------------------------------------------------------------------------------------------

void WrapRopeHandController::SmashingKill() {
    enemies::Enemy* enemy = StuckEnemy();
    if (!enemy) return;
    smashedCount = 0;
    dir = 1;
    const std::optional<float> top =
        ground.FindGroundTop(stickRb->Owner().Transform().Position(), groundLayer, kGroundColliders);
    if (!top) {
        // Nowhere to slam it: it is squeezed instead.
        Kill();
        return;
    }
    // Set after the search for ground has succeeded, so the squeeze above never runs with the
    // slams switched on.
    isSmashing = true;
    enemy->SetIsSmashing(true);
    // The offset lifts the goal from the ground to where the stick should stop. Ground at 1 and an
    // offset of 0.8 give a floor of 1.8, a top of 6.8 and a throw height of 4.8.
    floorHeight = *top + enemy->FloorOffset();
    topHeight = floorHeight + kSlamHeight;
    throwHeight = floorHeight + kThrowHeight;
}

void WrapRopeHandController::MoveUpDown(float dt) {
    const float height = StickHeight();
    // The stick turns around at the two heights, and a slam is counted on the way down alone. With
    // a floor of 1.8 and a top of 6.8, a rising stick at 6.9 turns down; a falling one at 1.7
    // turns up and adds one. SmashingKill starts with dir at 1, so each slam begins with a lift.
    if (dir >= 1) {
        dir = height < topHeight ? 1 : -1;
    } else if (height <= floorHeight) {
        dir = 1;
        ++smashedCount;
        Play(smashOnGroundAudio.TryGet());
        handComponents->PlaySquezeFx();
    } else {
        dir = -1;
    }
    // The sideways parts are zero, which drops any drift from steering and keeps the slams
    // upright.
    stickRb->SetVelocity(engine::Vec3(0.0f, verticalMoveSpeed * dt * float(dir), 0.0f));
    FlattenRope();
}

void WrapRopeHandController::FlattenRope() {
    engine::RopeStrand* strand = handComponents->Rope();
    engine::Rope* rope = strand ? strand->Get() : nullptr;
    engine::RopeSolver* solver = strand ? strand->Solver() : nullptr;
    if (!rope || !solver) return;
    for (int slot : rope->Slots()) {
        glm::vec4 p = solver->Position(slot);
        const float y = p.y - p.y * particleVelCoef;
        // Each particle moves toward height 0 but may not cross it. With a coefficient of 0.25, 2
        // becomes 1.5 and -2 becomes -1.5; with 1.5, 2 would become -1, so it is set to 0.
        p.y = (y > 0.0f) == (p.y > 0.0f) ? y : 0.0f;
        p.w = 0.0f;
        solver->SetPosition(slot, p);
    }
}

void WrapRopeHandController::MoveOnThrowPoint(float dt) {
    const float diff = StickHeight() - throwHeight;
    dir = diff >= 0.0f ? -1 : 1;
    // The height need not be met exactly, since the stick moves in steps: with a goal of 4.8, a
    // stick at 4.75 has arrived.
    if (std::abs(diff) < 0.1f) {
        // Must be cleared before KillEvent, which would otherwise take this for a tap during the
        // slams and throw and squeeze the enemy on the spot.
        isSmashing = false;
        KillEvent();
        handComponents->PlaySquezeFx();
        return;
    }
    stickRb->SetVelocity(engine::Vec3(0.0f, verticalMoveSpeed * dt * float(dir), 0.0f));
}

// Release and throw --------------------------------------------------------------------------------------------------

void WrapRopeHandController::KillEvent() {
    if (!hasStick) return;
    // Fetched ahead of ThrowBone, so the squeeze below does not depend on what the reset of the
    // flags does to the hold.
    enemies::Enemy* enemy = StuckEnemy();
    ZeroParticlesVelocity();
    const bool slamming = isSmashing;
    LaunchForwardStuckObject();
    // Outside the slams the work ends here, and the throw waits in shouldThrow for CustomUpdate.
    if (!slamming) return;
    // A tap during the slams: thrown at once, and squeezed.
    ThrowBone();
    smashedCount = 0;
    if (enemy) {
        handComponents->PlaySquezeFx();
        enemy->SetIsSmashing(false);
        enemy->Squeeze();
    }
    isSmashing = false;
}

// Asks for a throw as KillEvent does, but needs a bone as well as the stick, and never throws or
// squeezes by itself.
void WrapRopeHandController::OnThrowEvent() {
    if (!hasStick || !hasBone) return;
    ZeroParticlesVelocity();
    LaunchForwardStuckObject();
}

void WrapRopeHandController::LaunchForwardStuckObject() {
    SwitchToNormalMode();
    if (enemies::Enemy* enemy = StuckEnemy()) enemy->Unwrap();
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Grab(false);
    shouldThrow = true;
}

void WrapRopeHandController::ThrowBone() {
    // The bone is taken before ResetGrabFlags clears the hold. If it is gone, the effect and the
    // sound still play and nothing is thrown.
    enemies::EnemyBone* bone = stuckBone.TryGet();
    ResetGrabFlags();
    // Set after the reset so that the reset cannot undo it.
    shouldThrow = true;
    handComponents->PlayThrowFx();
    Play(throwAudio.TryGet());
    if (bone) bone->ThrewInDirection(stickRb->Owner().Transform().Forward() * handConfig->ThrowForce());
}

void WrapRopeHandController::ResetBoneGrab() {
    // The enemy is looked up before ForgetStuckBone, which drops the link to it.
    if (enemies::Enemy* enemy = StuckEnemy()) enemy->Unwrap();
    hasBone = false;
    ForgetStuckBone();
}

void WrapRopeHandController::ResetGrabFlags() {
    if (isOnSpline) SwitchToNormalMode();
    isSmashing = false;
    smashedCount = 0;
    RopeHandController::ResetGrabFlags();
}

void WrapRopeHandController::OnEnemyDied(engine::Ref<enemies::Enemy> enemy) {
    // Every enemy's death may arrive here; one that is not the held enemy must not end the hold.
    if (!hasBone || StuckEnemy() != enemy.TryGet()) return;
    EndWrapping();
    ResetGrabFlags();
    ForgetStuckBone();
    ResetHandPosition();
    ZeroParticlesVelocity();
    zeroRope = true;
    framesZero = kZeroOnDeath;
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Grab(false);
}

// Resets -------------------------------------------------------------------------------------------------------------

void WrapRopeHandController::ResetGrabHandInternal() {
    // A reset spares the enemy: it is put down before the link to it is dropped, not squeezed or
    // thrown.
    if (hasBone)
        if (enemies::Enemy* enemy = StuckEnemy()) {
            enemy->PutDown();
            enemy->ResetGrabState(false);
        }
    EndWrapping();
    hasBone = false;
    hasStick = false;
    ForgetStuckBone();
}

void WrapRopeHandController::OnRevive() {
    EndWrapping();
    RopeHandController::OnRevive();
}

void WrapRopeHandController::OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData) {
    EndWrapping();
    ResetGrabFlags();
    RopeHandController::OnLevelGenerationStarted(levelData);
}

void WrapRopeHandController::OnLoadingScreenAppeared() {
    // The level goes away behind the curtain: the hold ends here.
    EndWrapping();
    ResetGrabFlags();
    RopeHandController::OnLoadingScreenAppeared();
    // Comes after the base class has done its part, so the still steps are counted from this
    // point.
    framesZero = kZeroOnWrap;
    zeroRope = true;
    RestoreStartTranslation();
}

void WrapRopeHandController::ResetHandVisual() {
    RopeHandController::ResetHandVisual();
    handOrigTr->Transform().SetLocalRotation(beforeSplineRotation);
}

void WrapRopeHandController::RopeSolver_OnPrepareStep() {
    if (isOnSpline || zeroRope) ZeroParticlesVelocity();
}

void WrapRopeHandController::RopeSolver_OnSubstep() {
    if (isOnSpline || zeroRope) ZeroParticlesVelocity();
}

}  // namespace hands
