#pragma once

#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "foundation/update_system.h"
#include "ui/stages/screen_stage.h"

namespace engine {
class Button;
class Image;
class Text;
class TweenAnimation;
}  // namespace engine

namespace ui {

/// The progress towards the next hand pair: the two hands' icons fill to the saved progress and a percentage
/// counts along, taking at most `_maxEvaluationTime` seconds for any addition.
class UnlockFeatureUI final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows the saved progress of the pair being unlocked.
    void Setup();
    /// Adds one won level's share and animates to it.
    void AddProgessForLevel();
    void Evaluate() { AddProgessForLevel(); }
    /// Completes the pair and animates to 100.
    void AddFullProgress();

    engine::Event<> AnimationComplete;
    bool NewFeatureUnlocked() const { return _newFeatureUnlocked; }
    bool AnimationIsPlaying() const { return _animationIsPlaying; }
    float Progress() const { return _progress; }
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDestroy() override;
    void StartAnimation(float before, float added);
    void ShowProgress(float progress);

    engine::Ref<engine::Image> _firstIcon;
    engine::Ref<engine::Image> _firstProgressImage;
    engine::Ref<engine::Image> firstIconEmpty;
    engine::Ref<engine::TweenAnimation> _firstUnlockAnimation;
    engine::Ref<engine::Image> _secondIcon;
    engine::Ref<engine::Image> _secondProgressImage;
    engine::Ref<engine::Image> secondIconEmpty;
    engine::Ref<engine::TweenAnimation> _secondUnlockAnimation;
    engine::Ref<engine::Text> _progressText;
    float _evaluationSpeed = 0.1f;    ///< Percent a second.
    float _maxEvaluationTime = 1.0f;  ///< Seconds.
    bool _newFeatureUnlocked = false;
    bool _animationIsPlaying = false;
    float _progress = 0;       ///< Percent.
    float _progressSpeed = 0;  ///< Percent a second.
    float _progressDest = 0;   ///< Percent.
    bool isFirstUnlocked = false;
    bool isSecondUnlocked = false;
};

/// The win screen's step where a won level adds its share towards the next hand pair, with the offer to complete
/// the pair at once for a video.
class UnlockFeatureStage final : public ScreenStage, public data::IRewardedVideoListener {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state) override;
    void Init() override {}
    void PrepareStage() override {}

    data::RVShowReason ShowReason() const override { return data::RVShowReason::FeatureUnlock; }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdClosedEvent() override;
    void RewardedVideoAdShowFailedEvent() override {}

private:
    enum class Layout { Hidden, Unlock, Continue };

    void OnCreate() override;
    void CompleteStage() { Complete(); }
    void OnAnimationComplete();
    void OnUnlcokNowBtnClicked();
    void ShowLayout(Layout layout);
    engine::Routine ShowNoThanksLater();

    float _noThanksBtnDelay = 2.5f;  ///< Seconds of game time.
    engine::Ref<UnlockFeatureUI> _unlockFeatureUI;
    engine::Ref<engine::Button> _continueBtn;
    engine::Ref<engine::Button> _unlockNow;
    engine::Ref<engine::Button> _tryHandBtn;
    engine::Ref<engine::Button> _noThanksBtn;
    engine::Ref<engine::TweenAnimation> pulseUnlockBtn;
    engine::RoutineHandle _noThanksWait;
};

}  // namespace ui
