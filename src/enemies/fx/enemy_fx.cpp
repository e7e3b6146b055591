/*
 * Turns element effects on enemies and boxes on and off by switching scene objects, renderers,
 * animator flags, particle systems and materials. Callers drive an effect through Play, Stop and
 * ForceStop, and the coats also through SetPower, which ends in ShowRenderers. Sparks, water and
 * the timed material swaps need time as well, so their Play registers with UpdateSystem and their
 * Stop leaves it. A timed swap runs from Play through Began to repeated Apply calls, and stops
 * itself once Apply returns true. BoneMirror stands apart: it pairs bones by name when enabled and
 * copies their poses in late update.
 */
#include "enemies/fx/enemy_fx.h"

#include "enemies/fx/feedback.h"
#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace enemies {

using engine::Vec3;

namespace {

// Switches the whole scene object that owns the component, not just the component. An empty
// reference is ignored.
void SetActive(const engine::Ref<engine::Component>& component, bool active) {
    if (engine::Component* found = component.TryGet()) found->Owner().SetActive(active);
}

void SetFlag(const engine::Ref<engine::Animator>& animator, const std::string& name, bool value) {
    if (engine::Animator* found = animator.TryGet()) found->SetBool(name, value);
}

// Clearing first removes particles left from an earlier run, so a repeated Play does not mix old
// ones with new.
void Restart(engine::ParticleSystem& system) {
    system.Clear();
    system.Play();
}

void PauseAndClear(const engine::Ref<engine::ParticleSystem>& particles) {
    if (engine::ParticleSystem* system = particles.TryGet()) {
        system->Pause();
        system->Clear();
    }
}

/// Shows every renderer with the block, or hides them all when `show` is false.
void ShowRenderers(const std::vector<engine::Ref<engine::ModelRenderer>>& renderers, bool show,
                   const engine::PropertyBlock& block) {
    // A hidden renderer does not receive the block, so callers may pass an empty one when `show`
    // is false.
    for (const engine::Ref<engine::ModelRenderer>& ref : renderers) {
        engine::ModelRenderer* renderer = ref.TryGet();
        if (!renderer) continue;
        if (!show) {
            renderer->Owner().SetActive(false);
            continue;
        }
        // SetPower may come often, so the object is activated only when it is not active yet.
        if (!renderer->Owner().ActiveSelf()) renderer->Owner().SetActive(true);
        renderer->SetPropertyBlock(block);
    }
}

}  // namespace

void EnemyFX::Play() {
    Owner().SetActive(true);
}

void EnemyFX::Stop() {
    Owner().SetActive(false);
}

// Animator flags -----------------------------------------------------------------------------------------------------

void AnimatorFlagFX::Describe(engine::Fields& fields) {
    fields.Optional("_animator", _animator);
    fields.Optional("_animatorParameter", _animatorParameter);
}
void AnimatorFlagFX::Play() {
    SetFlag(_animator, _animatorParameter, true);
}
void AnimatorFlagFX::Stop() {
    SetFlag(_animator, _animatorParameter, false);
}

void LightEnemyFX::Describe(engine::Fields& fields) {
    fields.Required("_renderer", _renderer);
}
void LightEnemyFX::Play() {
    SetActive(_renderer, true);
}
void LightEnemyFX::Stop() {
    SetActive(_renderer, false);
}

// Particles ----------------------------------------------------------------------------------------------------------

void ParticleEnemyFX::Describe(engine::Fields& fields) {
    fields.Optional("_particles", _particles);
}
void ParticleEnemyFX::Play() {
    Owner().SetActive(true);
    // Each system's object is activated before the restart, because Stop switched these objects
    // off one by one.
    for (const engine::Ref<engine::ParticleSystem>& ref : _particles) {
        if (engine::ParticleSystem* system = ref.TryGet()) {
            system->Owner().SetActive(true);
            Restart(*system);
        }
    }
}
// Particles are not cleared here; the Restart in the next Play does that.
void ParticleEnemyFX::Stop() {
    Owner().SetActive(false);
    for (const engine::Ref<engine::ParticleSystem>& ref : _particles)
        if (engine::ParticleSystem* system = ref.TryGet()) system->Owner().SetActive(false);
}

