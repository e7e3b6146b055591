/*
 * Switches background music as scenes load and runs a simple looping source with a fading pause. A
 * loaded scene starts a routine that waits for running fades, then sets _lerpToZero and
 * _switchingToNextTrack together; OnUpdate works through the fade-out first and the fade-in
 * second. Both fades share _lerpStarted and the same duration, so a full switch takes twice the
 * fade time.
 */
#include "foundation/audio/music_player.h"

#include "engine/content/resources.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"

#include <algorithm>

namespace foundation {

void MusicSettings::Describe(engine::Fields& fields) {
    fields.Optional("TrackFadeoutTime", TrackFadeoutTime);
    fields.Optional("MusicSceneList", MusicSceneList);
    if (!fields.IsReading()) return;
    // The lookup is rebuilt from scratch on reading, so entries of an earlier read do not linger.
    // try_emplace keeps the first track when a scene is listed twice.
    _sceneMusic.clear();
    for (const MusicScene& entry : MusicSceneList) _sceneMusic.try_emplace(entry.SceneId, entry.MusicTrack);
}

AudioEvent* MusicSettings::GetAudioForCurrentScene(const std::string& sceneId) const {
    auto found = _sceneMusic.find(sceneId);
    return found == _sceneMusic.end() ? nullptr : found->second.TryGet();
}

void MusicPlayer::OnCreate() {
    if (!Owner().Parent()) engine::Scenes::Keep(Owner());
    _musicSettings = &engine::Resources::Load<MusicSettings>(MusicSettingsPath);
    // Copied once; later changes to the settings do not reach the player.
    _fadeOutTime = _musicSettings->TrackFadeoutTime;
    engine::Scenes::Loaded.Add(this, &MusicPlayer::OnSceneLoaded);
    engine::AudioSource& source = Owner().AddComponent<engine::AudioSource>();
    source.SetPlayOnEnable(false);
    source.SetVolume(_previousTrackVolume);
    _source = &source;
    ReceiveFrames(engine::FrameCall::Update);
}

void MusicPlayer::OnDestroy() {
    engine::Scenes::Loaded.RemoveAll(this);
}

void MusicPlayer::OnSceneLoaded(engine::Scene& scene) {
    _initialTrackVolume = _previousTrackVolume;
    AudioEvent* next = _musicSettings->GetAudioForCurrentScene(scene.Name());
    // Drops a switch that is still waiting, so only the latest scene's track counts.
    _waiting.Stop();
    if (!next) {
        _nextTrack = nullptr;
        // Fades from the volume last set, so a fade-in cut off at 0.4 goes down from 0.4. Clearing
        // the switch flag keeps a fade-in from following.
        _lerpToZero = true;
        _lerpStarted = engine::Time::Now();
        _switchingToNextTrack = false;
        return;
    }
    _waiting = Start(WaitToSwitch(next));
}

// The current track is settled only when a fade-out ends, so the comparison has to wait until both
// flags are clear.
engine::Routine MusicPlayer::WaitToSwitch(engine::Ref<AudioEvent> next) {
    while (_switchingToNextTrack || _lerpToZero) co_await engine::Seconds(0.1);
    if (!next || next == _currentlyPlaying) co_return;
    _nextTrack = next;
    _initialTrackVolume = _source->Volume();
    _lerpStarted = engine::Time::Now();
    _nextTrackVolume = next->SampleVolume();
    _switchingToNextTrack = true;
    _lerpToZero = true;
    co_await engine::NextFrame();
}

float MusicPlayer::Progress() {
    _lerpSince = static_cast<float>(engine::Time::Now() - _lerpStarted);
    // Not clamped, since callers read 1 or more as the end. A fade time of 0 gives 1 at once.
    // After 1.5 s of 2 s the result is 0.75: a fade-out from 0.8 stands at 0.2, a fade-in to 0.8
    // at 0.6.
    _percentageCompleted = _fadeOutTime > 0 ? _lerpSince / _fadeOutTime : 1.0f;
    return _percentageCompleted;
}

void MusicPlayer::OnUpdate(float) {
    if (_lerpToZero)
        FadeOutStep();
    else if (_switchingToNextTrack)
        FadeInStep();
}

void MusicPlayer::FadeOutStep() {
    float progress = Progress();
    float volume = _initialTrackVolume * (1 - std::clamp(progress, 0.0f, 1.0f));
    _previousTrackVolume = volume;
    _source->SetVolume(volume);
    // A volume of 0 also ends the fade, so the first track does not wait out a fade of silence.
    if (progress < 1 && volume != 0) return;
    _currentlyPlaying = _nextTrack;
    _lerpToZero = false;
    // Restarts the clock for the fade-in, which begins from the silence reached here.
    _lerpStarted = engine::Time::Now();
    if (AudioEvent* track = _currentlyPlaying.TryGet()) {
        track->Setup(*_source, -1);
        _source->Play();
        _nextTrack = nullptr;
    }
}

void MusicPlayer::FadeInStep() {
    float progress = Progress();
    float volume = _nextTrackVolume * std::clamp(progress, 0.0f, 1.0f);
    _previousTrackVolume = volume;
    _source->SetVolume(volume);
    // Clearing the flag also releases a waiting WaitToSwitch.
    if (progress >= 1) _switchingToNextTrack = false;
}

void LoopSoundPlayer::Describe(engine::Fields& fields) {
    fields.Optional("pauseFadeoutDuration", _pauseFadeoutDuration);
    fields.Required("source", _source);
}

void LoopSoundPlayer::Play() {
    if (!_source) return;
    _source->SetVolume(1);
    _source->Play();
    _isPlaying = true;
    _isFadeout = false;
}

// Has no effect on a sound that is not playing, because the update skips it and Play clears the
// request.
void LoopSoundPlayer::SmoothPause() {
    _isFadeout = true;
    _volumeStartValue = _source ? _source->Volume() : 0.0f;
    _fadeoutStartTime = engine::Time::Now();
    _fadeoutDuration = _pauseFadeoutDuration;
}

// The volume stays where a fade left it; Play sets it back to 1.
void LoopSoundPlayer::Pause() {
    if (_source) _source->Pause();
    _isPlaying = false;
}

void LoopSoundPlayer::SetAudioClip(std::shared_ptr<const engine::AudioClip> clip) {
    if (_source) _source->SetClip(std::move(clip));
}

void LoopSoundPlayer::OnDisable() {
    Pause();
    StopUpdate(*this);
}

void LoopSoundPlayer::OnSystemUpdate(float) {
    if (!_isPlaying || !_isFadeout || !_source) return;
    // From volume 1 with a duration of 0.5 s, the share after 0.2 s is 0.4 and the volume 0.6.
    float share =
        _fadeoutDuration > 0 ? static_cast<float>((engine::Time::Now() - _fadeoutStartTime) / _fadeoutDuration) : 1.0f;
    if (share >= 1)
        Pause();
    else
        _source->SetVolume(_volumeStartValue * (1 - std::clamp(share, 0.0f, 1.0f)));
}

}  // namespace foundation
