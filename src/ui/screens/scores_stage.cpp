/*
 * Presents the collected coins and offers a larger reward for a video. Toggle(true) reads the
 * coins, resets the multiplier and starts two clocks: a single wait that reveals the continue
 * button, and a repeating step that moves the multiplier between its two ends. Both buttons finish
 * in ScoreStageCompleted, the reward button by way of GrantReward. Toggle(false) stops both
 * clocks.
 */
#include "ui/screens/scores_stage.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/math.h"
#include "foundation/extensions.h"
#include "ui/screens/screen_services.h"
#include "ui/widgets/buttons.h"

#include <fmt/format.h>

namespace ui {

using data::Hub;
using foundation::Extensions;

void ScoresStage::Describe(engine::Fields& fields) {
    fields.Optional("continueBtnDelay", _continueBtnDelay);
    fields.Required("coinsText", _coinsText);
    fields.Optional("metaCoinsTxt", metaCoinsTxt);
    fields.Required("continueBtn", _continueBtn);
    fields.Optional("rewardMultiplier", _rewardMultiplier);
    fields.Required("rewardBtn", _rewardBtn);
    fields.Optional("multiplierText", _multiplierText);
    fields.Optional("rewardValueText", rewardValueText);
    fields.Optional("adRewardGO", adRewardGO);
    fields.Optional("metaCurrencyGO", metaCurrencyGO);
    fields.Optional("pulseAdReward", pulseAdReward);
    fields.Optional("pulseStepSeconds", pulseStepSeconds);
    fields.Required("decreaseAfterPulseNumber", decreaseAfterPulseNumber);
    fields.Required("multiplierDecreaseStep", multiplierDecreaseStep);
    fields.Required("minMultiplierValue", minMultiplierValue);
    fields.Optional("zeroRewardObj", zeroRewardObj);
    fields.Optional("multiplierRewardObj", multiplierRewardObj);
    fields.Optional("coinSound", coinSound);
}

void ScoresStage::OnCreate() {
    _continueBtn->Clicked.Add(this, &ScoresStage::ScoreStageCompleted);
    _rewardBtn->Clicked.Add(this, &ScoresStage::OnRewardBtnClicked);
    multiplier = _rewardMultiplier;
    WriteRewardTexts();
}

void ScoresStage::Toggle(bool state) {
    Owner().SetActive(state);
    if (!state) {
        StopPulses();
        _continueWait.Stop();
        return;
    }
    _isCompleted = false;
    multiplier = _rewardMultiplier;
    _levelReward = ScreenServices::CollectedCoins();
    _coinsText->SetText(fmt::format("+{0}", _levelReward));
    if (auto* meta = metaCurrencyGO.TryGet()) {
        bool metaOn = ScreenServices::MetaEnabled();
        Extensions::SwitchGO(*meta, metaOn);
        if (metaOn)
            if (auto* text = metaCoinsTxt.TryGet())
                text->SetText(fmt::format("+{0}", ScreenServices::CollectedMetaCoins()));
    }
    // Without coins the multiplier display gives way to its own object, in line with the flat 500
    // of RewardValue.
    if (auto* zero = zeroRewardObj.TryGet()) zero->SetActive(_levelReward == 0);
    if (auto* some = multiplierRewardObj.TryGet()) some->SetActive(_levelReward != 0);
    WriteRewardTexts();
    _rewardBtn->Owner().SetActive(true);
    _continueBtn->Owner().SetActive(false);
    // An earlier wait left running would reveal the continue button too soon.
    _continueWait.Stop();
    _continueWait = Start(ShowContinueLater());
    pulseCount = 0;
    // The multiplier has just been put back to _rewardMultiplier, one of its two turning points,
    // and moves down from there.
    dir = -1;
    StartPulses();
}

engine::Routine ScoresStage::ShowContinueLater() {
    co_await engine::Seconds(_continueBtnDelay);
    _continueBtn->Owner().SetActive(true);
}

void ScoresStage::StartPulses() {
    for (auto& pulse : pulseAdReward)
        if (auto* animation = pulse.TryGet()) animation->Play();
    // Killed before the early return, so no step of an earlier showing survives when
    // pulseStepSeconds is zero or less; the multiplier then stays fixed.
    _pulseSteps.Kill();
    if (pulseStepSeconds <= 0) return;
    engine::Ref<ScoresStage> self = this;
    // Repeats until StopPulses or the next StartPulses kills it, and tests self on each step
    // before calling back.
    _pulseSteps = engine::Tweens::Delay(this, pulseStepSeconds).SetLoops(-1).SetUnscaled().OnStepComplete([self] {
        if (self) self->OnCompletePulse();
    });
}

void ScoresStage::StopPulses() {
    for (auto& pulse : pulseAdReward)
        if (auto* animation = pulse.TryGet()) {
            animation->Pause();
            animation->Rewind();
        }
    _pulseSteps.Kill();
}

int32_t ScoresStage::RewardValue() const {
    if (_levelReward <= 0) return 500;
    // 120 coins at a multiplier of 5 give 600. The product is taken in 64 bits, before the
    // conversion to float and the rounding.
    return engine::RoundToInt32(static_cast<float>(_levelReward * static_cast<int64_t>(multiplier)));
}

void ScoresStage::WriteRewardTexts() {
    // Mirrors the rule of RewardValue, the flat 500 included. A change to one has to be made in
    // the other, or the text promises a different amount from the one paid.
    float shown = _levelReward > 0 ? static_cast<float>(_levelReward * static_cast<int64_t>(multiplier)) : 500.0f;
    if (auto* text = rewardValueText.TryGet()) text->SetContent(fmt::format("+{0}", shown));
    if (auto* text = _multiplierText.TryGet()) text->SetContent(fmt::format("{0}", multiplier));
}

void ScoresStage::OnCompletePulse() {
    // A flat reward has no multiplier to move.
    if (_levelReward == 0) return;
    ++pulseCount;
    // Only odd counts past the threshold move the multiplier: with decreaseAfterPulseNumber 4, the
    // steps 5, 7, 9 and so on.
    if (pulseCount % 2 == 0 || pulseCount <= decreaseAfterPulseNumber) return;
    multiplier += dir * multiplierDecreaseStep;
    WriteRewardTexts();
    // From 5, with a step of 1 and a minimum of 2, the values run 4, 3, 2, 3, 4, 5, 4. Both ends
    // are compared for equality, so the distance between them has to be a whole number of steps
    // for the direction to turn.
    if (multiplier == minMultiplierValue || multiplier == _rewardMultiplier) dir = -dir;
}

void ScoresStage::OnRewardBtnClicked() {
    if (data::DebugOptions::Current().NoAds) {
        GrantReward();
        return;
    }
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void ScoresStage::RewardedVideoAdRewardedEvent() {
    Hub::Analytics::TrackRVExtraCoins.Raise();
    GrantReward();
}

void ScoresStage::GrantReward() {
    // A video reward that arrives after the stage has been completed pays nothing.
    if (_isCompleted) return;
    int32_t reward = RewardValue();
    data::PlayerProfile::SetSoftCurrency(data::PlayerProfile::SoftCurrency() + reward);
    _coinsText->SetText(fmt::format("+{0}", reward));
    PlayUiSound(coinSound.TryGet());
    ScoreStageCompleted();
}

void ScoresStage::ScoreStageCompleted() {
    // Lets one showing report its end once, whichever button led here; the next Toggle(true)
    // clears the flag.
    if (_isCompleted) return;
    Hub::ScoresStageCompleted.Raise();
    Complete();
}

}  // namespace ui
