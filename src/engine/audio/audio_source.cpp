#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"

namespace engine {

AudioSource::AudioSource() : _emitter(Audio::System()) {}

void AudioSource::Play() {
    _emitter.SetPosition(Transform().Position());
    _emitter.Play();
}

void AudioSource::OnCreate() {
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
