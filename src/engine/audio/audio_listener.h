#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The ears of the game: the audio system hears from this object's pose, taken each late frame.
/// With several, the last one updated wins.
class AudioListener final : public Component {
public:
    /// Master volume, 0 to 1; sounds keep time while it is 0.
    static float Volume();
    static void SetVolume(float volume);
    /// Pauses every sound but those that ignore the listener's pause. Separate from the volume.
    static bool Paused();
    static void SetPaused(bool paused);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate(float deltaTime) override;
};

}  // namespace engine
