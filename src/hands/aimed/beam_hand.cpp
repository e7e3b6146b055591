/*
 * Fires a single ray from the ray origin toward the aim target at each attack step and acts on the
 * first collider it meets. TakeAim finds the hit, OnHitCollider damages it and then pushes it or
 * picks it up, and ShowImpact and the fire effect are updated last with the point where the beam
 * ends. The kinds at the end of the code build on this path: they extend OnHitEnemy with their
 * element, and the water hand also overrides the ground and fallen-enemy steps.
 */
#include "hands/aimed/beam_hand.h"

#include "data/hands.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/music_player.h"
#include "foundation/pooling.h"
#include "foundation/singleton.h"
#include "hands/fx/particle_fx.h"

namespace hands {
void BeamHand::Describe(engine::Fields& fields) {
    AimHand::Describe(fields);
    fields.Required("config", _config);
    // Required because TakeAim uses it without a test.
    fields.Required("rayOrigin", _rayOrigin);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("layers", _layers);
    _fire.Describe(fields);
    fields.Optional("startSound", _startSound);
    fields.Optional("stopSound", _stopSound);
    fields.Optional("impactFX", _impactFX);
    fields.Optional("impactSound", _impactSound);
}

void BeamHand::OnCreate() {
    _fire.RequireEffect(Owner().Path() + ": " + TypeName());
}

const data::AimedHandConfig& BeamHand::Config() const {
    return *_config;
}

const data::BeamHandConfig& BeamHand::BeamConfig() const {
    return *_config;
}

void BeamHand::ToggleFX(bool state) {
    _fire.ToggleFX(state);
    // Hiding the beam also ends the sparks and the impact sound, which would otherwise stay on,
    // since no further step updates them.
    if (!state) ShowImpact(nullptr);
}

void BeamHand::ResetToInitialState() {
    AimHand::ResetToInitialState();
    ToggleFX(false);
}

void BeamHand::StartAiming(Aim& /*aim*/) {
    ToggleFX(true);
    _fire.Start();
    if (_startSound) _startSound->Play();
    BeginAdditionalAim();
    ShowGrip(true);
}

void BeamHand::EndAiming(Aim& /*aim*/, float /*dt*/) {
    // Read first: ToggleFX(false) clears _impactShown and Stop acts on the fire, so asking later
    // could lose the stop sound.
    bool wasFiring = _impactShown || _fire.IsSounding();
    ToggleFX(false);
    _fire.Stop();
    if (wasFiring && _stopSound) _stopSound->Play();
    ShowGrip(false);
}

engine::Vec3 BeamHand::RayOriginPosition() const {
    const engine::SceneObject* origin = _rayOrigin.TryGet();
    // Falls back to the hand's own position when the origin object is gone.
    return origin ? origin->Transform().Position() : Transform().Position();
}

void BeamHand::TakeAim(Aim& aim, float dt) {
    engine::Transform& rayOrigin = _rayOrigin->Transform();
    engine::Vec3 origin = rayOrigin.Position();
    engine::Vec3 toTarget = aim.TargetPosition() - origin;
    float length = glm::length(toTarget);
    _direction = length > 0.00001f ? toTarget / length : engine::Vec3(0);

    engine::RaycastHit found;
    engine::QueryFilter filter;
    filter.layers = _layers;
    BeamHit hit;
    bool hitSomething = glm::dot(_direction, _direction) > 0 &&
                        engine::Physics::World().Raycast(origin, _direction, _maxDistance, found, filter);
    if (hitSomething) {
        hit = {engine::Physics::ColliderOf(found.collider), found.point, found.normal, found.distance};
        // A hit without an engine collider counts as a miss, so OnHitCollider can dereference the
        // collider, and the beam is drawn at full length.
        hitSomething = hit.collider != nullptr;
    }
    engine::Vec3 end = origin + _direction * _maxDistance;
    if (hitSomething) {
        // The push follows the origin's forward axis, while the ray itself runs toward the aim
        // target; the two can differ.
        OnHitCollider(hit, rayOrigin.Forward(), dt);
        end = hit.point;
    }
    ShowImpact(hitSomething ? &hit : nullptr);
    _fire.Place(origin, end);
}

void BeamHand::ShowImpact(const BeamHit* hit) {
    // The sparks move at every step with a hit, even when they are already playing, so they follow
    // the beam across a surface.
    if (hit) {
        if (ParticleFX* sparks = _impactFX.TryGet()) {
            sparks->SetPosition(hit->point);
            sparks->SetRotation(engine::LookRotation(hit->normal));
        }
    }
    bool show = hit != nullptr;
    // Play and Stop run only on a change. A beam resting on a wall for 50 steps starts the sparks
    // and the sound once.
    if (show == _impactShown) return;
    _impactShown = show;
    if (ParticleFX* sparks = _impactFX.TryGet()) show ? sparks->Play() : sparks->Stop();
    if (foundation::LoopSoundPlayer* sizzle = _impactSound.TryGet()) show ? sizzle->Play() : sizzle->SmoothPause();
}

void BeamHand::OnHitCollider(const BeamHit& hit, const engine::Vec3& dir, float dt) {
    engine::Collider& collider = *hit.collider;
    // Damage comes before the pick-up test, so CanPickUp judges the enemy as this step's damage
    // left it.
    Damage(collider, dt);
    if (!IsAdditionalEnabled()) {
        TryPush(collider, dir, hit.point, dt);
        return;
    }
    if (HasStuckEnemy()) return;
    if (auto* bone = collider.Owner().GetComponent<enemies::EnemyBone>(); bone && CanPickUp(*bone))
        StickEnemy(*bone, hit.point);
}

void BeamHand::Damage(engine::Collider& collider, float dt) {
    auto* target = foundation::ReferencingUtility::GetPhysRef<enemies::IDamagable>(collider);
    if (!target) return;
    enemies::IHealth* health = target->Target();
    // Unlike the area hand's, the beam's damage skips the dead, and with it the conditions and
    // OnHitEnemy.
    if (!health || !health->IsAlive()) return;
    if (!MayDamage(*target)) return;
    const data::BeamHandConfig& config = BeamConfig();
    target->TakeDamage(DamageRate(*target) * dt, config.Element());
    // A filled list replaces the single condition; the two are not combined.
    if (!config.Conditions().empty())
        target->ApplyConditions(config.Conditions());
    else
        target->ApplyCondition(config.Condition());
    if (auto* enemy = dynamic_cast<enemies::Enemy*>(target->Target())) OnHitEnemy(*enemy, dt);
}

void BeamHand::OnHitEnemy(enemies::Enemy& /*enemy*/, float /*dt*/) {
    // Raised at each damaging step on an enemy while the tutorial runs, not just at the first.
    // Kinds call this base version so that the event is kept.
    if (data::PlayerProfile::TutorialActive) data::Hub::FirstTutorialAttack.Raise();
}

void BeamHand::TryPush(engine::Collider& collider, const engine::Vec3& dir, const engine::Vec3& point, float dt) {
    if (auto* bone = collider.Owner().GetComponent<enemies::EnemyBone>()) {
        const data::BeamHandConfig& config = BeamConfig();
        // A strength of 0 turns off all reactions of bones, including the push back of big enemies
        // and the fallen-enemy step.
        if (config.RagdollPushForce() == 0) return;
        enemies::Enemy* enemy = bone->enemy();
        if (!enemy || enemy->IsSmashing() || enemy->IsStuck()) return;
        // Three cases: a normal enemy is hit at the bone, a big one in balance is moved back as a
        // whole, and a big one that lost its balance is left to the kind of hand. Only the push
        // back is scaled by dt: a force of 2 at 0.02 s gives 0.04 a step.
        if (!enemy->IsBigEnemy())
            bone->HitMuscle(dir * config.RagdollPushForce(), point);
        else if (enemy->HasBalance())
            enemy->PushBack(config.BigEnemyPushForce() * dt);
        else
            PushFallenBigEnemy(*bone, point);
        return;
    }
    if (auto* body = collider.Owner().GetComponent<engine::RigidBody>())
        body->AddForceAtPosition(dir * BeamConfig().PushForce(), point);
}

// The plain beam leaves a fallen big enemy where it lies.
void BeamHand::PushFallenBigEnemy(enemies::EnemyBone& /*bone*/, const engine::Vec3& /*point*/) {}

// ---- Kinds ----

void DarkHand::OnHitEnemy(enemies::Enemy& enemy, float dt) {
    BeamHand::OnHitEnemy(enemy, dt);
    const auto* config = dynamic_cast<const data::DarkHandConfig*>(&BeamConfig());
    if (!config || enemy.MaxHealth() <= 0) return;
    // Health is read after this step's damage; a share equal to the level is enough.
    if (enemy.CurrentHealth() / enemy.MaxHealth() <= config->HealthToDissolve()) enemy.Dissolve();
}

void GlassHand::OnHitEnemy(enemies::Enemy& enemy, float dt) {
    BeamHand::OnHitEnemy(enemy, dt);
    const auto* config = dynamic_cast<const data::GlassHandConfig*>(&BeamConfig());
    if (!config) return;
    // The mode chooses the rate, and dt turns it into this step's amount: 0.5 per second over 0.02
    // s adds 0.01.
    enemy.AddGlassPower((IsAdditionalEnabled() ? config->GlassPerSecondAddMech() : config->GlassPerSecond()) * dt);
}

void IceHand::OnHitEnemy(enemies::Enemy& enemy, float dt) {
    BeamHand::OnHitEnemy(enemy, dt);
    if (const auto* config = dynamic_cast<const data::IceHandConfig*>(&BeamConfig()))
        enemy.AddIcePower(config->IcePerSecond() * dt);
}

void WaterHand::Describe(engine::Fields& fields) {
    BeamHand::Describe(fields);
    fields.Optional("groundLayers", _groundLayers);
    fields.Required("waterPoolFX", _waterPoolFX);
    fields.Optional("fxInterval", _fxInterval);
}

bool WaterHand::IsGround(int layer) const {
    // The range test keeps the shift valid. A mask of 8 has only bit 3 set, so it accepts layer 3
    // alone.
    return layer >= 0 && layer < 32 && (_groundLayers & (engine::LayerMask{1} << layer)) != 0;
}

void WaterHand::OnHitCollider(const BeamHit& hit, const engine::Vec3& dir, float dt) {
    BeamHand::OnHitCollider(hit, dir, dt);
    float now = static_cast<float>(engine::Time::Now());
    engine::Vec3 offUp = hit.normal - engine::Vec3(0, 1, 0);
    // Only practically level ground counts: the normal may differ from straight up by less than
    // 0.00001. A tilt of one degree differs by about 0.017 and gets no pool.
    bool flat = glm::dot(offUp, offUp) < 1e-10f;
    if (!IsGround(hit.collider->Owner().Layer()) || now <= _fxLastTime + _fxInterval || !flat) return;
    // Set only when a pool is placed, so hits on walls or slopes do not delay the next one. With
    // an interval of 0.5, a pool at 10.0 s allows the next after 10.5 s.
    _fxLastTime = now;
    ParticleFX& pool = foundation::PoolingExt::Pool<ParticleFX>(*_waterPoolFX);
    // Raised 1 cm so that the pool does not lie in the same plane as the ground.
    pool.SetPosition({hit.point.x, hit.point.y + 0.01f, hit.point.z});
    pool.Play();
}

void WaterHand::PushFallenBigEnemy(enemies::EnemyBone& bone, const engine::Vec3& point) {
    // TryPush has already checked that the bone has an enemy.
    enemies::EnemyBody& body = bone.enemy()->Body();
    if (body.AppliedWaterGetUpDelay()) return;
    // The hit carries no force. It is made together with the get-up delay, and the test above
    // skips both while the body reports the delay as applied.
    bone.HitMuscle(engine::Vec3(0), point);
    body.WaterBigEnemyGetUpDelay();
}

}  // namespace hands
