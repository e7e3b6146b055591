#pragma once

#include "engine/content/fields.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class Collider;
class RigidBody;
class Transform;
}  // namespace engine

namespace enemies {
class Enemy;
}

namespace levels {

/// The basketball hoop of the creative scene: the carrier aims at a random point of its ring or its backboard.
/// One per scene; a second one logs an error and takes over.
class CreativeBasketballObject final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The hoop of the running scene, or null.
    static CreativeBasketballObject* Instance() { return _instance.TryGet(); }

    /// A uniformly random point in the world-space bounding box of the ring's collider.
    engine::Vec3 GetCirclePoint() const;
    /// The same for the backboard's collider.
    engine::Vec3 GetShieldPoint() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    static engine::Vec3 RandomPointIn(const engine::Collider& collider);

    engine::Ref<engine::Collider> circleCollider;
    engine::Ref<engine::Collider> shieldCollider;
    static inline engine::Ref<CreativeBasketballObject> _instance;
};

/// A one-shot carrier for the hoop throw: enemies are stuck to its body, it flies toward the hoop for a share of
/// the straight flight time, lets them go, and ten physics steps later throws them and removes itself.
class CreativeStickEnemyMover final : public engine::Component, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Sticks the enemy to the carrier's body, unturned and not by the hips, with its rope physics off.
    void StickEnemy(enemies::Enemy& enemy);
    void StickEnemies(const std::vector<engine::Ref<enemies::Enemy>>& enemies);
    void PierceEnemy(enemies::Enemy& enemy, float anchorShift, float massScale);
    /// Metres a second; ignored while the body is kinematic.
    void SetVelocity(const engine::Vec3& velocity);
    /// Aims at the hoop and starts the flight; the body turns kinematic.
    void StartMovement();
    /// Frees every carried enemy and starts the countdown to the throw.
    void EndMovement();

    const engine::Vec3& EndPoint() const { return endPoint; }
    /// Seconds.
    float MoveDuration() const { return moveDuration; }
    float MoveTimePassed() const { return moveTimePassed; }
    bool ShouldThrow() const { return shouldThrow; }
    const std::vector<engine::Ref<enemies::Enemy>>& StickEnemiesList() const { return stickEnemies; }

    void OnSystemFixedUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void MoveStep(float deltaTime);
    void Throw();

    engine::Ref<engine::RigidBody> stickRb;
    float speed = 0;  ///< Metres a second.
    engine::Curve yShiftCurve;
    engine::Curve xShiftCurve;
    int32_t circleProbability = 0;  ///< Percent.
    float maxHeightShift = 0;
    engine::Vec3 throwForce{0.0f};
    float timeMultiplier = 0.5f;
    engine::Vec3 endPoint{0.0f};
    std::vector<engine::Ref<enemies::Enemy>> stickEnemies;
    float moveDuration = 0;    ///< Seconds.
    float moveTimePassed = 0;  ///< Seconds.
    engine::Transform* cachedTr = nullptr;
    engine::Vec3 dir{0.0f};
    int32_t framesToSkip = 10;
    int32_t framesSkipped = 0;
    bool shouldThrow = false;
};

}  // namespace levels
