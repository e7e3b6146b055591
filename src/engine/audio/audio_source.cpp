/*
 * Ties an AudioEmitter to a scene object. Describe moves the settings between content and the
 * emitter, OnCreate turns the sound and group names into a clip and a mixer group, and each late
 * frame copies the object's position. Describe has to fill the names before OnCreate, the only
 * place that resolves them.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// A setting that lives in the emitter, read out and written back through its accessors.
template <class T, class Get, class Set>
void Setting(Fields& fields, const char* key, Get get, Set set) {
    T value = get();
    fields.Optional(key, value);
    // Values read go through the emitter's setters, so their clamps apply: a volume of 3 becomes
    // 1.
    if (fields.IsReading()) set(value);
}

}  // namespace

// The emitter stays with the system present now; installing another later leaves this source
// silent.
AudioSource::AudioSource() : _emitter(Audio::System()) {}

void AudioSource::Play() {
    // Set before starting, so the sound does not begin at the position of the last late frame.
    _emitter.SetPosition(Transform().Position());
    _emitter.Play();
}

void AudioSource::Describe(Fields& fields) {
    AudioEmitter& e = _emitter;
    fields.Optional("clip", _sound);
    fields.Optional("group", _group);
    fields.Optional("playOnEnable", _playOnEnable);
    Setting<bool>(
        fields, "loop", [&] { return e.Loop(); }, [&](bool v) { e.SetLoop(v); });
    Setting<int>(
        fields, "priority", [&] { return e.Priority(); }, [&](int v) { e.SetPriority(v); });
    Setting<float>(
        fields, "spatialBlend", [&] { return e.SpatialBlend(); }, [&](float v) { e.SetSpatialBlend(v); });
    Setting<float>(
        fields, "pitch", [&] { return e.Pitch(); }, [&](float v) { e.SetPitch(v); });
    Setting<float>(
        fields, "volume", [&] { return e.Volume(); }, [&](float v) { e.SetVolume(v); });
    Setting<bool>(
        fields, "ignoreListenerPause", [&] { return e.IgnoreListenerPause(); },
        [&](bool v) { e.SetIgnoreListenerPause(v); });
    // The minimum goes first because SetDistances raises the maximum to it. With the defaults 1
    // and 500, reading 0.2 and 0.5 in this order gives both; the maximum first would be raised to
    // 1 and stay there.
    Setting<float>(
        fields, "minDistance", [&] { return e.MinDistance(); }, [&](float v) { e.SetDistances(v, e.MaxDistance()); });
    Setting<float>(
        fields, "maxDistance", [&] { return e.MaxDistance(); }, [&](float v) { e.SetDistances(e.MinDistance(), v); });
}

void AudioSource::OnCreate() {
    if (const Sound* sound = _sound.TryGet()) _emitter.SetClip(sound->Clip());
    if (!_group.empty()) {
        // An unknown name gives null, which plays through the master group after the warning.
        _emitter.SetOutputGroup(Audio::System().FindGroup(_group));
        if (!_emitter.OutputGroup()) Log::Warning("{}: AudioSource: no mixer group '{}'", Owner().Path(), _group);
    }
    ReceiveFrames(FrameCall::LateUpdate);
}

void AudioSource::OnEnable() {
    if (_playOnEnable) Play();
}

void AudioSource::OnDisable() {
    _emitter.Stop();
}

void AudioSource::OnLateUpdate(float) {
    _emitter.SetPosition(Transform().Position());
}

}  // namespace engine
