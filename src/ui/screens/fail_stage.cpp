/*
 * Gives a lost level its two ways out: restart after an interstitial, or continue with a payout
 * after a rewarded video. A click locks taps and passes this object on as the ad's listener,
 * except that the NoAds option skips the video. The ad events come back to Reload or MoveOn, which
 * end the stage through Complete. Toggle(true) clears _isCompleted, which both test so that a
 * finished stage does not end again.
 */
#include "ui/screens/fail_stage.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "data/rewards.h"
#include "engine/core/math.h"
#include "ui/screens/screen_services.h"
#include "ui/widgets/buttons.h"

namespace ui {

using data::Hub;
using data::PlayerProfile;

void FailStage::Describe(engine::Fields& fields) {
    fields.Required("restartBtn", restartBtn);
    fields.Required("continueBtn", continueBtn);
    fields.Optional("background", background);
    fields.Optional("rewardMultiplier", rewardMultiplier);
    fields.Required("failSound", failSound);
    fields.Optional("pulseContinueBtn", pulseContinueBtn);
}

void FailStage::OnCreate() {
    restartBtn->Clicked.Add(this, &FailStage::OnRestart);
    continueBtn->Clicked.Add(this, &FailStage::OnContinue);
}

void FailStage::Init() {
    // Keeps a repeated Init from subscribing the same handlers twice.
    if (_initialized) return;
    _initialized = true;
    Hub::Revive.Add(this, &FailStage::OnRevive);
    Hub::LevelGenerationCompleted.Add(this, &FailStage::OnLevelGenerated);
}

void FailStage::OnDestroy() {
    ScreenStage::OnDestroy();
    Hub::Revive.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
}

void FailStage::Toggle(bool state) {
    Owner().SetActive(state);
    if (state) {
        _isCompleted = false;
        // A revive sets reviveCalled through OnRevive, and the fail sound then stays silent until
        // PrepareStage clears the flag.
        if (!reviveCalled) {
            PlayUiSound(failSound.TryGet());
        }
        if (auto* backdrop = background.TryGet(); backdrop && backdrop->ActiveSelf()) backdrop->SetActive(false);
        if (auto* pulse = pulseContinueBtn.TryGet()) pulse->Play();
    } else if (auto* pulse = pulseContinueBtn.TryGet()) {
        pulse->Pause();
        pulse->Rewind();
    }
}

void FailStage::OnRestart() {
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowInterstitial.Raise(engine::Ref<data::IInterstitialListener>(this));
    // Hides the stage without completing it: _isCompleted stays false, which Reload needs in order
    // to go on once the ad has closed or failed to show.
    Toggle(false);
}

void FailStage::Reload() {
    if (_isCompleted) return;
    Hub::SwitchTapLocker.Raise(false);
    Hub::RequestLobbyTransition.Raise();
    Complete();
}

void FailStage::OnContinue() {
    if (data::DebugOptions::Current().NoAds) {
        MoveOn();
        return;
    }
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void FailStage::RewardedVideoAdRewardedEvent() {
    Hub::Analytics::TrackRVNextLevel.Raise();
    Hub::SwitchTapLocker.Raise(false);
    MoveOn();
}

void FailStage::RewardedVideoAdClosedEvent() {
    // Closing pays nothing by itself; the payout hangs on the rewarded event alone.
    Hub::SwitchTapLocker.Raise(false);
}

void FailStage::RewardedVideoAdShowFailedEvent() {
    Hub::SwitchTapLocker.Raise(false);
}

void FailStage::MoveOn() {
    if (_isCompleted) return;
    auto coins = static_cast<float>(ScreenServices::CollectedCoins());
    // With the default multiplier of 10, 12 collected coins add 120.
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + engine::RoundToInt32(rewardMultiplier * coins));
    if (data::Rewards* rewards = levelData.Rewards.TryGet())
        for (const auto& reference : rewards->RewardsList())
            if (data::RewardItem* item = reference.TryGet();
                item && item->RewardType() == data::ERewardType::MetaCurency)
                PlayerProfile::SetMetaCurrency(PlayerProfile::MetaCurrency() + item->GetAmount(true));
    // Raised after the payout, because OnLevelGenerated replaces levelData, and the rewards in it,
    // once the next level is generated.
    Hub::LoadNextLevel.Raise();
    Complete();
    Hub::RequestLobbyTransition.Raise();
}

}  // namespace ui
