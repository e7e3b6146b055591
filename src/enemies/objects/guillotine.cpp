/*
 * Runs blades that kill what they touch, alone, in a chain or on a timed loop. A blade's cutting
 * flags follow the enter and exit events of its animator states, so they change when the animation
 * does and not when a cut is requested. A chained blade does not cut by itself when activated: it
 * raises an event, and the chain answers by running all its blades forward one after another and
 * then back in reverse order. The lever sets off other objects by draining their health, and the
 * loop switch starts and ends timed cutting as the player's platform changes.
 */
#include "enemies/objects/guillotine.h"

#include "engine/content/builder.h"
#include "foundation/audio/audio_event.h"
#include "hands/fx/particle_fx.h"

#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "enemies/fx/feedback.h"
#include "enemies/objects/obstacle.h"
#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling.h"
#include "foundation/singleton.h"
#include "foundation/state_events.h"
#include "hands/fx/particle_fx.h"
#include "levels/control_point.h"

#include <algorithm>

namespace enemies {

using foundation::ReferencingUtility;

// Guillotine ---------------------------------------------------------------------------------------------------------

void Guillotine::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("condition", condition);
    fields.Required("anim", anim);
    fields.Optional("activationState", activationState);
    fields.Optional("activationBackState", activationBackState);
    fields.Optional("activationForwardState", activationForwardState);
    fields.Optional("bloodFx", bloodFx);
    fields.Optional("bloodFxRoot", bloodFxRoot);
    fields.Optional("delayBetweenLoopCut", delayBetweenLoopCut);
    fields.Optional("inChain", inChain);
    fields.Optional("sliceAudio", sliceAudio);
    fields.Optional("ropeWorldObject", ropeWorldObject);
}

void Guillotine::OnCreate() {
    InteractableObject::OnCreate();
    // The states are initialised before the listeners are attached, since both handlers compare
    // against their hashes.
    activationState.Init();
    activationBackState.Init();
    activationForwardState.Init();
    std::vector<foundation::StateEvents*> events;
    anim->Owner().GetComponentsInChildren(events, true);
    for (foundation::StateEvents* each : events) {
        each->OnStateEnterEvent.Add(this, &Guillotine::OnStateEnter);
        each->OnStateExitEvent.Add(this, &Guillotine::OnStateExit);
    }
}

void Guillotine::OnDisable() {
    foundation::UpdateSystem::StopLateUpdate(*this);
}

void Guillotine::OnDestroyEvent() {
    activationAction.Clear();
    moveBackAction.Clear();
}

void Guillotine::OnStateEnter(int32_t hash) {
    if (hash != activationForwardState.stateHash && hash != activationState.stateHash) return;
    _isActivatedAnimation = true;
    _isMovingBack = false;
}

// Leaving the forward state does not count as the end: a blade lowered by a chain stays activated
// until its back state is left. The reset therefore waits for the animation to finish.
void Guillotine::OnStateExit(int32_t hash) {
    if (hash != activationBackState.stateHash && hash != activationState.stateHash) return;
    _isActivatedAnimation = false;
    _isMovingBack = false;
    ResetToInitialState();
}

// Damage adds up over hits, and reaching exactly zero is enough: with 30 health, hits of 10 and 20
// set it off. The activated flag is raised before Activate, so a further hit arriving meanwhile is
// ignored.
void Guillotine::TakeDamage(float damage) {
    if (IsActivated()) return;
    SetCurrentHealth(CurrentHealth() - damage);
    if (CurrentHealth() > 0) return;
    SetActivated(true);
    Activate();
}

void Guillotine::Activate() {
    if (_isActivatedAnimation) return;
    // The chain starts from its first blade, whichever blade was hit.
    if (inChain) {
        activationAction.Raise();
        return;
    }
    Cut();
}

void Guillotine::Cut() {
    anim->Play(activationState.stateHash);
    _isMovingBack = false;
    PlayOnce(sliceAudio);
    VibrateMedium();
}

// Reverses a cut from where it stands: stopped at 0.25 of its animation, the blade enters the back
// state at 0.75, having only the last quarter left to play. The event lets a chain turn back as
// well, and `_isMovingBack` makes repeated calls do nothing.
void Guillotine::MoveBack() {
    if (!_isActivatedAnimation || _isMovingBack) return;
    const float t = std::clamp(anim->CurrentState().normalizedTime, 0.0f, 1.0f);
    anim->Play(activationBackState.stateHash, 1.0f - t);
    moveBackAction.Raise();
    _isMovingBack = true;
}

void Guillotine::ActivateBack() {
    anim->Play(activationBackState.stateHash);
}

