/*
 * Runs a tree that impales enemies and spins with confetti, and a leg that swats them. A spike's
 * collision kills and pins the enemy, then raises OnPiercedEnemy; the tree hears it, records the
 * enemy, throws blood and starts or prolongs its spin. Damage that uses up the tree's health
 * starts the same spin. Spin and swing both count time in OnSystemUpdate and leave the update
 * system when done. The leg shares no state with the tree and skips enemies already on one.
 */
#include "enemies/objects/spike_tree.h"

#include "engine/content/builder.h"
#include "foundation/audio/audio_event.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "hands/fx/particle_fx.h"

#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "enemies/fx/feedback.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling.h"
#include "foundation/singleton.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "hands/fx/particle_fx.h"
#include "levels/control_point.h"

#include <algorithm>

namespace enemies {

using data::Hub;
using foundation::ReferencingUtility;

namespace {

// Returns null without a prefab or a pooler, so callers have to allow for no effect.
// PlayConfetti(false) keeps the result for the spin's end to take back; the other callers let go
// of it.
hands::ParticleFX* PoolEffectAt(const engine::Ref<engine::Template>& prefab, const engine::Transform& at,
                                bool disappear) {
    if (!prefab || !foundation::PoolingExt::GenericPoolerInstance()) return nullptr;
    hands::ParticleFX& effect = foundation::PoolingExt::Pool<hands::ParticleFX>(*prefab);
    effect.SwitchDisappearState(disappear);
    effect.SetPosition(at.Position());
    effect.SetRotation(at.Rotation());
    return &effect;
}

}  // namespace

// Spike --------------------------------------------------------------------------------------------------------------

void SpikeNode::Describe(engine::Fields& fields) {
    fields.Optional("rb", rb);
    fields.Optional("col", col);
}

void SpikeNode::OnCreate() {
    if (!rb) rb = GetComponent<engine::RigidBody>();
    if (!col) col = GetComponent<engine::Collider>();
}

void SpikeNode::OnCollisionEnter(engine::Collider& /*own*/, const engine::Collision& other) {
    engine::Collider* collider = other.collider.TryGet();
    EnemyBone* bone = collider ? ReferencingUtility::GetPhysRef<EnemyBone>(*collider) : nullptr;
    Enemy* enemy = bone ? bone->enemy() : nullptr;
    SpikeTree* tree = _tree.TryGet();
    if (!enemy || !tree || !rb) return;
    // These cases leave the enemy untouched. ContainsEnemy turns away the other bones of an enemy
    // that this tree already holds, so one enemy is not impaled twice here.
    if (tree->ContainsEnemy(enemy) || bone->IsPierced() || enemy->IsOnTree() || enemy->IsDiedFromIce()) return;
    enemy->ForceKill();
    if (enemy->IsStuck()) enemy->FreeUp(false);
    bone->PierceToTree(*rb, engine::Vec3(0.0f), 200.0f);
    // Raised after the piercing, so listeners find the bone already on the spike. The tree's
    // handler then adds the enemy to the list that ContainsEnemy searches.
    OnPiercedEnemy.Raise(engine::Ref<EnemyBone>(bone), other.point);
}

// Tree ---------------------------------------------------------------------------------------------------------------

void SpikeTree::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("treeRotator", treeRotator);
    fields.Optional("treeConfetti", treeConfetti);
    fields.Optional("longConefetti", longConefetti);
    fields.Required("treeConfettiRoot", treeConfettiRoot);
    fields.Optional("rotationDuration", rotationDuration);
    fields.Optional("spikeNodes", spikeNodes);
    fields.Optional("bloodVfx", bloodVfx);
    fields.Optional("_activationSound", _activationSound);
    fields.Optional("ropeWorldObject", ropeWorldObject);
}

void SpikeTree::OnAwake() {
    InteractableObject::OnAwake();
    if (foundation::Rotator* rotator = treeRotator.TryGet()) rotator->SetEnabled(false);  // It spins when set off.
    Hub::Revive.Add(this, &SpikeTree::OnRevive);
    // Each spike needs both links: without the tree reference it ignores collisions, and without
    // the listener the tree would neither record the enemy nor spin.
    for (const engine::Ref<SpikeNode>& spike : spikeNodes) {
        spike->OnPiercedEnemy.Add(this, &SpikeTree::OnEnemyPierced);
        spike->SetSpikeTree(*this);
    }
}

