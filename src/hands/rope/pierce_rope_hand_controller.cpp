/*
 * Drives a hand that collects several enemies before throwing them. The list keeps them in pickup
 * order beside a separate count: a touch adds to both, a death removes from both, and a tap zeroes
 * the count but leaves the list, because the throw still has to reach every enemy in it. The
 * launch methods raise the throw flags, and ThrowBone later applies the force and empties the
 * list. Death events are switched on at the first pierce and off wherever the skewer is emptied.
 */
#include "hands/rope/pierce_rope_hand_controller.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_event.h"
#include "foundation/singleton.h"
#include "hands/hand_visual.h"
#include "hands/rope/rope_hand_config.h"

#include <algorithm>

namespace hands {

namespace {

/// Width of the pierced-hand model over a skewer of normal enemies.
constexpr float kPiercedHandWidth = 1.8f;

}  // namespace

void PierceRopeHandController::Describe(engine::Fields& fields) {
    RopeHandController::Describe(fields);
    fields.Required("pierceOrigin", pierceOrigin);
}

void PierceRopeHandController::Init() {
    RopeHandController::Init();
    // The cast gives null for a config of another type, and PierceEnemy then refuses every enemy.
    pierceHandConfig = dynamic_cast<const PierceRopeHandConfig*>(Config());
    hasStick = false;
    enemiesPierced = 0;
}

void PierceRopeHandController::StopHearingDeaths() {
    HearEnemyDeaths(false);
}

// The step -----------------------------------------------------------------------------------------------------------

void PierceRopeHandController::CustomUpdate(float dt) {
    StandardSteeringStep(dt);
}

void PierceRopeHandController::BuildUpCondition(float dt) {
    // The count is already zero between a tap and the throw, so no power is added then even though
    // the list is still filled.
    if (!handConfig->UseCondition() || enemiesPierced <= 0) return;
    // Each enemy gets the full amount rather than a share: `fxPower` 2 with a step of 0.02 adds
    // 0.04 to every one.
    const float power = handConfig->GetCondition().fxPower * dt;
    for (const engine::Ref<enemies::Enemy>& enemy : piercedEnemies)
        if (enemies::Enemy* e = enemy.TryGet()) e->AddRopeFirePower(power);
}

void PierceRopeHandController::MoveForward(float passedDist, float dt) {
    StandardMoveForward(passedDist, dt, false);
}

void PierceRopeHandController::MoveBack(float passedDist, float dt) {
    MoveBackOptions options{.switchCollisions = false, .holdingLengthFactor = 1.0f};
    // The list is tested rather than the count, so the pierce origin stays the target after a tap
    // until ThrowBone clears the list.
    if (!piercedEnemies.empty() && pierceOrigin) options.freeTarget = pierceOrigin->Transform().LocalPosition();
    StandardMoveBack(passedDist, dt, options);
}

// Touch and the skewer -----------------------------------------------------------------------------------------------

void PierceRopeHandController::Interact(engine::Collider& col) {
    // Piercing sets neither flag, which is what lets the hand go on collecting. A pending throw
    // blocks touches, so enemies just let go are not run through again.
    if (shouldThrow || hasStick) return;
    using foundation::ReferencingUtility;
    if (enemies::EnemyBone* bone = ReferencingUtility::GetPhysRef<enemies::EnemyBone>(col)) {
        const enemies::Enemy* enemy = bone->enemy();
        if (enemy && !enemy->IsStuck() && enemy->IsAlive() && !enemy->IsFrozen()) {
            PierceEnemy(*bone);
            return;
        }
    }
    if (enemies::Obstacle* obstacle = ReferencingUtility::GetPhysRef<enemies::Obstacle>(col)) {
        // An obstacle is taken only by a hand with no enemies on it; otherwise the touch falls
        // through to the next check.
        if (!obstacle->isPicked() && obstacle->IsAlive() && enemiesPierced == 0) {
            StickObstacle(*obstacle);
            if (handConfig->UseObstacleCondition()) obstacle->ApplyCondition(handConfig->ObstCondition());
            return;
        }
    }
    // Traps and objects, sticky ones too, are set off rather than taken.
    if (enemies::InteractableObject* object = ReferencingUtility::GetPhysRef<enemies::InteractableObject>(col)) {
        // Damage equal to the current health uses all of it up in one touch: an object with 30
        // left takes 30.
        if (!object->IsActivated()) object->TakeDamage(object->CurrentHealth());
        return;
    }
}

void PierceRopeHandController::PierceEnemy(enemies::EnemyBone& bone) {
    // With a limit of 3, counts 0, 1 and 2 are accepted and a fourth enemy is refused. The null
    // check also covers PierceBone and ShiftPiercedEnemies, which dereference the config
    // unchecked.
    if (!pierceHandConfig || enemiesPierced >= pierceHandConfig->maxEnemiesToCollect) return;
    PierceBone(bone);
    ShiftPiercedEnemies();
    // Raised only after PierceBone, which uses the old count both to recognise the first enemy and
    // as the index of the new place.
    ++enemiesPierced;
}

void PierceRopeHandController::PierceBone(enemies::EnemyBone& bone) {
    enemies::Enemy* enemy = bone.enemy();
    if (!enemy) return;
    HandVisual* visual = handComponents->GetHandVisual();
    // Only the first enemy changes the hand model and starts the death listening; later ones find
    // both done.
    if (enemiesPierced == 0) {
        if (visual) visual->Pierce();
        HearEnemyDeaths(true);
    }
    engine::RigidBody& body = *handOrigRB;
    // The hand is brought to rest before the enemy is attached to its body, so speed from the
    // flight does not carry over into the hold.
    body.Sleep();
    body.SetVelocity(engine::Vec3(0.0f));
    body.SetAngularVelocity(engine::Vec3(0.0f));
    if (visual) {
        visual->Attack(false);
        visual->Idle();
    }
    ZeroParticlesVelocity();
    const PierceRopeHandConfig& config = *pierceHandConfig;
    // Places are evenly spaced from the anchor: a basic shift of 0.5 and a distance of 0.4 give
    // 0.5, 0.9 and 1.3.
    enemy->Pierce(body, true, config.basicShiftFromAnchor + config.distanceBetweenEnemies * float(enemiesPierced),
                  config.piercedEnemyMassScale);
    piercedEnemies.emplace_back(enemy);
    if (config.UseCondition()) enemy->ApplyCondition(config.GetCondition());
}

// Recomputes every place from the list index, so it can run after an addition or a removal alike.
void PierceRopeHandController::ShiftPiercedEnemies() {
    const PierceRopeHandConfig& config = *pierceHandConfig;
    float extra = 0;
    float width = kPiercedHandWidth;
    float lift = 0;
    for (size_t n = 0; n < piercedEnemies.size(); ++n) {
        enemies::Enemy* enemy = piercedEnemies[n].TryGet();
        // A reference that no longer resolves is skipped but still uses up its index, so the
        // enemies behind it do not close the gap.
        if (!enemy) continue;
        enemy->ShiftPierced(extra + config.basicShiftFromAnchor + config.distanceBetweenEnemies * float(n));
        // The extra room is added after the big enemy's own shift, so it moves only those behind
        // it. With shifts of 0.5 and 0.4, a big-enemy shift of 0.3 and a big enemy first, the
        // places are 0.5, 1.2 and 1.6. Extra room adds up per big enemy, while width and lift are
        // simply set, so one is enough for them.
        if (enemy->IsBigEnemy()) {
            extra += config.distanceShiftBigEnemy;
            width = config.topHandScaleBigEnemies;
            lift = config.topHandShiftBigEnemies;
        }
    }
    if (HandVisual* visual = handComponents->GetHandVisual())
        visual->ShiftPierceHand(
            engine::Vec3(0.0f, lift,
                         config.basicShiftFromAnchor + config.distanceBetweenEnemies * float(1 + enemiesPierced)),
            engine::Vec3(width, 1.0f, 1.0f));
}

void PierceRopeHandController::OnEnemyDied(engine::Ref<enemies::Enemy> enemy) {
    // With nothing skewered the base handles the death.
    if (enemiesPierced <= 0) {
        RopeHandController::OnEnemyDied(enemy);
        return;
    }
    const auto found = std::find(piercedEnemies.begin(), piercedEnemies.end(), enemy);
    // Deaths of enemies that are not on the skewer change nothing.
    if (found == piercedEnemies.end()) return;
    piercedEnemies.erase(found);
    --enemiesPierced;
    FreezeHand(false);
    if (enemies::Enemy* dead = enemy.TryGet()) dead->FreeUp(false);
    // Erasing has lowered the index of everyone behind the dead enemy, so this moves each of them
    // one place towards the anchor.
    ShiftPiercedEnemies();
    // The last death leaves the hand as if it had never pierced: flags down, plain model back,
    // body no longer kinematic.
    if (enemiesPierced == 0) {
        StopHearingDeaths();
        hasBone = false;
        hasStick = false;
        if (HandVisual* visual = handComponents->GetHandVisual()) visual->Unpierce();
        if (handOrigRB->IsKinematic()) handOrigRB->SetKinematic(false);
    }
    SetActionCollider(true);
}

// Release and throw --------------------------------------------------------------------------------------------------

void PierceRopeHandController::OnTapEvent() {
    wasTapEvent = true;
    // A second tap before the throw finds the count already zero and, with nothing stuck, ends
    // here instead of launching twice.
    if (!hasStick && enemiesPierced == 0) return;
    // Skewered enemies come before a held object: while there are any, a tap launches them and
    // StandardRelease is not called.
    if (!piercedEnemies.empty()) {
        ZeroParticlesVelocity();
        LaunchAllPiercedEnemies();
    } else if (hasObstacle || hasInteractableObject) {
        StandardRelease();
    }
}

void PierceRopeHandController::LaunchAllPiercedEnemies() {
    if (enemiesPierced <= 0) return;
    for (const engine::Ref<enemies::Enemy>& enemy : piercedEnemies)
        if (enemies::Enemy* e = enemy.TryGet()) e->FreeUp(false);
    enemiesPierced = 0;
    shouldThrow = true;
    // Piercing itself leaves `hasBone` alone, so it is raised here together with `shouldThrow` to
    // mark enemies as waiting for the throw.
    hasBone = true;
    FreezeHand(false);
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Unpierce();
    StopHearingDeaths();
    if (data::DebugOptions::Current().ThrowInBasket) CreativeEnemiesStick(piercedEnemies);
}

void PierceRopeHandController::LaunchForwardStuckObject() {
    FreezeHand(false);
    if (piercedEnemies.empty()) return;
    // Held by value, because a reference into the vector would dangle after `pop_back`.
    const engine::Ref<enemies::Enemy> last = piercedEnemies.back();
    piercedEnemies.pop_back();
    if (enemies::Enemy* enemy = last.TryGet()) {
        enemy->FreeUp(false);
        launched = last;
    }
    shouldThrow = true;
    hasBone = true;
    // The clamp matters when a tap has already zeroed the count while the list is still filled:
    // the decrement gives -1, which is set back to 0.
    if (--enemiesPierced <= 0) {
        enemiesPierced = 0;
        if (HandVisual* visual = handComponents->GetHandVisual()) visual->Unpierce();
        StopHearingDeaths();
    }
}

void PierceRopeHandController::ThrowBone() {
    hasBone = false;
    handComponents->PlayThrowFx();
    Play(throwAudio.TryGet());
    // Computed once, so all the enemies get the same force and leave in the same direction.
    const engine::Vec3 force = HandForward() * handConfig->ThrowForce();
    const bool useCondition = handConfig->UseCondition();
    auto throwOne = [&](enemies::Enemy& enemy) {
        if (useCondition) {
            // Thrown, the fire runs out on its own time.
            data::Condition condition = handConfig->GetCondition();
            // The removal uses the copy as the config gave it; only then is it made non-persistent
            // and applied again.
            enemy.RemoveCondition(condition);
            condition.isPersistent = false;
            enemy.ApplyCondition(condition);
        }
        // With the debug option on, no force is applied here and CreativeEnemyLaunch, called at
        // the end, takes over.
        if (!data::DebugOptions::Current().ThrowInBasket) enemy.ThrewInDirection(force, false, 0.0f);
    };
    for (const engine::Ref<enemies::Enemy>& enemy : piercedEnemies)
        if (enemies::Enemy* e = enemy.TryGet()) throwOne(*e);
    // This enemy was taken out of the list when it was launched, so the loop above missed it.
    // Clearing the reference afterwards keeps a later throw from hitting it again.
    if (enemies::Enemy* e = launched.TryGet()) throwOne(*e);
    launched = nullptr;
    piercedEnemies.clear();
    enemiesPierced = 0;
    StopHearingDeaths();
    if (data::DebugOptions::Current().ThrowInBasket) CreativeEnemyLaunch();
}

void PierceRopeHandController::ThrowObstacle() {
    // Done before the shared throw, while `stuckObstacle` still names the obstacle.
    if (handConfig->UseObstacleCondition())
        if (enemies::Obstacle* obstacle = stuckObstacle.TryGet())
            obstacle->SwitchPersistentCondition(handConfig->ObstCondition(), false);
    StandardThrowObstacle();
}

// Resets and level events
// ----------------------------------------------------------------------------------------------

void PierceRopeHandController::ResetGrabFlags() {
    hasBone = false;
    hasStick = false;
    shouldThrow = false;
    enemiesPierced = 0;
    StopHearingDeaths();
    piercedEnemies.clear();
    launched = nullptr;
    if (hasObstacle) ResetObstacleGrab();
    if (hasInteractableObject) ResetInteractableObjectGrab();
}

void PierceRopeHandController::ResetGrabHandInternal() {
    hasBone = false;
    hasStick = false;
    shouldThrow = false;
    const engine::Camera* camera = engine::Camera::Main();
    for (const engine::Ref<enemies::Enemy>& ref : piercedEnemies) {
        enemies::Enemy* enemy = ref.TryGet();
        if (!enemy) continue;
        // Close to the player it is flung away along the view, else it just stands again.
        const bool willThrow = enemy->IsDoubleDeathDistance();
        // The distance is read once before the reset, so the reset and the branch below act on the
        // same answer.
        enemy->ResetGrabState(willThrow);
        // A throw needs a view direction, so without a main camera even a close enemy takes the
        // other branch.
        if (willThrow && camera)
            enemy->ThrewInDirection(camera->Transform().Forward() * handConfig->ThrowBoosterPickupForce(), false, 0.0f);
        else
            enemy->BreakImmobilization();
    }
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Unpierce();
    enemiesPierced = 0;
    piercedEnemies.clear();
    launched = nullptr;
    StopHearingDeaths();
    if (hasObstacle) ResetObstacleGrab();
    if (hasInteractableObject) ResetInteractableObjectGrab();
}

void PierceRopeHandController::OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData) {
    RopeHandController::OnLevelGenerationStarted(levelData);
    hasObstacle = false;
}