// Plays the forward state instead of the full cut, so the blade stays activated until the chain
// sends it back. A blade already in motion is left alone.
void Guillotine::ActivationAnimationInChain() {
    if (_isActivatedAnimation) return;
    anim->Play(activationForwardState.stateHash);
    _isMovingBack = false;
    PlayOnce(sliceAudio);
    VibrateMedium();
}

void Guillotine::ActivateLoop() {
    // Starting from zero makes the first cut wait a full delay.
    delayPassed = 0;
    foundation::UpdateSystem::StartLateUpdate(*this);
}

void Guillotine::DeactivateLoop() {
    foundation::UpdateSystem::StopLateUpdate(*this);
}

void Guillotine::OnSystemLateUpdate(float deltaTime) {
    delayPassed += deltaTime;
    if (delayPassed < delayBetweenLoopCut) return;
    Cut();
    // The overshoot is dropped rather than carried over, so cuts are never closer than the delay:
    // with a delay of 1 s and frames of 0.3 s they come every 1.2 s.
    delayPassed = 0;
}

void Guillotine::SwitchToKinematicState(bool state, bool switchRopePhysics) {
    if (switchRopePhysics) ropeWorldObject.SwitchState(!state);
}

void Guillotine::OnCollisionEnter(engine::Collider& /*own*/, const engine::Collision& other) {
    if (engine::Collider* collider = other.collider.TryGet()) Touched(*collider);
}

void Guillotine::OnTriggerEnter(engine::Collider& /*own*/, engine::Collider& other) {
    Touched(other);
}

void Guillotine::Touched(engine::Collider& other) {
    if (EnemyBone* bone = ReferencingUtility::GetPhysRef<EnemyBone>(other)) {
        Enemy* enemy = bone->enemy();
        // A smashing or stuck enemy is passed over and the collider is tried as a box instead.
        if (enemy && !enemy->IsSmashing() && !enemy->IsStuck()) {
            if (enemy->IsAlive()) {
                // The condition goes on while the enemy is still alive, before the kill. An enemy
                // already dead only bleeds.
                enemy->ApplyCondition(condition);
                enemy->Kill();
            }
            PlayBlood(other.Owner().Transform().Position());
            return;
        }
    }
    if (Box* box = ReferencingUtility::GetPhysRef<Box>(other)) {
        if (box->isPicked()) {
            // Damage equal to the current health empties it whatever its amount. A picked box sets
            // the blade off this way and is not killed.
            InteractableObject::TakeDamage(CurrentHealth());
            return;
        }
        // Read before Kill, so the answer describes the box as it was when it touched the blade.
        const bool flying = box->IsStuck();
        box->Kill();
        if (flying) InteractableObject::TakeDamage(CurrentHealth());
    }
}

// One effect plays at a time, so an enemy whose many bones touch the blade does not stack them.
// Only x follows the contact: a root at (0, 2, 5) touched at x = 1.5 bleeds at (1.5, 2, 5).
void Guillotine::PlayBlood(const engine::Vec3& at) {
    if (hands::ParticleFX* last = _bloodFx.TryGet(); last && last->IsPlaying()) return;
    engine::SceneObject* root = bloodFxRoot.TryGet();
    if (!root || !bloodFx || !foundation::PoolingExt::GenericPoolerInstance()) return;
    engine::Vec3 position = root->Transform().Position();
    position.x = at.x;
    root->Transform().SetPosition(position);
    hands::ParticleFX& blood = foundation::PoolingExt::Pool<hands::ParticleFX>(*bloodFx);
    _bloodFx = &blood;
    blood.SetPosition(position);
    blood.SetRotation(root->Transform().Rotation());
    blood.SwitchDisappearState(true);
    blood.Restart();
}

// Chain --------------------------------------------------------------------------------------------------------------

void GuillotinesChain::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Required("guillotines", guillotines);
    fields.Optional("delayBetweenActivations", delayBetweenActivations);
}

void GuillotinesChain::OnCreate() {
    InteractableObject::OnCreate();
    // Entries are dereferenced without a check here, so each one has to be set. On destruction
    // they are tested, as a blade may be gone before its chain.
    for (const engine::Ref<Guillotine>& blade : guillotines) {
        blade->activationAction.Add(this, &GuillotinesChain::ActivationAction);
        blade->moveBackAction.Add(this, &GuillotinesChain::MoveBackAction);
    }
    isActivated = false;
}

void GuillotinesChain::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void GuillotinesChain::OnDestroyEvent() {
    for (const engine::Ref<Guillotine>& blade : guillotines)
        if (Guillotine* each = blade.TryGet()) {
            each->activationAction.Remove(this, &GuillotinesChain::ActivationAction);
            each->moveBackAction.Remove(this, &GuillotinesChain::MoveBackAction);
        }
}

