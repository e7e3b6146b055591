/*
 * Plays a vibration and then holds off others: TryToVibrate loads _timer and OnSystemUpdate runs
 * it down. Both look at the shared haptics switch first.
 */
#include "foundation/haptic_wrapper.h"

namespace foundation {
namespace {

HapticPattern PatternOf(VibrateType type) {
    switch (type) {
        case VibrateType::Warning: return HapticPattern::Warning;
        case VibrateType::Failure: return HapticPattern::Failure;
        case VibrateType::Success: return HapticPattern::Success;
        case VibrateType::Light: return HapticPattern::LightImpact;
        case VibrateType::Medium: return HapticPattern::MediumImpact;
        case VibrateType::Heavy: return HapticPattern::HeavyImpact;
        case VibrateType::Default: return HapticPattern::Default;
        case VibrateType::Vibrate: return HapticPattern::Vibrate;
        case VibrateType::Selection: return HapticPattern::Selection;
    }
    // Reached only by a number cast to VibrateType that matches no enumerator.
    return HapticPattern::Default;
}

}  // namespace

void HapticWrapper::TryToVibrate(VibrateType vibrateType) {
    if (HapticFeedback::Disabled() || _timer > 0) return;
    // A kind that is not listed holds off nothing.
    _timer = 0;
    // The first entry of a kind wins. If Light is listed with 0.2, a Heavy request 0.1 seconds
    // later is dropped.
    for (const VibrateData& data : vibrateDataList) {
        if (data.vibrateType != vibrateType) continue;
        _timer = data.vibrateDuration;
        break;
    }
    HapticFeedback::Play(PatternOf(vibrateType));
}

void HapticWrapper::OnSystemUpdate(float deltaTime) {
    if (HapticFeedback::Disabled()) return;
    // May end slightly below 0, which also counts as run out.
    if (_timer > 0) _timer -= deltaTime;
}

}  // namespace foundation
