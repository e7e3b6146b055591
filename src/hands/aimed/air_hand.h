#pragma once

#include "foundation/pooling.h"
#include "foundation/update_system.h"
#include "hands/aimed/area_hand.h"

namespace engine {
class Template;
}

namespace foundation {
class AudioEvent;
}

namespace enemies {
class EnemyBody;
}

namespace levels {
class LevelManager;
}

namespace hands {

/// An area hand of air: its push alternates between two strengths (the stronger only, in a crowd), it waits
/// before it moves a big enemy, and it closes weakened enemies into air bubbles that float them away.
class AirHand final : public AreaHand {
public:
    void Describe(engine::Fields& fields) override;

    void StartAiming(Aim& aim) override;
    void EndAiming(Aim& aim, float dt) override;
    void TakeAim(Aim& aim, float dt) override;
    float RagdollPushForce() const override;
    float RagdollFlyForce() const override;

    /// Stores the level's manager; the hand reads the running level's manager in any case.
    void OnLevelInitialized(levels::LevelManager& manager);
    /// The second, stronger push is in use.
    bool PushForward() const { return _pushForward; }
    /// Seconds of aiming since it started or since another big enemy was hit.
    float AttackTimeCounter() const { return _attackTimeCounter; }

protected:
    void OnEnableEvent() override { _pushForward = false; }
    void OnHit(const engine::RaycastHit& hit, float dt) override;
    void TryPush(const engine::RaycastHit& hit, float dt) override;

private:
    void OnCreate() override;
    void Bubble(enemies::Enemy& enemy);

    engine::Ref<engine::Template> _bubblePrefab;
    const data::AirHandConfig* _airHandConfig = nullptr;
    bool _pushForward = false;
    engine::Ref<levels::LevelManager> _levelManager;
    float _attackTimeCounter = 0;
    engine::Ref<enemies::Enemy> _lastPushedBigEnemy;
    bool _hasBigEnemy = false;
};

/// A pooled bubble that closes around an enemy and follows its middle spine until a hand picks the enemy up, the
/// enemy is gone, or the level's cleanup takes the bubble back.
class AirBubble final : public foundation::PooledObject, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Closes around the enemy: moves to its middle spine, plays the bubble's sound and follows it.
    void Enfold(enemies::Enemy& enemy);
    enemies::Enemy* EnclosedEnemy() const { return _enemy.TryGet(); }

    void Commission() override;
    void Decommission() override;
    void OnSystemFixedUpdate(float dt) override;

private:
    void OnDisable() override;

    engine::Vec3 _centerOffset{0, 0.5f, 0};  ///< Only y: metres below the middle spine along its up axis.
    engine::Ref<foundation::AudioEvent> _sound;
    int32_t _soundClip = -1;  ///< The clip the sound played last.
    engine::Ref<enemies::EnemyBody> _enemyBody;
    engine::Ref<enemies::Enemy> _enemy;
};

}  // namespace hands
