/*
 * Plays content-made sound events on pooled scene objects and keeps the audio listener on a moving
 * target. A PoolPlay call takes an AudioObject, places it, lets the event set up its source and
 * then initializes it; from there Step, run by the update loop, drives delay, pitch, volume and
 * fade-out. Setup has to come before Initialize, which reads the pitch that Setup left on the
 * source. The _updateRunning flag and the source's playing state together tell the pool when an
 * object can be reused.
 */
#include "foundation/audio/audio_event.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "foundation/engine_ext.h"

#include <algorithm>
#include <stdexcept>

namespace foundation {

// ---- Events ----

void AudioEvent::Describe(engine::Fields& fields) {
    fields.Optional("delayBeforePlaying", _delayBeforePlaying);
    fields.Optional("fadeOutDuration", _fadeOutDuration);
    fields.Optional("randomSampleTime", _randomSampleTime);
    fields.Optional("isLooping", _isLooping);
    fields.Optional("priority", _priority);
    fields.Optional("spatialBlend", _spatialBlend);
    fields.Optional("audioMixerGroup", _audioMixerGroup);
}

// The event keeps no record of what it picked: a caller that wants no repeats passes the index
// returned last time back as nonRepeatIndex.
int32_t AudioEvent::Setup(AudioObject& object, int32_t nonRepeatIndex) {
    return Setup(object.MimicSource(), nonRepeatIndex);
}

void AudioEvent::Configure(engine::AudioSource& source) const {
    source.SetLoop(_isLooping);
    source.SetPriority(_priority);
    source.SetOutputGroup(_audioMixerGroup.empty() ? nullptr : engine::Audio::System().FindGroup(_audioMixerGroup));
    source.SetSpatialBlend(_spatialBlend);
}

void SimpleAudioEvent::Describe(engine::Fields& fields) {
    AudioEvent::Describe(fields);
    fields.Optional("clips", Clips);
    fields.Optional("volume", Volume);
    fields.Optional("pitch", Pitch);
}

// Missing sounds and sounds without a clip add nothing. Initialize uses this sum when it fits the
// pitch to a duration.
float SimpleAudioEvent::TotalLength() const {
    float seconds = 0;
    for (const engine::Ref<engine::Sound>& clip : Clips)
        if (clip && clip->Clip()) seconds += clip->Clip()->Length();
    return seconds;
}

int32_t SimpleAudioEvent::Setup(engine::AudioSource& source, int32_t nonRepeatIndex) {
    // Without clips the old clip is cleared and the method leaves before Configure, so loop,
    // priority, group, blend and pitch stay as the last user set them.
    if (Clips.empty()) {
        source.SetClip(nullptr);
        return -1;
    }
    Configure(source);
    source.SetPitch(Pitch.Roll());
    // With a single clip there is no choice: clip 0 plays, even if it was the last one, and -1 is
    // returned.
    int32_t index = -1, picked = 0;
    if (Clips.size() > 1) {
        // Collects every index except nonRepeatIndex; -1 excludes none. With 3 clips and
        // nonRepeatIndex 1 the buffer is {0, 2}, and a roll of k = 1 picks clip 2. At most one
        // index drops out of two or more, so the buffer is never empty here.
        _nonRepeatingBuffer.clear();
        for (int32_t i = 0; i < static_cast<int32_t>(Clips.size()); ++i)
            if (i != nonRepeatIndex) _nonRepeatingBuffer.push_back(i);
        int32_t k = engine::Random::Range(0, static_cast<int32_t>(_nonRepeatingBuffer.size()));
        index = picked = _nonRepeatingBuffer[static_cast<size_t>(k)];
    }
    const engine::Ref<engine::Sound>& sound = Clips[static_cast<size_t>(picked)];
    source.SetClip(sound ? sound->Clip() : nullptr);
    int samples = source.Clip() ? source.Clip()->SampleCount() : 0;
    // The position is written even without a random start, because a reused source could still
    // hold an old one. The samples > 0 test avoids rolling over an empty range when there is no
    // clip.
    source.SetTimeSamples(RandomSampleTime() && samples > 0 ? engine::Random::Range(0, samples) : 0);
    return index;
}

void SimpleAudioEvent::PlayExact(engine::AudioSource& source, int32_t index) {
    // Thrown before the source is touched, so a bad index leaves it as it was.
    if (index < -1) throw engine::MissingReference("clip index " + std::to_string(index) + " is out of range");
    Configure(source);
    source.SetPitch(Pitch.Roll());
    // With 3 clips, index 2 plays clip 2, while -1 and 5 both play clip 0. An empty list also
    // arrives here as 0, which is why the access below is checked.
    int32_t chosen = index != -1 && index < static_cast<int32_t>(Clips.size()) ? index : 0;
    const engine::Ref<engine::Sound>& sound = engine::CheckedAt(Clips, chosen, "clip index");
    source.SetClip(sound ? sound->Clip() : nullptr);
    source.SetTimeSamples(0);
    source.Play();
}

// ---- The pooled object ----

void AudioObject::Describe(engine::Fields& fields) {
    fields.Optional("LoopingDurationTimeLimit", LoopingDurationTimeLimit);
    fields.Optional("IgnoreTimeScale", IgnoreTimeScale);
}

// Takes the source already on the object or adds one, so MimicSource has something to refer to.
void AudioObject::OnCreate() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    _mimicSource = source ? source : &Owner().AddComponent<engine::AudioSource>();
}

