#pragma once

#include "engine/audio/audio_system.h"

#include <memory>

namespace engine {

/// The game's one sound output, which AudioSource and AudioListener components use. Brought up to date at the end
/// of every frame with the unscaled frame time, so sounds go on while the game's time scale is 0.
class Audio final {
public:
    /// The installed system; a silent one is made on first use when none was installed.
    static AudioSystem& System();
    /// Replaces the system (the platform's sound card, or a test's loopback mixer). Install it after the App is
    /// made: a new App starts without one. Sources made on the one before fall silent.
    static void Install(std::unique_ptr<AudioSystem> system);
    static bool Installed() { return _system != nullptr; }
    static void Reset();

private:
    static void Hook();
    static void OnEndOfFrame();
    static inline std::unique_ptr<AudioSystem> _system;
};

}  // namespace engine
