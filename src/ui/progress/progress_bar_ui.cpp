/*
 * Steps an image's fill toward a target through the update system, which it joins when a target is
 * set and leaves on arrival. A new target replaces the old callback.
 */
#include "ui/progress/progress_bar_ui.h"

#include "engine/core/math.h"

#include <cmath>

namespace ui {

void ProgressBarUI::Describe(engine::Fields& fields) {
    fields.Optional("fillSpeed", _fillSpeed);
    fields.Required("progressBar", _progressBar);
}

float ProgressBarUI::Fill() const {
    return _progressBar->FillAmount();
}

void ProgressBarUI::ProgressChanged(float value, bool isInstant) {
    _fillToValue = value;
    _callback = nullptr;
    if (isInstant) {
        foundation::StopUpdate(*this);
        _progressBar->SetFillAmount(value);
    } else {
        foundation::StartUpdate(*this);
    }
}

void ProgressBarUI::ProgressChanged(float value, std::function<void()> callback) {
    _fillToValue = value;
    _callback = std::move(callback);
    foundation::StartUpdate(*this);
}

void ProgressBarUI::OnSystemUpdate(float deltaTime) {
    float step = _fillSpeed * deltaTime;
    float current = _progressBar->FillAmount();
    // Within one step the fill lands exactly on the target, so it cannot overshoot: at speed 1 and
    // 0.02 seconds, 0.5 goes to 0.52 and 0.99 to 1.
    float next =
        std::abs(_fillToValue - current) <= step ? _fillToValue : current + (_fillToValue > current ? step : -step);
    _progressBar->SetFillAmount(next);
    if (engine::Approximately(next, _fillToValue)) {
        foundation::StopUpdate(*this);
        // Held in a local, the callback may call ProgressChanged, which overwrites _callback.
        if (auto callback = std::move(_callback)) callback();
    }
}

}  // namespace ui
