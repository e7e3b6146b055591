/*
 * Swaps an intact pane for prepared fragments and hides them after a while. Waking collects the
 * fragment objects and turns off their colliders and meshes; breaking reverses that, frees the
 * bodies and subscribes to the frame update, which waits out the delay and the duration before
 * deactivating the fragments. The last entry of `meshes` is the pane and those before it are the
 * fragments, an order both waking and breaking rely on.
 */
#include "enemies/objects/glass_wall.h"

#include "engine/render/renderable.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderable.h"
#include "engine/scene/scene_object.h"
#include "foundation/singleton.h"

namespace enemies {

using foundation::UpdateSystem;

void GlassWall::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("glassSoundDelay", glassSoundDelay);
    fields.Required("col", col);
    fields.Optional("rbs", rbs);
    fields.Required("meshes", meshes);
    fields.Optional("colliders", colliders);
    fields.Optional("audioClips", audioClips);
    fields.Optional("audioSource", audioSource);
    fields.Optional("navMeshObstacle", navMeshObstacle);
    fields.Optional("onGlassBreak", onGlassBreak);
    fields.Optional("_fadeoutDelay", _fadeoutDelay);
    fields.Optional("_fadeoutDuration", _fadeoutDuration);
    fields.Optional("ropeWorldObject", ropeWorldObject);
}

void GlassWall::OnAwake() {
    InteractableObject::OnAwake();
    for (const engine::Ref<engine::RigidBody>& body : rbs)
        if (engine::RigidBody* each = body.TryGet()) _fragmentObjects.emplace_back(&each->Owner());
    // Until it shatters only the pane shows and collides.
    for (const engine::Ref<engine::Collider>& collider : colliders)
        if (engine::Collider* each = collider.TryGet()) each->SetEnabled(false);
    // With five meshes, 0 to 3 are hidden and 4, the pane, stays. Writing `i + 1 < size` instead
    // of `i < size - 1` keeps an empty list from wrapping round to a huge unsigned bound.
    for (size_t i = 0; i + 1 < meshes.size(); ++i)
        if (engine::Renderable* mesh = meshes[i].TryGet()) mesh->SetEnabled(false);
}

void GlassWall::OnDestroyEvent() {
    UpdateSystem::StopUpdate(*this);
}

void GlassWall::SwitchToKinematicState(bool state, bool switchRopePhysics) {
    if (switchRopePhysics) ropeWorldObject.SwitchState(!state);
}

void GlassWall::BreakGlass() {
    onGlassBreak.Invoke();
    if (engine::NavMeshObstacle* obstacle = navMeshObstacle.TryGet()) obstacle->SetEnabled(false);
    // Without this the invisible pane would go on blocking whatever runs into it.
    col->SetEnabled(false);
    ropeWorldObject.Deactivate();
    for (const engine::Ref<engine::RigidBody>& body : rbs)
        if (engine::RigidBody* each = body.TryGet()) each->SetKinematic(false);
    for (const engine::Ref<engine::Collider>& collider : colliders)
        if (engine::Collider* each = collider.TryGet()) each->SetEnabled(true);
    for (size_t i = 0; i < meshes.size(); ++i)
        if (engine::Renderable* mesh = meshes[i].TryGet()) mesh->SetEnabled(i + 1 < meshes.size());
    _fadeoutTimer = _fadeoutDelay;
    // The delay is counted down by frame time, while the duration is measured from this moment on
    // the total clock. Broken at 10 s with the defaults, the glass starts its duration at 10.8 s
    // and is hidden at about 11.3 s.
    _fadeoutStartTime = UpdateSystem::TimeTotal() + _fadeoutDelay;
    Sound(engine::Random::Range(0, 2));
    _shattered = true;
    UpdateSystem::StartUpdate(*this);
}

// `timer` moves only when something is played, so a call with a bad index or no source does not
// use up the delay. Its starting value of -1000 lets the first sound through.
void GlassWall::Sound(int clipInt) {
    const double now = engine::Time::Now();
    if (now - timer < glassSoundDelay) return;
    engine::AudioSource* source = audioSource.TryGet();
    if (!source || clipInt < 0 || static_cast<size_t>(clipInt) >= audioClips.size()) return;
    if (const engine::Sound* clip = audioClips[static_cast<size_t>(clipInt)].TryGet()) source->SetClip(clip->Clip());
    source->Play();
    timer = now;
}

void GlassWall::OnSystemUpdate(float deltaTime) {
    if (_fadeoutTimer >= 0) {
        _fadeoutTimer -= deltaTime;
        return;
    }
    // A duration of zero or less counts as finished, which avoids dividing by zero. Until t
    // reaches 1 the fragments stay as they are.
    const float t = _fadeoutDuration > 0 ? (UpdateSystem::TimeTotal() - _fadeoutStartTime) / _fadeoutDuration : 1.0f;
    if (t < 1.0f) return;
    for (const engine::Ref<engine::SceneObject>& each : _fragmentObjects)
        if (engine::SceneObject* fragment = each.TryGet()) fragment->SetActive(false);
    UpdateSystem::StopUpdate(*this);
}

// Breaks the wall directly, without going through its health or activation.
void GlassBreaker::OnTriggerEnter(engine::Collider& /*own*/, engine::Collider& other) {
    if (GlassWall* wall = foundation::ReferencingUtility::GetPhysRef<GlassWall>(other)) wall->BreakGlass();
}

}  // namespace enemies
