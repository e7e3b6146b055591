#pragma once

#include <cstdint>

namespace foundation {

/// The patterns the device can play.
enum class HapticPattern : int32_t {
    Warning,
    Failure,
    Success,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Default,
    Vibrate,
    Selection,
};

/// The device's haptics: nine patterns and one switch that silences them all.
class HapticFeedback final {
public:
    /// Where patterns go; none by default, so that nothing vibrates where no device is installed.
    using Device = void (*)(HapticPattern pattern);

    static bool Disabled() { return _disabled; }
    static void SetDisabled(bool disabled);
    /// Plays the pattern unless haptics are switched off.
    static void Play(HapticPattern pattern);
    static void SetDevice(Device device) { _device = device; }
    static void Reset();

private:
    static inline bool _disabled = false;
    static inline Device _device = nullptr;
};

}  // namespace foundation
