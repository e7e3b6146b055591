/*
 * Links one ragdoll bone to the enemy it belongs to: it routes damage, conditions and muscle hits,
 * drives the bone's physics body and joint, and reacts to contacts. OnCreate must find the bone's
 * index first, because Rigidbody(), the joint methods and the muscle hits look things up by it.
 * IsCovered() is the central switch: while a protective element lives, it takes the damage and
 * shields the enemy from conditions. Contacts read the enemy's thrown and stuck states and share
 * its collidedObjects list with its other bones.
 */
#include "enemies/enemy_bone.h"

#include "data/platform.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/objects/glass_wall.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "enemies/protective_element.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ragdoll/ragdoll.h"
#include "engine/rope/rope_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/singleton.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

namespace enemies {

using engine::Vec3;

// Shards -------------------------------------------------------------------------------------------------------------

void EnemyShard::Describe(engine::Fields& fields) {
    fields.Required("_rigidbody", _rigidbody);
    fields.Optional("_collider", _collider);
}

void EnemyShard::TogglePhysics(bool state) {
    // A loose shard is the opposite of a kinematic one, hence the negation; its collider is on
    // only while it is loose.
    if (_rigidbody) _rigidbody->SetKinematic(!state);
    if (_collider) _collider->SetEnabled(state);
}

void EnemyShard::AddForce(const Vec3& force, engine::ForceMode mode) {
    if (_rigidbody) _rigidbody->AddForce(force, mode);
}

void EnemyShard::AddTorque(const Vec3& torque, engine::ForceMode mode) {
    if (_rigidbody) _rigidbody->AddTorque(torque, mode);
}

// Bone ---------------------------------------------------------------------------------------------------------------

void EnemyBone::Describe(engine::Fields& fields) {
    fields.Required("_enemy", _enemy);
    fields.Optional("_damageSettings", _damageSettings);
    fields.Optional("_collider", _collider);
    fields.Optional("_shards", _shards);
    fields.Optional("ropeCollider", ropeCollider);
}

void EnemyBone::OnCreate() {
    // A configured collider wins; otherwise the one on the bone's own object is used.
    if (!_collider) _collider = GetComponent<engine::Collider>();
    if (const engine::Ragdoll* ragdoll = GetRagdoll()) {
        // The object's name is the key, so renaming it without renaming the ragdoll's bone breaks
        // the link. A name that is not found is logged and _bone keeps its earlier value.
        const int index = ragdoll->BoneIndex(Owner().Name());
        if (index < 0)
            engine::Log::Error("enemy_bone.cpp: '{}' names no bone of its ragdoll", Owner().Name());
        else
            _bone = engine::Bone(index);
    }
    FindProtection();
}

void EnemyBone::OnStart() {
    // A second chance for an element that was not there at creation; one already found is kept.
    if (!_protectiveElement) FindProtection();
}

void EnemyBone::FindProtection() {
    ProtectiveElement* found = Owner().GetComponentInChildren<ProtectiveElement>(true);
    // Only an element directly under this bone counts. One found deeper, for instance under a
    // nested bone, does not protect this one.
    _hasProtection = found && found->Owner().Parent() == &Owner();
    _protectiveElement = _hasProtection ? found : nullptr;
    if (_hasProtection) found->SetBone(this);
}

Enemy* EnemyBone::enemy() const {
    return _enemy.TryGet();
}
engine::Collider* EnemyBone::collider() const {
    return _collider.TryGet();
}
engine::RopeCollider* EnemyBone::RopeCollider() const {
    return ropeCollider.TryGet();
}
ProtectiveElement* EnemyBone::Protection() const {
    return _protectiveElement.TryGet();
}

engine::Ragdoll* EnemyBone::GetRagdoll() const {
    const engine::SceneObject* parent = Owner().Parent();
    // The ragdoll has to sit on the bone's direct parent. It is looked up on each call, so the
    // answer follows a change of parent.
    return parent ? parent->GetComponent<engine::Ragdoll>() : nullptr;
}

engine::PhysicsWorld* EnemyBone::World() const {
    return engine::Physics::Existing();
}

engine::BodyId EnemyBone::Rigidbody() const {
    const engine::Ragdoll* ragdoll = GetRagdoll();
    // Gives an empty id when there is no ragdoll or it has no active part; callers either test for
    // that or hand the id on.
    return ragdoll && ragdoll->Active() ? ragdoll->Active()->BodyOf(_bone) : engine::BodyId{};
}

bool EnemyBone::IsCovered() const {
    const ProtectiveElement* element = _protectiveElement.TryGet();
    // Once the element dies or is destroyed this turns false without further bookkeeping, and the
    // next damage reaches the enemy.
    return _hasProtection && element && element->IsAlive();
}

bool EnemyBone::HasShield() const {
    // Asks only for the kind of element, not whether it is alive, unlike IsCovered().
    return dynamic_cast<const Shield*>(_protectiveElement.TryGet()) != nullptr;
}

// Damage: weighed here, then to the element that covers the bone or to the enemy.

IHealth* EnemyBone::Target() {
    // Chooses the same receiver as TakeDamage does.
    if (IsCovered()) return _protectiveElement.TryGet();
    return _enemy.TryGet();
}

bool EnemyBone::CanDie() const {
    return _enemy && _enemy->CanDie();
}

void EnemyBone::TakeDamage(float damage) {
    if (IsCovered())
        _protectiveElement->TakeDamage(damage);
    else if (_enemy)
        _enemy->TakeDamage(damage);
}

void EnemyBone::TakeDamage(float damage, const Element& element) {
    // The multiplier is applied once, here, whichever receiver follows: 20 damage at a multiplier
    // of 1.5 is passed on as 30. This overload gives the enemy the amount without the element.
    const float weighed = _damageSettings.GetMultiplier(element) * damage;
    if (IsCovered())
        _protectiveElement->TakeDamage(weighed, element);
    else if (_enemy)
        _enemy->TakeDamage(weighed);
}

void EnemyBone::TakeDamage(float damage, const Element& element, float fxPower) {
    const float weighed = _damageSettings.GetMultiplier(element) * damage;
    if (IsCovered())
        _protectiveElement->TakeDamage(weighed, element);
    else if (_enemy)
        _enemy->TakeDamage(weighed, element, fxPower);
}

void EnemyBone::Kill() {
    // Goes straight to the enemy past any cover, and deals exactly its current health so that the
    // death runs through the ordinary damage path.
    if (_enemy && _enemy->CanDie()) _enemy->TakeDamage(_enemy->CurrentHealth());
}

void EnemyBone::Heal(float healValue) {
    if (_enemy) _enemy->Heal(healValue);
}

void EnemyBone::ApplyCondition(const data::Condition& condition) {
    // A covered bone drops the condition: it is neither passed to the covering element nor kept
    // for later.
    if (!IsCovered() && _enemy) _enemy->ApplyCondition(condition);
}

void EnemyBone::ApplyConditions(std::span<const data::Condition> conditions) {
    if (!IsCovered() && _enemy) _enemy->ApplyConditions(conditions);
}

// Forwarded.

void EnemyBone::StickTo(engine::RigidBody& stickToRb) {
    // This and the next three forwards need _enemy to be set; they do not test it as the damage
    // methods do.
    _enemy->StickTo(stickToRb, false, false);
}
void EnemyBone::FreeUp(bool zerofyBody) {
    _enemy->FreeUp(zerofyBody);
}
void EnemyBone::ThrewInDirection(const Vec3& force) {
    _enemy->ThrewInDirection(force, false, 0);
}
void EnemyBone::PushBack(float pushForce) {
    _enemy->PushBack(pushForce);
}

// Muscles.

void EnemyBone::HitMuscle(const Vec3& force) {
    HitMuscle(force, Position());
}

void EnemyBone::HitMuscle(const Vec3& force, const Vec3& position) {
    // The one difference from ForceHitMuscle: a living protective element absorbs the hit
    // entirely.
    if (IsCovered()) return;
    ForceHitMuscle(force, position);
}

void EnemyBone::ForceHitMuscle(const Vec3& force) {
    ForceHitMuscle(force, Position());
}

void EnemyBone::ForceHitMuscle(const Vec3& force, const Vec3& position) {
    engine::Ragdoll* ragdoll = GetRagdoll();
    if (!ragdoll) return;
    ragdoll->HitMuscle(_bone, force, position, _unPin);
}

void EnemyBone::AddForce(const Vec3& force, engine::ForceMode mode) {
    engine::PhysicsWorld* world = World();
    const engine::BodyId body = Rigidbody();
    if (!world || !body) return;
    // The force is given in the bone's own axes and turned into world axes here. For a bone
    // rotated 90 degrees about Z, (1, 0, 0) pushes along (0, 1, 0). AddTorque passes its vector on
    // unrotated.
    world->AddForce(body, world->GetPose(body).rotation * force, mode);
}

void EnemyBone::AddTorque(const Vec3& torque, engine::ForceMode mode) {
    engine::PhysicsWorld* world = World();
    if (world) world->AddTorque(Rigidbody(), torque, mode);
}

// The ragdoll's own joint.

void EnemyBone::SetJointAngular(engine::JointMotion motion) {
    engine::PhysicsWorld* world = World();
    const engine::Ragdoll* ragdoll = GetRagdoll();
    if (!world || !ragdoll || !ragdoll->Active()) return;
    const engine::JointId joint = ragdoll->Active()->JointOf(_bone);
    if (world->IsValid(joint)) {
        // The description is read, changed and written back, so that the joint's other settings
        // survive.
        engine::JointDesc desc = world->GetJointDesc(joint);
        desc.angular = {motion, motion, motion};
        world->SetJointDesc(joint, desc);
    }
}

void EnemyBone::LockJoint() {
    SetJointAngular(engine::JointMotion::Locked);
    // Besides locking the joint, this sets a mask of frozen axes on the body itself. LimitJoint
    // and FreeJoint both clear that mask, so either one undoes it; they differ only in the motion
    // they leave to the joint.
    if (engine::PhysicsWorld* world = World()) world->SetFrozenAxes(Rigidbody(), glm::bvec3(false), glm::bvec3(true));
}

void EnemyBone::LimitJoint() {
    SetJointAngular(engine::JointMotion::Limited);
    if (engine::PhysicsWorld* world = World()) world->SetFrozenAxes(Rigidbody(), glm::bvec3(false), glm::bvec3(false));
}

void EnemyBone::FreeJoint() {
    SetJointAngular(engine::JointMotion::Free);
    if (engine::PhysicsWorld* world = World()) world->SetFrozenAxes(Rigidbody(), glm::bvec3(false), glm::bvec3(false));
}

void EnemyBone::ZerofyBone() {
    engine::PhysicsWorld* world = World();
    const engine::BodyId body = Rigidbody();
    if (!world || !world->IsValid(body)) return;
    world->SetVelocity(body, Vec3(0.0f));
    world->SetAngularVelocity(body, Vec3(0.0f));
}

// Switches.

void EnemyBone::SwitchCollider(bool state) {
    // Acts only on a change, judged by the component's flag. ToggleCollider writes that flag and
    // the physics world together, and changing one alone would make this test misleading.
    if (_collider && _collider->Enabled() != state) ToggleCollider(state);
}

void EnemyBone::ToggleCollider(bool state) {
    if (!_collider) return;
    _collider->SetEnabled(state);
    if (engine::PhysicsWorld* world = World()) world->SetColliderEnabled(_collider->Id(), state);
}

void EnemyBone::ToggleGravity(bool state) {
    if (engine::PhysicsWorld* world = World()) world->SetGravityEnabled(Rigidbody(), state);
}

void EnemyBone::SetTrigger(bool state) {
    if (!_collider) return;
    if (engine::PhysicsWorld* world = World()) world->SetColliderTrigger(_collider->Id(), state);
}

void EnemyBone::SwitchRopePhysics(bool state) {
    if (ropeCollider && ropeCollider->Enabled() != state) ropeCollider->SetEnabled(state);
}

void EnemyBone::SwitchCollisionWithRope(bool shouldCollide, int ropeLayer) {
    if (!ropeCollider) return;
    // Layers wrap at 16, so 5 and 21 mean the same bit. The upper half of the filter tells what
    // the collider meets: layer 5 is read from bit 21. The layer must not be negative, as its
    // remainder could be negative too and point into the lower half.
    const int bit = ropeLayer % 16;
    const bool collides = (ropeCollider->Filter() >> (16 + bit)) & 1u;
    if (collides != shouldCollide) ropeCollider->SetCollidesWith(bit, shouldCollide);
}

// Shards and protection.

void EnemyBone::BreakShards() {
    // Shards break once. A covered bone returns before the flag is set, so a later call can still
    // break them when the cover is gone.
    if (_shardsBroken || IsCovered()) return;
    _shardsBroken = true;
    // Up and slightly back at a strength of 7, roughly (0, 6.26, -3.13).
    const Vec3 push = glm::normalize(Vec3(0.0f, 1.0f, -0.5f)) * 7.0f;
    engine::Transform* parent = _enemy ? _enemy->CPParent() : nullptr;
    for (const engine::Ref<EnemyShard>& shard : _shards) {
        if (!shard) continue;
        // The shard leaves the bone first, so that it no longer moves with it.
        shard->Transform().SetParent(parent, true);
        // Has to come before the impulses, since a kinematic body does not respond to forces.
        shard->TogglePhysics(true);
        shard->AddForce(push, engine::ForceMode::Impulse);
        shard->AddTorque({-15.0f, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    }
}

void EnemyBone::BreakProtectiveElement() {
    // Damage equal to the remaining health goes through the element's own TakeDamage, so it ends
    // as it would from a hit.
    if (IsCovered()) _protectiveElement->TakeDamage(_protectiveElement->CurrentHealth());
}

void EnemyBone::PushProtectiveElement(const Vec3& force) {
    if (IsCovered()) _protectiveElement->PushInDirection(force);
}

void EnemyBone::PierceToTree(engine::RigidBody& connectToRb, const Vec3& anchor, float massScale) {
    engine::PhysicsWorld* world = World();
    if (world) {
        engine::JointDesc desc;
        desc.massScale = massScale;
        desc.connectedAnchor = anchor;
        desc.highAngularX = 30.0f;
        desc.linear = {engine::JointMotion::Locked, engine::JointMotion::Locked, engine::JointMotion::Locked};
        desc.angular = {engine::JointMotion::Locked, engine::JointMotion::Locked, engine::JointMotion::Locked};
        // This is the bone's own joint, separate from the one EnemyBody keeps, so
        // EnemyBody::FreeUp does not destroy it.
        stickJoint = world->CreateJoint(Rigidbody(), connectToRb.Body(), desc);
    }
    // The bone counts as pierced and the enemy is told even when there was no physics world to
    // make a joint in.
    _isPierced = true;
    _enemy->PierceToTree(connectToRb);
}

// Placement.

Vec3 EnemyBone::Position() const {
    return Owner().Transform().Position();
}
void EnemyBone::SetPosition(const Vec3& position) {
    engine::PhysicsWorld* world = World();
    const engine::BodyId body = Rigidbody();
    // Body and transform are both written so that they agree; the body keeps its rotation. Without
    // a valid body only the transform moves.
    if (world && world->IsValid(body)) world->SetPose(body, {position, world->GetPose(body).rotation});
    Owner().Transform().SetPosition(position);
}
Vec3 EnemyBone::Up() const {
    return Owner().Transform().Rotation() * Vec3(0.0f, 1.0f, 0.0f);
}
void EnemyBone::SetUp(const Vec3& up) {
    // The shortest turn from +Y to the wanted direction replaces the whole rotation, so any
    // earlier heading about that axis is lost. glm::rotation needs unit vectors, and up must not
    // be zero, because normalizing it would give NaN.
    const engine::Quat rotation = glm::rotation(Vec3(0.0f, 1.0f, 0.0f), glm::normalize(up));
    engine::PhysicsWorld* world = World();
    const engine::BodyId body = Rigidbody();
    if (world && world->IsValid(body)) world->SetPose(body, {world->GetPose(body).position, rotation});
    Owner().Transform().SetRotation(rotation);
}
Vec3 EnemyBone::EulerAngles() const {
    return engine::ToEuler(Owner().Transform().Rotation());
}
void EnemyBone::SetEulerAngles(const Vec3& degrees) {
    const engine::Quat rotation = engine::Euler(degrees);
    engine::PhysicsWorld* world = World();
    const engine::BodyId body = Rigidbody();
    if (world && world->IsValid(body)) world->SetPose(body, {world->GetPose(body).position, rotation});
    Owner().Transform().SetRotation(rotation);
}
Vec3 EnemyBone::Velocity() const {
    engine::PhysicsWorld* world = World();
    return world ? world->Velocity(Rigidbody()) : Vec3(0.0f);
}
void EnemyBone::SetVelocity(const Vec3& velocity) {
    if (engine::PhysicsWorld* world = World()) world->SetVelocity(Rigidbody(), velocity);
}

float EnemyBone::SquaredSpeed() const {
    const Vec3 velocity = Velocity();
    // Squared to spare a root; the contact code compares it with 1, which is the same as a speed
    // of 1.
    return glm::dot(velocity, velocity);
}

// Contacts: what a thrown or held enemy does to what it meets.

void EnemyBone::OnCollisionEnter(engine::Collider& /*own*/, const engine::Collision& other) {
    Enemy* self = _enemy.TryGet();
    engine::Collider* otherCollider = other.collider.TryGet();
    if (!self || !otherCollider) return;
    engine::SceneObject& g = otherCollider->Owner();
    if (self->IsThrown()) {
        ThrownContact(g, other);
        // Handling the throw may have deactivated the enemy or begun destroying this bone, and
        // then the rest must not run.
        if (!self->Owner().ActiveInHierarchy() || IsDestroying()) return;
    }
    const bool onPlatform = foundation::ReferencingUtility::GetPhysRef<data::Platform>(g) != nullptr;
    if (!self->IsStuck() && self->IsAddRirirHandStuck() && onPlatform) self->ImpulseFromGroundUp();
    // Any slow contact counts as landing here, not just one with a platform; a velocity of (0.6,
    // 0, 0.6) gives 0.72 and passes.
    if (self->IsAlive() && !self->IsStuck() && !self->IsAddRirirHandStuck() && SquaredSpeed() < 1.0f)
        self->LandedDown();
    // A held enemy breaks the glass walls it touches.
    if (self->IsStuck())
        if (GlassWall* wall = foundation::ReferencingUtility::GetPhysRef<GlassWall>(g)) wall->Kill();
}

void EnemyBone::ThrownContact(engine::SceneObject& g, const engine::Collision& collision) {
    Enemy& self = *_enemy;
    // The cases are tried in order and the first three end the handling, so an object that matches
    // several is treated as the earliest one.
    if (Obstacle* obstacle = foundation::ReferencingUtility::GetPhysRef<Obstacle>(g)) {
        obstacle->Kill();
        self.GetDamageFromSmash();
        return;
    }
    if (EnemyBone* otherBone = foundation::ReferencingUtility::GetPhysRef<EnemyBone>(g);
        otherBone && otherBone->enemy() && otherBone->enemy() != &self) {
        const Vec3 n = collision.normal;
        // The other enemy is struck at its root whichever bone was touched: against the normal
        // sideways and upward by a fixed amount. A normal of (1, 0, 0) gives (-5000, 5000, 0).
        otherBone->enemy()->Body().RootBone().HitMuscle({-5000.0f * n.x, 5000.0f, -5000.0f * n.z});
        self.GetDamageFromSmash();
        return;
    }
    if (InteractableObject* interactable = foundation::ReferencingUtility::GetPhysRef<InteractableObject>(g);
        interactable && !interactable->IsActivated()) {
        interactable->TakeDamage(interactable->CurrentHealth());
        self.GetDamageFromSmash();
        return;
    }
    const bool platform = foundation::ReferencingUtility::GetPhysRef<data::Platform>(g) != nullptr;
    const bool boxObstacle = !platform && foundation::ReferencingUtility::GetPhysRef<BoxObstacle>(g) != nullptr;
    if (!platform && !boxObstacle) return;
    if (platform) {
        // An enemy iced to the fatal level cracks on the platform and takes neither smash damage
        // nor a blood effect from this contact.
        if (self.IcePower() >= self.FatalIcePower()) {
            self.PlayIceCrackFx();
            return;
        }
        if (SquaredSpeed() < 1.0f) {
            self.LandedDown();
            if (self.IsAddRirirHandStuck()) self.ImpulseFromGroundUp();
        }
    }
    // The list belongs to the enemy, so when several of its bones meet one object, only the first
    // draws blood. Smash damage is asked for on each contact.
    const bool first =
        std::find(self.collidedObjects.begin(), self.collidedObjects.end(), g.Id()) == self.collidedObjects.end();
    if (first) self.collidedObjects.push_back(g.Id());
    self.GetDamageFromSmash();
    if (first) {
        const Vec3 n = collision.normal;
        const engine::Quat look = engine::LookRotation(n, Vec3(0.0f, 1.0f, 0.0f)) * engine::Euler({0.0f, 90.0f, 90.0f});
        // The effect is lifted 0.2 off the surface along the normal: a hit at (3, 0, 1) on level
        // ground plays at (3, 0.2, 1).
        self.PlayBloodHitFX(collision.point + n * 0.2f, look);
    }
}

void EnemyBone::OnCollisionExit(engine::Collider& /*own*/, const engine::Collision& other) {
    Enemy* self = _enemy.TryGet();
    engine::Collider* otherCollider = other.collider.TryGet();
    if (!self || !otherCollider || !self->IsStuck()) return;
    engine::SceneObject& g = otherCollider->Owner();
    if (foundation::ReferencingUtility::GetPhysRef<data::Platform>(g) ||
        foundation::ReferencingUtility::GetPhysRef<BoxObstacle>(g))
        std::erase(self->collidedObjects, g.Id());
}

}  // namespace enemies