void BoxFireFx::Describe(engine::Fields& fields) {
    fields.Optional("particleSystems", particleSystems);
}
// Plays without clearing first, since Stop has already emptied the systems through PauseAndClear.
void BoxFireFx::Play() {
    Owner().SetActive(true);
    for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems)
        if (engine::ParticleSystem* system = ref.TryGet()) system->Play();
}
void BoxFireFx::Stop() {
    Owner().SetActive(false);
    for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems) PauseAndClear(ref);
}

// Sparks -------------------------------------------------------------------------------------------------------------

void ElectricityEnemyFX::Describe(engine::Fields& fields) {
    fields.Required("_renderer", _renderer);
    fields.Optional("_loopDuration", _loopDuration);
    fields.Optional("_animator", _animator);
    fields.Optional("_animatorParameter", _animatorParameter);
}
// The renderer starts visible with a full loop ahead of it. Calling Play again while the sparks
// run starts the loop over.
void ElectricityEnemyFX::Play() {
    isStopped = false;
    if (_renderer) _renderer->SetEnabled(true);
    _timer = _loopDuration;
    SetFlag(_animator, _animatorParameter, true);
    foundation::UpdateSystem::StartUpdate(*this);
}
void ElectricityEnemyFX::Stop() {
    isStopped = true;
    if (_renderer) _renderer->SetEnabled(false);
    _timer = _loopDuration;
    SetFlag(_animator, _animatorParameter, false);
    foundation::UpdateSystem::StopUpdate(*this);
}
// Leaves the update list but keeps the renderer, the animator flag and isStopped as they are.
// Updates begin again with the next Play.
void ElectricityEnemyFX::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}
// Counts down and flips the renderer at zero, so one full blink takes two loops. With a loop of
// 0.1 and steps of 0.04 the timer goes 0.06, 0.02, -0.02: the third update flips the renderer and
// sets the timer back to 0.1. The overshoot of 0.02 is dropped, so long frames stretch the blink.
void ElectricityEnemyFX::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    if (_timer > 0 || isStopped) return;
    if (_renderer) _renderer->SetEnabled(!_renderer->Enabled());
    _timer = _loopDuration;
}

// Water --------------------------------------------------------------------------------------------------------------

void WaterEnemyFX::Describe(engine::Fields& fields) {
    fields.Required("_renderer", _renderer);
    fields.Optional("_waterPoolFX", _waterPoolFX);
    fields.Optional("_delay", _delay);
    fields.Optional("_groundLayers", _groundLayers);
    fields.Optional("_maxDistance", _maxDistance);
}
// The first pool is tried at once; the full delay in the timer keeps the first update from placing
// a second one.
void WaterEnemyFX::Play() {
    SetActive(_renderer, true);
    _timer = _delay;
    TryPlacePool();
    foundation::UpdateSystem::StartUpdate(*this);
}
void WaterEnemyFX::Stop() {
    SetActive(_renderer, false);
    foundation::UpdateSystem::StopUpdate(*this);
}
void WaterEnemyFX::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}
// The timer is tested before the step is taken off, so a pool comes in the update after the one
// that used up the delay. With a delay of 0.8 and steps of 0.5 the timer goes 0.3, then -0.2; the
// third update resets it to 0.8, tries a pool and leaves 0.3. A failed try also waits the full
// delay.
void WaterEnemyFX::OnSystemUpdate(float deltaTime) {
    if (_timer <= 0) {
        _timer = _delay;
        TryPlacePool();
    }
    _timer -= deltaTime;
}
// Casts a ray straight down and places a pool where it meets level ground. Without a physics
// world, a hit or a flat surface it does nothing, and the next try comes from the timer.
void WaterEnemyFX::TryPlacePool() {
    engine::PhysicsWorld* world = engine::Physics::Existing();
    if (!world) return;
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.layers = _groundLayers;
    const Vec3 from = Transform().Position() + _raycastOffset;
    // The ray starts 0.05 above the effect, so ground level with the effect is still hit. That
    // offset is added to the length: with the default distance it is 0.05 + 0.2 = 0.25, which ends
    // 0.2 below the effect.
    if (!world->Raycast(from, {0.0f, -1.0f, 0.0f}, _raycastOffset.y + _maxDistance, hit, filter)) return;
    const Vec3 off = hit.normal - Vec3(0.0f, 1.0f, 0.0f);
    // Compares the squared length of the difference, which for a small tilt is about the tilt
    // angle squared. The limit of 1e-10 therefore allows roughly 0.00001 radians, and even a
    // slight slope gets no pool.
    if (glm::dot(off, off) > 1e-10f) return;
    // The small lift keeps the pool from lying in the same plane as the ground, where the two
    // surfaces would flicker.
    PlayEffectAt(_waterPoolFX, hit.point + Vec3(0.0f, 0.01f, 0.0f));
}

