#include "enemies/fx/feedback.h"

#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/timers.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_event.h"
#include "foundation/haptic_wrapper.h"
#include "foundation/pooling.h"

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

// TODO: take these from the pool of particle effects once the hands' pooled effect is in; until then each is a
// copy of the template that removes itself when its particles are gone.
void PlayEffectAt(const engine::Ref<engine::Template>& prefab, const engine::Vec3& position,
                  const engine::Quat& rotation) {
    const engine::Template* source = prefab.TryGet();
    if (!source) return;
    engine::SceneObject& effect = engine::Instantiate(*source, position, rotation);
    std::vector<engine::ParticleSystem*> systems;
    effect.GetComponentsInChildren<engine::ParticleSystem>(systems);
    float lifetime = 0.5f;
    for (engine::ParticleSystem* system : systems) {
        system->Clear();
        system->Play();
        const engine::ParticleSettings& settings = system->Settings();
        lifetime = std::max(lifetime, settings.duration + settings.startLifetime.max);
    }
    engine::SceneObject* target = &effect;
    engine::Timers::After(effect, lifetime, [target] { engine::Destroy(target); });
}

}  // namespace enemies