// The pool must forget the object before it is gone, or it could hand out a dead one.
void AudioObject::OnDestroy() {
    PoolingExt::RemoveFromPool(*this);
}

// Expects the source to be set up already. Volume is rolled once here and kept as the base that
// Step multiplies by the modifiers.
void AudioObject::Initialize(AudioEvent& event, bool fit, float fitDuration) {
    _ae = &event;
    _startTime = UpdateSystem::TimeTotal();
    _pitch = _mimicSource->Pitch();
    // With a rolled pitch of 1, one clip of 6 s and a fitDuration of 3, the pitch becomes 6 / (1 *
    // 3) = 2. A product of 0 or less keeps the rolled pitch and avoids a division by zero.
    if (fit && _pitch * fitDuration > 0) _pitch = event.TotalLength() / (_pitch * fitDuration);
    _looping = event.IsLooping();
    _initialVolume = event.SampleVolume();
    if (!_updateRunning) {
        _delayBeforePlaying = event.DelayBeforePlaying();
        StartUpdate(*this);
        _updateRunning = true;
    }
    // The source plays first, so that the first step finds it playing (held silent through a delay).
    _mimicSource->Play();
    // Stepping at once applies volume and pitch, or the pitch of 0 during a delay, without waiting
    // for the next update.
    Step(engine::Time::Delta());
}

void AudioObject::Step(float deltaTime) {
    AudioEvent* event = _ae.TryGet();
    engine::AudioSource* source = _mimicSource.TryGet();
    if (!event || !source) return;
    if (_shouldDecommission) {
        float duration = event->FadeOutDuration();
        // A fade duration of 0 counts as complete, so the object goes back on the first step.
        float share = duration > 0 ? (UpdateSystem::TimeTotal() - _decommissionTimeStart) / duration : 1.0f;
        if (share >= 1) {
            source->SetVolume(0);
            // The loop is left first because Decommission does not clear _updateRunning, and
            // IsAvailable would refuse the object while it is set.
            LeaveLoop();
            Decommission();
            return;
        }
        // The fade lowers the base volume itself, so modifiers still apply on top. From 0.8 with a
        // duration of 0.5 s, the base is 0.4 after 0.25 s.
        _initialVolume = _lerpStartVolume * (1 - std::clamp(share, 0.0f, 1.0f));
    }
    source->SetVolume(_initialVolume * event->VolumeModifier() * _volumeModifier);
    // Pitch 0 holds the playing source in place. The step that uses up the delay still returns
    // here, so the real pitch is set one step later. A fade-out is handled above and therefore
    // also runs during a delay.
    if (_delayBeforePlaying > 0) {
        source->SetPitch(0);
        _delayBeforePlaying -= deltaTime;
        return;
    }
    if (source->IsPlaying())
        source->SetPitch(_pitch * (IgnoreTimeScale ? 1.0f : TimeScale));
    else
        LeaveLoop();
}

// Flag and registration change together; IsAvailable relies on the flag to know whether the object
// is still being stepped.
void AudioObject::LeaveLoop() {
    _updateRunning = false;
    StopUpdate(*this);
}

// Does nothing on an object that is not handed out. The rotation in the world stays as it was,
// since only the position is set after reparenting.
void AudioObject::AttachTo(engine::Transform* parent, const engine::Vec3& position) {
    if (!_isCommissioned) return;
    Transform().SetParent(parent, true);
    Transform().SetPosition(position);
}

void AudioObject::AttachTo(engine::Transform* parent, const engine::Vec3& position, const engine::Quat& rotation) {
    if (!_isCommissioned) return;
    Transform().SetParent(parent, true);
    Transform().SetPose(position, rotation);
}

