/*
 * Asks for a star rating, saves it in the profile and opens the store for the top two ratings. A
 * request from settings is shown regardless of level; any other is shown only at the configured
 * levels, and a refused one is answered with HideRateUs at once. A click travels from StarButton
 * through _starButtonPressed to the screen, which repaints the whole row. _ending closes the click
 * handlers from the start of a hide until the next Show.
 */
#include "ui/rate_us/rate_us_screen.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "foundation/extensions.h"
#include "platform/device.h"
#include "publisher_sdk/sdk_clock.h"

namespace ui {

void StarButton::Describe(engine::Fields& fields) {
    fields.Required("enabledGO", _enabledGO);
    fields.Required("disabledGO", _disabledGO);
    fields.Required("button", _button);
}

void StarButton::OnCreate() {
    _button->Clicked.Add(this, &StarButton::OnClicked);
}

// A star knows only its position; what a press means is left to the owner's callback.
void StarButton::Init(int32_t index, std::function<void(int32_t)> onPressed) {
    _index = index;
    _onPressed = std::move(onPressed);
}

void StarButton::OnClicked() {
    // The flip is provisional: the screen's handler repaints the row up to this index, so clicking
    // a lit star keeps it lit.
    ToggleState(!_state, true);
}

void StarButton::ToggleState(bool state, bool sendEvent) {
    _state = state;
    foundation::Extensions::SwitchGO(*_enabledGO, state);
    foundation::Extensions::SwitchGO(*_disabledGO, !state);
    // The screen repaints with sendEvent false; otherwise each repaint would call back into the
    // handler that started it.
    if (sendEvent && _onPressed) _onPressed(_index);
}

void StarButton::SetInteractable(bool interactable) {
    if (engine::Button* button = _button.TryGet()) button->SetInteractable(interactable);
}

void RateUsScreen::Describe(engine::Fields& fields) {
    fields.Optional("levelsToShowFirstTime", _levelsToShowFirstTime);
    fields.Optional("levelsToShowSecondTime", _levelsToShowSecondTime);
    fields.Optional("levelsToShowThirdTime", _levelsToShowThirdTime);
    fields.Optional("minMaxAnimDuration", _minMaxAnimDuration);
    fields.Optional("animNoThanksAfter", _animNoThanksAfter);
    fields.Optional("fadeDuration", _fadeDuration);
    fields.Required("root", _root);
    fields.Required("cg", _cg);
    fields.Required("rateBtn", _rateBtn);
    fields.Required("noThanksTrm", _noThanksTrm);
    fields.Required("rateBtnTrm", _rateBtnTrm);
    fields.Required("cancelBtn", _cancelBtn);
    fields.Optional("pulseAnimation", _pulseAnimation);
    fields.Optional("starButtons", _starButtons);
}

void RateUsScreen::OnCreate() {
    _starButtonPressed.Add(this, &RateUsScreen::OnStarButtonPressedCallback);
    _rateBtn->Clicked.Add(this, &RateUsScreen::OnRatePressed);
    _cancelBtn->Clicked.Add(this, &RateUsScreen::OnCancelPressed);
    data::Hub::RateUs::ShowRateUs.Add(this, &RateUsScreen::OnShowRequest);
    InitButtons();
    _ending = true;
    // The first argument keeps HideRateUs from being raised at creation, when nobody has asked for
    // the screen.
    Hide(true, false);
}

void RateUsScreen::OnDestroy() {
    data::Hub::RateUs::ShowRateUs.RemoveAll(this);
    _starButtonPressed.Clear();
    engine::Tweens::KillOf(*this);
}

void RateUsScreen::InitButtons() {
    // A star's place in the list is its rating less one, so the list must run from the lowest star
    // to the highest.
    for (size_t i = 0; i < _starButtons.size(); ++i)
        if (StarButton* star = _starButtons[i].TryGet())
            star->Init(static_cast<int32_t>(i), [this](int32_t index) { _starButtonPressed.Raise(index); });
}

bool RateUsScreen::ShouldShowRateUs() const {
    if (data::PlayerProfile::RateUsData().RateUsDeniedCompletely) return false;
    int32_t level = data::PlayerProfile::VisualLevelIndex();
    // The match is exact, not a threshold: a level set to 3 does not let the screen appear at 4
    // unless one of the other two is 4.
    return level == _levelsToShowFirstTime || level == _levelsToShowSecondTime || level == _levelsToShowThirdTime;
}

void RateUsScreen::OnShowRequest(data::RateUsRequest request) {
    // Kept because the later Hide needs to know where the request came from.
    _rateUsRequest = request;
    // There is nothing to submit until a star is chosen; Show brings the button back if a rating
    // was saved earlier.
    ToggleRateBtn(false);
    Show(request.IsCalledFromSettings);
}

void RateUsScreen::Show(bool fromMainMenu) {
    if (!fromMainMenu && !ShouldShowRateUs()) {
        _ending = true;
        // Passing true silences Hide's own event, so HideRateUs goes out once, right below,
        // without waiting for the fade.
        Hide(true, false);
        data::Hub::RateUs::HideRateUs.Raise();
        return;
    }
    // A fade-out still running would otherwise finish later and switch off the root of the screen
    // just shown.
    engine::Tweens::KillOf(*this);
    _ending = false;
    SetButtonsLive(true);
    PlayShowAnimation();
    ResetButtonState();
    foundation::Extensions::SwitchGO(*_root, true);
    data::Hub::RateUs::ShownRateUs.Raise();
    int32_t previous = data::PlayerProfile::RateUsData().RateValue;
    // Saved ratings count from one and indices from zero: a saved 4 lights stars 0 to 3. The inner
    // method is called because the value needs no saving again. It has to follow ResetButtonState,
    // which would clear the selection.
    if (previous >= 1) OnStarButtonPressed(previous - 1);
}

void RateUsScreen::SetButtonsLive(bool live) {
    _cg->SetInteractable(live);
    _rateBtn->SetInteractable(live);
    _cancelBtn->SetInteractable(live);
    for (const auto& star : _starButtons)
        if (StarButton* button = star.TryGet()) button->SetInteractable(live);
}

void RateUsScreen::PlayShowAnimation() {
    engine::Transform& noThanks = _noThanksTrm->Transform();
    // Hidden at first, the refusal pops in only after the fade and the pause that follow one
    // another in the sequence. Unscaled time keeps this running while game time is stopped.
    noThanks.SetLocalScale(engine::Vec3(0));
    _cg->SetAlpha(0);
    engine::Ref<engine::CanvasGroup> group = _cg;
    float popIn = engine::Random::Range(_minMaxAnimDuration.x, _minMaxAnimDuration.y);
    engine::Tweens::NewSequence(this)
        .Append(engine::Tweens::To(
                    this, [group] { return group ? group->Alpha() : 1.0f; },
                    [group](float alpha) {
                        if (group) group->SetAlpha(alpha);
                    },
                    1.0f, _fadeDuration)
                    .SetUnscaled())
        .AppendInterval(_animNoThanksAfter)
        .Append(engine::Tweens::Scale(noThanks, 1.0f, popIn).SetEase(engine::Ease::Linear).SetUnscaled())
        .SetUnscaled();
}

void RateUsScreen::ResetButtonState() {
    // -1 stands for no choice, and OnRatePressed refuses to submit it.
    _lastSelectedIndex = -1;
    for (const auto& star : _starButtons)
        if (StarButton* button = star.TryGet()) button->ToggleState(false, false);
}

void RateUsScreen::OnStarButtonPressedCallback(int32_t index) {
    if (_ending) return;
    OnStarButtonPressed(index);
    // The record is read, changed in one field and written back, so its other fields survive.
    data::RateUsData rating = data::PlayerProfile::RateUsData();
    rating.RateValue = index + 1;
    data::PlayerProfile::SetRateUsData(rating);
}

void RateUsScreen::OnStarButtonPressed(int32_t index) {
    // Has to come before the index is stored, because the reset sets it to -1.
    ResetButtonState();
    _lastSelectedIndex = index;
    for (size_t i = 0; i < _starButtons.size(); ++i)
        if (StarButton* button = _starButtons[i].TryGet()) button->ToggleState(static_cast<int32_t>(i) <= index, false);
    ToggleRateBtn(true);
}

void RateUsScreen::ToggleRateBtn(bool state) {
    foundation::Extensions::SwitchGO(_rateBtn->Owner(), state);
    engine::TweenAnimation* pulse = _pulseAnimation.TryGet();
    if (state) {
        if (pulse) pulse->Play();
        return;
    }
    if (pulse) pulse->Pause();
    // The pulse may be paused at any size, so the scale is put back to normal.
    _rateBtnTrm->Transform().SetLocalScale(engine::Vec3(1));
}

void RateUsScreen::OnRatePressed() {
    if (_ending || _lastSelectedIndex < 0) return;
    // Indices 3 and 4 are four and five stars; lower ratings are only recorded.
    if (_lastSelectedIndex == 3 || _lastSelectedIndex == 4) OpenStore();
    data::RateUsData rating = data::PlayerProfile::RateUsData();
    // Despite its name the flag is also set by a submitted rating. It ends the level-based
    // requests and removes the row in settings. Cancelling leaves it alone, so the question can
    // return at another configured level.
    rating.RateUsDeniedCompletely = true;
    data::PlayerProfile::SetRateUsData(rating);
    // Reported counting from one: index 2 is sent as 3.
    data::Hub::Analytics::TrackRateUs.Raise(data::RateUsTrackData{_lastSelectedIndex + 1});
    Hide(_rateUsRequest.IsCalledFromSettings, false);
}

void RateUsScreen::OnCancelPressed() {
    if (_ending) return;
    Hide(_rateUsRequest.IsCalledFromSettings, false);
}

void RateUsScreen::OpenStore() {
    // The market scheme leads to this application's own page in the Android store app.
    publisher_sdk::LinkOpener::Open("market://details?id=" + platform::Device::ApplicationId());
}

void RateUsScreen::Hide(bool fromMenu, bool instantly) {
    // The request is answered: nothing on the screen answers again while it fades.
    _ending = true;
    SetButtonsLive(false);
    // Stops the opening sequence, which would work against the fade; the fade then starts from
    // whatever alpha had been reached.
    engine::Tweens::KillOf(*this);
    if (instantly) {
        foundation::Extensions::SwitchGO(*_root, false);
        return;
    }
    engine::Ref<engine::CanvasGroup> group = _cg;
    engine::Ref<engine::SceneObject> root = _root;
    engine::Tweens::To(
        this, [group] { return group ? group->Alpha() : 0.0f; },
        [group](float alpha) {
            if (group) group->SetAlpha(alpha);
        },
        0.0f, _fadeDuration)
        .SetUnscaled()
        .OnComplete([root, fromMenu] {
            if (root) foundation::Extensions::SwitchGO(*root, false);
            if (!fromMenu) data::Hub::RateUs::HideRateUs.Raise();
        });
}

}  // namespace ui
