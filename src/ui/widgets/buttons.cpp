/*
 * Small button behaviours that hook into a button's Clicked event or change how it looks: a
 * countdown button, an off-state marker, a vibration and a sound. TimerBtn's owner moves it
 * between TimerState() and ActiveState() and feeds it the remaining seconds.
 */
#include "ui/widgets/buttons.h"

#include "engine/core/log.h"
#include "foundation/haptic_wrapper.h"

#include <fmt/format.h>
#include <cmath>
#include <stdexcept>

namespace ui {

void TimerBtn::Describe(engine::Fields& fields) {
    fields.Optional("timerTxt", timerTxt);
    fields.Optional("activeBtnCaption", activeBtnCaption);
    fields.Required("btn", btn);
}

void TimerBtn::OnCreate() {
    btn->Clicked.Add(this, &TimerBtn::OnClicked);
}

void TimerBtn::OnClicked() {
    // With no callback set, a click does nothing.
    if (clickCallback) clickCallback();
}

bool TimerBtn::Interactable() const {
    return btn->Interactable();
}

void TimerBtn::SetInteractable(bool interactable) {
    btn->SetInteractable(interactable);
}

void TimerBtn::UpdateTimerValue(double secondsLeft) {
    // The fraction is cut off, not rounded: 125.9 becomes 125 and shows "2m 5s".
    auto whole = static_cast<int64_t>(std::trunc(secondsLeft));
    int64_t minutes = (whole / 60) % 60;
    int64_t seconds = whole % 60;
    if (auto* text = timerTxt.TryGet()) text->SetContent(fmt::format("{0}m {1}s", minutes, seconds));
}

void TimerBtn::TimerState() {
    if (btn->Interactable()) btn->SetInteractable(false);
}

void TimerBtn::ActiveState() {
    // The caption is written only on the change from non-interactable, so repeated calls leave the
    // text alone.
    if (btn->Interactable()) return;
    btn->SetInteractable(true);
    if (auto* text = timerTxt.TryGet()) text->SetContent(activeBtnCaption);
}

void DisabledStateBtn::Describe(engine::Fields& fields) {
    fields.Optional("offState", _offState);
    fields.Required("button", _button);
}

void DisabledStateBtn::SetState(bool on) {
    // Only the off-state object changes; the button's own interactability is untouched.
    if (auto* off = _offState.TryGet()) off->SetActive(!on);
}

void VibroResponseBtn::OnCreate() {
    // On an object without a Button this component stays idle.
    if (auto* button = GetComponent<engine::Button>()) button->Clicked.Add(this, &VibroResponseBtn::OnClicked);
}

void VibroResponseBtn::OnClicked() {
    if (auto* haptics = foundation::HapticWrapper::Instance()) haptics->TryToVibrate(foundation::VibrateType::Medium);
}

void ButtonSound::OnCreate() {
    if (auto* button = GetComponent<engine::Button>()) button->Clicked.Add(this, &ButtonSound::OnClicked);
}

void ButtonSound::OnClicked() {
    PlayUiSound(_sound.TryGet());
}

void PlayUiSound(foundation::AudioEvent* sound) {
    if (!sound) return;
    try {
        foundation::AudioEventExt::PoolPlay(*sound);
    } catch (const std::runtime_error& error) {
        engine::Log::Warning("UI sound not played: {}", error.what());
    }
}

}  // namespace ui
