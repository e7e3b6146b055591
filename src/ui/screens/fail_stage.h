#pragma once

#include "data/level_meta_data.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/selectable.h"
#include "foundation/audio/audio_event.h"
#include "ui/stages/screen_stage.h"

namespace ui {

/// The last stage of the fail screen: replay the level after an interstitial, or move on to the next level for a
/// video, with the collected coins multiplied and the level's meta-coin rewards.
class FailStage final : public ScreenStage, public data::IRewardedVideoListener, public data::IInterstitialListener {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state) override;
    void Init() override;
    void PrepareStage() override { reviveCalled = false; }

    data::RVShowReason ShowReason() const override { return data::RVShowReason::NextLevel; }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdClosedEvent() override;
    void RewardedVideoAdShowFailedEvent() override;
    void InterstitialAdClosedEvent() override { Reload(); }
    void InterstitialAdShowFailedEvent() override { Reload(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnRestart();
    void OnContinue();
    void Reload();
    void MoveOn();
    void OnRevive() { reviveCalled = true; }
    void OnLevelGenerated(data::LevelMetaData meta) { levelData = std::move(meta); }

    engine::Ref<engine::Button> restartBtn;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::SceneObject> background;
    float rewardMultiplier = 10;
    engine::Ref<foundation::AudioEvent> failSound;
    engine::Ref<engine::TweenAnimation> pulseContinueBtn;
    bool reviveCalled = false;
    data::LevelMetaData levelData;
    bool _initialized = false;
};

}  // namespace ui