void ElectroWaterFX::Describe(engine::Fields& fields) {
    fields.Required("waterFx", waterFx);
    fields.Required("electricityFx", electricityFx);
}
// Has no timer of its own: both parts register themselves for updates in their own Play. Either
// reference may be empty, and the other part still runs.
void ElectroWaterFX::Play() {
    if (waterFx) waterFx->Play();
    if (electricityFx) electricityFx->Play();
}
void ElectroWaterFX::Stop() {
    if (waterFx) waterFx->Stop();
    if (electricityFx) electricityFx->Stop();
}

// Fire ---------------------------------------------------------------------------------------------------------------

FireCoalFx::FireCoalFx() : _powerToValue(engine::Curve::Linear(0, 1, 1, 0)), powCurve(engine::Curve::Constant(1)) {}

void FireCoalFx::Describe(engine::Fields& fields) {
    fields.Optional("_renderers", _renderers);
    fields.Optional("_shaderValueName", _shaderValueName);
    fields.Optional("shaderPowName", shaderPowName);
    fields.Optional("_powerToValue", _powerToValue);
    fields.Optional("powCurve", powCurve);
}

// Power 0 hides the coat; above that, the clamped power goes through the curve into the shader
// value. Play sends 0 and Stop sends 1, so the coat is hidden when the fire starts and fully
// charred when it ends.
void FireCoalFx::SetPower(float power) {
    _power = std::clamp(power, 0.0f, 1.0f);
    engine::PropertyBlock block;
    if (_power > 0) {
        block.SetFloat(_shaderValueName, _powerToValue.Evaluate(_power));
        // An empty name means the shader has no second value to set, and powCurve is then not
        // used.
        if (!shaderPowName.empty()) block.SetFloat(shaderPowName, powCurve.Evaluate(power));
    }
    ShowRenderers(_renderers, _power > 0, block);
}

void FireEnemyFX::Describe(engine::Fields& fields) {
    fields.Optional("_renderer", _renderer);
    fields.Optional("_particleSystem", _particleSystem);
    fields.Optional("_animator", _animator);
    fields.Optional("_animatorParameter", _animatorParameter);
    fields.Optional("fireCoal", fireCoal);
}
// The coal object has to be activated again because ForceStop switches it off. Its Play sets power
// 0, so the charring stays hidden until SetPower raises it.
void FireEnemyFX::Play() {
    SetActive(_renderer, true);
    if (_particleSystem) _particleSystem->Play();
    SetFlag(_animator, _animatorParameter, true);
    if (FireCoalFx* coal = fireCoal.TryGet()) {
        coal->Owner().SetActive(true);
        coal->Play();
    }
}
// Leaves the coal alone, so the charring stays at its last power after the flames are gone.
// ForceStop removes it too.
void FireEnemyFX::Stop() {
    SetActive(_renderer, false);
    PauseAndClear(_particleSystem);
    SetFlag(_animator, _animatorParameter, false);
}
void FireEnemyFX::ForceStop() {
    Stop();
    if (FireCoalFx* coal = fireCoal.TryGet()) {
        coal->Stop();
        coal->Owner().SetActive(false);
    }
}
void FireEnemyFX::SetPower(float power) {
    if (fireCoal) fireCoal->SetPower(power);
}

