#pragma once

#include "data/elements.h"
#include "enemies/objects/interactable_object.h"
#include "enemies/objects/obstacle.h"
#include "engine/core/event.h"
#include "engine/physics/physics.h"
#include "hands/rope/rope_world_object.h"

#include <array>
#include <vector>

namespace engine {
class Collider;
class ParticleSystem;
class Renderable;
class RigidBody;
}  // namespace engine
namespace foundation {
class AudioEvent;
}

namespace enemies {

/// One loose piece of a breaking model and the pose it is put back to.
struct ShardData {
    engine::Ref<engine::SceneObject> shard;
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Ref<engine::SceneObject> StartParent;
    engine::Vec3 StartPosition{0.0f};                    ///< Local.
    engine::Quat StartRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< Local.
    bool captured = false;

    void Describe(engine::Fields& fields);
    /// Takes the start pose from where the shard stands now, unless content gave a parent.
    void Capture();
    /// Back under the start parent at the start pose and scale 1.
    void Restore();
    /// Off its parent and simulated.
    void Release();
    void SetKinematic(bool kinematic) const;
};

/// A model that shatters: the whole model hides, its shards fall loose, lie for `_fadeoutDelay` seconds, shrink
/// away over `_fadeoutDuration` seconds and are gone.
class BreakableModel final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Break();
    void ResetToInitialState();
    engine::Event<> OnShardsDisappeared;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override { OnShardsDisappeared.Clear(); }

    engine::Ref<engine::RigidBody> _mainRigidbody;
    bool _alwaysKinematic = false;
    engine::Ref<engine::Collider> _mainCollider;
    engine::Ref<engine::Renderable> _mainRenderer;
    std::vector<ShardData> _shards;
    float _fadeoutDelay = 0.8f;     ///< Seconds.
    float _fadeoutDuration = 0.5f;  ///< Seconds.
    float _fadeoutTimer = 0;
    float _fadeoutStartTime = 0;
    engine::Vec3 _startScale{1.0f};
};

/// A barrel that the rope hands pick up and throw like a box and that explodes when its health runs out: every
/// damage target within `explosionRadius` takes its element damage and condition once and enemies are flung.
class ExplosiveBarrel final : public InteractableObject, public ISticky, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override;

    bool CanDie() const override { return true; }
    bool isPicked() const override { return hold.isPicked; }
    void SetIsPicked(bool picked) override { hold.isPicked = picked; }
    void Stick(engine::RigidBody& stickToRb) override;
    void Throw(const engine::Vec3& force, bool thrownBySmash) override;
    void FreeUp() override;
    void SwitchToKinematicState(bool state, bool switchRopePhysics) override;
    void ResetToInitialState() override;

    bool IsStuck() const { return hold.isStuck; }
    void OnCollisionEnter(engine::Collider& own, const engine::Collision& other) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnVisibilityChangedTo(bool) override {}
    void OnPlatformChangeStart(engine::Ref<levels::ControlPoint>) override {}
    void Activate() override;
    void Explode() { InteractableObject::TakeDamage(CurrentHealth()); }
    void Explosion();
    void OnShardsDisappeared() { Owner().SetActive(false); }

    engine::Ref<data::Symbol> _element;
    float _damage = 0;
    float explosionRadius = 3.0f;  ///< Metres.
    engine::LayerMask targetsMask = engine::kAllLayers;
    data::Condition _condition;
    float _ragdollPushForce = 2000.0f;
    engine::Ref<engine::Collider> _mainCollider;
    engine::Ref<engine::RigidBody> _mainRigidbody;
    engine::Ref<BreakableModel> _model;
    engine::Ref<engine::ParticleSystem> _particles;
    bool _isHanging = false;
    hands::RopeWorldObject ropeWorldObject;
    engine::Ref<foundation::AudioEvent> barrellExplosionAudio;
    std::vector<const IHealth*> _damagedTargets;
    StickyHold hold;
    std::array<engine::OverlapHit, 250> affectedCollidersBuffer{};
};

}  // namespace enemies
