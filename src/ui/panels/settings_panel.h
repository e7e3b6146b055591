#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "ui/widgets/buttons.h"

namespace ui {

/// The drop-down behind the lobby's settings button: sound and vibration switches, the rate-us row (until the
/// player has rated the game), and the privacy-policy and terms-of-use buttons. Clicks are ignored while it opens
/// or closes; a level start shuts it at once.
class SettingsPanel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool IsActive() const { return _isActive; }
    bool IsTweening() const { return _isTweening; }
    /// Opens when closed, closes when open; ignored while animating.
    void Toggle();
    /// Closed at once, animations killed.
    void ForceHide();

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Open();
    void CloseAnimated();
    void CloseInstant();
    void KillTweens();
    void OnRateUs();
    void OnVibro();
    void OnSound();
    void OnPrivacy();
    void OnTerms();
    void OnVibroChanged(bool disabled) { _vibroBtn->SetState(!disabled); }
    void OnSoundChanged(bool disabled) { _soundBtn->SetState(!disabled); }
    void OnLevelStarted() { ForceHide(); }
    void SetBgHeight(float height);
    float ButtonDuration();
    engine::Transform* ButtonTransform(int index) const;

    float _panelSize = 610;
    float panelSizeIos = 610, panelSizeAndroid = 610;
    float _panelSizeNoRateUs = 610;
    float panelSizeNoRateUsIos = 610, panelSizeNoRateUsAndroid = 610;
    float _closePanelSize = 0;
    float _timeToShowPanel = 0.2f;                   ///< Seconds.
    engine::Vec2 _tweenDurationMinMax{0.15f, 0.2f};  ///< Seconds.
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Button> _settingsBtn;
    engine::Ref<engine::RectTransform> _settingsBg;
    engine::Ref<engine::SceneObject> _vibroButtonTrm;
    engine::Ref<DisabledStateBtn> _vibroBtn;
    engine::Ref<engine::SceneObject> _soundButtonTrm;
    engine::Ref<DisabledStateBtn> _soundBtn;
    engine::Ref<engine::SceneObject> termsOfUseButtonTrm;
    engine::Ref<engine::Button> termsOfUseBtn;
    engine::Ref<engine::SceneObject> privacyPolicyButtonTrm;
    engine::Ref<engine::Button> privacyPolicyBtn;
    engine::Ref<engine::Button> _rateUsBtn;
    engine::Ref<engine::SceneObject> _rateUsTrm;
    engine::Ref<engine::SceneObject> _rateUsGO;
    bool _isActive = false;
    bool _isTweening = false;
    engine::Tween _heightTween;
    engine::Tween _buttonsTween;
};

}  // namespace ui
