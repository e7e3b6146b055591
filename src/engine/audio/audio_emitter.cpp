/*
 * Keeps the game's side of one sound: its state, its playhead in clip frames and its settings.
 * Control calls change only these and, on Pause and Stop, give the voice back; AudioSystem::Update
 * later calls Advance and matches the output voices to the result. _playheadMoved links the two:
 * it makes the next Advance leave the playhead where it was put and makes a running voice seek
 * there.
 */
#include "engine/audio/audio_emitter.h"

#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioEmitter::AudioEmitter(AudioSystem& system) : _system(&system) {
    system.Register(*this);
}

AudioEmitter::~AudioEmitter() {
    if (_system != nullptr) _system->Unregister(*this);
}

void AudioEmitter::Play() {
    if (_state != State::Stopped) _playhead = 0.0;
    _state = State::Playing;
    _playheadMoved = true;
}

void AudioEmitter::Pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    if (_system != nullptr) _system->ReleaseVoice(*this);
}

void AudioEmitter::UnPause() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    _playheadMoved = true;
}

void AudioEmitter::Stop() {
    _state = State::Stopped;
    _playhead = 0.0;
    if (_system != nullptr) _system->ReleaseVoice(*this);
}

void AudioEmitter::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping first takes the old clip's buffer off the voice and returns the playhead to 0,
    // which suits a clip of any length.
    Stop();
    _clip = std::move(clip);
}

void AudioEmitter::SetPriority(int priority) {
    _priority = std::clamp(priority, 0, 256);
}
void AudioEmitter::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}
void AudioEmitter::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioEmitter::SetDistances(float minDistance, float maxDistance) {
    _minDistance = std::max(minDistance, 0.0f);
    // The maximum is raised to the minimum if need be: (10, 5) is kept as 10 and 10.
    _maxDistance = std::max(maxDistance, _minDistance);
}

void AudioEmitter::SetTimeSamples(int frame) {
    // With no clip or an empty one, the only position is 0.
    const int last = _clip != nullptr ? std::max(_clip->SampleCount() - 1, 0) : 0;
    _playhead = static_cast<double>(std::clamp(frame, 0, last));
    _playheadMoved = true;
}

float AudioEmitter::Time() const {
    return _clip != nullptr ? static_cast<float>(_playhead / _clip->Frequency()) : 0.0f;
}

void AudioEmitter::Advance(float seconds, bool listenerPaused) {
    if (_playheadMoved) return;  // started or moved since the last update: it sounds from here on
    if (_state != State::Playing || _clip == nullptr || _pitch <= 0.0f) return;
    if (listenerPaused && !_ignoreListenerPause) return;
    const double length = _clip->SampleCount();
    _playhead += static_cast<double>(seconds) * _pitch * _clip->Frequency();
    if (_playhead < length) return;
    if (_loop && length > 0.0) {
        // The overshoot is kept so that loops stay in time: in a 1000-frame clip, 2300 becomes
        // 300.
        _playhead = std::fmod(_playhead, length);
    } else {
        // Releases the voice but leaves the system's source list alone, so Update can go on
        // iterating over it.
        Stop();
    }
}

}  // namespace engine