void SpikeTree::OnDestroyEvent() {
    Hub::Revive.Remove(this, &SpikeTree::OnRevive);
    foundation::UpdateSystem::StopUpdate(*this);
    if (foundation::Rotator* rotator = treeRotator.TryGet()) rotator->SetEnabled(false);
}

bool SpikeTree::ContainsEnemy(const Enemy* enemy) const {
    return std::find(enemiesPierced.begin(), enemiesPierced.end(), enemy) != enemiesPierced.end();
}

// Damage counts until the tree is activated: from a health of 10, a hit of 4 leaves 6 and returns,
// and a further 6 leaves 0 and starts the spin.
void SpikeTree::TakeDamage(float damage) {
    if (IsActivated()) return;
    SetCurrentHealth(CurrentHealth() - damage);
    if (CurrentHealth() > 0) return;
    SetActivated(true);
    Activate();
}

void SpikeTree::SwitchToKinematicState(bool state, bool switchRopePhysics) {
    // The rope takes the opposite flag: a kinematic state of true hands it false. With
    // switchRopePhysics off the call does nothing.
    if (switchRopePhysics) ropeWorldObject.SwitchState(!state);
}

void SpikeTree::PlayConfetti(bool disappear) {
    hands::ParticleFX* confetti = PoolEffectAt(treeConfetti, treeConfettiRoot->Transform(), disappear);
    if (!disappear) treeConfettiFx = confetti;
}

// The flag is ignored, so an active tree throws a burst both when it comes into view and when it
// leaves it.
void SpikeTree::OnVisibilityChangedTo(bool /*isVisible*/) {
    if (Owner().ActiveInHierarchy()) PlayConfetti(true);
}

void SpikeTree::OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) {
    const levels::ControlPoint* point = controlPoint.TryGet();
    if (!Owner().ActiveInHierarchy() || !point) return;
    // The long confetti is for the tree's own control point, and just while that point is not yet
    // passed.
    if (point->ContainsSpikeTree(this) && !point->IsPassed())
        PoolEffectAt(longConefetti, treeConfettiRoot->Transform(), true);
}

void SpikeTree::Activate() {
    ResetToInitialState();
    // Reset before the isPlaying check, so an activation in mid-spin prolongs it: one that comes
    // 1.5 s into a spin of 2 s makes it last 3.5 s in all, with no second confetti or
    // registration.
    rotatedDuration = 0;
    if (isPlaying) return;
    if (foundation::Rotator* rotator = treeRotator.TryGet()) rotator->SetEnabled(true);
    foundation::UpdateSystem::StartUpdate(*this);
    PlayConfetti(false);
    isPlaying = true;
}

void SpikeTree::OnSystemUpdate(float deltaTime) {
    rotatedDuration += deltaTime;
    if (rotatedDuration < rotationDuration) return;
    foundation::UpdateSystem::StopUpdate(*this);
    if (hands::ParticleFX* confetti = treeConfettiFx.TryGet()) {
        confetti->Stop();
        confetti->Decommission();
    }
    // A decommissioned effect is back with the pool and may be handed out again, so no reference
    // to it is kept.
    treeConfettiFx = nullptr;
    if (foundation::Rotator* rotator = treeRotator.TryGet()) rotator->SetEnabled(false);
    // Allows the next Activate to switch on the rotator, the updates and the confetti again.
    isPlaying = false;
}

void SpikeTree::OnEnemyPierced(engine::Ref<EnemyBone> bone, engine::Vec3 point) {
    if (EnemyBone* pierced = bone.TryGet())
        if (Enemy* enemy = pierced->enemy(); enemy && !ContainsEnemy(enemy)) enemiesPierced.emplace_back(enemy);
    if (bloodVfx && foundation::PoolingExt::GenericPoolerInstance()) {
        hands::ParticleFX& blood = foundation::PoolingExt::Pool<hands::ParticleFX>(*bloodVfx);
        blood.SwitchDisappearState(true);
        blood.SetPosition(point);
        blood.Restart();
    }
    // An impaling does not go through TakeDamage, so it spins the tree whatever its health.
    Activate();
    PlayOnce(_activationSound);
    VibrateMedium();
}

