#pragma once

#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/audio/audio_event.h"
#include "ui/stages/screen_stage.h"
#include "ui/widgets/small_widgets.h"

#include <cstdint>
#include <vector>

namespace ui {

/// The first stage after a win: the coins and meta coins collected, and a multiplied coin reward for a video,
/// whose multiplier swings between its two ends in time with the reward button's pulse.
class ScoresStage final : public ScreenStage, public data::IRewardedVideoListener {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state) override;
    void Init() override {}
    void PrepareStage() override {}

    /// One loop step of the reward pulse: moves the multiplier on every second step, after the waiting steps.
    void OnCompletePulse();
    int32_t Multiplier() const { return multiplier; }
    /// What a watched video would pay now: the collected coins times the multiplier, or 500 with none.
    int32_t RewardValue() const;

    data::RVShowReason ShowReason() const override { return data::RVShowReason::RewardMultiplier; }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdClosedEvent() override { ScoreStageCompleted(); }
    void RewardedVideoAdShowFailedEvent() override {}

private:
    void OnCreate() override;
    void OnRewardBtnClicked();
    void WriteRewardTexts();
    void GrantReward();
    void ScoreStageCompleted();
    void StartPulses();
    void StopPulses();
    engine::Routine ShowContinueLater();

    float _continueBtnDelay = 2.5f;  ///< Seconds of game time.
    engine::Ref<ResizableText> _coinsText;
    engine::Ref<ResizableText> metaCoinsTxt;
    engine::Ref<engine::Button> _continueBtn;
    int32_t _rewardMultiplier = 10;
    engine::Ref<engine::Button> _rewardBtn;
    engine::Ref<engine::Text> _multiplierText;
    engine::Ref<engine::Text> rewardValueText;
    engine::Ref<engine::SceneObject> adRewardGO;
    engine::Ref<engine::SceneObject> metaCurrencyGO;
    std::vector<engine::Ref<engine::TweenAnimation>> pulseAdReward;
    float pulseStepSeconds = 0.5f;  ///< Length of one loop step of the pulse, which the swing follows.
    int32_t decreaseAfterPulseNumber = 0;
    int32_t multiplierDecreaseStep = 0;
    int32_t minMultiplierValue = 0;
    engine::Ref<engine::SceneObject> zeroRewardObj;
    engine::Ref<engine::SceneObject> multiplierRewardObj;
    int64_t _levelReward = 0;
    int32_t pulseCount = 0;
    int32_t multiplier = 0;
    int32_t dir = -1;
    engine::RoutineHandle _continueWait;
    engine::Tween _pulseSteps;
    engine::Ref<foundation::AudioEvent> coinSound;
};

}  // namespace ui
