#pragma once

#include "engine/audio/audio_emitter.h"
#include "engine/audio/sound.h"
#include "engine/scene/component.h"

#include <string>

namespace engine {

/// Plays clips from its object's position. Stops when its object is deactivated or it is disabled; with
/// play-on-enable it starts whenever it is enabled. See AudioEmitter for what each setting means.
/// Content gives the clip as a sound ("sounds/NAME") and the output as a mixer group's name.
class AudioSource final : public Component {
public:
    AudioSource();
    void Describe(Fields& fields) override;

    void Play();
    void Pause() { _emitter.Pause(); }
    void UnPause() { _emitter.UnPause(); }
    void Stop() { _emitter.Stop(); }
    bool IsPlaying() const { return _emitter.IsPlaying(); }

    const std::shared_ptr<const AudioClip>& Clip() const { return _emitter.Clip(); }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _emitter.SetClip(std::move(clip)); }
    bool Loop() const { return _emitter.Loop(); }
    void SetLoop(bool loop) { _emitter.SetLoop(loop); }
    int Priority() const { return _emitter.Priority(); }
    void SetPriority(int priority) { _emitter.SetPriority(priority); }
    AudioMixerGroup* OutputGroup() const { return _emitter.OutputGroup(); }
    void SetOutputGroup(AudioMixerGroup* group) { _emitter.SetOutputGroup(group); }
    float SpatialBlend() const { return _emitter.SpatialBlend(); }
    void SetSpatialBlend(float blend) { _emitter.SetSpatialBlend(blend); }
    float Pitch() const { return _emitter.Pitch(); }
    void SetPitch(float pitch) { _emitter.SetPitch(pitch); }
    float Volume() const { return _emitter.Volume(); }
    void SetVolume(float volume) { _emitter.SetVolume(volume); }
    int TimeSamples() const { return _emitter.TimeSamples(); }
    void SetTimeSamples(int frame) { _emitter.SetTimeSamples(frame); }
    float Time() const { return _emitter.Time(); }
    bool PlayOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(bool play) { _playOnEnable = play; }

    /// Every other setting: distances, listener pause, whether it has a voice.
    AudioEmitter& Emitter() { return _emitter; }
    const AudioEmitter& Emitter() const { return _emitter; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate(float deltaTime) override;

private:
    AudioEmitter _emitter;
    bool _playOnEnable = false;
    Ref<Sound> _sound;
    std::string _group;
};

}  // namespace engine
