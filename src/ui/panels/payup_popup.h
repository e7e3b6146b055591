#pragma once

#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <cstdint>

namespace ui {

/// The guard's price, asked for in the guard scene: pay and go through, watch a video for coins, or leave for the
/// world map. Hidden outside the guard scene; shown once by the guard's request and again whenever the map closes.
class PayupPopup final : public engine::Component, public data::IRewardedVideoListener {
public:
    void Describe(engine::Fields& fields) override;

    data::RVShowReason ShowReason() const override { return data::RVShowReason::SigmaGuardPayup; }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdClosedEvent() override {}
    void RewardedVideoAdShowFailedEvent() override {}

    void Show();
    void Hide();

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnSceneActivated();
    void OnSceneDeactivated();
    void OnToggleMap(bool open);
    void OnSoftCurrencyChanged(int64_t balance);
    void SetButtonState(int64_t balance);
    void Pay();
    void SummonCoins();
    void Leave();

    engine::Ref<engine::Button> payupBtn;
    engine::Ref<engine::Button> summonCoinBtn;
    engine::Ref<engine::Button> leaveBtn;
    engine::Ref<engine::Text> payupPriceTxt;
    engine::Ref<engine::Text> rewardCoinsTxt;
    engine::Ref<engine::TweenAnimation> payupBtnTween, summonCoinBtnTween;
    int32_t adRewardCoinsAmount = 0;
    bool hasCoinsCallback = false;
};

}  // namespace ui
