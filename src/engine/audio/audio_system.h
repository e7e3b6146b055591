#pragma once

#include "engine/audio/audio_mixer_group.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AudioEmitter;

enum class AudioOutput {
    Auto,      ///< The sound card if there is one, else Loopback.
    Device,    ///< The default sound card; falls back to Silent when there is none.
    Loopback,  ///< Mixes only when asked, into a buffer (RenderMix): tests, recording, machines with no card.
    Silent,    ///< No mixer at all; sources keep time and nothing is heard.
};

struct AudioSettings {
    AudioOutput output = AudioOutput::Auto;
    /// Frames a second of the loopback mix.
    int mixRate = 48000;
    /// Most sources that sound at once; the rest play on silently by priority.
    int maxVoices = 32;
};

/// The sound output: device, listener, mixer groups and the voices that sources play on.
/// Several may exist (tests); each call makes its own mixer current. Emitters that outlive it fall silent.
class AudioSystem final {
public:
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// What is in use after falling back: Device, Loopback or Silent.
    AudioOutput Output() const;
    /// Output voices available; 0 when Silent.
    int VoiceCount() const;

    /// Advances every playing source by `seconds` of the game's unscaled clock, then hands out voices and brings
    /// them up to date. Sources started since the last update start here without losing time.
    void Update(float seconds);

    /// Interleaved stereo frames at the mix rate, for the Loopback output: renders out.size() / 2 frames and returns
    /// that count; with any other output, writes nothing and returns 0.
    int RenderMix(std::span<float> interleavedStereo);
    int MixRate() const;

    /// The listener's pose in world space (metres). Default at the origin looking down +Z.
    void SetListenerPose(glm::vec3 position, glm::quat rotation);
    glm::vec3 ListenerPosition() const;
    glm::quat ListenerRotation() const;
    /// Master gain of everything heard, 0 to 1. Does not pause anything: sources keep time at volume 0.
    float ListenerVolume() const;
    void SetListenerVolume(float volume);
    /// Pauses every source that does not ignore the listener's pause; their playheads stand. Separate from the volume.
    bool Paused() const;
    void SetPaused(bool paused);

    AudioMixerGroup& Master();
    /// A new group under `parent` (none: the master group). Throws std::invalid_argument if the name is taken.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    /// The group of that name, none if there is none.
    AudioMixerGroup* FindGroup(std::string_view name);

private:
    friend class AudioEmitter;
    void Register(AudioEmitter& source);
    void Unregister(AudioEmitter& source);
    void ReleaseVoice(AudioEmitter& source);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
