/*
 * Drives a hand on a rope that shoots forward while the joystick is pressed, flies home on
 * release, and holds or throws what it touches. Joystick and hub events mostly set flags; the
 * fixed step reads them, fires a pending throw, then moves the hand and fits the rope length to
 * the distance covered. A touch takes hold through StandardInteract, a tap lets go through
 * StandardRelease, and the throw follows in the next step. hasStick, the kind flags and the stuck
 * references together describe the current hold. Init must run first, since the resets rely on its
 * start position and length.
 */
#include "hands/rope/rope_hand_controller.h"

#include "data/debug_options.h"
#include "data/hands.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "enemies/objects/guillotine.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "engine/camera/camera.h"
#include "engine/content/builder.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_rigid_body.h"
#include "engine/rope/rope_strand.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_event.h"
#include "foundation/pooling.h"
#include "foundation/singleton.h"
#include "hands/hand_visual.h"
#include "hands/input/joystick.h"
#include "hands/rope/rope_hand_config.h"
#include "levels/creative/hoop_throw.h"

#include <cmath>

namespace hands {

namespace {

/// Both stick axes must be beyond this for the stick to count as held off centre.
constexpr float kInputThreshold = 0.03f;
/// The way back flies until this close, then snaps.
constexpr float kSnapDistance = 0.5f;
// Closer than this the hand counts as home and StandardMoveBack leaves it alone, so the snap is
// not repeated at every step.
constexpr float kRestDistance = 0.01f;
/// Horizontal impulse of an obstacle throw, newton seconds per unit of the hand's forward.
constexpr float kObstacleThrow = 23.0f;
/// The snapshot of the start pose holds at least this many particles.
constexpr size_t kSnapshotCapacity = 100;

// Keyboard scancodes of the tuning rig.
constexpr int kKeyW = 26, kKeyA = 4, kKeyD = 7, kKeyQ = 20, kKeyE = 8, kKeyF = 9;

// HandId returns a reference, so the fallback has to outlive the call.
const std::string kNoId;

engine::Vec3 Xyz(glm::vec4 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

void RopeHandController::Describe(engine::Fields& fields) {
    // The required references are often used without a null check, while the optional joystick,
    // sounds and carrier are tested before use.
    fields.Required("handComponents", handComponents);
    fields.Required("handConfig", handConfig);
    fields.Optional("joystick", joystick);
    fields.Required("handOrigRB", handOrigRB);
    fields.Required("handRopeRB", handRopeRB);
    fields.Required("handOrigTr", handOrigTr);
    fields.Required("stickOrigin", stickOrigin);
    fields.Required("handActionCollider", handActionCollider);
    fields.Optional("grabObjectAudio", grabObjectAudio);
    fields.Optional("throwAudio", throwAudio);
    fields.Optional("stretchAudio", stretchAudio);
    fields.Optional("stickEnemyMover", stickEnemyMover);
    fields.Optional("framesZero", framesZero);
}

const std::string& RopeHandController::HandId() const {
    const RopeHandConfig* config = handConfig.TryGet();
    return config ? config->Id() : kNoId;
}

const RopeHandConfig* RopeHandController::Config() const {
    return handConfig.TryGet();
}
void RopeHandController::SetJoystick(Joystick* stick) {
    const bool subscribed = isActivated;
    // The handlers have to come off while `joystick` still names the old stick, because
    // UnsubscribeOnEvents removes them from whatever it names. An inactive hand only stores the
    // new stick and hooks it up in SwitchGameState.
    if (subscribed) UnsubscribeOnEvents();
    joystick = stick;
    if (subscribed) SubscribeOnEvents();
}
Joystick* RopeHandController::GetJoystick() const {
    return joystick.TryGet();
}
engine::RigidBody* RopeHandController::HandBody() const {
    return handOrigRB.TryGet();
}
engine::SceneObject* RopeHandController::HandObject() const {
    return handOrigTr.TryGet();
}
HandComponents* RopeHandController::Components() const {
    return handComponents.TryGet();
}

float RopeHandController::PassedDistance() const {
    // Straight-line distance in the parent's space, so motion of the parent adds nothing: a start
    // at (0, 0, 0) and a hand at (0, 3, 4) give 5.
    return handOrigTr ? glm::distance(handOrigTr->Transform().LocalPosition(), startPos) : 0.0f;
}

// Life ----------------------------------------------------------------------------------------------------------------

void RopeHandController::Init() {
    hasBone = false;
    // The resets and the rope length sums build on these two values, so they have to be taken
    // while the hand still rests at home.
    startPos = handOrigTr->Transform().LocalPosition();
    startLength = handComponents->Rope() ? handComponents->Rope()->RestLength() : 0.0f;
    useRopeColission = true;
    isOnStart = true;
    savedStartPos = false;
    // These two stay subscribed while the hand is inactive, so gameStarted is up to date when
    // SwitchGameState later turns the hand on.
    data::Hub::LevelStarted.Add(this, &RopeHandController::OnLevelStarted);
    data::Hub::LevelComplete.Add(this, &RopeHandController::OnLevelComplete);
}

void RopeHandController::Dispose() {
    data::Hub::LevelStarted.Remove(this, &RopeHandController::OnLevelStarted);
    data::Hub::LevelComplete.Remove(this, &RopeHandController::OnLevelComplete);
    DisableFixedUpdate();
    UnsubscribeOnEvents();
}

void RopeHandController::SwitchGameState(bool state) {
    // A repeated state is dropped, or the handlers would be added a second time.
    if (state == isActivated) return;
    isActivated = state;
    if (!state) {
        DisableFixedUpdate();
        UnsubscribeOnEvents();
        return;
    }
    SubscribeOnEvents();
    // A hand activated before the level starts waits here; OnLevelStarted then begins its steps.
    if (gameStarted) EnableFixedUpdate();
}

void RopeHandController::Rejoin() {
    if (!isActivated || !gameStarted) return;
    EnableFixedUpdate();
    // Only an empty hand with no throw pending gets its touch trigger back.
    if (!hasStick && !shouldThrow) SetActionCollider(true);
}

void RopeHandController::EnableFixedUpdate() {
    // The flag makes a repeated call do nothing, as SwitchGameState, OnLevelStarted and Rejoin may
    // each ask for the same subscription.
    if (isSubscribedOnUpdate) return;
    isSubscribedOnUpdate = true;
    foundation::StartFixedUpdate(*this);
}

void RopeHandController::DisableFixedUpdate() {
    if (!isSubscribedOnUpdate) return;
    isSubscribedOnUpdate = false;
    foundation::StopFixedUpdate(*this);
}

void RopeHandController::SubscribeOnEvents() {
    if (Joystick* stick = joystick.TryGet()) {
        stick->OnPointerDownEvent.Add(this, &RopeHandController::OnPointerDown);
        stick->OnPointerUpEvent.Add(this, &RopeHandController::OnPointerUp);
        stick->OnTapEvent.Add(this, &RopeHandController::OnTapEvent);
    }
    data::Hub::LastEnemyPlatformCompleted.Add(this, &RopeHandController::OnLastEnemyPlatformCompleted);
    data::Hub::LoadingScreenAppeared.Add(this, &RopeHandController::OnLoadingScreenAppeared);
    data::Hub::Revive.Add(this, &RopeHandController::OnRevive);
    data::Hub::LevelFailed.Add(this, &RopeHandController::OnLevelFailed);
    data::Hub::LevelGenerationStarted.Add(this, &RopeHandController::OnLevelGenerationStarted);
    data::Hub::LoadLevel.Add(this, &RopeHandController::OnLoadLevel);
    data::Hub::PlatformChangeStart.Add(this, &RopeHandController::OnPlatformChangeStarted);
    data::Hub::PlatformChangeEnd.Add(this, &RopeHandController::OnPlatformChangeEnded);
    data::Hub::PlayerFinished.Add(this, &RopeHandController::OnFinishAnimationStarted);
    if (engine::RopeSystem* system = handComponents ? handComponents->RopeSolver() : nullptr) {
        if (useRopeColission) system->Contacts.Add(this, &RopeHandController::RopeSolver_OnCollision);
        system->EndStep.Add(this, &RopeHandController::RopeSolver_OnEndStep);
        // Remembered because there may be no rope system at this point, and UnsubscribeOnEvents
        // then has nothing to take off.
        subscribedToSolver = true;
    }
    data::Hub::Cheats::ApplyActiveRopeConfigSettings.Add(this, &RopeHandController::ApplyRopeConfigSettings);
}

void RopeHandController::UnsubscribeOnEvents() {
    if (Joystick* stick = joystick.TryGet()) {
        stick->OnPointerDownEvent.Remove(this, &RopeHandController::OnPointerDown);
        stick->OnPointerUpEvent.Remove(this, &RopeHandController::OnPointerUp);
        stick->OnTapEvent.Remove(this, &RopeHandController::OnTapEvent);
    }
    data::Hub::LastEnemyPlatformCompleted.Remove(this, &RopeHandController::OnLastEnemyPlatformCompleted);
    data::Hub::LoadingScreenAppeared.Remove(this, &RopeHandController::OnLoadingScreenAppeared);
    data::Hub::Revive.Remove(this, &RopeHandController::OnRevive);
    data::Hub::LevelFailed.Remove(this, &RopeHandController::OnLevelFailed);
    data::Hub::LevelGenerationStarted.Remove(this, &RopeHandController::OnLevelGenerationStarted);
    data::Hub::LoadLevel.Remove(this, &RopeHandController::OnLoadLevel);
    data::Hub::PlatformChangeStart.Remove(this, &RopeHandController::OnPlatformChangeStarted);
    data::Hub::PlatformChangeEnd.Remove(this, &RopeHandController::OnPlatformChangeEnded);
    data::Hub::PlayerFinished.Remove(this, &RopeHandController::OnFinishAnimationStarted);
    if (engine::RopeSystem* system = handComponents ? handComponents->RopeSolver() : nullptr;
        system && subscribedToSolver) {
        // RemoveAll fits both values of useRopeColission, which decides whether the Contacts
        // handler was added at all.
        system->Contacts.RemoveAll(this);
        system->EndStep.RemoveAll(this);
    }
    subscribedToSolver = false;
    data::Hub::Cheats::ApplyActiveRopeConfigSettings.Remove(this, &RopeHandController::ApplyRopeConfigSettings);
}

void RopeHandController::ApplyRopeConfigSettings() {
    // Heard only between SubscribeOnEvents and UnsubscribeOnEvents, so an inactive hand does not
    // write its values into the shared options.
    if (const RopeHandConfig* config = handConfig.TryGet()) config->CopyToDebugOptions();
}

// Hub and joystick ----------------------------------------------------------------------------------------------------

void RopeHandController::OnLevelGenerationStarted(engine::Ref<data::LevelData> /*levelData*/) {
    data::Hub::OnEnemyDied.Remove(this, &RopeHandController::OnEnemyDied);
    data::Hub::ObstacleDestroyed.Remove(this, &RopeHandController::OnObstacleDestroyed);
    data::Hub::InteractableObjectDestroyed.Remove(this, &RopeHandController::OnInteractableObjectDestroyed);
    // The references are dropped without a FreeUp call on what they named, unlike in
    // ResetObstacleGrab.
    stuckBone = nullptr;
    stuckObstacle = nullptr;
    stuckInteractableObject = nullptr;
    hasBone = false;
    hasStick = false;
    shouldThrow = false;
}

void RopeHandController::OnLoadLevel() {
    ResetHandPosition();
    ResetHandVisual();
}

void RopeHandController::OnLoadingScreenAppeared() {
    ResetHandPosition();
    ResetHandVisual();
    // Collisions stay off until OnLevelStarted or a forward step turns them on.
    SetCollisions(false);
}

void RopeHandController::OnLevelStarted() {
    IsMovingToFinishFlag = false;
    isMovingBetweenPlatforms = false;
    // Set ahead of the activation check, so that a hand turned on later in the level finds it
    // true.
    gameStarted = true;
    if (!isActivated) return;
    EnableFixedUpdate();
    SetCollisions(true);
    SetActionCollider(true);
    // The snapshot is taken once. savedStartPos is raised only after a successful save, so a
    // strand without a rope or solver is tried again at the next level start.
    if (Owner().ActiveInHierarchy() && !savedStartPos) SaveStartTranslation();
}

void RopeHandController::OnRevive() {
    // The hold goes first, then the hand, then the particles: the pose is restored with the hand
    // already home, and velocities are cleared last so the rope starts still. OnLevelFailed left
    // the step subscribed, so raising gameStarted is enough to resume it.
    ResetGrabFlags();
    ResetHandPosition();
    ResetHandVisual();
    RestoreStartTranslation();
    ZeroParticlesVelocity();
    gameStarted = true;
    SetActionCollider(true);
}

void RopeHandController::OnPlatformChangeStarted(engine::Ref<levels::ControlPoint> /*controlPoint*/) {
    isMovingBetweenPlatforms = true;
    if (handRopeRB) handRopeRB->SetKinematicForParticles(true);
}

void RopeHandController::OnPlatformChangeEnded(bool isFinishPlatform) {
    isMovingBetweenPlatforms = false;
    if (handRopeRB) handRopeRB->SetKinematicForParticles(false);
    // A hand that carries something is not pulled home by the end of the platform change.
    if (hasStick) return;
    ResetHandPosition();
    ResetHandVisual();
    // The snapshot shows the rope at rest, so it is written back only when the hand is home.
    if (!isFinishPlatform && isOnStart) RestoreStartTranslation();
}

void RopeHandController::OnFinishAnimationStarted() {
    // The same sequence as ResetHand, except that the action collider keeps its state.
    ResetGrabFlags();
    ResetHandPosition();
    ResetHandVisual();
    RestoreStartTranslation();
    ZeroParticlesVelocity();
}

void RopeHandController::OnLevelFailed() {
    canGrowth = false;
    // StandardSteeringStep now returns before any throw or movement, though it stays subscribed
    // and still handles zeroRope.
    gameStarted = false;
}

void RopeHandController::OnLevelComplete() {
    gameStarted = false;
    if (!isActivated) return;
    ResetGrabFlags();
    ResetHandPosition();
    ResetHandVisual();
}

void RopeHandController::OnPointerDown() {
    if (!gameStarted) return;
    hasSentTrackEvent = false;
    wasTapEvent = false;
    // Tested before canGrowth is raised, so the stretch sound marks the start of a shot and does
    // not play again for a press during growth.
    if (!canGrowth) Play(stretchAudio.TryGet());
    canGrowth = true;
    tapTimePassed = 0;
}

void RopeHandController::OnPointerUp() {
    if (gameStarted) canGrowth = false;
}

void RopeHandController::OnTapEvent() {
    // Keeps this press from being tracked as a shot in SteerAndMove.
    wasTapEvent = true;
    StandardRelease();
}

// The step ------------------------------------------------------------------------------------------------------------

void RopeHandController::StandardSteeringStep(float dt) {
    // Handled before the early return, so the rope can be stilled even when no game is running.
    if (zeroRope) ZeroRopeEvent();
    if (!gameStarted || !handOrigTr || !handOrigRB || !handConfig) return;
    // Comes before the steering, so the object leaves along the hand's direction as it stood when
    // the step began.
    if (shouldThrow) ShouldThrowEvent();
    SteerAndMove(dt);
}

void RopeHandController::SteerAndMove(float dt) {
    // The flag says held but all three references are empty: the object is gone, or
    // StandardResetGrabHandInternal dropped it. Cleared first, or the movement below would use the
    // holding speeds and the holding target.
    if (hasStick && !stuckBone && !stuckObstacle && !stuckInteractableObject) LoseHeld();
    BuildUpCondition(dt);
    // Without a joystick the axes keep their last values, which lets KeyboardInput supply them.
    if (const Joystick* stick = joystick.TryGet()) {
        verticalJoy = stick->Vertical();
        horizontalJoy = stick->Horizontal();
    }
    // A push of (0.5, 0.0) does not count as input by this test, yet StandardMoveForward still
    // steers with the raw axes. The result matters to the particle pinning in
    // RopeSolver_OnEndStep.
    hasInput = std::abs(horizontalJoy) > kInputThreshold && std::abs(verticalJoy) > kInputThreshold;
    // A press that outlasts a tap is a shot of the rope, reported once.
    if (canGrowth && !wasTapEvent && !hasSentTrackEvent) {
        tapTimePassed += dt;
        const Joystick* stick = joystick.TryGet();
        if (stick && tapTimePassed > stick->MaxTapDuration()) {
            hasSentTrackEvent = true;
            data::Hub::Analytics::TrackShootStretch.Raise();
        }
    }
    const float passedDist = PassedDistance();
    // The finish flag forces the way back even while the stick is pressed.
    if (canGrowth && !IsMovingToFinishFlag)
        MoveForward(passedDist, dt);
    else
        MoveBack(passedDist, dt);
    // StandardMoveBack raises isOnStart on arrival and StandardMoveForward lowers both flags, so
    // the rope pose is restored once per return.
    if (isOnStart && !hasResetHandToStart) ResetHandToStartState();
}

void RopeHandController::StandardMoveForward(float passedDist, float dt, bool switchCollisions) {
    // Config and body are dereferenced at once, so callers have to check them first, as
    // StandardSteeringStep does.
    const RopeHandConfig& config = *handConfig;
    engine::RigidBody& body = *handOrigRB;
    if (switchCollisions) SetCollisions(true);
    // Coming home froze the hand completely. Only its position is released; rotation stays locked,
    // so contacts cannot turn the aim.
    if (body.IsFullyFrozen()) body.SetFrozen(glm::bvec3(false), glm::bvec3(true));
    if (body.IsKinematic()) body.SetKinematic(false);
    isOnStart = false;
    hasResetHandToStart = false;

    engine::Vec3 growth(0.0f);
    // With a MaxLength of 10 and a distance of 10.2, growth stays zero and the rope keeps its
    // length, while sideways steering goes on.
    reachedMaxLength = config.MaxLength() < passedDist;
    if (!reachedMaxLength && !isMovingBetweenPlatforms) {
        const float holding = hasStick ? config.ForwardSpeedStickModifier() : 1.0f;
        const float distance =
            passedDist > config.DistanceToUseGrowthSpeedModifier() ? config.GrowthSpeedModifier() : 1.0f;
        SetRopeLength(startLength + passedDist);
        // Forward speed while holding is scaled twice, here and by StickModifier below. Growth
        // 100, step 0.02, holding 0.5 and distance 1 give 1 m/s, and a StickModifier of 0.8 leaves
        // 0.8 m/s.
        growth = HandForward() * config.GrowthSpeed() * dt * holding * distance;
    }
    // Steering changes with each whole metre out. MoveSpeed 50, coefficient 0.1 and a distance of
    // 3.7 give 50 + 3 * 50 * 0.1 = 65, which is 1.3 m/s at full stick and a step of 0.02.
    const float whole = float(int32_t(std::floor(passedDist)));
    const float speed = config.MoveSpeed() + whole * config.MoveSpeed() * config.MoveSpeedCoef();
    const engine::Vec3 steering = SteeringFrame() * engine::Vec3(speed * horizontalJoy, speed * verticalJoy, 0.0f);
    const float hold = hasStick ? config.StickModifier() : 1.0f;
    // The velocity is overwritten, not added to, so speed gained from contacts since the last step
    // does not build up.
    body.SetVelocity((growth + steering * dt) * hold);
    if (!hasStick)
        if (HandVisual* visual = handComponents->GetHandVisual()) visual->Attack(true);
}

RopeHandController::MoveBackResult RopeHandController::StandardMoveBack(float passedDist, float dt,
                                                                        const MoveBackOptions& options) {
    const RopeHandConfig& config = *handConfig;
    engine::RigidBody& body = *handOrigRB;
    engine::Transform& hand = handOrigTr->Transform();
    // A loaded hand returns to stickOrigin, whose local position is read as a point in the space
    // of the hand's parent. The snap there does not raise isOnStart.
    const engine::Vec3 target =
        hasStick ? stickOrigin->Transform().LocalPosition() : options.freeTarget.value_or(startPos);
    const engine::Transform* parent = hand.Parent();
    const engine::Vec3 world = hand.Position();
    const engine::Vec3 current = parent ? parent->InverseTransformPoint(world) : world;
    // Turns the local offset into the frame of the hand's forward, in which the velocity is set. A
    // rotation keeps the length, so d is still the local distance.
    const engine::Vec3 delta = SteeringFrame() * (target - current);
    const float d = glm::length(delta);
    HandVisual* visual = handComponents->GetHandVisual();

    if (d > kSnapDistance) {
        const engine::Vec3 direction = d > 0.00001f ? delta / d : engine::Vec3(0.0f);
        const float back = IsMovingToFinishFlag ? config.GrowthBackFinishSpeed() : config.GrowthBackSpeed();
        body.SetVelocity(direction * back * dt);
        // passedDist shrinks as the hand nears its start, so the rope is reeled in along with it.
        SetRopeLength(startLength + passedDist);
        if (!hasStick && visual) visual->Attack(false);
        return MoveBackResult::Flying;
    }
    if (d <= kRestDistance) return MoveBackResult::AtRest;
    if (options.switchCollisions) SetCollisions(false);
    // Stopped and frozen before it is placed, so the hand does not carry its return speed past the
    // target.
    body.SetVelocity(engine::Vec3(0.0f));
    FreezeHand(true);
    if (hasStick) {
        hand.SetLocalPosition(stickOrigin->Transform().LocalPosition());
        // passedDist still dates from before the snap. With a factor of 1.5, a start length of 2
        // and a distance of 0.4, the rope becomes 3.4 long.
        SetRopeLength(options.holdingLengthFactor * startLength + passedDist);
        return MoveBackResult::SnappedHolding;
    }
    hand.SetLocalPosition(target);
    SetRopeLength(startLength);
    if (visual) visual->Idle();
    // Lets SteerAndMove restore the saved rope pose in this same step.
    isOnStart = true;
    return MoveBackResult::Snapped;
}

void RopeHandController::ResetHandPosition() {
    if (!handOrigTr) return;
    handOrigTr->Transform().SetLocalPosition(startPos);
    // Only shortens: a rope at or below its start length is left alone.
    if (engine::RopeStrand* rope = handComponents->Rope(); rope && rope->RestLength() > startLength)
        SetRopeLength(startLength);
}

void RopeHandController::ResetHandVisual() {
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Idle();
    // Locks the hand where it stands, so callers run ResetHandPosition first. The next forward
    // step releases it.
    FreezeHand(true);
    if (handOrigRB) handOrigRB->SetVelocity(engine::Vec3(0.0f));
}

void RopeHandController::ResetHandToStartState() {
    hasResetHandToStart = true;
    RestoreStartTranslation();
    ZeroParticlesVelocity();
}

// The start pose ------------------------------------------------------------------------------------------------------

void RopeHandController::SaveStartTranslation() {
    engine::RopeStrand* strand = handComponents->Rope();
    engine::Rope* rope = strand ? strand->Get() : nullptr;
    engine::RopeSolver* solver = strand ? strand->Solver() : nullptr;
    if (!rope || !solver) return;
    const size_t count = size_t(rope->ActiveCount());
    poses.assign(std::max(kSnapshotCapacity, count), engine::Vec3(0.0f));
    rots.assign(poses.size(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (size_t i = 0; i < count; ++i) {
        // Kept in the solver's own space and in rope order, not by slot number, so the pose still
        // fits if the particles sit in other slots later.
        poses[i] = Xyz(solver->Position(rope->Slot(int(i))));
        rots[i] = solver->Orientation(rope->Slot(int(i)));
    }
    savedStartPos = true;
}

void RopeHandController::RestoreStartTranslation() {
    if (!savedStartPos || poses.empty() || rots.empty()) return;
    engine::RopeStrand* strand = handComponents->Rope();
    engine::Rope* rope = strand ? strand->Get() : nullptr;
    engine::RopeSolver* solver = strand ? strand->Solver() : nullptr;
    if (!rope || !solver) return;
    // Bounded by both sizes: with 120 active particles and 100 saved, the last 20 keep their
    // place.
    const size_t count = std::min(size_t(rope->ActiveCount()), poses.size());
    for (size_t i = 0; i < count; ++i) {
        const int slot = rope->Slot(int(i));
        solver->SetPosition(slot, glm::vec4(poses[i], 0.0f));
        solver->SetOrientation(slot, rots[i]);
    }
}

void RopeHandController::ZeroParticlesVelocity() {
    if (!Owner().ActiveInHierarchy()) return;
    ChangeParticlesVelocity(0.0f);
}

void RopeHandController::ChangeParticlesVelocity(float amount) {
    if (!Owner().ActiveInHierarchy()) return;
    engine::RopeStrand* strand = handComponents->Rope();
    engine::Rope* rope = strand ? strand->Get() : nullptr;
    engine::RopeSolver* solver = strand ? strand->Solver() : nullptr;
    if (!rope || !solver) return;
    for (int slot : rope->Slots()) {
        // Scales what is there: 0 stops the particles, 0.5 halves their speed and 1 changes
        // nothing.
        solver->SetVelocity(slot, solver->Velocity(slot) * amount);
        solver->SetAngularVelocity(slot, solver->AngularVelocity(slot) * amount);
    }
}

void RopeHandController::DeactivateRestPartciles() {
    // The solver frees the particles a rope gives up as its cursor shrinks it: none beyond the active ones remain.
}

// Grabbing ------------------------------------------------------------------------------------------------------------

void RopeHandController::StandardInteract(engine::Collider& col) {
    // One hold at a time. A pending throw also bars the way, or the hand could take back what it
    // has just let go.
    if (shouldThrow || hasStick) return;
    using foundation::ReferencingUtility;
    if (enemies::EnemyBone* bone = ReferencingUtility::GetPhysRef<enemies::EnemyBone>(col)) {
        const enemies::Enemy* enemy = bone->enemy();
        // An enemy that fails this test does not end the search; the collider is still tried as
        // the other kinds below.
        if (enemy && !enemy->IsStuck() && enemy->IsAlive() && !enemy->IsFrozen()) {
            StickToBone(*bone);
            return;
        }
    }
    if (enemies::Obstacle* obstacle = ReferencingUtility::GetPhysRef<enemies::Obstacle>(col)) {
        if (!obstacle->isPicked() && obstacle->IsAlive()) {
            StickObstacle(*obstacle);
            return;
        }
    }
    if (enemies::Guillotine* blade = ReferencingUtility::GetPhysRef<enemies::Guillotine>(col);
        blade && !blade->IsActivated() && !blade->IsActivatedAnimation()) {
        // Damage equal to the remaining health, so a single touch is enough whatever that health
        // is.
        blade->TakeDamage(blade->CurrentHealth());
        return;
    }
    if (enemies::InteractableObject* object = ReferencingUtility::GetPhysRef<enemies::InteractableObject>(col)) {
        if (object->IsActivated()) return;
        if (!object->IsSticky()) {
            object->TakeDamage(object->CurrentHealth());
            return;
        }
        // IsSticky alone is not enough: the object must also implement ISticky, and one that is
        // already picked is left alone.
        if (auto* sticky = dynamic_cast<enemies::ISticky*>(object); sticky && !sticky->isPicked())
            StickInteractableObject(*object, *sticky);
    }
}

void RopeHandController::StickToBone(enemies::EnemyBone& bone, bool withSound) {
    OnTakingHold(false);
    engine::RigidBody& body = *handOrigRB;
    if (withSound) PlayGrabAudio();
    // The stick point: the hand holds still and shows its grip.
    body.Sleep();
    body.SetVelocity(engine::Vec3(0.0f));
    body.SetAngularVelocity(engine::Vec3(0.0f));
    hasStick = true;
    // Heard from the grab on; the throw, the death itself and the resets each take it off again.
    data::Hub::OnEnemyDied.Add(this, &RopeHandController::OnEnemyDied);
    if (HandVisual* visual = handComponents->GetHandVisual()) {
        visual->Attack(false);
        visual->Grab(true);
    }
    bone.StickTo(body);
    stuckBone = &bone;
    hasBone = true;
    ZeroParticlesVelocity();
    // The touch trigger rests during the hold and comes back after the throw or the loss of the
    // enemy.
    SetActionCollider(false);
    // Comes after the hold is fully recorded, so if the condition kills the enemy at once,
    // OnEnemyDied finds it in stuckBone and lets go.
    if (handConfig->UseCondition())
        if (enemies::Enemy* enemy = bone.enemy()) enemy->ApplyCondition(handConfig->GetCondition());
}

void RopeHandController::StickObstacle(enemies::Obstacle& obstacle) {
    OnTakingHold(false);
    ZeroParticlesVelocity();
    PlayGrabAudio();
    obstacle.Stick(*handOrigRB);
    stuckObstacle = &obstacle;
    hasStick = true;
    // The kind flag outlasts the object, so ShouldThrowEvent still knows which throw to run when
    // the reference has gone empty.
    hasObstacle = true;
    data::Hub::ObstacleDestroyed.Add(this, &RopeHandController::OnObstacleDestroyed);
    if (HandVisual* visual = handComponents->GetHandVisual()) {
        visual->Grab(true);
        visual->Attack(false);
    }
    SetActionCollider(false);
}

void RopeHandController::StickInteractableObject(enemies::InteractableObject& object, enemies::ISticky& sticky) {
    OnTakingHold(true);
    ZeroParticlesVelocity();
    PlayGrabAudio();
    sticky.Stick(*handOrigRB);
    // `object` and `sticky` are two views of one object. Only the first is stored; StuckSticky
    // casts back to the second when it is needed.
    stuckInteractableObject = &object;
    hasStick = true;
    hasInteractableObject = true;
    data::Hub::InteractableObjectDestroyed.Add(this, &RopeHandController::OnInteractableObjectDestroyed);
    if (HandVisual* visual = handComponents->GetHandVisual()) {
        visual->Grab(true);
        visual->Attack(false);
    }
    SetActionCollider(false);
}

enemies::Enemy* RopeHandController::StuckEnemy() const {
    const enemies::EnemyBone* bone = stuckBone.TryGet();
    return bone ? bone->enemy() : nullptr;
}

enemies::ISticky* RopeHandController::StuckSticky() const {
    return dynamic_cast<enemies::ISticky*>(stuckInteractableObject.TryGet());
}

void RopeHandController::HearEnemyDeaths(bool hear) {
    // Taken off first, so a second call with true does not leave two handlers.
    data::Hub::OnEnemyDied.Remove(this, &RopeHandController::OnEnemyDied);
    if (hear) data::Hub::OnEnemyDied.Add(this, &RopeHandController::OnEnemyDied);
}

void RopeHandController::ForgetStuckBone() {
    data::Hub::OnEnemyDied.Remove(this, &RopeHandController::OnEnemyDied);
    // hasBone and hasStick stay as they are; the caller clears them, as
    // StandardResetGrabHandInternal does.
    stuckBone = nullptr;
}

void RopeHandController::DisconnectStickPoint() {
    // Ends a hold on an enemy without a throw. The caller still has to drop the death handler and
    // turn the action collider on, as OnEnemyDied does.
    hasStick = false;
    FreezeHand(false);
    if (enemies::EnemyBone* bone = stuckBone.TryGet()) bone->FreeUp(false);
    stuckBone = nullptr;
    hasBone = false;
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Grab(false);
}

void RopeHandController::OnEnemyDied(engine::Ref<enemies::Enemy> enemy) {
    // The event is not limited to the held enemy, so other deaths are ignored.
    if (!hasBone || !stuckBone || StuckEnemy() != enemy.TryGet()) return;
    DisconnectStickPoint();
    data::Hub::OnEnemyDied.Remove(this, &RopeHandController::OnEnemyDied);
    SetActionCollider(true);
}

void RopeHandController::OnObstacleDestroyed(engine::Ref<enemies::Obstacle> obstacle) {
    if (!hasObstacle || stuckObstacle.TryGet() != obstacle.TryGet()) return;
    if (enemies::Obstacle* held = stuckObstacle.TryGet()) held->FreeUp();
    hasStick = false;
    // Cancels a throw still pending for the destroyed obstacle, which StandardRelease leaves in
    // stuckObstacle.
    shouldThrow = false;
    hasObstacle = false;
    stuckObstacle = nullptr;
    data::Hub::ObstacleDestroyed.Remove(this, &RopeHandController::OnObstacleDestroyed);
    FreezeHand(false);
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Grab(false);
    SetActionCollider(true);
}

void RopeHandController::OnInteractableObjectDestroyed(engine::Ref<enemies::InteractableObject> object) {
    if (!hasInteractableObject || stuckInteractableObject.TryGet() != object.TryGet()) return;
    if (enemies::ISticky* sticky = StuckSticky()) sticky->FreeUp();
    hasStick = false;
    shouldThrow = false;
    hasInteractableObject = false;
    stuckInteractableObject = nullptr;
    data::Hub::InteractableObjectDestroyed.Remove(this, &RopeHandController::OnInteractableObjectDestroyed);
    FreezeHand(false);
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Grab(false);
    SetActionCollider(true);
}

void RopeHandController::StandardRelease() {
    // Letting go only loosens the object and raises shouldThrow; the push comes from
    // ShouldThrowEvent in the next step. The kind flags and references stay set so that step knows
    // what to throw.
    if (!hasStick) return;
    HandVisual* visual = handComponents->GetHandVisual();
    ZeroParticlesVelocity();
    const bool bone = hasBone && stuckBone;
    if (bone) {
        stuckBone->FreeUp(false);
        FreezeHand(false);
    } else if (hasObstacle && stuckObstacle) {
        stuckObstacle->FreeUp();
    } else if (hasInteractableObject && StuckSticky()) {
        StuckSticky()->FreeUp();
    }
    if (visual) visual->Grab(false);
    hasStick = false;
    shouldThrow = true;
    // The enemy just freed goes onto a hoop carrier, which raises hasStick again until
    // CreativeEnemyLaunch.
    if (bone && data::DebugOptions::Current().ThrowInBasket) CreativeEnemyStick();
}

void RopeHandController::ShouldThrowEvent() {
    // An enemy is thrown in the first counted step, where StandardThrowBone lowers hasBone; the
    // remaining steps are a pause before the next grab. With framesToSkip at 3, it leaves in step
    // 1 and the collider returns in step 3.
    ++framesSkipped;
    if (hasBone)
        ThrowBone();
    else if (hasObstacle)
        ThrowObstacle();
    else if (hasInteractableObject)
        ThrowInteractableObject();
    if (framesSkipped >= framesToSkip) {
        framesSkipped = 0;
        SetActionCollider(true);
        shouldThrow = false;
    }
}

void RopeHandController::StandardThrowBone() {
    hasBone = false;
    handComponents->PlayThrowFx();
    Play(throwAudio.TryGet());
    // Follows the hand's full forward, height included, unlike the flat obstacle throw.
    const engine::Vec3 force = HandForward() * handConfig->ThrowForce();
    // The enemy may have vanished since the release. Effect and sound have then played, and only
    // the bookkeeping is left.
    if (enemies::EnemyBone* bone = stuckBone.TryGet()) {
        ThrowCondition();
        if (data::DebugOptions::Current().ThrowInBasket)
            CreativeEnemyLaunch();
        else
            bone->ThrewInDirection(force);
    }
    data::Hub::OnEnemyDied.Remove(this, &RopeHandController::OnEnemyDied);
    stuckBone = nullptr;
}

void RopeHandController::StandardThrowObstacle() {
    handComponents->PlayThrowFx();
    Play(throwAudio.TryGet());
    const engine::Vec3 forward = HandForward();
    // Height is dropped without rescaling the rest, so a raised aim throws more weakly: a forward
    // of (0, 0.6, 0.8) gives (0, 0, 18.4).
    const engine::Vec3 impulse(forward.x * kObstacleThrow, 0.0f, forward.z * kObstacleThrow);
    if (enemies::Obstacle* obstacle = stuckObstacle.TryGet()) {
        obstacle->Throw(impulse, false);
    } else if (enemies::ISticky* sticky = StuckSticky(); sticky && hasInteractableObject) {
        // Reached only without a held obstacle; an interactable object gets the same flat impulse.
        sticky->Throw(impulse, true);
    }
    data::Hub::ObstacleDestroyed.Remove(this, &RopeHandController::OnObstacleDestroyed);
    data::Hub::InteractableObjectDestroyed.Remove(this, &RopeHandController::OnInteractableObjectDestroyed);
    hasObstacle = false;
    stuckObstacle = nullptr;
    stuckInteractableObject = nullptr;
}

void RopeHandController::LoseHeld() {
    data::Hub::OnEnemyDied.Remove(this, &RopeHandController::OnEnemyDied);
    data::Hub::ObstacleDestroyed.Remove(this, &RopeHandController::OnObstacleDestroyed);
    data::Hub::InteractableObjectDestroyed.Remove(this, &RopeHandController::OnInteractableObjectDestroyed);
    // There is no FreeUp here: the references are already empty, so only flags, handlers and the
    // hand's own state are left to clear.
    hasStick = false;
    shouldThrow = false;
    hasBone = false;
    hasObstacle = false;
    hasInteractableObject = false;
    FreezeHand(false);
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Grab(false);
    SetActionCollider(true);
}

// Hoop throw ----------------------------------------------------------------------------------------------------------

void RopeHandController::CreativeEnemyStick() {
    // Stays empty if the enemy is gone; the carrier is then set up with nobody on it.
    std::vector<engine::Ref<enemies::Enemy>> held;
    if (enemies::Enemy* enemy = StuckEnemy()) held.emplace_back(enemy);
    CreativeEnemiesStick(held);
}

void RopeHandController::CreativeEnemiesStick(const std::vector<engine::Ref<enemies::Enemy>>& enemies) {
    // Serves as a template: each throw sends off a copy, so the original keeps its place for the
    // next one.
    const levels::CreativeStickEnemyMover* carrier = stickEnemyMover.TryGet();
    if (!carrier) {
        engine::Log::Warning("{}: the hoop throw needs a carrier in stickEnemyMover", Owner().Path());
        return;
    }
    const engine::Transform& pose = carrier->Owner().Transform();
    engine::SceneObject& copy = engine::Instantiate(carrier->Owner(), carrier->Owner().Parent());
    copy.Transform().SetPose(pose.Position(), pose.Rotation());
    copy.SetActive(true);
    levels::CreativeStickEnemyMover* mover = copy.GetComponent<levels::CreativeStickEnemyMover>();
    currentStickEnemyMover = mover;
    mover->StickEnemies(enemies);
    // StandardRelease has just lowered hasStick. Raised again, the pair keeps the hand in its
    // holding state until ShouldThrowEvent reaches the throw.
    hasBone = true;
    hasStick = true;
    SetActionCollider(false);
}

void RopeHandController::CreativeEnemyLaunch() {
    if (levels::CreativeStickEnemyMover* mover = currentStickEnemyMover.TryGet()) {
        // Detached before it starts, so the movement of its old parent no longer carries it along.
        mover->Transform().SetParent(nullptr, true);
        mover->StartMovement();
    }
    currentStickEnemyMover = nullptr;
    SetActionCollider(true);
    hasBone = false;
    hasStick = false;
}

void RopeHandController::ResetGrabFlags() {
    // Clears the common flags and then only the kinds in use. The hand's pose, grip and action
    // collider are untouched, so callers follow with the resets they need.
    hasStick = false;
    shouldThrow = false;
    if (hasBone) ResetBoneGrab();
    if (hasObstacle) ResetObstacleGrab();
    if (hasInteractableObject) ResetInteractableObjectGrab();
}

void RopeHandController::ResetBoneGrab() {
    hasBone = false;
    // The enemy stays jointed until its own logic frees it.
    data::Hub::OnEnemyDied.Remove(this, &RopeHandController::OnEnemyDied);
    stuckBone = nullptr;
}

void RopeHandController::ResetObstacleGrab() {
    hasObstacle = false;
    data::Hub::ObstacleDestroyed.Remove(this, &RopeHandController::OnObstacleDestroyed);
    // Dropped, the object is free to be grabbed again.
    if (enemies::Obstacle* held = stuckObstacle.TryGet()) {
        held->FreeUp();
        held->SetIsPicked(false);
    }
    stuckObstacle = nullptr;
}

void RopeHandController::ResetInteractableObjectGrab() {
    hasInteractableObject = false;
    data::Hub::InteractableObjectDestroyed.Remove(this, &RopeHandController::OnInteractableObjectDestroyed);
    // StuckSticky goes through stuckInteractableObject, so this has to come before that reference
    // is cleared.
    if (enemies::ISticky* held = StuckSticky()) {
        held->FreeUp();
        held->SetIsPicked(false);
    }
    stuckInteractableObject = nullptr;
}

void RopeHandController::ZeroRopeEvent() {
    ZeroParticlesVelocity();
    // With framesZero at 5, the fifth call switches the stilling off and readies the counter for
    // the next time. The test is for equality, so the setting must be at least 1.
    if (++framesZeroed == framesZero) {
        zeroRope = false;
        framesZeroed = 0;
    }
}

void RopeHandController::ResetHand() {
    ResetGrabFlags();
    ResetHandPosition();
    ResetHandVisual();
    RestoreStartTranslation();
    ZeroParticlesVelocity();
    // Empty again, it takes hold of the next thing it touches.
    SetActionCollider(true);
}

void RopeHandController::StandardResetGrabHandInternal() {
    if (hasBone) {
        hasBone = false;
        hasStick = false;
        // Looked up before ForgetStuckBone, which clears the reference that StuckEnemy goes
        // through.
        if (enemies::Enemy* enemy = StuckEnemy()) {
            // Close to the player it is flung away along the view, else it just stands again.
            const bool willThrow = enemy->IsDoubleDeathDistance();
            enemy->ResetGrabState(willThrow);
            const engine::Camera* camera = engine::Camera::Main();
            // Without a main camera there is no view direction, so the enemy is released in place
            // even at close range.
            if (willThrow && camera)
                enemy->ThrewInDirection(camera->Transform().Forward() * handConfig->ThrowBoosterPickupForce(), false,
                                        0.0f);
            else
                enemy->BreakImmobilization();
        }
        ForgetStuckBone();
    }
    // These two leave hasStick raised. With the references now empty, the next SteerAndMove
    // notices and calls LoseHeld, which frees the hand and turns the trigger on.
    if (hasObstacle) ResetObstacleGrab();
    if (hasInteractableObject) ResetInteractableObjectGrab();
}

void RopeHandController::ResetGrabHand() {
    // Cancelled first, so the next step does not throw what is being dropped here.
    shouldThrow = false;
    ResetGrabHandInternal();
}

// Rope solver ---------------------------------------------------------------------------------------------------------

void RopeHandController::RopeSolver_OnCollision(std::span<const engine::RopeContact> contacts) {
    if (!gameStarted) return;
    const engine::RopeSystem* system = handComponents ? handComponents->RopeSolver() : nullptr;
    const engine::RopeSolver* solver = system ? system->Solver() : nullptr;
    if (!solver) return;
    for (const engine::RopeContact& contact : contacts) {
        // Only near touches count; contacts reported with a gap of 0.001 or more are passed over.
        if (contact.distance >= 0.001f) continue;
        engine::RopeCollider* rope = engine::RopeCollider::At(contact.collider);
        engine::Collider* collider = rope ? rope->Wrapped() : nullptr;
        if (!collider) continue;
        // Ends the whole batch, not just this contact: whatever follows a border in the list is
        // not handled in this call.
        if (collider->Owner().CompareTag(data::Constants::ROPE_BORDERS_TAG)) return;
        // Contact normals come in solver space, while the hit force needs world axes. For a
        // direction the rotation alone is enough.
        const engine::Vec3 normal = solver->Space().rotation * contact.normal;
        using foundation::ReferencingUtility;
        if (useRopeColission) {
            if (enemies::EnemyBone* bone = ReferencingUtility::GetPhysRef<enemies::EnemyBone>(*collider)) {
                const enemies::Enemy* enemy = bone->enemy();
                const bool heldHere = hasBone && StuckEnemy() == enemy;
                // An enemy that is not stuck is hit. A stuck one is hit only while this hand holds
                // a different enemy, which spares the stuck enemy in its own grip.
                if (enemy && (!enemy->IsStuck() || (hasBone && !heldHere))) {
                    bone->HitMuscle(normal * handConfig->RopeHitForce());
                    continue;
                }
            }
        }
        if (enemies::Guillotine* blade = ReferencingUtility::GetPhysRef<enemies::Guillotine>(*collider);
            blade && blade->IsActivatedAnimation() && !blade->IsMovingBack()) {
            // The rope acts on a blade in its activated animation, whereas the hand's touch in
            // StandardInteract acts on one not yet activated.
            blade->MoveBack();
            continue;
        }
        // The rope does not ask IsSticky, so it damages objects that the hand would pick up.
        if (enemies::InteractableObject* object =
                ReferencingUtility::GetPhysRef<enemies::InteractableObject>(*collider);
            object && !object->IsActivated())
            object->TakeDamage(object->CurrentHealth());
    }
}

void RopeHandController::RopeSolver_OnEndStep() {
    if (!handRopeRB) return;
    // At full length with no stick input the particles of the rope body are pinned; any other case
    // releases them, and nothing is written if they are already free.
    if (reachedMaxLength && !hasInput)
        handRopeRB->SetKinematicForParticles(true);
    else if (handRopeRB->KinematicForParticles())
        handRopeRB->SetKinematicForParticles(false);
}

// Small steps ---------------------------------------------------------------------------------------------------------

void RopeHandController::SetRopeLength(float length) {
    if (engine::RopeStrand* rope = handComponents->Rope()) rope->SetLength(length);
}

void RopeHandController::SetCollisions(bool enabled) {
    engine::RopeSystem* system = handComponents ? handComponents->RopeSolver() : nullptr;
    // The solver is written only when the state changes, as StandardMoveForward may ask for the
    // same state at every step.
    if (engine::RopeSolver* solver = system ? system->Solver() : nullptr;
        solver && solver->CollisionsEnabled() != enabled)
        solver->SetCollisionsEnabled(enabled);
}

void RopeHandController::SetActionCollider(bool enabled) {
    if (engine::Collider* collider = handActionCollider.TryGet()) collider->SetEnabled(enabled);
}

void RopeHandController::FreezeHand(bool all) {
    // `all` governs the position alone. Rotation is locked either way, so FreezeHand(false) lets
    // the hand move but not turn.
    if (engine::RigidBody* body = handOrigRB.TryGet()) body->SetFrozen(glm::bvec3(all), glm::bvec3(true));
}

void RopeHandController::PlayGrabAudio() {
    Play(grabObjectAudio.TryGet());
}

void RopeHandController::Play(foundation::AudioEvent* audio) {
    // Sounds need the game scene's auto pooler; a hand without one stays silent.
    if (audio && foundation::PoolingExt::AutoPoolerInstance()) foundation::AudioEventExt::PoolPlay(*audio);
}

engine::Quat RopeHandController::SteeringFrame() const {
    // Maps stick x to sideways, y to upward and z to the hand's forward, with the world's up as
    // reference.
    return engine::LookRotation(HandForward(), engine::axis::Up);
}

engine::Vec3 RopeHandController::HandForward() const {
    return handOrigTr ? handOrigTr->Transform().Forward() : engine::axis::Forward;
}

void RopeHandController::KeyboardInput() {
    // W stands in for the press: growth starts in the frame it goes down and ends once it is no
    // longer held.
    if (engine::Input::KeyPressedThisFrame(kKeyW)) canGrowth = true;
    if (!engine::Input::KeyHeld(kKeyW)) canGrowth = false;
    // With both keys down Q wins over E, and A wins over D below.
    verticalJoy = engine::Input::KeyHeld(kKeyQ) ? -1.0f : engine::Input::KeyHeld(kKeyE) ? 1.0f : 0.0f;
    horizontalJoy = engine::Input::KeyHeld(kKeyA) ? -1.0f : engine::Input::KeyHeld(kKeyD) ? 1.0f : 0.0f;
    if (engine::Input::KeyPressedThisFrame(kKeyF)) OnTapEvent();
}

// Touch trigger -------------------------------------------------------------------------------------------------------

void HandActionTrigger::Describe(engine::Fields& fields) {
    // Set by the hand's template: the rig it sits in has no hand of its own.
    fields.Optional("hand", hand);
}

void HandActionTrigger::OnTriggerEnter(engine::Collider& /*own*/, engine::Collider& other) {
    // Enter and stay both land here, so Interact can be called again and again during one touch
    // and has to reject repeats itself, as StandardInteract does with hasStick and shouldThrow.
    if (RopeHandController* rope = hand.TryGet(); rope && rope->GameStarted()) rope->Interact(other);
}

void HandActionTrigger::OnTriggerStay(engine::Collider& own, engine::Collider& other) {
    // A lasting contact counts as a new touch, so an object already inside the trigger can be
    // taken once a throw's pause ends, without leaving first.
    OnTriggerEnter(own, other);
}

}  // namespace hands
