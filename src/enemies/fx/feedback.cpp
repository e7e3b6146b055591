/*
 * Plays one-off sounds, vibrations and particle effects for enemies and objects, and quietly does
 * nothing where the needed service or asset is absent. Effects come from the pool when there is
 * one; otherwise a copy is created and destroyed on a timer.
 */
#include "enemies/fx/feedback.h"

#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/timers.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_event.h"
#include "foundation/haptic_wrapper.h"
#include "foundation/pooling.h"
#include "hands/fx/particle_fx.h"

#include <algorithm>
#include <vector>

namespace enemies {

void PlayOnce(const engine::Ref<foundation::AudioEvent>& sound) {
    foundation::AudioEvent* event = sound.TryGet();
    if (!event || !foundation::PoolingExt::AutoPoolerInstance()) return;
    foundation::AudioEventExt::PoolPlay(*event);
}

void VibrateMedium() {
    if (foundation::HapticWrapper* haptics = foundation::HapticWrapper::Instance())
        haptics->TryToVibrate(foundation::VibrateType::Medium);
}

void PlayEffectAt(const engine::Ref<engine::Template>& prefab, const engine::Vec3& position,
                  const engine::Quat& rotation) {
    const engine::Template* source = prefab.TryGet();
    if (!source) return;
    if (foundation::PoolingExt::GenericPoolerInstance()) {
        hands::ParticleFX& effect = foundation::PoolingExt::Pool<hands::ParticleFX>(*source);
        // The pose is set before Restart, so a reused effect does not begin at the place of its
        // last use.
        effect.SetPosition(position);
        effect.SetRotation(rotation);
        effect.SwitchDisappearState(true);
        effect.Restart();
        return;
    }
    // A scene without poolers (a preview, a tool) gets a copy that plays once and then goes.
    engine::SceneObject& copy = engine::Instantiate(*source, position, rotation);
    // The longest time wins, with 0.5 as the floor. An effect of 2 seconds whose longest particles
    // live 3 gives 3, and the copy goes after 4, as the extra second lets late particles finish.
    float lifetime = 0.5f;
    if (hands::ParticleFX* effect = copy.GetComponent<hands::ParticleFX>()) {
        effect->PlayInstance();
        lifetime = std::max(lifetime, effect->LifeTime());
    }
    std::vector<engine::ParticleSystem*> systems;
    copy.GetComponentsInChildren<engine::ParticleSystem>(systems);
    for (engine::ParticleSystem* system : systems) lifetime = std::max(lifetime, system->Settings().startLifetime.max);
    engine::SceneObject* target = &copy;
    engine::Timers::After(copy, lifetime + 1.0f, [target] { engine::Destroy(target); });
}

}  // namespace enemies
