/*
 * Sets off showcase effects on enemies and a ragdoll from a timer, a call, a trigger or an
 * animation clip. The delayed activator starts counting when enabled and ends by calling Interact
 * on its target. The tower answers Interact by pairing a pooled beam with each listed enemy and
 * applying its condition to them, then keeps the beams on their bodies until its own timer runs
 * out. The push trigger and the ragdoll switch work alone, one from physics contacts and the other
 * from clip events.
 */
#include "levels/creative/creative_interactables.h"

#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/physics/collider.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling.h"
#include "hands/fx/beam_fx.h"

namespace levels {

// ---- Delayed activator ----

void ActivatorWithDelay::Describe(engine::Fields& fields) {
    fields.Optional("delay", delay);
    fields.Optional("iObject", iObject);
}

void ActivatorWithDelay::OnCreate() {
    // With no target set in the content, the interactable on the same object is used.
    if (!iObject) iObject = Owner().GetComponent<CreativeInteractable>();
    // Enabling is the start signal here, so the component has to begin disabled; SetEnabled(true)
    // then reaches OnEnable, which starts the count.
    SetEnabled(false);
}

void ActivatorWithDelay::OnEnable() {
    // Zeroed on each enable, so an activator that has fired can be used again with its full delay.
    delayPassed = 0;
    foundation::StartUpdate(*this);
}

void ActivatorWithDelay::OnDisable() {
    foundation::StopUpdate(*this);
}

void ActivatorWithDelay::OnSystemUpdate(float deltaTime) {
    if (!Enabled()) return;
    delayPassed += deltaTime;
    // With a delay of 0.5 and steps of 0.2 the third update fires, at 0.6; a delay of 0 fires on
    // the first.
    if (delayPassed < delay) return;
    if (CreativeInteractable* target = iObject.TryGet()) target->Interact();
    // This leads to OnDisable, which ends the updates, so the target is called once per enable.
    SetEnabled(false);
}

// ---- Electricity tower ----

void CreativeElectricityTower::Describe(engine::Fields& fields) {
    CreativeInteractable::Describe(fields);
    fields.Optional("_condition", _condition);
    fields.Optional("enemies", enemies);
    fields.Required("_rayOrigin", _rayOrigin);
    fields.Required("_beamPrefab", _beamPrefab);
    fields.Optional("_sound", _sound);
}

void CreativeElectricityTower::OnDestroy() {
    foundation::StopUpdate(*this);
}

void CreativeElectricityTower::Interact() {
    // The flag outlives the shock: StopShock leaves it set, and ResetToInitialState clears it.
    if (IsActivated()) return;
    SetIsActivated(true);
    Activate();
}

void CreativeElectricityTower::Activate() {
    if (enemies.empty()) return;
    _timer = _condition.Duration;
    if (engine::AudioSource* sound = _sound.TryGet()) sound->Play();
    const engine::Vec3 origin = _rayOrigin->Transform().Position();
    // An entry is added even for an empty reference, so that _beams[i] and enemies[i] stay a pair
    // in OnSystemUpdate.
    for (const engine::Ref<enemies::Enemy>& enemy : enemies) {
        hands::BeamFX& beam = foundation::PoolingExt::Pool<hands::BeamFX>(*_beamPrefab);
        beam.SetStart(origin);
        if (enemy) beam.SetEnd(enemy->Body().MiddleSpine().Owner().Transform().Position());
        _beams.emplace_back(&beam);
    }
    for (const engine::Ref<enemies::Enemy>& enemy : enemies)
        if (enemy) enemy->ApplyCondition(_condition);
    foundation::StartUpdate(*this);
}

void CreativeElectricityTower::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    if (_timer <= 0) {
        StopShock();
        return;
    }
    for (size_t i = 0; i < _beams.size() && i < enemies.size(); ++i)
        if (_beams[i] && enemies[i]) _beams[i]->SetEnd(enemies[i]->Body().MiddleSpine().Owner().Transform().Position());
}

void CreativeElectricityTower::StopShock() {
    foundation::StopUpdate(*this);
    // The beams come from a pool, so they are handed back with Decommission rather than destroyed.
    for (const engine::Ref<hands::BeamFX>& beam : _beams)
        if (beam) beam->Decommission();
    // Emptying the list is also what makes IsShocking false.
    _beams.clear();
    if (engine::AudioSource* sound = _sound.TryGet()) sound->Stop();
}

void CreativeElectricityTower::ResetToInitialState() {
    SetIsActivated(false);
    StopShock();
}

// ---- Push trigger ----

void CreativePushEnemy::Describe(engine::Fields& fields) {
    fields.Optional("pushforce", pushforce);
    fields.Optional("force", force);
    fields.Optional("pushForward", pushForward);
    fields.Optional("forceMode", forceMode);
    fields.Optional("hideAfterInteraction", hideAfterInteraction);
}

void CreativePushEnemy::OnTriggerEnter(engine::Collider& /*own*/, engine::Collider& other) {
    const enemies::EnemyBone* bone = other.Owner().GetComponent<enemies::EnemyBone>();
    enemies::Enemy* enemy = bone ? bone->enemy() : nullptr;
    // One body has several bones that can enter in turn, and remembering the enemy keeps them to
    // one push. Entries by A, A, B, A push A, B, A.
    if (!enemy || lastEnemy.TryGet() == enemy) return;
    Push(*enemy);
    lastEnemy = enemy;
    if (hideAfterInteraction) Owner().SetActive(false);
}

void CreativePushEnemy::Push(enemies::Enemy& enemy) {
    enemy.StopMovement();
    // The forward push follows the enemy's own facing, so a negative force drives it backwards;
    // pushforce ignores the facing.
    const engine::Vec3 push = pushForward ? enemy.Transform().Forward() * force : pushforce;
    enemies::EnemyBone& root = enemy.Body().RootBone();
    root.HitMuscle(push, root.Owner().Transform().Position());
    root.AddForce(push, forceMode);
}

// ---- Ragdoll switch ----

void SwitchRagdollToDead::Describe(engine::Fields& fields) {
    fields.Required("ragdoll", ragdoll);
}

void SwitchRagdollToDead::OnCreate() {
    _animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = _animator.TryGet())
        animator->ClipEvent.Add(this, &SwitchRagdollToDead::OnClipEvent);
}

void SwitchRagdollToDead::OnDestroy() {
    if (engine::Animator* animator = _animator.TryGet()) animator->ClipEvent.RemoveAll(this);
}

void SwitchRagdollToDead::OnClipEvent(const std::string& name) {
    if (name == "Switch") Switch();
}

void SwitchRagdollToDead::Switch() {
    if (engine::Ragdoll* rig = ragdoll.TryGet()) rig->SetState(engine::RagdollState::Dead);
}

}  // namespace levels
