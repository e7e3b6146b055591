/*
 * Two traps that a control point's enemies suffer from once they are set off. Activate starts each
 * one's work and registers it with the update system, and OnSystemUpdate then carries it on: the
 * flower burns on a one-second beat, the tower steers its beams until its timer runs out. Both
 * find their victims through TargetPoint and hand them the trap's condition. Apart from that, a
 * visibility change or the start of a platform change plays a short start effect that harms
 * nobody; the tower keeps those beams in a list of their own, so that ending one kind leaves the
 * other alone.
 */
#include "enemies/objects/element_traps.h"

#include "engine/content/builder.h"
#include "foundation/audio/audio_event.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "hands/fx/beam_fx.h"

#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "enemies/fx/feedback.h"
#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "hands/fx/beam_fx.h"
#include "levels/control_point.h"

namespace enemies {

// Fire flower --------------------------------------------------------------------------------------------------------

void FireFlower::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("_rotator", _rotator);
    fields.Optional("_condition", _condition);
    fields.Optional("_upperPipeParticleSystems", _upperPipeParticleSystems);
    fields.Optional("_sidePipeParticleSystems", _sidePipeParticleSystems);
    fields.Optional("_damageRadius", _damageRadius);
    fields.Optional("_upperPipeParticleSystemDuration", _upperPipeParticleSystemDuration);
    fields.Optional("_activationSound", _activationSound);
    fields.Optional("ropeWorldObject", ropeWorldObject);
}

void FireFlower::OnAwake() {
    InteractableObject::OnAwake();
    if (foundation::Rotator* rotator = _rotator.TryGet()) rotator->SetEnabled(false);  // It spins once set off.
}

// Activate starts the updates and no timer ends them, so a disabled flower would go on burning
// enemies without this call.
void FireFlower::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

// The flower has no body of its own to switch; just the rope reacts, and with the opposite sense:
// kinematic true means rope physics off. With switchRopePhysics false nothing happens.
void FireFlower::SwitchToKinematicState(bool state, bool switchRopePhysics) {
    if (switchRopePhysics) ropeWorldObject.SwitchState(!state);
}

void FireFlower::SwitchPipes(const std::vector<engine::Ref<engine::SceneObject>>& pipes, bool on) {
    for (const engine::Ref<engine::SceneObject>& pipe : pipes)
        if (engine::SceneObject* each = pipe.TryGet()) each->SetActive(on);
}

// Runs as a routine: upper pipes on, a wait, upper pipes off. The side pipes stay out of it and
// light up on activation. An inactive object starts no routine.
void FireFlower::StartBurst() {
    if (!Owner().ActiveInHierarchy()) return;
    Start(DoWaitDo(
        _upperPipeParticleSystemDuration, [this] { SwitchPipes(_upperPipeParticleSystems, true); },
        [this] { SwitchPipes(_upperPipeParticleSystems, false); }));
}

void FireFlower::OnVisibilityChangedTo(bool /*isVisible*/) {
    StartBurst();
}

// The point passed in decides, not TargetPoint; a null point gives no burst.
void FireFlower::OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) {
    if (const levels::ControlPoint* point = controlPoint.TryGet(); point && point->HasFireFlower()) StartBurst();
}

void FireFlower::Activate() {
    foundation::UpdateSystem::StartUpdate(*this);
    if (foundation::Rotator* rotator = _rotator.TryGet()) rotator->SetEnabled(true);
    SwitchPipes(_upperPipeParticleSystems, true);
    SwitchPipes(_sidePipeParticleSystems, true);
    PlayOnce(_activationSound);
}

// The timer begins at 0, so the first update after activation burns at once. It is then set to a
// full second rather than topped up, so the overshoot is dropped: with updates of 0.3 s it goes
// 0.7, 0.4, 0.1, -0.2 and the next burn comes after 1.2 s.
void FireFlower::OnSystemUpdate(float deltaTime) {
    _updateTimer -= deltaTime;
    if (_updateTimer > 0) return;
    BurnEnemiesAround();
    _updateTimer = 1.0f;
}

// Distance is measured between the transforms' positions, and an enemy exactly at _damageRadius
// still burns. Without a target point there is nobody to burn.
void FireFlower::BurnEnemiesAround() {
    const levels::ControlPoint* point = TargetPoint().TryGet();
    if (!point) return;
    const engine::Vec3 centre = Transform().Position();
    for (const engine::Ref<Enemy>& each : point->AllEnemies()) {
        Enemy* enemy = each.TryGet();
        if (enemy && glm::distance(enemy->Transform().Position(), centre) <= _damageRadius)
            enemy->ApplyCondition(_condition);
    }
}