void FireRopeEnemyFX::Describe(engine::Fields& fields) {
    fields.Optional("_renderer", _renderer);
    fields.Optional("_particleSystem", _particleSystem);
    fields.Optional("fireCoal", fireCoal);
}
void FireRopeEnemyFX::Play() {
    SetActive(_renderer, true);
    if (_particleSystem) _particleSystem->Play();
    if (FireCoalFx* coal = fireCoal.TryGet()) {
        coal->Owner().SetActive(true);
        coal->Play();
    }
}
// Here the coal is stopped as well, which sets it to power 1: the flames go and the rope stays
// fully charred.
void FireRopeEnemyFX::Stop() {
    SetActive(_renderer, false);
    PauseAndClear(_particleSystem);
    if (fireCoal) fireCoal->Stop();
}
void FireRopeEnemyFX::SetPower(float power) {
    if (fireCoal) fireCoal->SetPower(power);
}

// Ink ----------------------------------------------------------------------------------------------------------------

InkEnemyFX::InkEnemyFX() : _powerToValue(engine::Curve::Linear(0, 1, 1, 0)) {}

void InkEnemyFX::Describe(engine::Fields& fields) {
    fields.Optional("_renderers", _renderers);
    fields.Optional("_shaderValueName", _shaderValueName);
    fields.Optional("_powerToValue", _powerToValue);
}
void InkEnemyFX::Stop() {
    SetPower(1);
    Owner().SetActive(false);
}
// Works like the coal coat with one curve: power 0 hides the stain, and higher values are clamped
// to 1 before the curve is read.
void InkEnemyFX::SetPower(float power) {
    _power = std::clamp(power, 0.0f, 1.0f);
    engine::PropertyBlock block;
    if (_power > 0) block.SetFloat(_shaderValueName, _powerToValue.Evaluate(_power));
    ShowRenderers(_renderers, _power > 0, block);
}

// Coats --------------------------------------------------------------------------------------------------------------

void CoatEnemyFX::Describe(engine::Fields& fields) {
    fields.Optional("_shaderValueName", _shaderValueName);
    fields.Optional("_renderers", _renderers);
}
// The shader value runs against the power: 1 gives 0, 0.25 gives 0.75. At power 0 the renderers
// are hidden instead of being drawn with a value of 1.
void CoatEnemyFX::SetPower(float power) {
    _power = std::clamp(power, 0.0f, 1.0f);
    engine::PropertyBlock block;
    if (_power > 0) block.SetFloat(_shaderValueName, 1.0f - _power);
    ShowRenderers(_renderers, _power > 0, block);
}

// Timed material swaps -----------------------------------------------------------------------------------------------

void TimedMaterialFX::Describe(engine::Fields& fields) {
    fields.Optional("_renderers", _renderers);
    fields.Required("_material", _material);
    fields.Optional("_shaderValueName", _shaderValueName);
    fields.Optional("_duration", _duration);
}

// Puts the effect's own material on the renderers and starts the clock. `_material` must be set
// before this call.
void TimedMaterialFX::Play() {
    mats.clear();
    // Each live renderer overwrites the list, so the last one decides its length. Only that length
    // matters, because the entries are replaced by the effect's material below; ApplyBlock uses it
    // later to choose how to set blocks.
    for (const engine::Ref<engine::ModelRenderer>& ref : _renderers)
        if (const engine::ModelRenderer* renderer = ref.TryGet()) mats = renderer->SharedMaterials();
    const std::shared_ptr<engine::Material>& own = _material->Shared();
    std::fill(mats.begin(), mats.end(), own);
    for (const engine::Ref<engine::ModelRenderer>& ref : _renderers) {
        if (engine::ModelRenderer* renderer = ref.TryGet()) {
            std::vector<std::shared_ptr<engine::Material>> swapped(renderer->MaterialCount(), own);
            // With a list of one, each renderer gets as many copies as it has materials: one with
            // three slots gets three.
            renderer->SetSharedMaterials(mats.size() == 1 ? std::move(swapped) : mats);
        }
    }
    _timeStart = float(engine::Time::Now());
    // Runs after the swap and before the first Apply, so a subclass can prepare its starting
    // values here.
    Began();
    _running = true;
    foundation::UpdateSystem::StartUpdate(*this);
}

