/*
 * Plays vibration patterns as short lists of timed pulses on a rumble device. Play picks a list
 * and starts its first pulse at once; after that a frame handler moves the clock on and starts
 * each later pulse when it is due. The device, the pattern being played and the disabled switch
 * live in one shared State, and the SDL device is made at first use unless another was set.
 */
#include "platform/haptics.h"

#include "engine/core/frame.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"

#include <SDL.h>

#include <span>

namespace platform {
namespace {

struct Pulse {
    float at;  ///< seconds from the start of the pattern
    // Strengths of the low and high frequency motors, from 0 to 1.
    float low;
    float high;
    float seconds;
};

// The arrays are static, so the span in State stays valid after the call. Pulses must be listed by
// rising `at`, since Advance stops at the first one not yet due.
std::span<const Pulse> PulsesOf(HapticPattern pattern) {
    static constexpr Pulse kWarning[] = {{0.0f, 0.6f, 0.6f, 0.07f}, {0.15f, 0.6f, 0.6f, 0.07f}};
    static constexpr Pulse kFailure[] = {
        {0.0f, 0.7f, 0.8f, 0.06f}, {0.1f, 0.7f, 0.8f, 0.06f}, {0.2f, 1.0f, 1.0f, 0.1f}};
    static constexpr Pulse kSuccess[] = {{0.0f, 0.3f, 0.5f, 0.05f}, {0.12f, 0.6f, 0.9f, 0.07f}};
    static constexpr Pulse kLight[] = {{0.0f, 0.25f, 0.25f, 0.04f}};
    static constexpr Pulse kMedium[] = {{0.0f, 0.5f, 0.5f, 0.06f}};
    static constexpr Pulse kHeavy[] = {{0.0f, 1.0f, 1.0f, 0.09f}};
    static constexpr Pulse kDefault[] = {{0.0f, 0.6f, 0.6f, 0.08f}};
    static constexpr Pulse kVibrate[] = {{0.0f, 1.0f, 0.6f, 0.4f}};
    static constexpr Pulse kSelection[] = {{0.0f, 0.0f, 0.35f, 0.02f}};
    switch (pattern) {
        case HapticPattern::Warning: return kWarning;
        case HapticPattern::Failure: return kFailure;
        case HapticPattern::Success: return kSuccess;
        case HapticPattern::Light: return kLight;
        case HapticPattern::Medium: return kMedium;
        case HapticPattern::Heavy: return kHeavy;
        case HapticPattern::Default: return kDefault;
        case HapticPattern::Vibrate: return kVibrate;
        case HapticPattern::Selection: return kSelection;
    }
    return {};
}

/// The first joystick or controller that SDL can rumble, looked for again while there is none.
class SdlRumble final : public RumbleDevice {
public:
    SdlRumble() { _initialised = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }
    ~SdlRumble() override {
        if (_joystick) SDL_JoystickClose(_joystick);
        if (_initialised) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    bool Available() override { return Find() != nullptr; }
    void Rumble(float low, float high, float seconds) override {
        // Adding 0.5 rounds to the nearest millisecond, so 0.07 seconds gives 70 and not 69
        // through float error.
        if (SDL_Joystick* joystick = Find())
            SDL_JoystickRumble(joystick, Strength(low), Strength(high), static_cast<Uint32>(seconds * 1000.0f + 0.5f));
    }

private:
    // Clamped first, because converting a float outside the range of Uint16 is undefined.
    static Uint16 Strength(float value) { return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f); }

    SDL_Joystick* Find() {
        if (!_initialised) return nullptr;
        // Keeps the open joystick while it is attached; once unplugged, it is closed and the
        // search starts over.
        if (_joystick && SDL_JoystickGetAttached(_joystick)) return _joystick;
        if (_joystick) SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            SDL_Joystick* joystick = SDL_JoystickOpen(i);
            // SDL can tell whether a joystick rumbles only once it is open, so each is opened to
            // ask and closed again if it cannot.
            if (joystick && SDL_JoystickHasRumble(joystick)) return _joystick = joystick;
            if (joystick) SDL_JoystickClose(joystick);
        }
        return nullptr;
    }

    bool _initialised = false;
    SDL_Joystick* _joystick = nullptr;
};

struct State {
    std::unique_ptr<RumbleDevice> device;
    bool disabled = false;
    bool hooked = false;
    // Stays set after the last pulse has started, which lets SetDisabled cut off a pulse still
    // running.
    std::span<const Pulse> playing;
    size_t next = 0;
    float elapsed = 0;
};

State& TheState() {
    static State state;
    return state;
}

RumbleDevice& Device() {
    State& state = TheState();
    if (!state.device) state.device = std::make_unique<SdlRumble>();
    return *state.device;
}

void Advance(float seconds) {
    State& state = TheState();
    state.elapsed += seconds;
    // A long frame can make several pulses due: 0.25 seconds into Failure, those at 0.1 and 0.2
    // start together and the later one takes over. The small margin makes up for rounding in the
    // summed frame times.
    while (state.next < state.playing.size() && state.playing[state.next].at <= state.elapsed + 1e-6f) {
        const Pulse& pulse = state.playing[state.next++];
        Device().Rumble(pulse.low, pulse.high, pulse.seconds);
    }
}

void OnFrame() {
    State& state = TheState();
    if (state.next < state.playing.size()) Advance(engine::Time::UnscaledDelta());
}

const bool registered = engine::OnAppReset(&Haptics::Reset);

}  // namespace

void Haptics::Play(HapticPattern pattern) {
    (void)registered;
    State& state = TheState();
    if (state.disabled || !Device().Available()) return;
    if (!state.hooked) {
        engine::Frame::Input.Add(&OnFrame);
        state.hooked = true;
    }
    // A new pattern replaces the one in progress; its pulses not yet started are dropped.
    state.playing = PulsesOf(pattern);
    state.next = 0;
    state.elapsed = 0;
    // Starts the pulse at time 0 now instead of a frame later.
    Advance(0);
}

void Haptics::SetDisabled(bool disabled) {
    State& state = TheState();
    if (disabled && !state.disabled && !state.playing.empty()) {
        state.playing = {};
        state.next = 0;
        // Zero strength stops the motors. The device is not created just to be silenced.
        if (state.device) state.device->Rumble(0, 0, 0);
    }
    state.disabled = disabled;
}

bool Haptics::Disabled() {
    return TheState().disabled;
}

bool Haptics::Available() {
    return Device().Available();
}

void Haptics::SetDevice(std::unique_ptr<RumbleDevice> device) {
    // After a null device, the next use makes an SdlRumble again.
    TheState().device = std::move(device);
}

void Haptics::Reset() {
    // Destroys the device as well, which for SdlRumble closes the joystick, and the next Play adds
    // the frame handler again.
    TheState() = State{};
}

}  // namespace platform
