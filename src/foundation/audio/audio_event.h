#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/sound.h"
#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "foundation/pooling.h"
#include "foundation/ranged.h"
#include "foundation/singleton.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <string>
#include <vector>

namespace foundation {

class AudioObject;

/// A sound event made in content: how to set up a source and what to play on it. Seconds throughout.
class AudioEvent : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// Silence before the sound plays.
    float DelayBeforePlaying() const { return _delayBeforePlaying; }
    /// Length of the fade of a delayed decommission.
    float FadeOutDuration() const { return _fadeOutDuration; }
    bool IsLooping() const { return _isLooping; }
    float SpatialBlend() const { return _spatialBlend; }
    /// The mixer group's name; empty for the master.
    const std::string& AudioMixerGroup() const { return _audioMixerGroup; }

    virtual float VolumeModifier() const { return 1; }
    /// Seconds of all clips.
    virtual float TotalLength() const = 0;
    /// Sets the event up on the object's source; returns the clip index picked, -1 when there was no choice.
    int32_t Setup(AudioObject& object, int32_t nonRepeatIndex = -1);
    virtual int32_t Setup(engine::AudioSource& source, int32_t nonRepeatIndex = -1) = 0;
    /// Sets the source up and plays clip `index` (the first for -1 or past the end) from its start.
    virtual void PlayExact(engine::AudioSource& source, int32_t index) = 0;
    virtual void Stop(engine::AudioSource& source) { source.Stop(); }
    virtual float SampleVolume() = 0;

protected:
    /// Loop, priority, group and spatial blend.
    void Configure(engine::AudioSource& source) const;
    bool RandomSampleTime() const { return _randomSampleTime; }

private:
    float _delayBeforePlaying = 0;
    float _fadeOutDuration = 0.1f;
    bool _randomSampleTime = false;
    bool _isLooping = false;
    int32_t _priority = 128;
    float _spatialBlend = 0;
    std::string _audioMixerGroup;
};

/// Picks one of its clips at random, never the one picked before, with volume and pitch drawn from ranges.
class SimpleAudioEvent final : public AudioEvent {
public:
    void Describe(engine::Fields& fields) override;

    float TotalLength() const override;
    int32_t Setup(engine::AudioSource& source, int32_t nonRepeatIndex = -1) override;
    void PlayExact(engine::AudioSource& source, int32_t index) override;
    float SampleVolume() override { return Volume.Roll(); }

    std::vector<engine::Ref<engine::Sound>> Clips;
    RangedFloat Volume{0.95f, 1};
    RangedFloat Pitch{1, 1};

private:
    std::vector<int32_t> _nonRepeatingBuffer;
};

/// The pooled object that plays a sound event: waits out the event's delay silently, sets volume and pitch, fades
/// out when asked, and tells the auto pooler when it has finished. Seconds of the update loop's clock.
class AudioObject final : public engine::Component, public IUpdatable, public IDelayedDespawnElement {
public:
    void Describe(engine::Fields& fields) override;

    /// A looping event counts as finished after this long; 0 or less: never.
    float LoopingDurationTimeLimit = 0;
    bool IgnoreTimeScale = false;
    /// Pitch factor shared by every object that does not ignore it.
    static inline float TimeScale = 1;

    engine::AudioSource& MimicSource() const { return *_mimicSource; }
    AudioEvent* Event() const { return _ae.TryGet(); }
    bool UpdateRunning() const { return _updateRunning; }
    float Volume() const { return _mimicSource ? _mimicSource->Volume() : 0.0f; }

    /// Starts playing `event`, already set up on the source; with `fit`, the pitch makes it last `fitDuration`.
    void Initialize(AudioEvent& event, bool fit = false, float fitDuration = 0);
    /// Only while handed out: under `parent` (the top level when null), keeping the world pose, then placed.
    void AttachTo(engine::Transform* parent, const engine::Vec3& position);
    void AttachTo(engine::Transform* parent, const engine::Vec3& position, const engine::Quat& rotation);
    void SetPosition(const engine::Vec3& position) { Transform().SetPosition(position); }
    void SetPositionRotation(const engine::Vec3& position, const engine::Quat& rotation) {
        Transform().SetPose(position, rotation);
    }
    /// Stops at once; the object is then available to the pool.
    void Stop();
    void AddPitchModifier(float pitch) { _pitch += pitch; }
    float VolumeModifier() const { return _volumeModifier; }
    /// Applies at once to a playing sound.
    void SetVolumeModifier(float modifier);

