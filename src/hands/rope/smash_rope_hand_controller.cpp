/*
 * Runs the slam of a held enemy, and the ways in which the ice and sucker hands differ around it.
 * A tap that WantsSmash accepts goes to SmashingKill, which measures the ground and sets
 * isSmashing; CustomUpdate then calls MoveToSmash in place of steering until the hand is back at
 * the floor. There OnHitGround deals with the held enemy before RopeSmash strikes the
 * surroundings. Handlers that interrupt a slam call EndSmash before the base reset, because it
 * reaches the enemy through the current hold.
 */
#include "hands/rope/smash_rope_hand_controller.h"

#include "data/debug_options.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "enemies/objects/obstacle.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_event.h"
#include "foundation/singleton.h"
#include "hands/fx/particle_fx.h"
#include "hands/hand_visual.h"
#include "hands/rope/rope_hand_config.h"

namespace hands {

namespace {

/// Metres from the floor to the top of the lift.
constexpr float kLiftHeight = 5.0f;

}  // namespace

// Shared smash
// ---------------------------------------------------------------------------------------------------------

void SmashRopeHandController::Describe(engine::Fields& fields) {
    RopeHandController::Describe(fields);
    fields.Optional("moveUpAudio", moveUpAudio);
    fields.Optional("smashOnGroundAudio", smashOnGroundAudio);
    fields.Optional("groundLayer", groundLayer);
    // Required because the default of 0 would give the lift no velocity, and the hand would reach
    // neither the top nor the floor.
    fields.Required("verticalMoveSpeed", verticalMoveSpeed);
    fields.Optional("dustFx", dustFx);
}

void SmashRopeHandController::Init() {
    RopeHandController::Init();
    hasStick = false;
    // The cast gives null for a config of another kind; SmashingKill and MoveToSmash test for that
    // before they use it.
    smashConfig = dynamic_cast<const SmashRopeHandConfig*>(Config());
    isSmashing = false;
}

engine::Vec3 SmashRopeHandController::HandBodyPosition() const {
    return handOrigRB ? handOrigRB->Owner().Transform().Position() : engine::Vec3(0.0f);
}

void SmashRopeHandController::CustomUpdate(float dt) {
    if (!isSmashing) {
        StandardSteeringStep(dt);
        return;
    }
    if (zeroRope) ZeroRopeEvent();
    // Before the game has started the slam is paused, not ended: the body is held still and
    // isSmashing stays set, so the movement goes on later from the same heights and direction.
    if (!gameStarted) {
        if (handOrigRB) {
            handOrigRB->SetVelocity(engine::Vec3(0.0f));
            handOrigRB->SetAngularVelocity(engine::Vec3(0.0f));
        }
        return;
    }
    // A pending throw comes before the movement, so MoveToSmash tests the hold as it stands after
    // the throw. The condition keeps building up during the slam too.
    if (shouldThrow) ShouldThrowEvent();
    BuildUpCondition(dt);
    MoveToSmash(dt);
}

void SmashRopeHandController::SmashingKill() {
    enemies::Enemy* enemy = StuckEnemy();
    if (!enemy || !smashConfig) return;
    dir = 1;
    // The search box is centred on the hand, so a hand more than 5 m above the ground finds none
    // and throws the enemy instead.
    const std::optional<float> ground = smash.FindGroundTop(HandBodyPosition(), groundLayer);
    isSmashing = ground.has_value();
    if (!isSmashing) {
        StandardRelease();
        return;
    }
    // Heights are those of the hand body, raised by the enemy's floor offset. With ground at 2.0
    // and an offset of 0.5 the floor is 2.5 and the top 7.5.
    floorHeight = *ground + enemy->FloorOffset();
    topHeight = floorHeight + kLiftHeight;
    enemy->SetIsSmashing(true);
    // A hand that rested at home is frozen on every axis: the lift needs it free to move.
    FreezeHand(false);
    if (handOrigRB->IsKinematic()) handOrigRB->SetKinematic(false);
    handOrigRB->WakeUp();
    Play(moveUpAudio.TryGet());
}

void SmashRopeHandController::EndSmash() {
    // A repeated call does nothing, so nested resets can each call this. It also leaves the
    // enemy's mark alone once a slam has landed.
    if (!isSmashing) return;
    isSmashing = false;
    dir = 1;
    if (enemies::Enemy* enemy = StuckEnemy()) enemy->SetIsSmashing(false);
}

void SmashRopeHandController::MoveToSmash(float dt) {
    enemies::Enemy* enemy = StuckEnemy();
    if (!hasBone || !enemy || !smashConfig) {
        // What it lifted is gone: the hand is free and comes home.
        isSmashing = false;
        return;
    }
    const float height = HandBodyPosition().y;
    // With a floor of 2.5 and a top of 7.5, a hand at 7.4 keeps rising and one at 7.6 turns down.
    // It then falls while above 2.5, and the first step at or below that height is the landing.
    if (dir >= 1) {
        dir = height < topHeight ? 1 : -1;
    } else if (height > floorHeight) {
        dir = -1;
    } else {
        dir = 1;
        Play(smashOnGroundAudio.TryGet());
        // Must come before OnHitGround: the sucker hand enters its own enemy's colliders there,
        // and clearing afterwards would expose that enemy to the blow.
        smash.Clear();
        OnHitGround(*enemy);
        // Cleared directly and not through EndSmash, so the enemy keeps its smash mark. ThrowBone
        // reads that mark later to add the smash damage.
        isSmashing = false;
        if (ParticleFX* dust = dustFx.TryGet()) dust->PlayInstance();
        smash.SmashOnGround(HandBodyPosition(), *smashConfig, SmashRules());
    }
    // Sideways velocity is zeroed, so the path is vertical. The setting is multiplied by the step:
    // 300 at a step of 0.02 gives a velocity of 6. On the landing step dir is already 1, so the
    // hand leaves the floor upwards.
    handOrigRB->SetVelocity(engine::Vec3(0.0f, verticalMoveSpeed * dt * float(dir), 0.0f));
}

void SmashRopeHandController::OnTapEvent() {
    // Recorded ahead of the early return, so a tap that is otherwise ignored still sets the flag.
    wasTapEvent = true;
    // A smash under way finishes first: a second tap would lift the enemy again, or let it go in mid-air while
    // the hand kept falling.
    if (!hasStick || isSmashing) return;
    if (hasBone) {
        ZeroParticlesVelocity();
        // Ask once per tap: the sucker hand rolls a random number in WantsSmash, and a second call
        // could give another answer.
        if (const enemies::Enemy* enemy = StuckEnemy(); enemy && WantsSmash(*enemy)) {
            SmashingKill();
            return;
        }
    }
    StandardRelease();
}

void SmashRopeHandController::OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData) {
    EndSmash();
    RopeHandController::OnLevelGenerationStarted(levelData);
    hasObstacle = false;
    hasInteractableObject = false;
}

