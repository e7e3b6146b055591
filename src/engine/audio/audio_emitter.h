#pragma once

#include "engine/audio/audio_clip.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class AudioMixerGroup;
class AudioSystem;

/// One playing voice as the game sees it: a clip, a playhead and how it should sound. The playhead follows the clock
/// that AudioSystem::Update is given, not the sound card, so a clip ends on time with no output at all.
/// A source registers with its system for its whole life; the system must outlive it or be destroyed first, after
/// which the source is inert.
class AudioEmitter final {
public:
    explicit AudioEmitter(AudioSystem& system);
    ~AudioEmitter();
    AudioEmitter(const AudioEmitter&) = delete;
    AudioEmitter& operator=(const AudioEmitter&) = delete;

    /// Starts from the playhead. On a source that is already playing or paused, starts again from sample 0.
    void Play();
    /// Holds the playhead; UnPause goes on from it, Play starts again.
    void Pause();
    void UnPause();
    /// Ends playing and puts the playhead back to 0.
    void Stop();
    /// Started and neither paused, stopped nor finished. True at pitch 0 and while the listener is paused.
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    /// Playing but without an output voice (no device, out of voices, silent or held).
    bool IsVirtual() const { return _voice < 0; }

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    /// Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// 0 is the most important, 256 the least; default 128. Sources that cannot all have voices give up the least
    /// important first, and the earlier-created among equals keeps its voice.
    int Priority() const { return _priority; }
    void SetPriority(int priority);
    /// The output group; none means the master group.
    AudioMixerGroup* OutputGroup() const { return _group; }
    void SetOutputGroup(AudioMixerGroup* group) { _group = group; }
    /// 0 plays flat (no panning or distance), 1 fully positioned in the world; values between blend the two.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    /// Playback rate factor. At 0 or below the source is held silent and its playhead stands, while it stays playing.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    /// Linear gain, 0 to 1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    /// A source that ignores the listener's pause goes on while the rest is paused (interface sounds).
    bool IgnoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore) { _ignoreListenerPause = ignore; }

    /// Metres, world space. Used when the spatial blend is above 0.
    glm::vec3 Position() const { return _position; }
    void SetPosition(glm::vec3 position) { _position = position; }
    /// Metres. Full volume within the minimum distance, falling off with distance up to the maximum.
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }
    void SetDistances(float minDistance, float maxDistance);

    /// The playhead in frames of the clip; setting it before Play chooses the start sample. Clamped to the clip.
    int TimeSamples() const { return static_cast<int>(_playhead); }
    void SetTimeSamples(int frame);
    /// The playhead in seconds.
    float Time() const;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    /// Moves the playhead on by `seconds` of the clock if the source sounds; ends it at the clip's end.
    void Advance(float seconds, bool listenerPaused);

    AudioSystem* _system = nullptr;
    uint64_t _serial = 0;
    std::shared_ptr<const AudioClip> _clip;
    State _state = State::Stopped;
    double _playhead = 0.0;
    bool _playheadMoved = false;
    bool _loop = false;
    int _priority = 128;
    AudioMixerGroup* _group = nullptr;
    float _spatialBlend = 0.0f;
    float _pitch = 1.0f;
    float _volume = 1.0f;
    bool _ignoreListenerPause = false;
    glm::vec3 _position{0.0f};
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    int _voice = -1;
};

}  // namespace engine
