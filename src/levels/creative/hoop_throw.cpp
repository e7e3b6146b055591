/*
 * Throws stuck or pierced enemies at a basketball hoop. The carrier takes enemies first, then
 * StartMovement asks the current hoop for an aim point and registers for fixed updates. Those
 * updates fly the carrier, free the enemies, count a few steps and then throw them and destroy the
 * carrier's object. The list of carried enemies is kept through all of it, since both the release
 * and the throw walk it.
 */
#include "levels/creative/hoop_throw.h"

#include "data/debug_options.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace levels {

// ---- Hoop ----

void CreativeBasketballObject::Describe(engine::Fields& fields) {
    fields.Required("circleCollider", circleCollider);
    fields.Required("shieldCollider", shieldCollider);
}

void CreativeBasketballObject::OnCreate() {
    if (_instance && _instance.TryGet() != this)
        engine::Log::Error("CreativeBasketballObject: a second hoop on '{}' takes the place of the one on '{}'",
                           Owner().Name(), _instance->Owner().Name());
    _instance = this;
}

void CreativeBasketballObject::OnDestroy() {
    // Only the current hoop clears the reference, so the end of a replaced one leaves its
    // successor in place.
    if (_instance.TryGet() == this) _instance = {};
}

// Each axis is drawn on its own between the box's faces. The box also covers space the shape
// leaves empty, such as the middle of a ring, so the point need not touch the collider.
engine::Vec3 CreativeBasketballObject::RandomPointIn(const engine::Collider& collider) {
    engine::Vec3 min, max;
    collider.Bounds(min, max);
    const engine::Vec3 centre = (min + max) * 0.5f;
    const engine::Vec3 half = (max - min) * 0.5f;
    engine::Vec3 point;
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = engine::Random::Range(centre[axis] - half[axis], centre[axis] + half[axis]);
    return point;
}

engine::Vec3 CreativeBasketballObject::GetCirclePoint() const {
    return RandomPointIn(*circleCollider);
}

engine::Vec3 CreativeBasketballObject::GetShieldPoint() const {
    return RandomPointIn(*shieldCollider);
}

// ---- Carrier ----

void CreativeStickEnemyMover::Describe(engine::Fields& fields) {
    fields.Required("stickRb", stickRb);
    fields.Required("speed", speed);
    fields.Optional("yShiftCurve", yShiftCurve);
    fields.Optional("xShiftCurve", xShiftCurve);
    fields.Optional("circleProbability", circleProbability);
    fields.Optional("maxHeightShift", maxHeightShift);
    fields.Optional("throwForce", throwForce);
    fields.Optional("timeMultiplier", timeMultiplier);
    fields.Optional("framesToSkip", framesToSkip);
}

void CreativeStickEnemyMover::OnCreate() {
    cachedTr = &Owner().Transform();
}

void CreativeStickEnemyMover::OnDestroy() {
    // Covers a carrier destroyed in mid-flight; after a throw the updates have already been
    // stopped.
    foundation::StopFixedUpdate(*this);
}

void CreativeStickEnemyMover::StickEnemy(enemies::Enemy& enemy) {
    stickEnemies.emplace_back(&enemy);
    enemy.Body().SwitchRopePhysics(false);
    enemy.StickTo(*stickRb, true, false);
}

void CreativeStickEnemyMover::StickEnemies(const std::vector<engine::Ref<enemies::Enemy>>& enemies) {
    for (const engine::Ref<enemies::Enemy>& enemy : enemies)
        if (enemy) StickEnemy(*enemy);
}

void CreativeStickEnemyMover::PierceEnemy(enemies::Enemy& enemy, float anchorShift, float massScale) {
    stickEnemies.emplace_back(&enemy);
    enemy.Pierce(*stickRb, true, anchorShift, massScale);
}

void CreativeStickEnemyMover::SetVelocity(const engine::Vec3& velocity) {
    if (!stickRb->IsKinematic()) stickRb->SetVelocity(velocity);
}

void CreativeStickEnemyMover::StartMovement() {
    if (!stickRb->IsKinematic()) stickRb->SetKinematic(true);
    const CreativeBasketballObject* hoop = CreativeBasketballObject::Instance();
    if (hoop)
        endPoint = engine::Random::Range(0, 100) < circleProbability ? hoop->GetCirclePoint() : hoop->GetShieldPoint();
    else
        endPoint = cachedTr->Position();
    shouldThrow = false;
    framesSkipped = 0;
    // At 6 metres, speed 3 and multiplier 0.5 the flight lasts 6 / 3 * 0.5 = 1 second, about half
    // the way. A speed of zero or less gives no flight time instead of a division by zero.
    moveDuration = speed > 0 ? glm::distance(cachedTr->Position(), endPoint) / speed * timeMultiplier : 0.0f;
    foundation::StartFixedUpdate(*this);
}

void CreativeStickEnemyMover::EndMovement() {
    for (const engine::Ref<enemies::Enemy>& enemy : stickEnemies)
        if (enemy) enemy->FreeUp(false);
    shouldThrow = true;
}

void CreativeStickEnemyMover::OnSystemFixedUpdate(float deltaTime) {
    if (moveDuration > moveTimePassed) {
        MoveStep(deltaTime);
        if (moveDuration <= moveTimePassed) EndMovement();
    } else if (!shouldThrow && framesSkipped == 0) {
        // A flight of no length: the carrier is already at its aim, so it lets go at once.
        EndMovement();
    }
    if (!shouldThrow) return;
    // The step that ends the flight already counts as 1, so with framesToSkip at 10 the throw
    // comes on the ninth step after it.
    if (++framesSkipped < framesToSkip) return;
    Throw();
    shouldThrow = false;
    foundation::StopFixedUpdate(*this);
    engine::Destroy(&Owner());
}

void CreativeStickEnemyMover::MoveStep(float deltaTime) {
    moveTimePassed += deltaTime;
    // The curve is read at the seconds flown, not at a share of the flight, and its value acts as
    // an upward speed, not as a height.
    const float lift = yShiftCurve.Evaluate(moveTimePassed);
    const engine::Vec3 toEnd = endPoint - cachedTr->Position();
    const float distance = glm::length(toEnd);
    // The direction is taken anew each step, so the flight keeps turning toward the aim after the
    // lift has pushed it off the line. Very close to the aim it becomes zero, which avoids
    // dividing by a vanishing length.
    dir = distance < 0.00001f ? engine::Vec3(0.0f) : toEnd / distance;
    cachedTr->SetPosition(cachedTr->Position() + dir * speed * deltaTime +
                          engine::Vec3(0.0f, 1.0f, 0.0f) * lift * maxHeightShift * deltaTime);
}

void CreativeStickEnemyMover::Throw() {
    const bool immortal = data::DebugOptions::Current().ImmortalEnemies;
    for (const engine::Ref<enemies::Enemy>& enemy : stickEnemies) {
        // An enemy can be gone by now, since steps pass between the release and the throw.
        if (!enemy) continue;
        enemy->ThrewInDirection(throwForce, false, 0.0f);
        if (immortal) enemy->ForceCannotDie();
    }
}

}  // namespace levels