// Electricity tower --------------------------------------------------------------------------------------------------

void ElectricityTower::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("_condition", _condition);
    fields.Optional("_rayOrigin", _rayOrigin);
    fields.Required("_beamPrefab", _beamPrefab);
    fields.Optional("_sound", _sound);
    fields.Optional("_startVfxLength", _startVfxLength);
    fields.Optional("_startVfxDuration", _startVfxDuration);
}

void ElectricityTower::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
    StopStartBeams();
}

// Falls back to the tower's own position when content names no origin object.
engine::Vec3 ElectricityTower::RayOrigin() const {
    const engine::SceneObject* origin = _rayOrigin.TryGet();
    return origin ? origin->Transform().Position() : Transform().Position();
}

// Needs a live pooler, since the beam is taken from the pool. With the default length, an origin
// at height 2 gives a beam that ends at height 5.
void ElectricityTower::StartBeam() {
    if (!Owner().ActiveInHierarchy() || !foundation::PoolingExt::GenericPoolerInstance()) return;
    Start(DoWaitDo(
        _startVfxDuration,
        [this] {
            hands::BeamFX& beam = foundation::PoolingExt::Pool<hands::BeamFX>(*_beamPrefab);
            beam.SetStart(RayOrigin());
            beam.SetEnd(RayOrigin() + engine::Vec3(0.0f, _startVfxLength, 0.0f));
            _startVfxBeams.emplace_back(&beam);
        },
        [this] { StopStartBeams(); }));
}

// Beams go back by Decommission; the references are cleared as well, so that a beam is not handed
// back twice.
void ElectricityTower::StopStartBeams() {
    for (const engine::Ref<hands::BeamFX>& beam : _startVfxBeams)
        if (hands::BeamFX* each = beam.TryGet()) each->Decommission();
    _startVfxBeams.clear();
}

void ElectricityTower::OnVisibilityChangedTo(bool /*isVisible*/) {
    StartBeam();
}

void ElectricityTower::OnPlatformChangeStart(engine::Ref<levels::ControlPoint> controlPoint) {
    if (const levels::ControlPoint* point = controlPoint.TryGet(); point && point->HasElectricityTower()) StartBeam();
}

// A point without enemies leaves the tower silent and idle. Otherwise the timer takes the
// condition's duration, so the beams last as long as the condition they stand for. Without a
// pooler the condition is still applied, just with no beams to show it.
void ElectricityTower::Activate() {
    const levels::ControlPoint* point = TargetPoint().TryGet();
    if (!point || point->AllEnemies().empty()) return;
    _timer = _condition.Duration;
    if (engine::AudioSource* sound = _sound.TryGet()) sound->Play();
    // One beam for each list entry, even one whose enemy is gone, because OnSystemUpdate pairs
    // beams and enemies by index. Just the start is set here; the first update sets the end.
    if (foundation::PoolingExt::GenericPoolerInstance())
        for (size_t i = 0; i < point->AllEnemies().size(); ++i) {
            hands::BeamFX& beam = foundation::PoolingExt::Pool<hands::BeamFX>(*_beamPrefab);
            beam.SetStart(RayOrigin());
            _beams.emplace_back(&beam);
        }
    for (const engine::Ref<Enemy>& each : point->AllEnemies())
        if (Enemy* enemy = each.TryGet()) enemy->ApplyCondition(_condition);
    foundation::UpdateSystem::StartUpdate(*this);
}

void ElectricityTower::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    const levels::ControlPoint* point = TargetPoint().TryGet();
    if (_timer <= 0 || !point) {
        StopFiring();
        return;
    }
    // A beam follows the enemy of its own index; enemies beyond the beams (joined meanwhile) get none.
    const std::vector<engine::Ref<Enemy>>& enemies = point->AllEnemies();
    for (size_t i = 0; i < enemies.size() && i < _beams.size(); ++i) {
        Enemy* enemy = enemies[i].TryGet();
        hands::BeamFX* beam = _beams[i].TryGet();
        if (enemy && beam) beam->SetEnd(enemy->Body().MiddleSpine().Position());
    }
}

// Does no harm when nothing is firing, which lets the reset call it unconditionally. IsFiring
// turns false once the list is cleared.
void ElectricityTower::StopFiring() {
    foundation::UpdateSystem::StopUpdate(*this);
    for (const engine::Ref<hands::BeamFX>& beam : _beams)
        if (hands::BeamFX* each = beam.TryGet()) each->Decommission();
    _beams.clear();
    if (engine::AudioSource* sound = _sound.TryGet()) sound->Stop();
}

void ElectricityTower::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    StopFiring();
}

}  // namespace enemies
