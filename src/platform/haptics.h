#pragma once

#include <memory>

namespace platform {

enum class HapticPattern { Warning, Failure, Success, Light, Medium, Heavy, Default, Vibrate, Selection };

/// Something that rumbles: two motors, low and high frequency.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    virtual bool Available() = 0;
    /// Strengths 0 to 1, for `seconds`; a new call replaces the one running.
    virtual void Rumble(float low, float high, float seconds) = 0;
};

/// Feedback patterns, each a few pulses played on the rumble device on unscaled time (so they go on while the game's
/// time scale is 0), and the global switch that silences them. A pattern replaces what is left of the one before.
/// The device is SDL's first joystick or game controller that can rumble; without one nothing is felt.
class Haptics final {
public:
    static void Play(HapticPattern pattern);
    /// While disabled, Play does nothing and a running pattern stops.
    static void SetDisabled(bool disabled);
    static bool Disabled();
    /// Whether a device can rumble.
    static bool Available();
    /// Replaces the device; null goes back to SDL's.
    static void SetDevice(std::unique_ptr<RumbleDevice> device);
    static void Reset();
};

}  // namespace platform
