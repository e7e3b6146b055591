/*
 * Runs the settings drop-down as a small state machine on two flags, _isActive and _isTweening,
 * and two tweens, one for the background height and one for the button scales. Toggle starts Open
 * or CloseAnimated, and a completion callback settles the flags: the buttons' sequence does it on
 * opening, the height tween on closing. The sound and vibration clicks only write to
 * PlayerProfile; the switches are redrawn when the hub reports the new value.
 */
#include "ui/panels/settings_panel.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/random.h"
#include "engine/tween/ease.h"

namespace ui {

using data::Hub;
using data::PlayerProfile;

namespace {
// Has to match the array in ButtonTransform and the index list in CloseAnimated.
constexpr int kButtonCount = 5;
}

void SettingsPanel::Describe(engine::Fields& fields) {
    fields.Optional("panelSizeIos", panelSizeIos);
    fields.Optional("panelSizeAndroid", panelSizeAndroid);
    fields.Optional("panelSizeNoRateUsIos", panelSizeNoRateUsIos);
    fields.Optional("panelSizeNoRateUsAndroid", panelSizeNoRateUsAndroid);
    fields.Required("closePanelSize", _closePanelSize);
    fields.Optional("timeToShowPanel", _timeToShowPanel);
    fields.Optional("tweenDurationMinMax", _tweenDurationMinMax);
    fields.Required("root", _root);
    fields.Required("settingsBtn", _settingsBtn);
    fields.Required("settingsBg", _settingsBg);
    fields.Required("vibroButtonTrm", _vibroButtonTrm);
    fields.Required("vibroBtn", _vibroBtn);
    fields.Required("soundButtonTrm", _soundButtonTrm);
    fields.Required("soundBtn", _soundBtn);
    fields.Required("termsOfUseButtonTrm", termsOfUseButtonTrm);
    fields.Required("termsOfUseBtn", termsOfUseBtn);
    fields.Required("privacyPolicyButtonTrm", privacyPolicyButtonTrm);
    fields.Required("privacyPolicyBtn", privacyPolicyBtn);
    fields.Required("rateUsBtn", _rateUsBtn);
    fields.Optional("rateUsTrm", _rateUsTrm);
    fields.Optional("rateUsGO", _rateUsGO);
}

void SettingsPanel::OnCreate() {
    // The profile stores "disabled" while the switch shows "enabled", hence the negation. Hub
    // events bring later changes only, so the first state is read here.
    _vibroBtn->SetState(!PlayerProfile::VibroDisabled());
    _soundBtn->SetState(!PlayerProfile::SoundDisabled());
    _settingsBtn->Clicked.Add(this, &SettingsPanel::Toggle);
    _rateUsBtn->Clicked.Add(this, &SettingsPanel::OnRateUs);
    _vibroBtn->OnClick().Add(this, &SettingsPanel::OnVibro);
    _soundBtn->OnClick().Add(this, &SettingsPanel::OnSound);
    privacyPolicyBtn->Clicked.Add(this, &SettingsPanel::OnPrivacy);
    termsOfUseBtn->Clicked.Add(this, &SettingsPanel::OnTerms);
    termsOfUseBtn->Owner().SetActive(true);
    Hub::Profile::VibroDisabled.Add(this, &SettingsPanel::OnVibroChanged);
    Hub::Profile::SoundDisabled.Add(this, &SettingsPanel::OnSoundChanged);
    Hub::LevelStarted.Add(this, &SettingsPanel::OnLevelStarted);
    _isActive = false;
    _isTweening = false;
    CloseInstant();
}

void SettingsPanel::OnDestroy() {
    Hub::Profile::VibroDisabled.RemoveAll(this);
    Hub::Profile::SoundDisabled.RemoveAll(this);
    Hub::LevelStarted.RemoveAll(this);
    KillTweens();
}

void SettingsPanel::Toggle() {
    if (_isTweening) return;
    if (!_isActive) {
        Open();
    } else {
        // Cleared as closing starts, whereas Open sets it on completion, so IsActive() is true
        // only while the panel is fully open and at rest.
        _isActive = false;
        _isTweening = true;
        CloseAnimated();
    }
}

// The tweens die first, or a running one would write over the closed pose on its next step. The
// flags are reset by hand because a killed animation cannot be counted on to complete, and a
// leftover _isTweening would make Toggle ignore every click.
void SettingsPanel::ForceHide() {
    KillTweens();
    _isActive = false;
    _isTweening = false;
    CloseInstant();
}

// Maps 0 to 4 to sound, vibration, privacy, terms and rate-us. Returns null for an unset
// reference, such as the optional rate-us one, and callers skip it.
engine::Transform* SettingsPanel::ButtonTransform(int index) const {
    engine::SceneObject* objects[kButtonCount] = {_soundButtonTrm.TryGet(), _vibroButtonTrm.TryGet(),
                                                  privacyPolicyButtonTrm.TryGet(), termsOfUseButtonTrm.TryGet(),
                                                  _rateUsTrm.TryGet()};
    return objects[index] ? &objects[index]->Transform() : nullptr;
}

void SettingsPanel::SetBgHeight(float height) {
    _settingsBg->SetSizeWithCurrentAnchors(1, height);
}

// A fresh draw for each button, by default between 0.15 and 0.2 seconds, so the buttons do not
// finish in step.
float SettingsPanel::ButtonDuration() {
    return engine::Random::Range(_tweenDurationMinMax.x, _tweenDurationMinMax.y);
}

void SettingsPanel::KillTweens() {
    _heightTween.Kill();
    _buttonsTween.Kill();
}

// Closed means the closed height and buttons scaled to nothing; _root itself is not deactivated.
void SettingsPanel::CloseInstant() {
    SetBgHeight(_closePanelSize);
    for (int i = 0; i < kButtonCount; ++i)
        if (engine::Transform* button = ButtonTransform(i)) button->SetLocalScale(engine::Vec3(0));
}

void SettingsPanel::Open() {
    KillTweens();
    _isTweening = true;
    // Puts height and scales back to the closed pose, from which the tweens below start.
    CloseInstant();
    // RateUsScreen sets this flag once a rating is submitted. The row's visibility and the target
    // height both follow it, so the background fits the rows shown; it is read again at each
    // opening.
    bool offerRating = !PlayerProfile::RateUsData().RateUsDeniedCompletely;
    if (auto* row = _rateUsGO.TryGet()) row->SetActive(offerRating);
    _panelSize = panelSizeAndroid;
    _panelSizeNoRateUs = panelSizeNoRateUsAndroid;
    // The callbacks hold a Ref and test it before use, so a late tween step does nothing once the
    // panel is gone.
    engine::Ref<SettingsPanel> self = this;
    _heightTween = engine::Tweens::To(
                       this, [self] { return self ? self->_settingsBg->Size().y : 0.0f; },
                       [self](float h) {
                           if (self) self->SetBgHeight(h);
                       },
                       offerRating ? _panelSize : _panelSizeNoRateUs, _timeToShowPanel)
                       .SetEase(engine::Ease::InOutBack)
                       .SetUnscaled();
    _root->SetActive(true);
    _buttonsTween = engine::Tweens::NewSequence(this).AppendInterval(0.03f).SetUnscaled();
    for (int i = 0; i < kButtonCount; ++i)
        if (engine::Transform* button = ButtonTransform(i))
            _buttonsTween.Join(engine::Tweens::Scale(*button, engine::Vec3(1), ButtonDuration())
                                   .SetEase(engine::Ease::InOutBack)
                                   .SetUnscaled());
    // The joined button tweens run side by side, so this fires after the slowest. The height tween
    // may still have a moment to go, which is one reason CloseAnimated kills both first.
    _buttonsTween.OnComplete([self] {
        if (!self) return;
        self->_isActive = true;
        self->_isTweening = false;
    });
}

void SettingsPanel::CloseAnimated() {
    KillTweens();
    engine::Ref<SettingsPanel> self = this;
    _buttonsTween = engine::Tweens::NewSequence(this).SetUnscaled();
    for (int i : {3, 1, 0, 2, 4})
        if (engine::Transform* button = ButtonTransform(i))
            _buttonsTween.Join(engine::Tweens::Scale(*button, engine::Vec3(0, 0, 1), ButtonDuration())
                                   .SetEase(engine::Ease::InBack)
                                   .SetUnscaled());
    // This tween releases the click guard. By default it lasts 0.2 seconds, the longest a button
    // tween can take.
    _heightTween = engine::Tweens::To(
                       this, [self] { return self ? self->_settingsBg->Size().y : 0.0f; },
                       [self](float h) {
                           if (self) self->SetBgHeight(h);
                       },
                       _closePanelSize, _timeToShowPanel)
                       .SetEase(engine::Ease::InBack)
                       .SetUnscaled()
                       .OnComplete([self] {
                           if (!self) return;
                           self->_isActive = false;
                           self->_isTweening = false;
                       });
}

void SettingsPanel::OnRateUs() {
    data::RateUsRequest request;
    // The mark makes RateUsScreen skip its level check and keeps it from raising HideRateUs when
    // it closes.
    request.IsCalledFromSettings = true;
    Hub::RateUs::ShowRateUs.Raise(request);
    _isActive = false;
    // This path does not go through Toggle, so it sets the same flags itself before the closing
    // animation.
    _isTweening = true;
    CloseAnimated();
}

void SettingsPanel::OnVibro() {
    PlayerProfile::SetVibroDisabled(!PlayerProfile::VibroDisabled());
}

void SettingsPanel::OnSound() {
    PlayerProfile::SetSoundDisabled(!PlayerProfile::SoundDisabled());
}

void SettingsPanel::OnPrivacy() {
    Hub::PrivacyPolicyClick.Raise();
}

void SettingsPanel::OnTerms() {
    Hub::TermsOfUseClick.Raise();
}

}  // namespace ui