void SmashRopeHandController::OnLoadingScreenAppeared() {
    EndSmash();
    RopeHandController::OnLoadingScreenAppeared();
    // Makes CustomUpdate run ZeroRopeEvent during a slam, until its frame count is reached.
    zeroRope = true;
    RestoreStartTranslation();
}

void SmashRopeHandController::OnRevive() {
    if (handOrigRB) handOrigRB->SetVelocity(engine::Vec3(0.0f));
    EndSmash();
    RopeHandController::OnRevive();
}

void SmashRopeHandController::ResetGrabHandInternal() {
    // Read before the reset, which may clear hasBone, so that the body is stopped if it held an
    // enemy on entry.
    const bool hadBone = hasBone;
    EndSmash();
    StandardResetGrabHandInternal();
    if (hadBone && handOrigRB) handOrigRB->SetVelocity(engine::Vec3(0.0f));
}

void SmashRopeHandController::ResetGrabFlags() {
    EndSmash();
    RopeHandController::ResetGrabFlags();
}

void SmashRopeHandController::OnEnemyDied(engine::Ref<enemies::Enemy> enemy) {
    // The death of some other enemy must not stop the slam under way.
    if (hasBone && StuckEnemy() == enemy.TryGet()) EndSmash();
    RopeHandController::OnEnemyDied(enemy);
}

void SmashRopeHandController::ThrowBone() {
    // Fetched before the throw, since the hold may be gone after it and the damage below still
    // needs the enemy.
    enemies::Enemy* enemy = StuckEnemy();
    StandardThrowBone();
    // The hoop throw carries the enemy off unharmed, smashed or not.
    if (data::DebugOptions::Current().ThrowInBasket) return;
    if (enemy && enemy->IsSmashing() && smashConfig) {
        // The mark is taken off before the damage, so one slam is charged once.
        enemy->SetIsSmashing(false);
        enemy->TakeDamage(float(smashConfig->smashDamage));
    }
}

void SmashRopeHandController::ThrowCondition() {
    if (!handConfig->UseCondition()) return;
    if (enemies::Enemy* enemy = StuckEnemy()) enemy->RemoveCondition(handConfig->GetCondition());
}

