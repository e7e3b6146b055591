#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/scene/scene.h"
#include "foundation/audio/audio_event.h"
#include "foundation/singleton.h"

#include <map>
#include <string>
#include <vector>

namespace foundation {

struct MusicScene {
    std::string SceneId;
    engine::Ref<AudioEvent> MusicTrack;

    void Describe(engine::Fields& fields) {
        fields.Required("SceneId", SceneId);
        fields.Required("MusicTrack", MusicTrack);
    }
};

/// Which track each scene plays; the first entry of a scene wins.
class MusicSettings final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;
    /// The track of that scene; null when the scene has none.
    AudioEvent* GetAudioForCurrentScene(const std::string& sceneId) const;
    /// Seconds of each fade-out and each fade-in.
    float TrackFadeoutTime = 1;

private:
    std::vector<MusicScene> MusicSceneList;
    std::map<std::string, engine::Ref<AudioEvent>> _sceneMusic;
};

/// Plays the background music on its own source, kept across scene loads. Each loaded scene, additive ones too,
/// names its track in the settings: another track fades the music out and the new one in, the same track goes
/// on undisturbed, none fades to silence. Fades follow the game clock.
class MusicPlayer final : public Singleton<MusicPlayer> {
public:
    static constexpr const char* MusicSettingsPath = "config/music_settings";

    AudioEvent* CurrentlyPlaying() const { return _currentlyPlaying.TryGet(); }
    engine::AudioSource& Source() const { return *_source; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate(float deltaTime) override;
    void OnSceneLoaded(engine::Scene& scene);
    engine::Routine WaitToSwitch(engine::Ref<AudioEvent> next);
    void FadeOutStep();
    void FadeInStep();
    float Progress();

    engine::Ref<AudioEvent> _currentlyPlaying;
    engine::Ref<AudioEvent> _nextTrack;
    engine::Ref<MusicSettings> _musicSettings;
    bool _switchingToNextTrack = false;
    double _lerpStarted = 0;
    float _lerpSince = 0;
    float _percentageCompleted = 0;
    float _initialTrackVolume = 0;
    float _previousTrackVolume = 0;
    float _nextTrackVolume = 0;
    float _fadeOutTime = 1;
    engine::Ref<engine::AudioSource> _source;
    bool _lerpToZero = false;
    engine::RoutineHandle _waiting;
};

/// One looping source that its owner switches on and off: on at full volume at once, off at once or after a
/// short linear fade (game clock).
class LoopSoundPlayer final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Play();
    /// Fades from the current volume to 0 over the pause fade-out, then pauses.
    void SmoothPause();
    void Pause();
    void SetAudioClip(std::shared_ptr<const engine::AudioClip> clip);
    bool IsPlaying() const { return _isPlaying; }

private:
    void OnEnable() override { StartUpdate(*this); }
    void OnDisable() override;
    void OnSystemUpdate(float deltaTime) override;

    float _pauseFadeoutDuration = 0.5f;
    engine::Ref<engine::AudioSource> _source;
    bool _isPlaying = false;
    bool _isFadeout = false;
    double _fadeoutStartTime = 0;
    float _volumeStartValue = 0;
    float _fadeoutDuration = 0;
};

}  // namespace foundation
