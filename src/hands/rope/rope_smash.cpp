/*
 * Finds the height of the ground near a point and deals the blow of a slam around another. Both
 * queries write into the same hit buffer, so the hits of one are gone once the other runs. The set
 * of handled colliders lasts until Clear, which lets a caller call Clear, spare an enemy through
 * AddEnemyColliders and then call SmashOnGround.
 */
#include "hands/rope/rope_smash.h"

#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "foundation/haptic_wrapper.h"
#include "foundation/singleton.h"
#include "hands/rope/rope_hand_config.h"

#include <algorithm>
#include <span>

namespace hands {

namespace {

// An id that is not valid counts as not carried: FindGroundTop still accepts such a hit as ground,
// while SmashOnGround passes it over.
bool Carried(const engine::PhysicsWorld& world, engine::BodyId body) {
    return world.IsValid(body) && world.Type(body) != engine::BodyType::Static;
}

}  // namespace

std::optional<float> RopeSmash::FindGroundTop(const engine::Vec3& centre, engine::LayerMask groundLayer,
                                              int maxColliders) {
    engine::PhysicsWorld& world = engine::Physics::World();
    engine::QueryFilter filter;
    filter.layers = groundLayer;
    // The clamp keeps the span inside the array: a request for 500 gives 300 slots, and a negative
    // one gives none, so no ground is found.
    const std::span<engine::OverlapHit> buffer(affectedColliders.data(),
                                               size_t(std::clamp(maxColliders, 0, kMaxColliders)));
    const int found =
        world.OverlapBox(centre, engine::Vec3(0.1f, 5.0f, 0.1f), engine::Quat(1, 0, 0, 0), buffer, filter);
    for (int i = 0; i < found; ++i) {
        if (Carried(world, buffer[size_t(i)].body)) continue;
        const engine::Collider* collider = engine::Physics::ColliderOf(buffer[size_t(i)].collider);
        if (!collider) continue;
        engine::Vec3 min, max;
        collider->Bounds(min, max);
        // The first hit that qualifies decides the height, in the order the query returns them.
        return max.y;
    }
    return std::nullopt;
}

void RopeSmash::AddEnemyColliders(const enemies::Enemy& enemy) {
    for (const engine::Ref<enemies::EnemyBone>& bone : enemy.Body().AllBones())
        if (const enemies::EnemyBone* b = bone.TryGet())
            if (const engine::Collider* collider = b->collider()) allreadyAppliedColliders.insert(collider);
}

void RopeSmash::SmashOnGround(const engine::Vec3& centre, const SmashRopeHandConfig& config, Rules rules) {
    using foundation::ReferencingUtility;
    engine::PhysicsWorld& world = engine::Physics::World();
    engine::QueryFilter filter;
    filter.layers = config.affectedLayers;
    const int found = world.OverlapSphere(centre, config.smashAffectRadius, affectedColliders, filter);
    const engine::Vec3 up = engine::axis::Up;
    for (int i = 0; i < found; ++i) {
        const engine::OverlapHit& hit = affectedColliders[size_t(i)];
        engine::Collider* collider = engine::Physics::ColliderOf(hit.collider);
        // Handled colliders are looked up per hit because the set grows during the loop. When the
        // first bone of an enemy is met, all its bone colliders go in, so five bones inside the
        // radius still make one hit.
        if (!collider || !Carried(world, hit.body) || allreadyAppliedColliders.contains(collider)) continue;
        enemies::EnemyBone* bone = ReferencingUtility::GetPhysRef<enemies::EnemyBone>(*collider);
        const bool kinematic = world.Type(hit.body) == engine::BodyType::Kinematic;
        if (kinematic && !(bone && rules.hitKinematicBones)) continue;
        // A bone without an enemy falls through to the object and obstacle tests below.
        if (enemies::Enemy* enemy = bone ? bone->enemy() : nullptr) {
            AddEnemyColliders(*enemy);
            if (rules.shatterIceDead && enemy->IsDiedFromIce())
                enemy->PlayIceCrackFx();
            else
                enemy->ThrewInDirection(up * float(config.smashEnemyForce), true, float(config.smashDamage));
        } else if (auto* object = ReferencingUtility::GetPhysRef<enemies::InteractableObject>(*collider)) {
            // Damage equal to the health left, so an object with 30 health takes 30.
            object->TakeDamage(object->CurrentHealth());
        } else if (auto* obstacle = ReferencingUtility::GetPhysRef<enemies::Obstacle>(*collider)) {
            obstacle->Throw(up * float(config.smashForce), true);
        }
    }
    if (foundation::HapticWrapper* haptics = foundation::HapticWrapper::Instance())
        haptics->TryToVibrate(foundation::VibrateType::Medium);
    data::Hub::CameraShake.Raise();
}

}  // namespace hands
