#pragma once

#include "data/feature.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "foundation/update_system.h"
#include "ui/stages/screen_stage.h"

namespace engine {
class Button;
class Image;
class TweenAnimation;
}  // namespace engine

namespace ui {

/// The win screen's offer to keep, for a video, the locked hand pair of a booster picked up in a level. A pick
/// stays armed through lost levels until a win offers it.
class BoosterStage final : public ScreenStage, public data::IRewardedVideoListener, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state) override;
    void Init() override;
    void PrepareStage() override {}
    bool GotFeature() const { return gotFeature; }

    data::RVShowReason ShowReason() const override { return data::RVShowReason::Booster; }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdClosedEvent() override;
    void RewardedVideoAdShowFailedEvent() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void CompleteStage() { Complete(); }
    void OnBoosterPickup(data::Feature feature);
    void OnUnlcokNowBtnClicked();
    void Grant();

    float nothanksDelay = 2.0f;  ///< Seconds.
    engine::Ref<engine::Button> unlockNowBtn;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Image> firstIcon;
    engine::Ref<engine::Image> secondIcon;
    engine::Ref<engine::TweenAnimation> pulseUnlockBtn;
    engine::Ref<engine::TweenAnimation> _firstUnlockAnimation;
    engine::Ref<engine::TweenAnimation> _secondUnlockAnimation;
    float delayPassed = 0;
    data::Feature pickedFeature;
    bool gotFeature = false;
    bool isEnabled = false;
};

}  // namespace ui