void GuillotinesChain::TakeDamage(float damage) {
    if (IsActivated()) return;
    SetCurrentHealth(CurrentHealth() - damage);
    if (CurrentHealth() > 0) return;
    SetActivated(true);
    Activate();
}

// The reset follows at once, while the blades are still running. What blocks a second start until
// then is `isActivated`, the chain's own flag, kept apart from IsActivated().
void GuillotinesChain::Activate() {
    ActivationAction();
    ResetToInitialState();
}

void GuillotinesChain::ActivationAction() {
    if (isActivated || guillotines.empty()) return;
    // This state has to be in place before ActivateNext, which reads it. The first blade moves at
    // once and the update brings in the others, one per delay.
    activatedIndex = 0;
    isActivated = true;
    reachedEnd = false;
    activatedBack = false;
    delayPassed = 0;
    ActivateNext();
    foundation::UpdateSystem::StartUpdate(*this);
}

// Turns the run back early, from the current index, when a blade is sent back. `activatedBack`
// lets this happen once until ActivationAction clears it, so later blades moving back do not
// advance the chain again.
void GuillotinesChain::MoveBackAction() {
    if (activatedBack) return;
    reachedEnd = true;
    activatedBack = true;
    ActivateNext();
    delayPassed = 0;
    isActivated = false;
}

void GuillotinesChain::OnSystemUpdate(float deltaTime) {
    delayPassed += deltaTime;
    if (delayPassed < delayBetweenActivations) return;
    delayPassed = 0;
    ActivateNext();
}

// Moves one blade and picks the next. With three blades the calls lower 0, 1, 2 and then raise 2,
// 1, 0, after which the update stops.
void GuillotinesChain::ActivateNext() {
    const int32_t n = static_cast<int32_t>(guillotines.size());
    if (n == 0) return;
    int32_t i = std::clamp(activatedIndex, 0, n - 1);
    if (Guillotine* blade = guillotines[static_cast<size_t>(i)].TryGet()) {
        if (reachedEnd)
            blade->ActivateBack();
        else
            blade->ActivationAnimationInChain();
    }
    // Tested before `reachedEnd` is set below; with a single blade the opposite order would stop
    // the chain before that blade was raised.
    if (i == 0 && reachedEnd) {
        foundation::UpdateSystem::StopUpdate(*this);
        isActivated = false;
    }
    int32_t step = reachedEnd ? -1 : 1;
    if (i == n - 1 && !reachedEnd) {
        reachedEnd = true;
        // Stepping back from n gives n - 1, so the last blade lowered is the first one raised.
        i = n;
        step = -1;
    }
    activatedIndex = std::clamp(i + step, 0, n - 1);
}

// Lever --------------------------------------------------------------------------------------------------------------

void Lever::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("activateObjects", activateObjects);
    fields.Optional("activationState", activationState);
    fields.Optional("anim", anim);
}

void Lever::OnCreate() {
    InteractableObject::OnCreate();
    activationState.Init();
}

void Lever::Activate() {
    if (engine::Animator* animator = anim.TryGet()) animator->Play(activationState.stateHash);
    // Each target takes its own current health as damage, which is enough to set it off however
    // much it has.
    for (const engine::Ref<InteractableObject>& target : activateObjects)
        if (InteractableObject* each = target.TryGet()) each->TakeDamage(each->CurrentHealth());
    // Clears the flag so that the lever can be pulled again.
    SetActivated(false);
}

// Loop switch --------------------------------------------------------------------------------------------------------

void GuillotineLoopSwitch::OnCreate() {
    // The event is shared and outlives this component, so OnDestroy has to remove the listener or
    // it would be called on a destroyed object.
    data::Hub::PlatformChangeStart.Add(this, &GuillotineLoopSwitch::OnPlatformChangeStart);
}

void GuillotineLoopSwitch::OnDestroy() {
    data::Hub::PlatformChangeStart.Remove(this, &GuillotineLoopSwitch::OnPlatformChangeStart);
}

// Starts the blades of the point being entered and stops the loops of points already passed;
// blades of points still ahead are left as they are. Testing `home` first keeps a blade without a
// point from matching an empty `controlPoint`.
void GuillotineLoopSwitch::OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) {
    for (const engine::Ref<Guillotine>& blade : guillotines) {
        Guillotine* each = blade.TryGet();
        if (!each) continue;
        levels::ControlPoint* home = each->TargetPoint().TryGet();
        if (home && home == controlPoint.TryGet())
            each->ActivateLoop();
        else if (home && home->IsPassed())
            home->DeactivateGuillotinesLoop();
    }
}

}  // namespace enemies
