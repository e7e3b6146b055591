/*
 * Owns the game's single AudioSystem and drives it from the end-of-frame event.
 */
#include "engine/audio/audio.h"

#include "engine/core/frame.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"

namespace engine {
namespace {
const bool registered = OnAppReset(&Audio::Reset);
}

AudioSystem& Audio::System() {
    if (!_system) Install(std::make_unique<AudioSystem>(AudioSettings{.output = AudioOutput::Silent}));
    return *_system;
}

void Audio::Install(std::unique_ptr<AudioSystem> system) {
    (void)registered;
    _system = std::move(system);
    Hook();
}

void Audio::Hook() {
    // Removed before being added, so that installing again does not leave a second subscription
    // that would advance playheads twice a frame.
    Frame::EndOfFrame.Remove(&Audio::OnEndOfFrame);
    Frame::EndOfFrame.Add(&Audio::OnEndOfFrame);
}

void Audio::OnEndOfFrame() {
    if (_system) _system->Update(Time::UnscaledDelta());
}

void Audio::Reset() {
    // Destroying the system detaches its emitters, which stay valid but inert.
    _system.reset();
}

}  // namespace engine
