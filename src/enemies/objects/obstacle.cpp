/*
 * Runs what happens to breakable objects that rope hands carry: how they are held and thrown, how
 * damage breaks them and what a broken box leaves behind. StickyHold keeps the joint and the
 * picked, stuck and smash flags, and the box's collision handler reads those flags to decide who
 * gets hurt. Damage goes through Obstacle::TakeDamage, which calls Break once; the box then
 * reports its coins, drops its joint and conditions and turns itself off. The coin it spawns plays
 * a short animation and returns to its pool by a timer.
 */
#include "enemies/objects/obstacle.h"

#include "data/hub.h"
#include "data/platform.h"
#include "data/player_profile.h"
#include "data/rewards.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "enemies/fx/enemy_fx.h"
#include "enemies/fx/feedback.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/tracking.h"
#include "engine/content/builder.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "foundation/audio/audio_event.h"
#include "foundation/singleton.h"
#include "levels/control_point.h"

#include <vector>

namespace enemies {

using data::Hub;
using engine::Vec3;

// Sticky hold --------------------------------------------------------------------------------------------------------

void StickyHold::Stick(engine::Transform& self, engine::RigidBody& body, engine::Collider& ownCollider,
                       engine::RigidBody& stickToRb) {
    self.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Without a physics world no joint is made, yet the object still counts as picked and its
    // collider still goes through the wait.
    if (engine::PhysicsWorld* world = engine::Physics::Existing()) {
        engine::JointDesc desc;
        desc.connectedAnchor = {0.0f, -0.5f, 1.0f};
        desc.highAngularX = 30.0f;
        desc.linear = {engine::JointMotion::Locked, engine::JointMotion::Locked, engine::JointMotion::Locked};
        desc.angular = {engine::JointMotion::Locked, engine::JointMotion::Locked, engine::JointMotion::Locked};
        stickJoint = world->CreateJoint(body.Body(), stickToRb.Body(), desc);
    }
    collider = &ownCollider;
    ownCollider.SetEnabled(false);
    enableCollider = true;
    foundation::UpdateSystem::StartFixedUpdate(*this);
    skippedFrames = 0;
    isStuck = false;
    isPicked = true;
}

void StickyHold::OnSystemFixedUpdate(float /*deltaTime*/) {
    if (!enableCollider) return;
    // Calls 1 to 5 return here and the sixth goes on to enable the collider, since skipFrames is 6
    // and the counter is raised before the test.
    if (++skippedFrames < skipFrames) return;
    StopColliderWait();
    if (engine::Collider* own = collider.TryGet()) own->SetEnabled(true);
}

// Also called when the owning box is destroyed, so that the update system does not keep calling a
// hold that is gone.
void StickyHold::StopColliderWait() {
    foundation::UpdateSystem::StopFixedUpdate(*this);
    enableCollider = false;
}

void StickyHold::Throw(engine::RigidBody& body, const Vec3& force, bool thrownBySmash) {
    body.AddForce(force, engine::ForceMode::Impulse);
    // The joint is not touched here; FreeUp destroys it. FreeUp also clears isStuck, so calling it
    // after Throw would end the flight state and the box would no longer hurt what it hits as a
    // flying one.
    isStuck = true;
    isPicked = false;
    isThrownBySmash = thrownBySmash;
}

void StickyHold::FreeUp() {
    // The world may already be gone and the id may be empty or stale, so both are checked.
    // Resetting the id afterwards keeps a repeated call from reaching for the old joint.
    if (engine::PhysicsWorld* world = engine::Physics::Existing(); world && world->IsValid(stickJoint))
        world->DestroyJoint(stickJoint);
    stickJoint = {};
    isStuck = false;
}

// Obstacle -----------------------------------------------------------------------------------------------------------

void Obstacle::Describe(engine::Fields& fields) {
    fields.Optional("_maxHealth", _maxHealth);
    fields.Optional("_damageSettings", _damageSettings);
}

void Obstacle::TakeDamage(float damage) {
    if (_isBroken) return;
    _currentHealth -= damage;
    if (_currentHealth > 0) return;
    // Set before Break, so damage that comes back while breaking is ignored and the hub hears of
    // the object once. The hub is told last, when Break has finished; a box is already inactive by
    // then.
    _isBroken = true;
    VibrateMedium();
    Break();
    Hub::ObstacleDestroyed.Raise(engine::Ref<Obstacle>(this));
}

void Obstacle::TakeDamage(float damage, const Element& element) {
    // The scaled amount goes to the plain overload, which holds the broken check: a hit of 2 with
    // a multiplier of 0.5 takes 1 health.
    TakeDamage(damage * _damageSettings.GetMultiplier(element));
}

void Obstacle::TakeDamage(float damage, const Element& element, float /*fxPower*/) {
    TakeDamage(damage, element);
}

engine::Transform* Obstacle::CPParent() const {
    // The parent is kept as a reference to its scene object and its transform is looked up on each
    // call, so a parent that no longer resolves gives null instead of a dangling pointer.
    engine::SceneObject* parent = _cpParent.TryGet();
    return parent ? &parent->Transform() : nullptr;
}

void Obstacle::SetCPParent(engine::Transform* parent) {
    _cpParent = parent ? &parent->Owner() : nullptr;
}

// Coin ---------------------------------------------------------------------------------------------------------------

void Coin::Describe(engine::Fields& fields) {
    fields.Optional("_lifetime", _lifetime);
    fields.Optional("_startPos", _startPos);
    fields.Optional("_upPos", _upPos);
    fields.Optional("_particleSystem", _particleSystem);
    fields.Required("_coinModel", _coinModel);
    fields.Optional("_sound", _sound);
}

void Coin::Commission() {
    TrackDynamicObject(*this);
    Owner().SetActive(true);
    if (_particleSystem) _particleSystem->Play();
    _timer = _lifetime;
    PlayAnimation();
    foundation::UpdateSystem::StartUpdate(*this);
}

void Coin::Decommission() {
    // Keeps a coin that is not commissioned from being returned to the pool again. The per-frame
    // updates are stopped in OnDisable, not here.
    if (!IsCommissioned()) return;
    StopTrackingDynamicObject(*this);
    Owner().SetActive(false);
    if (_particleSystem) _particleSystem->Clear();
    foundation::PoolingExt::ReturnToPool(*this);
}

void Coin::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void Coin::OnSystemUpdate(float deltaTime) {
    // The timer is tested before it is lowered, so the coin goes one call after the timer runs
    // out. With 2 s and steps of 0.5 s, four calls bring it to 0 and the fifth decommissions.
    if (_timer <= 0)
        Decommission();
    else
        _timer -= deltaTime;
}

void Coin::PlayAnimation() {
    engine::Transform& model = _coinModel->Transform();
    // A reused coin still has the raised position and zero scale in which its last animation
    // ended, so both are set again before the tweens start.
    model.SetLocalPosition(_startPos);
    model.SetLocalScale(Vec3(0.0f));
    engine::Tween sequence = engine::Tweens::NewSequence(this);
    sequence.Append(engine::Tweens::LocalMove(model, _upPos, 0.4f));
    // Joined to the move, so rising and growing share the first 0.4 s. The two turns take it to
    // 0.76 s and the shrinking to 1.16 s; a _lifetime below that would cut the animation short.
    sequence.Join(engine::Tweens::Scale(model, 0.7f, 0.4f));
    sequence.Append(engine::Tweens::LocalRotate(model, {270.0f, 0.0f, 180.0f}, 0.18f));
    sequence.Append(engine::Tweens::LocalRotate(model, {270.0f, 0.0f, 360.0f}, 0.18f));
    sequence.Append(engine::Tweens::Scale(model, 0.0f, 0.4f));
    sequence.Play();
    PlayOnce(_sound);
}

void Coin::AddCurrencyAmount(int amountToAdd) {
    data::PlayerProfile::SetSoftCurrency(data::PlayerProfile::SoftCurrency() + amountToAdd);
}

// Box ----------------------------------------------------------------------------------------------------------------

void Box::Describe(engine::Fields& fields) {
    Obstacle::Describe(fields);
    fields.Optional("_coinPrefab", _coinPrefab);
    fields.Optional("boxBreakPrefab", boxBreakPrefab);
    fields.Optional("_breakSound", _breakSound);
    fields.Optional("woodHitAudio", woodHitAudio);
    fields.Required("_mainCollider", _mainCollider);
    fields.Required("_mainRigidbody", _mainRigidbody);
    fields.Optional("damage", damage);
    fields.Optional("conditionsProcessor", conditionsProcessor);
    fields.Optional("_conditionsFX", _conditionsFX);
    fields.Optional("ropeWorldObject", ropeWorldObject);
    fields.Optional("rewardConfig", rewardConfig);
}

void Box::OnCreate() {
    // The base fills the health from _maxHealth; without this call the box would start at 0 and
    // count as not alive.
    Obstacle::OnCreate();
    conditionsProcessor.SetTarget(this);
    conditionsProcessor.ConditionAdded.Add(this, &Box::PlayEffects);
    conditionsProcessor.ConditionUpdated.Add(this, &Box::UpdateEffects);
    conditionsProcessor.ConditionRemoved.Add(this, &Box::StopEffects);
    Hub::LevelStarted.Add(this, &Box::OnLevelStarted);
    Hub::Cheats::WorldLevelStarted.Add(this, &Box::OnWorldLevelStarted);
}

void Box::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void Box::OnDestroy() {
    hold.StopColliderWait();
    Hub::LevelStarted.Remove(this, &Box::OnLevelStarted);
    Hub::Cheats::WorldLevelStarted.Remove(this, &Box::OnWorldLevelStarted);
    conditionsProcessor.Dispose();
}

void Box::OnLevelStarted() {
    // Conditions tick from the level start on, not from creation; Break and OnDisable stop them
    // again.
    foundation::UpdateSystem::StartUpdate(*this);
}

void Box::OnWorldLevelStarted(data::EWorldType world) {
    // Without a reward config the box is worth 0. The value also stays 0 until the world event
    // arrives, so it has to come before the box breaks for the coins to count.
    boxReward = rewardConfig ? rewardConfig->GetRewardForWorld(world) : 0;
}

void Box::OnSystemUpdate(float deltaTime) {
    if (conditionsProcessor.HasConditions()) conditionsProcessor.ProcessConditions(deltaTime);
}

void Box::Break() {
    // The coin is only for show: without a prefab or a pooler it is left out, while the reward
    // below is still raised.
    if (_coinPrefab && foundation::PoolingExt::GenericPoolerInstance()) {
        Coin& coin = foundation::PoolingExt::Pool<Coin>(*_coinPrefab);
        coin.Transform().SetPosition(Transform().Position());
    }
    Hub::CollectedCoins.Raise(boxReward);
    PlayEffectAt(boxBreakPrefab, Transform().Position());
    PlayOnce(_breakSound);
    // Lets go of the hand's joint while the box is still active. FreeUp leaves isPicked alone, so
    // it is cleared separately; from then on ApplyCondition takes no new conditions and the old
    // ones can be removed for good.
    FreeUp();
    hold.isPicked = false;
    conditionsProcessor.RemoveAllConditions();
    Owner().SetActive(false);
    foundation::UpdateSystem::StopUpdate(*this);
}

void Box::Stick(engine::RigidBody& stickToRb) {
    hold.Stick(Transform(), *_mainRigidbody, *_mainCollider, stickToRb);
}

void Box::Throw(const Vec3& force, bool thrownBySmash) {
    hold.Throw(*_mainRigidbody, force, thrownBySmash);
}

void Box::FreeUp() {
    hold.FreeUp();
}

void Box::ApplyCondition(const data::Condition& condition) {
    if (hold.isPicked) conditionsProcessor.ApplyCondition(condition);
}

void Box::RemoveCondition(const data::Condition& condition) {
    conditionsProcessor.RemoveCondition(condition.Element);
}

void Box::SwitchPersistentCondition(const data::Condition& condition, bool isPersistent) {
    conditionsProcessor.SwitchPersistentCondition(condition, isPersistent);
}

void Box::SwitchToKinematicState(bool state, bool switchRopePhysics) {
    _mainRigidbody->SetKinematic(state);
    // The collider is on exactly when the body is simulated: state true makes the body kinematic
    // and turns the collider off. The rope follows the same way, but only when switchRopePhysics
    // asks for it.
    _mainCollider->SetEnabled(!state);
    if (switchRopePhysics) ropeWorldObject.SwitchState(!state);
}

void Box::PlayEffects(data::Condition condition) {
    for (const ConditionFX& entry : _conditionsFX)
        if (data::SameElement(entry.Element, condition.Element) && entry.FX) entry.FX->Play();
}

void Box::UpdateEffects(data::Condition condition) {
    for (const ConditionFX& entry : _conditionsFX) {
        // Entries of other elements are passed over; the first match ends the search, even when it
        // has no effect set.
        if (!data::SameElement(entry.Element, condition.Element)) continue;
        if (entry.FX) entry.FX->OnUpdate();
        return;
    }
}

void Box::StopEffects(data::Condition condition) {
    for (const ConditionFX& entry : _conditionsFX)
        if (data::SameElement(entry.Element, condition.Element) && entry.FX) entry.FX->Stop();
}

// Works through the cases in order and takes the first that fits: a living enemy, another box, a
// platform, an interactable object, another obstacle, a marked level piece. A broken box ignores
// contacts, so a box broken by the other side of the same contact does not act again.
void Box::OnCollisionEnter(engine::Collider& /*own*/, const engine::Collision& other) {
    engine::Collider* otherCollider = other.collider.TryGet();
    if (!otherCollider || IsBroken()) return;
    engine::SceneObject& g = otherCollider->Owner();
    const bool flying = hold.isStuck;
    const bool smashed = hold.isThrownBySmash;
    const bool picked = hold.isPicked;
    if (EnemyBone* bone = foundation::ReferencingUtility::GetPhysRef<EnemyBone>(g);
        bone && bone->enemy() && bone->enemy()->IsAlive()) {
        // The hard hit: the enemy takes the box's damage and the box spends all its own health,
        // which breaks it. The plain held case below only pushes the bone, with 300 instead of
        // 4000, and harms neither side.
        if (flying || (picked && smashed)) {
            Enemy& enemy = *bone->enemy();
            bone->HitMuscle(Vec3(4000.0f));
            TakeDamage(_currentHealth);
            enemy.TakeDamage(damage);
            PlayOnce(woodHitAudio);
            return;
        }
        if (picked) {
            bone->HitMuscle(Vec3(300.0f));
            PlayOnce(woodHitAudio);
            return;
        }
    }
    // A box that was neither thrown nor smashed stays whole whatever it touches, so resting on a
    // platform or being carried against a wall does not break it.
    if (!flying && !smashed) return;
    if (Box* box = foundation::ReferencingUtility::GetPhysRef<Box>(g); box && box != this) {
        // Passing the other box its own health brings it to exactly 0, so it breaks whatever its
        // maximum is; then this one breaks the same way.
        box->TakeDamage(box->CurrentHealth());
        TakeDamage(_currentHealth);
    } else if (data::Platform* platform = foundation::ReferencingUtility::GetPhysRef<data::Platform>(g)) {
        // The platform the player fights on catches it whole; any other one breaks it.
        const levels::ControlPoint* point = platform->cp.TryGet();
        // A platform without a control point counts as one the player is not fighting on and
        // breaks the box.
        if (!point || !point->IsActivated()) TakeDamage(_currentHealth);
    } else if (InteractableObject* interactable = foundation::ReferencingUtility::GetPhysRef<InteractableObject>(g);
               interactable && !interactable->IsActivated()) {
        // Spending its whole health activates the object, so a thrown box can set off a lever or a
        // trap. One that is already activated does not match this case and does not break the box
        // here.
        interactable->TakeDamage(interactable->CurrentHealth());
        TakeDamage(_currentHealth);
    } else if (Obstacle* obstacle = foundation::ReferencingUtility::GetPhysRef<Obstacle>(g);
               obstacle && obstacle != this) {
        // Only this box breaks; the other obstacle takes no damage.
        TakeDamage(_currentHealth);
    } else if (foundation::ReferencingUtility::GetPhysRef<BoxObstacle>(g)) {
        TakeDamage(_currentHealth);
    }
}

}  // namespace enemies
