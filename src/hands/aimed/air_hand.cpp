/*
 * Attacks through the area hand's cast, varies the strength of its push and lifts weakened enemies
 * in bubbles. TakeAim advances a timer and leaves the cast to the base, which calls back into
 * OnHit for each hit. OnHit chooses the push strength before the base deals damage and calls
 * TryPush, because TryPush reads that choice; only afterwards does it look at the enemy's health.
 * A bubble from the pool then follows its enemy on its own fixed update, independent of the hand.
 */
#include "hands/aimed/air_hand.h"

#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_event.h"
#include "foundation/singleton.h"
#include "hands/fx/level_tracking.h"
#include "levels/control_point.h"
#include "levels/level_manager.h"

namespace hands {

// ---- Hand ----

void AirHand::Describe(engine::Fields& fields) {
    AreaHand::Describe(fields);
    fields.Required("bubblePrefab", _bubblePrefab);
}

void AirHand::OnCreate() {
    AreaHand::OnCreate();
    // Null when the configuration is of another kind; the hand then keeps the area hand's
    // strengths and makes no bubbles.
    _airHandConfig = dynamic_cast<const data::AirHandConfig*>(&AreaConfig());
}

void AirHand::OnLevelInitialized(levels::LevelManager& manager) {
    _levelManager = &manager;
}

void AirHand::StartAiming(Aim& aim) {
    AreaHand::StartAiming(aim);
    _attackTimeCounter = 0;
    _hasBigEnemy = false;
}

void AirHand::EndAiming(Aim& aim, float dt) {
    AreaHand::EndAiming(aim, dt);
    _attackTimeCounter = 0;
    _hasBigEnemy = false;
}

void AirHand::TakeAim(Aim& aim, float dt) {
    // Counted before the cast, so the TryPush calls of this step already include its dt.
    _attackTimeCounter += dt;
    AreaHand::TakeAim(aim, dt);
}

float AirHand::RagdollPushForce() const {
    if (_pushForward && _airHandConfig) return _airHandConfig->RagdollPushForceMech2();
    return AreaHand::RagdollPushForce();
}

float AirHand::RagdollFlyForce() const {
    if (_pushForward && _airHandConfig) return _airHandConfig->RagdollFlyForceMech2();
    return AreaHand::RagdollFlyForce();
}

void AirHand::OnHit(const engine::RaycastHit& hit, float dt) {
    // Flips per hit, not per step: from false, three hits in one step push with the second, first
    // and second strength, and the next step starts with the first.
    _pushForward = !_pushForward;
    if (levels::LevelManager* manager = levels::LevelManager::Instance()) {
        levels::ControlPoint* point = manager->CurrentControlPoint();
        // With a limit of 5, six enemies at the control point hold the second strength for each
        // hit, while five still alternate.
        if (point && _airHandConfig &&
            static_cast<int32_t>(point->AllEnemies().size()) > _airHandConfig->EnemiesToUseOnlySecondMech())
            _pushForward = true;
    }
    AreaHand::OnHit(hit, dt);
    engine::Collider* collider = engine::Physics::ColliderOf(hit.collider);
    if (!collider || !_airHandConfig) return;
    enemies::Enemy* enemy = foundation::ReferencingUtility::GetPhysRef<enemies::Enemy>(*collider);
    if (!enemy || !enemy->IsAlive() || enemy->MaxHealth() <= 0) return;
    // Health is read after this step's damage. 20 of 100 is a share of 0.2 and passes a limit of
    // 0.25, as does exactly 0.25.
    if (enemy->CurrentHealth() / enemy->MaxHealth() > _airHandConfig->HealthToBubble()) return;
    if (enemy->IsFrozen() || enemy->IsBubbled() || enemy->IsStuck()) return;
    Bubble(*enemy);
}

// Needs _airHandConfig to be set; OnHit has checked it.
void AirHand::Bubble(enemies::Enemy& enemy) {
    foundation::PoolingExt::Pool<AirBubble>(*_bubblePrefab).Enfold(enemy);
    enemy.SetIsBubbled(true);
    enemy.Body().ToggleGravity(false);
    enemy.Stun();
    enemy.SetKillDelay(_airHandConfig->DelayBeforeKill());
    data::Hub::BubbledEnemy.Raise(engine::Ref<enemies::Enemy>(&enemy));
    float turn = _airHandConfig->RotationSpeed();
    // Straight up, turning at full speed about x and at a random share of it about y and z, so
    // bubbled enemies do not all spin alike.
    enemy.Fly({0, _airHandConfig->AscentSpeed(), 0},
              {turn, engine::Random::Range(0.0f, 1.0f) * turn, engine::Random::Range(0.0f, 1.0f) * turn});
}

// A big enemy stands firm for a while before the air moves it, and is then pushed back rather than lifted.
void AirHand::TryPush(const engine::RaycastHit& hit, float dt) {
    engine::Collider* collider = engine::Physics::ColliderOf(hit.collider);
    if (!collider) return;
    auto* bone = collider->Owner().GetComponent<enemies::EnemyBone>();
    if (!bone) {
        if (engine::RigidBody* body = engine::Physics::BodyOf(hit.body)) PushBody(*body);
        return;
    }
    const data::AreaHandConfig& config = AreaConfig();
    // The configured area strengths act as the switch for bones: with both at 0 the second
    // strength does not apply either. Loose bodies were handled above and are still pushed.
    if (config.RagdollPushForce() == 0 && config.RagdollFlyForce() == 0) return;
    enemies::Enemy* enemy = bone->enemy();
    if (!enemy) return;
    float fly = RagdollFlyForce();
    float push = RagdollPushForce();
    if (enemy->IsBigEnemy()) {
        if (!_hasBigEnemy) {
            _lastPushedBigEnemy = enemy;
            _hasBigEnemy = true;
        } else if (_lastPushedBigEnemy.TryGet() != enemy) {
            _attackTimeCounter = 0;
        }
        if (_airHandConfig && _attackTimeCounter <= _airHandConfig->TimeToAffectBigEnemy()) return;
        fly = 0;
    }
    if (!enemy->IsBigEnemy() || enemy->IsStuck()) {
        // A big enemy gets here only while stuck, and then without lift. The force is not scaled
        // by dt, unlike the push back below.
        bone->HitMuscle(CastDirection() * push + engine::Vec3(0, 1, 0) * fly, bone->Position());
        return;
    }
    if (enemy->IsAlive()) bone->PushBack(config.BigEnemyPushForce() * dt);
}

// ---- Bubble ----

void AirBubble::Describe(engine::Fields& fields) {
    fields.Optional("centerOffset", _centerOffset);
    fields.Optional("sound", _sound);
}

void AirBubble::Enfold(enemies::Enemy& enemy) {
    _enemy = &enemy;
    _enemyBody = &enemy.Body();
    Transform().SetPosition(enemy.Body().MiddleSpine().Position());
    if (_sound && foundation::PoolingExt::AutoPoolerInstance())
        foundation::AudioEventExt::PoolPlay(*_sound, Transform().Position(), _soundClip);
    foundation::StartFixedUpdate(*this);
}

void AirBubble::Commission() {
    TrackLevelObject(*this);
    PooledObject::Commission();
}

void AirBubble::Decommission() {
    // A repeated call ends here, so the bubble is not returned to its pool twice.
    if (!IsCommissioned()) return;
    StopTrackingLevelObject(*this);
    foundation::StopFixedUpdate(*this);
    _enemy = nullptr;
    _enemyBody = nullptr;
    PooledObject::Decommission();
}

void AirBubble::OnDisable() {
    foundation::StopFixedUpdate(*this);
}

// An enemy that a hand picked up, or one that is gone, leaves the bubble empty: it goes back to its pool.
void AirBubble::OnSystemFixedUpdate(float /*dt*/) {
    enemies::Enemy* enemy = _enemy.TryGet();
    enemies::EnemyBody* body = _enemyBody.TryGet();
    if (!enemy || !body || enemy->IsStuck()) {
        Decommission();
        return;
    }
    const engine::Transform& spine = body->MiddleSpine().Transform();
    // With an offset of 0.5 and an upright spine at height 1.2, the bubble sits at 0.7.
    Transform().SetPosition(spine.Position() - spine.Up() * _centerOffset.y);
}

}  // namespace hands