    void Detach() override;
    void DelayedDecommission() override;
    int32_t PoolRef() const override { return _poolRef; }
    void SetPoolRef(int32_t pool) override { _poolRef = pool; }
    bool IsAvailable() const override;
    bool IsCommissioned() const override { return _isCommissioned; }
    void SetIsCommissioned(bool commissioned) override { _isCommissioned = commissioned; }
    bool UsesAutoPool() const override { return _usesAutoPool; }
    void SetUsesAutoPool(bool autoPool) override { _usesAutoPool = autoPool; }
    void Commission() override;
    void Decommission() override;
    engine::SceneObject& GameObject() override { return Owner(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSystemUpdate(float deltaTime) override { Step(deltaTime); }
    void Step(float deltaTime);
    void LeaveLoop();

    engine::Ref<AudioEvent> _ae;
    engine::Ref<engine::AudioSource> _mimicSource;
    int32_t _poolRef = 0;
    bool _isCommissioned = false;
    bool _usesAutoPool = false;
    bool _updateRunning = false;
    float _volumeModifier = 1;
    float _startTime = 0;
    float _pitch = 1;
    float _decommissionTimeStart = 0;
    float _delayBeforePlaying = 0;
    bool _looping = false;
    float _initialVolume = 1;
    bool _shouldDecommission = false;
    float _lerpStartVolume = 0;
};

/// Plays sound events on pooled objects of the auto pooler. Throws std::runtime_error without an auto pooler or
/// its sound template.
struct AudioEventExt {
    /// Where the pool left it.
    static AudioObject& PoolPlay(AudioEvent& event);
    /// Under `parent` (none: the top level) at `position`.
    static AudioObject& PoolPlay(AudioEvent& event, const engine::Vec3& position, int32_t& clipIndex,
                                 engine::Transform* parent = nullptr, float loopingTimeout = 0, bool fit = false,
                                 float fitDuration = 0, int32_t prevIndex = -1);
    static AudioObject& PoolPlay(AudioEvent& event, const engine::Vec3& position, const engine::Quat& rotation,
                                 int32_t& clipIndex, engine::Transform* parent = nullptr, float loopingTimeout = 0,
                                 bool fit = false, float fitDuration = 0, int32_t prevIndex = -1);
    /// Under `parent`, at its position.
    static AudioObject& PoolPlay(AudioEvent& event, engine::Transform& parent, int32_t& clipIndex,
                                 float loopingTimeout = 0, bool fit = false, float fitDuration = 0,
                                 int32_t prevIndex = -1);
    /// At the top level, at the pose of `source`'s object.
    static AudioObject& PoolPlay(AudioEvent& event, const engine::AudioSource& source, int32_t& clipIndex,
                                 float loopingTimeout = 0, bool fit = false, float fitDuration = 0,
                                 int32_t prevRepeatIndex = -1);
    /// Moved to `position` and `rotation`, its parent unchanged; `source` only stands for the call's shape.
    static AudioObject& PoolPlay(AudioEvent& event, const engine::AudioSource& source, const engine::Vec3& position,
                                 const engine::Quat& rotation, int32_t& clipIndex, float loopingTimeout = 0,
                                 bool fit = false, float fitDuration = 0, int32_t prevRepeatIndex = -1);
    /// Under `parent`, at the pose of `source`'s object; no looping limit.
    static AudioObject& PoolPlay(AudioEvent& event, const engine::AudioSource& source, engine::Transform& parent,
                                 int32_t& clipIndex, bool fit = false, float fitDuration = 0,
                                 int32_t prevRepeatIndex = -1);
    /// Moved to `position`, its parent unchanged; no looping limit.
    static AudioObject& PoolPlay(AudioEvent& event, const engine::AudioSource& source, const engine::Vec3& position,
                                 int32_t& clipIndex, bool fit = false, float fitDuration = 0,
                                 int32_t prevRepeatIndex = -1);
    /// Sets `event` up on the object's source and starts it.
    static void SetupAndPlay(AudioObject& object, AudioEvent& event);

private:
    static AudioObject& Take(float loopingTimeout);
    static AudioObject& Begin(AudioObject& object, AudioEvent& event, int32_t& clipIndex, bool fit, float fitDuration,
                              int32_t prevIndex);
};

/// Keeps the listener on a moving target: the one AudioSync follows the transform it was given.
class AudioSync final : public Singleton<AudioSync>, public ILateUpdatable {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("syncToTransform", _syncToTransform); }
    engine::SceneObject* SyncToTransform() const { return _syncToTransform.TryGet(); }
    void SetSyncToTransform(engine::SceneObject* target);
    /// The target published when the sync was last enabled.
    static engine::SceneObject* StaticTransform() { return _transform.TryGet(); }

private:
    void OnEnable() override;
    void OnDisable() override { StopLateUpdate(*this); }
    void OnStart() override;
    void OnSystemLateUpdate(float deltaTime) override;

    engine::Ref<engine::SceneObject> _syncToTransform;
    static inline engine::Ref<engine::SceneObject> _transform;
};

/// Makes the listener follow this object once enabled.
class AudioSyncTarget final : public engine::Component {
    void OnEnable() override;
};

/// Plays a sound event from a scene object, at start or when asked.
class PlaySound final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Play(bool fit = false, float fitDuration = 0);
    bool PlayOnStart = false;

private:
    void OnCreate() override;
    void OnStart() override {
        if (PlayOnStart) Play();
    }

    engine::Ref<AudioEvent> _audioEvent;
    bool _useAudioSyncTrm = false;
    engine::Ref<engine::SceneObject> _attachSoundTo;
};

}  // namespace foundation