void PierceRopeHandController::OnLoadingScreenAppeared() {
    RopeHandController::OnLoadingScreenAppeared();
    // Starts the settling phase that ZeroRopeEvent counts down and ends.
    zeroRope = true;
    RestoreStartTranslation();
}

void PierceRopeHandController::OnLevelStarted() {
    RopeHandController::OnLevelStarted();
    // A hand that is not activated keeps its list and count as they are.
    if (!isActivated) return;
    piercedEnemies.clear();
    enemiesPierced = 0;
    StopHearingDeaths();
}

void PierceRopeHandController::OnLevelFailed() {
    RopeHandController::OnLevelFailed();
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Unpierce();
}

void PierceRopeHandController::ResetHandVisual() {
    RopeHandController::ResetHandVisual();
    if (HandVisual* visual = handComponents->GetHandVisual()) visual->Unpierce();
}

void PierceRopeHandController::ZeroRopeEvent() {
    ZeroParticlesVelocity();
    // Counts calls, not time: with `framesZero` at 5, four calls only still the rope, and the
    // fifth ends the phase, resets the counter for the next loading screen and restores the start
    // pose.
    if (++framesZeroed == framesZero) {
        zeroRope = false;
        framesZeroed = 0;
        RestoreStartTranslation();
    }
}

}  // namespace hands
