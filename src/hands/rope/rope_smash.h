#pragma once

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

#include <array>
#include <optional>
#include <unordered_set>

namespace engine {
class Collider;
}  // namespace engine

namespace enemies {
class Enemy;
}  // namespace enemies

namespace hands {

class IceRopeHandConfig;
class SmashRopeHandConfig;
class SuckerHandConfig;

/// The ground under a rope hand and the blow of a slam on it, which the ice, sucker and wrap hands share.
class RopeSmash {
public:
    static constexpr int kMaxColliders = 300;

    /// How a blow treats what it meets.
    struct Rules {
        /// Kinematic enemy bones are hit too (other kinematic bodies never are).
        bool hitKinematicBones = false;
        /// An enemy that died from ice shatters in place of flying.
        bool shatterIceDead = false;
    };

    /// The height of the top of the ground in a thin box 5 m above and below `centre`, or nothing. Ground is what
    /// the query finds on `groundLayer` that no moving body carries (a ragdoll or a held crate is never ground).
    /// Looks at no more than `maxColliders` colliders.
    std::optional<float> FindGroundTop(const engine::Vec3& centre, engine::LayerMask groundLayer,
                                       int maxColliders = kMaxColliders);

    /// Starts a new blow: forgets the colliders the last one handled.
    void Clear() { allreadyAppliedColliders.clear(); }
    /// Marks every bone collider of `enemy` as handled, so the blow leaves it alone.
    void AddEnemyColliders(const enemies::Enemy& enemy);
    /// Throws up, shatters or breaks what lies within the configured radius of `centre`, each enemy once; then
    /// a medium vibration and a camera shake.
    void SmashOnGround(const engine::Vec3& centre, const SmashRopeHandConfig& config, Rules rules);

private:
    std::array<engine::OverlapHit, kMaxColliders> affectedColliders{};
    std::unordered_set<const engine::Collider*> allreadyAppliedColliders;
};

}  // namespace hands
