#pragma once

#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class SceneObject;
class TweenAnimation;
}  // namespace engine

namespace ui {

/// One star of the rate-us row: a lit and an unlit look over a button.
class StarButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Gives the star its place in the row and what a tap tells.
    void Init(int32_t index, std::function<void(int32_t)> onPressed);
    /// Shows the lit or the unlit look; with `sendEvent`, tells the row.
    void ToggleState(bool state, bool sendEvent);
    bool State() const { return _state; }
    void SetInteractable(bool interactable);

private:
    void OnCreate() override;
    void OnClicked();

    engine::Ref<engine::SceneObject> _enabledGO;
    engine::Ref<engine::SceneObject> _disabledGO;
    engine::Ref<engine::Button> _button;
    int32_t _index = 0;
    std::function<void(int32_t)> _onPressed;
    bool _state = false;
};

/// Asks the player for one to five stars. Requested through Hub::RateUs::ShowRateUs: from the settings it always
/// shows and ends silently; an automatic request shows only at three points of progress until the player has rated
/// once, and ends with Hub::RateUs::HideRateUs (at once when the screen is not due). Four or five stars open the
/// store page. A request ends once: after the rate or the cancel button, nothing on the screen answers until the
/// next request shows it.
class RateUsScreen final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    int32_t LevelsToShowFirstTime() const { return _levelsToShowFirstTime; }
    int32_t LevelsToShowSecondTime() const { return _levelsToShowSecondTime; }
    int32_t LevelsToShowThirdTime() const { return _levelsToShowThirdTime; }
    /// An automatic request would show the screen now.
    bool ShouldShowRateUs() const;

    void Show(bool fromMainMenu);
    void Hide(bool fromMenu, bool instantly);
    void OnStarButtonPressed(int32_t index);
    void OnRatePressed();
    void OnCancelPressed();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnShowRequest(data::RateUsRequest request);
    void InitButtons();
    void OnStarButtonPressedCallback(int32_t index);
    void ToggleRateBtn(bool state);
    void PlayShowAnimation();
    void ResetButtonState();
    void OpenStore();
    void SetButtonsLive(bool live);

    int32_t _levelsToShowFirstTime = 5;
    int32_t _levelsToShowSecondTime = 12;
    int32_t _levelsToShowThirdTime = 19;
    engine::Vec2 _minMaxAnimDuration{0.15f, 0.2f};  ///< seconds of the no-thanks pop-in, min and max
    float _animNoThanksAfter = 1;                   ///< seconds after the fade-in
    float _fadeDuration = 0.15f;                    ///< seconds of the fade-in and of the fade-out
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::CanvasGroup> _cg;
    engine::Ref<engine::Button> _rateBtn;
    engine::Ref<engine::SceneObject> _noThanksTrm;
    engine::Ref<engine::SceneObject> _rateBtnTrm;
    engine::Ref<engine::Button> _cancelBtn;
    engine::Ref<engine::TweenAnimation> _pulseAnimation;
    std::vector<engine::Ref<StarButton>> _starButtons;
    int32_t _lastSelectedIndex = -1;
    engine::Event<int32_t> _starButtonPressed;
    data::RateUsRequest _rateUsRequest;
    bool _ending = false;  ///< the request has been answered; the fade-out runs
};

}  // namespace ui
