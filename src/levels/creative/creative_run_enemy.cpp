/*
 * Takes a showcase enemy from a countdown through a turn animation into movement. StartAction
 * counts down on the update system, and Run then arms the visual and triggers the turn. The
 * animator's state reports come back through OnStateUpdate until the turn has played far enough to
 * raise OnTurned, and only then is the enemy told to move. ResetState cuts this chain at whichever
 * stage it has reached and restores the pose saved at creation.
 */
#include "levels/creative/creative_run_enemy.h"

#include "enemies/enemy.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline_follower.h"
#include "foundation/state_events.h"
#include "levels/creative/curved_movement.h"

#include <cmath>

namespace levels {

// ---- Visual ----

void CreativeEnemyVisual::Describe(engine::Fields& fields) {
    fields.Required("anim", anim);
    fields.Optional("stateEvents", _stateEvents);
    fields.Optional("turnAndRun", turnAndRun);
    fields.Optional("idle", idle);
    fields.Optional("run", run);
    fields.Optional("percentToRotate", percentToRotate);
}

void CreativeEnemyVisual::OnCreate() {
    for (data::AnimationState* state : {&turnAndRun, &idle, &run}) state->Init();
}

void CreativeEnemyVisual::OnDestroy() {
    if (foundation::StateEvents* events = _stateEvents.TryGet()) {
        events->OnStateEnterEvent.RemoveAll(this);
        events->OnStateUpdateEvent.RemoveAll(this);
        events->OnStateExitEvent.RemoveAll(this);
    }
}

void CreativeEnemyVisual::InitAnimator() {
    // The state events may be left out of the content; they are then looked up on the animator's
    // object and kept for later runs.
    if (!_stateEvents && anim) _stateEvents = anim->GetComponent<foundation::StateEvents>();
    wasInvoke = false;
    foundation::StateEvents* events = _stateEvents.TryGet();
    if (!events) return;
    // Removing before adding leaves one subscription per event however many runs there are.
    events->OnStateEnterEvent.RemoveAll(this);
    events->OnStateUpdateEvent.RemoveAll(this);
    events->OnStateExitEvent.RemoveAll(this);
    events->OnStateEnterEvent.Add(this, &CreativeEnemyVisual::OnStateEnter);
    events->OnStateUpdateEvent.Add(this, &CreativeEnemyVisual::OnStateUpdate);
    events->OnStateExitEvent.Add(this, &CreativeEnemyVisual::OnStateExit);
}

int32_t CreativeEnemyVisual::LoopPercent(float normalizedTime) {
    const float fraction = normalizedTime - std::floor(normalizedTime);
    // Rounds to thousandths before cutting to whole percent, so a value just short of a step still
    // counts: 2.6996 gives 700 and then 70, while 2.6994 gives 699 and then 69. The result can
    // reach 100, as 0.9996 rounds up to 1000.
    const auto permille = static_cast<int32_t>(std::nearbyint(fraction * 1000.0f));
    return permille / 10;
}

void CreativeEnemyVisual::OnStateUpdate(int32_t hash, float normalizedTime) {
    if (hash != turnAndRun.stateHash || wasInvoke) return;
    // Reports arrive in steps and may skip the exact value, hence a threshold: at 70, reports of
    // 68 and then 73 raise the event at 73.
    if (LoopPercent(normalizedTime) < percentToRotate) return;
    // Set before the raise, so a listener that calls InitAnimator from its handler leaves the
    // visual armed.
    wasInvoke = true;
    OnTurned.Raise();
}

void CreativeEnemyVisual::TurnAndRun() {
    if (!anim) return;
    anim->SetTrigger(turnAndRun.stateEnterHash);
    anim->SetBool(run.stateEnterHash, true);
}

void CreativeEnemyVisual::Idle() {
    if (!anim) return;
    // A turn trigger still pending is cleared first, so that it cannot pull the animator out of
    // idle later.
    anim->ResetTrigger(turnAndRun.stateEnterHash);
    anim->Play(idle.stateHash);
    anim->SetBool(run.stateEnterHash, false);
}

void CreativeEnemyVisual::PlayTriggerAnimation(const data::AnimationState& state) {
    if (anim) anim->SetTrigger(state.stateEnterHash);
}

void CreativeEnemyVisual::PlayBoolAnimation(const data::AnimationState& state) {
    if (anim) anim->SetBool(state.stateEnterHash, true);
}

// ---- Run enemy ----

void CreativeRunEnemy::Describe(engine::Fields& fields) {
    fields.Required("enemy", enemy);
    fields.Required("curvedMove", curvedMove);
    fields.Required("enemyVisual", enemyVisual);
    fields.Optional("delayBeforeRun", delayBeforeRun);
}

void CreativeRunEnemy::OnCreate() {
    cachedTr = &Owner().Transform();
    pos = cachedTr->Position();
    rot = cachedTr->Rotation();
}

void CreativeRunEnemy::OnDestroy() {
    foundation::StopUpdate(*this);
    if (CreativeEnemyVisual* visual = enemyVisual.TryGet()) visual->OnTurned.RemoveAll(this);
}

void CreativeRunEnemy::StartAction() {
    delayPassed = 0;
    foundation::StartUpdate(*this);
}

void CreativeRunEnemy::OnSystemUpdate(float deltaTime) {
    delayPassed += deltaTime;
    if (delayPassed < delayBeforeRun) return;
    // Stopped before the run begins, so one countdown gives one run.
    foundation::StopUpdate(*this);
    Run();
}

void CreativeRunEnemy::Run() {
    // Has to precede TurnAndRun: it clears wasInvoke, without which a second run's turn would
    // never raise OnTurned.
    enemyVisual->InitAnimator();
    enemyVisual->OnTurned.RemoveAll(this);
    enemyVisual->OnTurned.Add(this, &CreativeRunEnemy::OnTurned);
    enemyVisual->TurnAndRun();
}

void CreativeRunEnemy::OnTurned() {
    enemyVisual->OnTurned.RemoveAll(this);
    if (enemy) enemy->ContinueMovement();
}

void CreativeRunEnemy::ResetState() {
    if (CurvedMovement_2* move = curvedMove.TryGet()) move->ResetState();
    delayPassed = 0;
    foundation::StopUpdate(*this);
    if (CreativeEnemyVisual* visual = enemyVisual.TryGet()) {
        // A turn cut short by the reset must not set the enemy moving afterwards.
        visual->OnTurned.RemoveAll(this);
        visual->Idle();
    }
    cachedTr->SetPose(pos, rot);
}

}  // namespace levels