// Ends the updates but does not bring the earlier materials back: the figure keeps the swapped
// ones with the last block. Also called from OnSystemUpdate when the effect is done.
void TimedMaterialFX::Stop() {
    _running = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

// A single material takes the block for the whole renderer; otherwise the block is set slot by
// slot.
void TimedMaterialFX::ApplyBlock(const engine::PropertyBlock& block) {
    for (const engine::Ref<engine::ModelRenderer>& ref : _renderers) {
        engine::ModelRenderer* renderer = ref.TryGet();
        if (!renderer) continue;
        if (mats.size() == 1) {
            renderer->SetPropertyBlock(block);
        } else {
            for (size_t i = 0; i < mats.size(); ++i) renderer->SetPropertyBlock(block, i);
        }
    }
}

void TimedMaterialFX::OnSystemUpdate(float /*deltaTime*/) {
    if (_renderers.empty()) return;
    // Progress comes from the clock, not from summed steps: 0.5 seconds into a duration of 2 gives
    // 0.25. The lower bound avoids a division by zero, so a duration of 0 finishes as soon as time
    // has moved on. The result may exceed 1, and Apply must clamp it.
    const float t = (float(engine::Time::Now()) - _timeStart) / std::max(_duration, 1e-6f);
    if (Apply(t)) Stop();
}

// The final amount of 1 is written before it reports the end, so the figure is left fully
// dissolved even if the last frame overshoots.
bool DissolveEnemyFX::Apply(float t) {
    const float amount = std::clamp(t, 0.0f, 1.0f);
    _properties.SetFloat(_shaderValueName, amount);
    ApplyBlock(_properties);
    return amount >= 1.0f;
}

// Takes the colour from the material so that the fade changes its alpha and keeps its red, green
// and blue.
void FadeoutFx::Began() {
    fadeColor = _material->Get().GetColor(_shaderValueName);
}

// Alpha falls as time passes: t of 0.25 gives 0.75, and from 1 on it stays 0. A time before the
// start counts as fully visible.
bool FadeoutFx::Apply(float t) {
    const float alpha = t < 0 ? 1.0f : std::clamp(1.0f - t, 0.0f, 1.0f);
    fadeColor.a = alpha;
    _properties.SetColor(_shaderValueName, fadeColor);
    ApplyBlock(_properties);
    return t >= 1.0f;
}

// Mirrored coats -----------------------------------------------------------------------------------------------------

void BoneMirror::Describe(engine::Fields& fields) {
    fields.Required("source", source);
}

// Binding again on each enable picks up a changed source or skeleton and forgets the old
// revisions.
void BoneMirror::OnEnable() {
    ReceiveFrames(engine::FrameCall::LateUpdate);
    Bind();
}

// Pairs keep the order of the own skeleton, which OnLateUpdate relies on. A bone without a
// namesake is skipped and keeps its own pose; without a renderer or a source the list stays empty.
void BoneMirror::Bind() {
    _pairs.clear();
    const engine::ModelRenderer* own = GetComponent<engine::ModelRenderer>();
    const engine::SceneObject* from = source.TryGet();
    if (!own || !from) return;
    for (const engine::Ref<engine::SceneObject>& bone : own->Bones()) {
        if (!bone) continue;
        // The new pair keeps its default revisions with all bits set, which no ordinary count
        // matches, so the first late update copies the pose.
        if (engine::SceneObject* match = from->FindDeep(bone->Name(), true)) _pairs.push_back({match, bone});
    }
}

void BoneMirror::OnLateUpdate(float /*deltaTime*/) {
    // The skeleton's order puts parents first, so each write lands after its parent's. A pair that neither side
    // has moved since the last copy is left as it is.
    for (Pair& pair : _pairs) {
        const engine::SceneObject* a = pair.from.TryGet();
        engine::SceneObject* b = pair.to.TryGet();
        if (!a || !b) continue;
        const uint64_t fromRevision = a->Transform().Revision();
        // Both sides are checked: a target bone moved by something else is put back even when the
        // source stood still.
        if (fromRevision == pair.fromRevision && b->Transform().Revision() == pair.toRevision) continue;
        b->Transform().SetPose(a->Transform().Position(), a->Transform().Rotation());
        pair.fromRevision = fromRevision;
        // Read after SetPose, so that this write is not taken for an outside move in the next
        // frame.
        pair.toRevision = b->Transform().Revision();
    }
}

}  // namespace enemies
