/*
 * Passes patterns to a replaceable device function unless one shared switch is off.
 */
#include "foundation/haptic_feedback.h"

#include "engine/core/reset.h"

namespace foundation {
namespace {
const bool kResets = engine::OnAppReset(&HapticFeedback::Reset);
}

void HapticFeedback::SetDisabled(bool disabled) {
    (void)kResets;
    _disabled = disabled;
}

void HapticFeedback::Play(HapticPattern pattern) {
    if (!_disabled && _device) _device(pattern);
}

// Turns haptics back on; the installed device stays.
void HapticFeedback::Reset() {
    (void)kResets;
    _disabled = false;
}

}  // namespace foundation