void SmashRopeHandController::ThrowObstacle() {
    StandardThrowObstacle();
}

void SmashRopeHandController::ThrowInteractableObject() {
    StandardThrowObstacle();
    hasInteractableObject = false;
}

void SmashRopeHandController::ZeroRopeEvent() {
    ZeroParticlesVelocity();
    // With framesZero at 3, the first two calls just still the rope; the third also ends the
    // zeroing, resets the count for next time and restores the start translation.
    if (++framesZeroed == framesZero) {
        zeroRope = false;
        framesZeroed = 0;
        RestoreStartTranslation();
    }
}

void SmashRopeHandController::MoveForward(float passedDist, float dt) {
    if (isSmashing) return;
    StandardMoveForward(passedDist, dt, false);
}

// Ice ----------------------------------------------------------------------------------------------------------------

void IceRopeHandController::Init() {
    SmashRopeHandController::Init();
    iceHandConfig = dynamic_cast<const IceRopeHandConfig*>(Config());
}

bool IceRopeHandController::WantsSmash(const enemies::Enemy& enemy) const {
    return enemy.IsDiedFromIce();
}

void IceRopeHandController::Interact(engine::Collider& col) {
    if (shouldThrow || hasStick) return;
    if (enemies::EnemyBone* bone = foundation::ReferencingUtility::GetPhysRef<enemies::EnemyBone>(col)) {
        // An enemy already stuck, or alive but frozen, is refused here and goes on to
        // StandardInteract like any other collider.
        const enemies::Enemy* enemy = bone->enemy();
        // One that died frozen can be taken up from the ground again.
        if (enemy && !enemy->IsStuck() && (enemy->IsDiedFromIce() || (enemy->IsAlive() && !enemy->IsFrozen()))) {
            StickToBone(*bone, false);
            if (isMovingBetweenPlatforms) moveToStickPos = true;
            return;
        }
    }
    StandardInteract(col);
}

void IceRopeHandController::BuildUpCondition(float dt) {
    if (!iceHandConfig || !iceHandConfig->UseCondition() || !hasBone) return;
    // Scaled by the step, so fxPower is an amount per second: 20 over fifty steps of 0.02 adds 20.
    // It stops at death, while the dead enemy stays held.
    if (enemies::Enemy* enemy = StuckEnemy(); enemy && enemy->IsAlive())
        enemy->AddIcePower(iceHandConfig->GetCondition().fxPower * dt);
}

void IceRopeHandController::OnEnemyDied(engine::Ref<enemies::Enemy> enemy) {
    enemies::Enemy* held = hasBone ? StuckEnemy() : nullptr;
    // The enemy must already report its ice death when this event arrives. Returning early skips
    // the base handling and EndSmash, so both the hold and a slam under way go on.
    if (held && held == enemy.TryGet() && held->IsDiedFromIce()) {
        // Frozen dead, it stays in the hand to be smashed.
        held->SetActiveBodyState();
        return;
    }
    SmashRopeHandController::OnEnemyDied(enemy);
}

void IceRopeHandController::OnPlatformChangeStarted(engine::Ref<levels::ControlPoint> controlPoint) {
    SmashRopeHandController::OnPlatformChangeStarted(controlPoint);
    // The held enemy's collision with the rope is off for the ride; OnPlatformChangeEnded turns it
    // on again for whichever enemy is held by then.
    if (enemies::Enemy* enemy = hasBone ? StuckEnemy() : nullptr) enemy->SwitchCollisionWithRope(false, 1);
}

void IceRopeHandController::OnPlatformChangeEnded(bool isFinishPlatform) {
    SmashRopeHandController::OnPlatformChangeEnded(isFinishPlatform);
    if (enemies::Enemy* enemy = hasBone ? StuckEnemy() : nullptr) enemy->SwitchCollisionWithRope(true, 1);
    // A jump home that has not happened by the end of the ride is dropped, so it cannot fire on a
    // later one.
    moveToStickPos = false;
}