// Leg ----------------------------------------------------------------------------------------------------------------

void SpikeTreeLeg::Describe(engine::Fields& fields) {
    fields.Optional("rb", rb);
    fields.Optional("endAngle", endAngle);
    fields.Optional("movementCurve", movementCurve);
    fields.Optional("moveDuration", moveDuration);
    fields.Optional("pushForce", pushForce);
    fields.Required("treeRoot", treeRoot);
    fields.Required("squareTr", squareTr);
}

void SpikeTreeLeg::OnCreate() {
    if (!rb) rb = GetComponent<engine::RigidBody>();
    // Taken once, before a swing has turned the leg; each swing starts from this rotation and
    // comes back to it.
    startAngle = Transform().LocalRotation();
}

void SpikeTreeLeg::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void SpikeTreeLeg::OnCollisionEnter(engine::Collider& /*own*/, const engine::Collision& other) {
    // A leg in motion swats no one until it is back.
    if (isMoving) return;
    engine::Collider* collider = other.collider.TryGet();
    EnemyBone* touched = collider ? ReferencingUtility::GetPhysRef<EnemyBone>(*collider) : nullptr;
    if (!touched) return;
    bone = touched;
    Enemy* enemy = touched->enemy();
    if (!enemy || enemy->IsStuck() || enemy->IsOnTree() || enemy->IsDiedFromIce()) return;
    StartSwing();
    touched->FreeUp(false);
    const engine::Vec3 toRoot = treeRoot->Transform().Position() - squareTr->Transform().Position();
    const float length = glm::length(toRoot);
    // A length near zero has no direction, and dividing by it would give infinite or NaN
    // components. The zero vector leaves just the upward part of the push.
    dirToRoot = length > 0.00001f ? toRoot / length : engine::Vec3(0.0f);
    // With pushForce (3, 2) and the root along x, the force is (3, 2, 0), and (6, 4, 0) for a big
    // enemy.
    engine::Vec3 force = dirToRoot * pushForce.x + engine::Vec3(0.0f, 1.0f, 0.0f) * pushForce.y;
    if (enemy->IsBigEnemy()) force *= 2.0f;
    touched->ThrewInDirection(force);
}

void SpikeTreeLeg::StartSwing() {
    start = startAngle;
    end = engine::Euler(endAngle);
    dir = 1;
    movePassed = 0;
    isMoving = true;
    isMovingBack = false;
    foundation::UpdateSystem::StartUpdate(*this);
}

void SpikeTreeLeg::OnSystemUpdate(float deltaTime) {
    // Time runs up to moveDuration and then, with dir at -1, down to 0, so the way back passes the
    // same poses in reverse. With the default 0.3 s and linear curve, 0.15 s gives a blend of 0.5
    // in both directions.
    movePassed += static_cast<float>(dir) * deltaTime;
    const float progress = moveDuration > 0 ? movePassed / moveDuration : 1.0f;
    // movePassed can overshoot either end by part of a frame and a curve can leave the range,
    // while glm::lerp for quaternions asserts a factor from 0 to 1.
    const float blend = std::clamp(movementCurve.Evaluate(progress), 0.0f, 1.0f);
    // A linear blend of two unit quaternions is in general shorter than one, so it is normalised
    // to stay a pure rotation.
    Transform().SetLocalRotation(glm::normalize(glm::lerp(start, end, blend)));
    if (!isMovingBack && movePassed >= moveDuration) {
        isMovingBack = true;
        dir = -dir;
    } else if (isMovingBack && movePassed <= 0) {
        isMoving = false;
        isMovingBack = false;
        dir = 1;
        foundation::UpdateSystem::StopUpdate(*this);
    }
}

}  // namespace enemies
