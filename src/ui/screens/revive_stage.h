#pragma once

#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/update_system.h"
#include "ui/stages/screen_stage.h"
#include "ui/widgets/counter.h"

#include <cstdint>

namespace ui {

/// The revive offer of the fail screen: a countdown during which the player revives for a video or for coins.
/// With too few coins the coin button opens the shop; the countdown waits while the shop is open and for a short
/// pause after it closes. The no-thanks button appears after a delay.
class ReviveStage final : public ScreenStage, public data::IRewardedVideoListener, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state) override;
    void Init() override;
    void PrepareStage() override {}

    bool IsActive() const { return isActive; }

    data::RVShowReason ShowReason() const override { return data::RVShowReason::Revive; }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdClosedEvent() override;
    void RewardedVideoAdShowFailedEvent() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSystemUpdate(float deltaTime) override;

    void OnNoThanks() { Complete(); }
    void OnCountFinished() { Complete(); }
    void OnReviveClicked();
    void OnReviveCoinsBtnClicked();
    void Revive();
    void OnShopToggled(bool shown);

    float nothanksDelay = 3;  ///< Seconds.
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Button> reviveBtn;
    engine::Ref<engine::Button> reviveCoinsBtn;
    engine::Ref<engine::Text> reviveCoinsTxt;
    int32_t reviveCoinsPrice = 0;
    engine::Ref<engine::SceneObject> background;
    engine::Ref<Counter> counter;
    engine::Ref<engine::TweenAnimation> pulseContinueBtn;
    float delayAfterShopHide = 0;   ///< Seconds.
    float shopHideDelayPassed = 0;  ///< Seconds.
    float delayPassed = 0;          ///< Seconds.
    bool isShopActive = false;
    bool isActive = false;
    bool countShopHideDelay = false;
    bool _hearingShop = false;
};

}  // namespace ui