void AudioObject::Stop() {
    if (_mimicSource) _mimicSource->Stop();
    LeaveLoop();
}

// Uses the same product as Step, so a change is heard even when no update is running. Keep the two
// formulas alike.
void AudioObject::SetVolumeModifier(float modifier) {
    _volumeModifier = modifier;
    if (AudioEvent* event = _ae.TryGet(); event && _mimicSource)
        _mimicSource->SetVolume(_initialVolume * event->VolumeModifier() * modifier);
}

void AudioObject::Detach() {
    if (_isCommissioned) Transform().SetParent(nullptr, true);
}

// Only records where the fade starts; Step carries it out and returns the object. A second call
// during a fade starts again from the volume reached so far, with the full duration.
void AudioObject::DelayedDecommission() {
    if (!_isCommissioned) return;
    _shouldDecommission = true;
    _lerpStartVolume = _initialVolume;
    _decommissionTimeStart = UpdateSystem::TimeTotal();
    if (!_updateRunning) {
        // A sound that has ended still fades out and goes back.
        StartUpdate(*this);
        _updateRunning = true;
    }
}

// A running loop is free only once its limit has passed: started at 100 with a limit of 10, it is
// available after 110. Anything else needs both a silent source and a finished update, so an ended
// sound that is still fading out stays taken.
bool AudioObject::IsAvailable() const {
    if (_looping && _updateRunning) {
        if (LoopingDurationTimeLimit <= 0) return false;
        return UpdateSystem::TimeTotal() - _startTime > LoopingDurationTimeLimit;
    }
    if (_mimicSource && _mimicSource->IsPlaying()) return false;
    return !_updateRunning;
}

void AudioObject::Commission() {
    SetVolumeModifier(1);
    Owner().SetActive(true);
}

// The object is cleaned before it is handed back: inactive, at the top level and with the fade
// request cleared, which would otherwise fade out its next sound.
void AudioObject::Decommission() {
    if (!_isCommissioned) return;
    Owner().SetActive(false);
    Transform().SetParent(nullptr, true);
    _shouldDecommission = false;
    PoolingExt::ReturnToPool(*this);
}

// ---- Playing ----

AudioObject& AudioEventExt::Take(float loopingTimeout) {
    AutoPooler* pooler = PoolingExt::AutoPoolerInstance();
    // Checked before anything is taken, so a failure leaves no object handed out.
    if (!pooler || !pooler->AudioObjectPrefab())
        throw std::runtime_error("there is no auto pooler with a sound object");
    AudioObject& object = PoolingExt::AutoPool<AudioObject>(pooler->AudioObjectPrefab());
    // Set on each take, because a pooled object still carries the limit of its last use.
    object.LoopingDurationTimeLimit = loopingTimeout;
    return object;
}

AudioObject& AudioEventExt::Begin(AudioObject& object, AudioEvent& event, int32_t& clipIndex, bool fit,
                                  float fitDuration, int32_t prevIndex) {
    clipIndex = event.Setup(object, prevIndex);
    object.Initialize(event, fit, fitDuration);
    return object;
}

AudioObject& AudioEventExt::PoolPlay(AudioEvent& event) {
    int32_t ignored = -1;
    return Begin(Take(0), event, ignored, false, 0, -1);
}

AudioObject& AudioEventExt::PoolPlay(AudioEvent& event, const engine::Vec3& position, int32_t& clipIndex,
                                     engine::Transform* parent, float loopingTimeout, bool fit, float fitDuration,
                                     int32_t prevIndex) {
    AudioObject& object = Take(loopingTimeout);
    // Placed before Begin, which starts the sound at once; the other order would let it start at
    // the old place.
    object.AttachTo(parent, position);
    return Begin(object, event, clipIndex, fit, fitDuration, prevIndex);
}

AudioObject& AudioEventExt::PoolPlay(AudioEvent& event, const engine::Vec3& position, const engine::Quat& rotation,
                                     int32_t& clipIndex, engine::Transform* parent, float loopingTimeout, bool fit,
                                     float fitDuration, int32_t prevIndex) {
    AudioObject& object = Take(loopingTimeout);
    object.AttachTo(parent, position, rotation);
    return Begin(object, event, clipIndex, fit, fitDuration, prevIndex);
}

AudioObject& AudioEventExt::PoolPlay(AudioEvent& event, engine::Transform& parent, int32_t& clipIndex,
                                     float loopingTimeout, bool fit, float fitDuration, int32_t prevIndex) {
    AudioObject& object = Take(loopingTimeout);
    object.AttachTo(&parent, parent.Position());
    return Begin(object, event, clipIndex, fit, fitDuration, prevIndex);
}

