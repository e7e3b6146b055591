#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Template;
}
namespace foundation {
class AudioEvent;
}

// The sounds, vibrations and one-off particle effects that enemies and objects set off.
namespace enemies {

/// Plays a sound event once on a pooled player; nothing for an empty event or where no sound pool runs.
void PlayOnce(const engine::Ref<foundation::AudioEvent>& sound);
/// A medium vibration, when the scene has a haptics wrapper.
void VibrateMedium();
/// Plays a particle effect once at a pose; nothing for an empty template.
void PlayEffectAt(const engine::Ref<engine::Template>& prefab, const engine::Vec3& position,
                  const engine::Quat& rotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));

}  // namespace enemies