// Does the whole reset itself and does not call the base OnRevive, because a frozen dead enemy has
// to stay in the hand. The pending throw is cancelled for the same reason.
void IceRopeHandController::OnRevive() {
    if (handOrigRB) handOrigRB->SetVelocity(engine::Vec3(0.0f));
    EndSmash();
    // A frozen dead enemy in the hand stays there; anything else is let go.
    hasStick = false;
    shouldThrow = false;
    if (hasBone) {
        if (const enemies::Enemy* enemy = StuckEnemy(); enemy && enemy->IsDiedFromIce())
            hasStick = true;
        else
            ResetBoneGrab();
    }
    if (hasObstacle) ResetObstacleGrab();
    if (hasInteractableObject) ResetInteractableObjectGrab();
    ResetHandPosition();
    ResetHandVisual();
    RestoreStartTranslation();
    ZeroParticlesVelocity();
    gameStarted = true;
    // The action collider is on for an empty hand and off when the frozen enemy was kept.
    SetActionCollider(!hasStick);
}

void IceRopeHandController::MoveBack(float passedDist, float dt) {
    if (isSmashing) return;
    const MoveBackResult result = StandardMoveBack(passedDist, dt, {.switchCollisions = false});
    if (result != MoveBackResult::Flying || !isMovingBetweenPlatforms || !hasStick || !moveToStickPos) return;
    // Taken while riding: the hand jumps home rather than trail behind the rig.
    const engine::Vec3 stick = stickOrigin->Transform().LocalPosition();
    handOrigTr->Transform().SetLocalPosition(stick);
    // The rope must match the jump: with startPos at the origin, the stick point at (0, 3, 4) and
    // a startLength of 2, the length becomes 5 + 2 = 7.
    SetRopeLength(glm::distance(startPos, stick) + startLength);
    moveToStickPos = false;
}

void IceRopeHandController::OnHitGround(enemies::Enemy& enemy) {
    // It shatters and is gone; the hand is free and takes hold of the next thing it touches.
    enemy.PlayIceCrackFx();
    DisconnectStickPoint();
    HearEnemyDeaths(false);
    SetActionCollider(true);
}

// Sucker -------------------------------------------------------------------------------------------------------------

void SuckerRopeHandController::Init() {
    SmashRopeHandController::Init();
    suckerHandConfig = dynamic_cast<const SuckerHandConfig*>(Config());
}

bool SuckerRopeHandController::WantsSmash(const enemies::Enemy& /*enemy*/) const {
    if (!suckerHandConfig) return false;
    // With a probability of 30, a roll of 29 slams and a roll of 30 throws. The debug hoop mode
    // uses 100, which is not below any probability up to 100, so the enemy is thrown.
    const int32_t roll = data::DebugOptions::Current().ThrowInBasket ? 100 : engine::Random::Range(0, 100);
    return roll < suckerHandConfig->smashProbability;
}

void SuckerRopeHandController::Interact(engine::Collider& col) {
    if (shouldThrow || hasStick) return;
    if (enemies::EnemyBone* bone = foundation::ReferencingUtility::GetPhysRef<enemies::EnemyBone>(col)) {
        const enemies::Enemy* enemy = bone->enemy();
        // Unlike the ice hand, this one takes live enemies alone through this branch; a dead one
        // goes to StandardInteract.
        if (enemy && !enemy->IsStuck() && enemy->IsAlive() && !enemy->IsFrozen()) {
            StickToBone(*bone, false);
            return;
        }
    }
    StandardInteract(col);
}

void SuckerRopeHandController::BuildUpCondition(float dt) {
    if (!suckerHandConfig || !suckerHandConfig->UseCondition() || !hasBone) return;
    if (enemies::Enemy* enemy = StuckEnemy()) enemy->AddInkPower(suckerHandConfig->GetCondition().fxPower * dt);
}

void SuckerRopeHandController::MoveForward(float passedDist, float dt) {
    if (isSmashing) return;
    StandardMoveForward(passedDist, dt, false);
    // Tested after the move, so a hand that holds something by then keeps its current view.
    if (!hasStick)
        if (HandVisual* visual = handComponents->GetHandVisual()) visual->AttackView();
}

void SuckerRopeHandController::MoveBack(float passedDist, float dt) {
    if (isSmashing) return;
    const MoveBackResult result = StandardMoveBack(passedDist, dt, {.switchCollisions = false});
    HandVisual* visual = handComponents->GetHandVisual();
    // Idle shows when the hand flies back empty or has snapped home; flying back with a catch
    // leaves the view as it was.
    if (visual && ((result == MoveBackResult::Flying && !hasStick) || result == MoveBackResult::Snapped))
        visual->IdleView();
}

void SuckerRopeHandController::OnHitGround(enemies::Enemy& enemy) {
    // Let go at the floor; the standard throw step flings it from there, and its own bones are spared the blow.
    StandardRelease();
    smash.AddEnemyColliders(enemy);
}

}  // namespace hands