AudioObject& AudioEventExt::PoolPlay(AudioEvent& event, const engine::AudioSource& source, int32_t& clipIndex,
                                     float loopingTimeout, bool fit, float fitDuration, int32_t prevRepeatIndex) {
    AudioObject& object = Take(loopingTimeout);
    // The pose is copied once, so the sound does not follow the source if that moves later.
    object.AttachTo(nullptr, source.Transform().Position(), source.Transform().Rotation());
    return Begin(object, event, clipIndex, fit, fitDuration, prevRepeatIndex);
}

AudioObject& AudioEventExt::PoolPlay(AudioEvent& event, const engine::AudioSource&, const engine::Vec3& position,
                                     const engine::Quat& rotation, int32_t& clipIndex, float loopingTimeout, bool fit,
                                     float fitDuration, int32_t prevRepeatIndex) {
    AudioObject& object = Take(loopingTimeout);
    object.SetPositionRotation(position, rotation);
    return Begin(object, event, clipIndex, fit, fitDuration, prevRepeatIndex);
}

AudioObject& AudioEventExt::PoolPlay(AudioEvent& event, const engine::AudioSource& source, engine::Transform& parent,
                                     int32_t& clipIndex, bool fit, float fitDuration, int32_t prevRepeatIndex) {
    AudioObject& object = Take(0);
    // Starts at the source's pose but moves with the parent from then on.
    object.AttachTo(&parent, source.Transform().Position(), source.Transform().Rotation());
    return Begin(object, event, clipIndex, fit, fitDuration, prevRepeatIndex);
}

AudioObject& AudioEventExt::PoolPlay(AudioEvent& event, const engine::AudioSource&, const engine::Vec3& position,
                                     int32_t& clipIndex, bool fit, float fitDuration, int32_t prevRepeatIndex) {
    AudioObject& object = Take(0);
    object.SetPosition(position);
    return Begin(object, event, clipIndex, fit, fitDuration, prevRepeatIndex);
}

// For an object the caller already holds: nothing is taken from the pool or moved, and the picked
// index is dropped.
void AudioEventExt::SetupAndPlay(AudioObject& object, AudioEvent& event) {
    event.Setup(object, -1);
    object.Initialize(event, false, 0);
}

// ---- Listener ----

void AudioSync::SetSyncToTransform(engine::SceneObject* target) {
    _syncToTransform = target;
    if (target) StartLateUpdate(*this);
}

void AudioSync::OnEnable() {
    _transform = _syncToTransform;
    if (_syncToTransform) StartLateUpdate(*this);
}

// Adds a listener only if no loaded scene has one.
void AudioSync::OnStart() {
    for (size_t i = 0; i < engine::Scenes::Count(); ++i)
        if (engine::Scenes::At(i).FindComponent<engine::AudioListener>(true)) return;
    Owner().AddComponent<engine::AudioListener>();
}

void AudioSync::OnSystemLateUpdate(float) {
    engine::SceneObject* target = _syncToTransform.TryGet();
    if (!target) {
        StopLateUpdate(*this);
        return;
    }
    Transform().SetPose(target->Transform().Position(), target->Transform().Rotation());
}

void AudioSyncTarget::OnEnable() {
    if (AudioSync* sync = AudioSync::Instance()) sync->SetSyncToTransform(&Owner());
}

void PlaySound::Describe(engine::Fields& fields) {
    fields.Optional("PlayOnStart", PlayOnStart);
    fields.Required("audioEvent", _audioEvent);
    fields.Optional("useAudioSyncTrm", _useAudioSyncTrm);
    fields.Optional("attachSoundTo", _attachSoundTo);
}

// Replaces the target set in content, even with null, so an AudioSync with a target must have been
// enabled before this object is created.
void PlaySound::OnCreate() {
    if (_useAudioSyncTrm) _attachSoundTo = AudioSync::StaticTransform();
}

void PlaySound::Play(bool fit, float fitDuration) {
    engine::SceneObject* parent = _attachSoundTo.TryGet();
    if (!parent || !_audioEvent) {
        engine::Log::Error("{}has nothing to attach its sound to", EngineExt::ComponentName(*this));
        return;
    }
    int32_t clipIndex = -1;
    // The limit of 0 means a looping event never counts as finished by age, and the previous index
    // of -1 means the same clip may come twice in a row.
    AudioEventExt::PoolPlay(*_audioEvent, parent->Transform(), clipIndex, 0, fit, fitDuration, -1);
}

}  // namespace foundation
