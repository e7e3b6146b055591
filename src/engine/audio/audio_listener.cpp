/*
 * Forwards the listener settings and this object's pose to whichever system Audio::System()
 * returns at the time of the call.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"

namespace engine {

float AudioListener::Volume() {
    return Audio::System().ListenerVolume();
}
void AudioListener::SetVolume(float volume) {
    Audio::System().SetListenerVolume(volume);
}
bool AudioListener::Paused() {
    return Audio::System().Paused();
}
void AudioListener::SetPaused(bool paused) {
    Audio::System().SetPaused(paused);
}

void AudioListener::OnCreate() {
    ReceiveFrames(FrameCall::LateUpdate);
}
void AudioListener::OnEnable() {
    // Sends the pose at once, so an update before the next late frame does not use the previous
    // listener's pose.
    OnLateUpdate(0.0f);
}
void AudioListener::OnLateUpdate(float) {
    Audio::System().SetListenerPose(Transform().Position(), Transform().Rotation());
}

}  // namespace engine
