#pragma once

#include "enemies/objects/interactable_object.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/physics/physics.h"
#include "foundation/update_system.h"
#include "hands/rope/rope_world_object.h"

#include <vector>

namespace engine {
class RigidBody;
class Template;
}  // namespace engine
namespace foundation {
class AudioEvent;
class Rotator;
}  // namespace foundation
namespace hands {
class ParticleFX;
}

namespace enemies {

class Enemy;
class EnemyBone;
class SpikeTree;

/// One spike of a spike tree: impales the enemy that touches it, which dies on it.
class SpikeNode final : public engine::Component, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;
    void SetSpikeTree(SpikeTree& tree) { _tree = &tree; }
    /// The impaled bone and the world point of the impaling.
    engine::Event<engine::Ref<EnemyBone>, engine::Vec3> OnPiercedEnemy;

    void OnCollisionEnter(engine::Collider& own, const engine::Collision& other) override;

private:
    void OnCreate() override;
    void OnDestroy() override { OnPiercedEnemy.Clear(); }

    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::Collider> col;
    engine::Ref<SpikeTree> _tree;
};

/// A spinning tree of spikes. Every impaling and every activation by damage (re)starts a spin of
/// `rotationDuration` seconds with confetti.
class SpikeTree final : public InteractableObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    /// No vibration and no hub event of its own.
    void TakeDamage(float damage) override;
    using InteractableObject::TakeDamage;
    void SwitchToKinematicState(bool state, bool switchRopePhysics) override;

    bool ContainsEnemy(const Enemy* enemy) const;
    bool IsPlaying() const { return isPlaying; }
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnAwake() override;
    void OnDestroyEvent() override;
    void OnVisibilityChangedTo(bool isVisible) override;
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) override;
    void Activate() override;
    void OnRevive() { ResetToInitialState(); }
    void PlayConfetti(bool disappear);
    void OnEnemyPierced(engine::Ref<EnemyBone> bone, engine::Vec3 point);

    engine::Ref<foundation::Rotator> treeRotator;
    engine::Ref<engine::Template> treeConfetti;
    engine::Ref<engine::Template> longConefetti;
    engine::Ref<engine::SceneObject> treeConfettiRoot;
    float rotationDuration = 2.0f;  ///< Seconds.
    std::vector<engine::Ref<SpikeNode>> spikeNodes;
    engine::Ref<engine::Template> bloodVfx;
    engine::Ref<foundation::AudioEvent> _activationSound;
    hands::RopeWorldObject ropeWorldObject;
    bool isPlaying = false;
    float rotatedDuration = 0;
    /// The confetti of the running spin, kept apart from the short bursts that visibility changes throw, so that
    /// the spin's end always takes back its own.
    engine::Ref<hands::ParticleFX> treeConfettiFx;
    std::vector<engine::Ref<Enemy>> enemiesPierced;
};

/// A swinging leg of a spike tree: swats the enemy that touches it towards the tree and up, then swings back.
class SpikeTreeLeg final : public engine::Component, public foundation::IUpdatable, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;
    bool IsMoving() const { return isMoving; }

    void OnSystemUpdate(float deltaTime) override;
    void OnCollisionEnter(engine::Collider& own, const engine::Collision& other) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void StartSwing();

    engine::Ref<engine::RigidBody> rb;
    engine::Vec3 endAngle{0.0f};  ///< Euler degrees of the swung-out local rotation.
    engine::Curve movementCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float moveDuration = 0.3f;  ///< Seconds of one swing.
    engine::Vec2 pushForce{0.0f};
    engine::Ref<engine::SceneObject> treeRoot;
    engine::Ref<engine::SceneObject> squareTr;
    int32_t dir = 1;
    engine::Quat startAngle{1.0f, 0.0f, 0.0f, 0.0f};
    float movePassed = 0;
    bool isMoving = false;
    bool isMovingBack = false;
    engine::Quat end{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quat start{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<EnemyBone> bone;
    engine::Vec3 dirToRoot{0.0f};
};

}  // namespace enemies
