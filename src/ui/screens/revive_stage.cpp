/*
 * Runs the timed revive offer. Toggle(true) starts the counter and the updates; the stage ends in
 * Complete through the no-thanks button, the finished counter, or Revive after a video or a
 * payment. OnSystemUpdate carries two timers, the delay of the no-thanks button and the pause
 * after a shop visit, and stops the updates when neither is pending. The shop is listened to only
 * while the stage is active.
 */
#include "ui/screens/revive_stage.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "foundation/text.h"

namespace ui {

using data::Hub;
using data::PlayerProfile;

void ReviveStage::Describe(engine::Fields& fields) {
    fields.Optional("nothanksDelay", nothanksDelay);
    fields.Required("noThanksBtn", noThanksBtn);
    fields.Required("reviveBtn", reviveBtn);
    fields.Optional("reviveCoinsBtn", reviveCoinsBtn);
    fields.Optional("reviveCoinsTxt", reviveCoinsTxt);
    fields.Required("reviveCoinsPrice", reviveCoinsPrice);
    fields.Optional("background", background);
    fields.Required("counter", counter);
    fields.Optional("pulseContinueBtn", pulseContinueBtn);
    fields.Required("delayAfterShopHide", delayAfterShopHide);
}

void ReviveStage::OnCreate() {
    noThanksBtn->Clicked.Add(this, &ReviveStage::OnNoThanks);
    reviveBtn->Clicked.Add(this, &ReviveStage::OnReviveClicked);
    if (auto* coins = reviveCoinsBtn.TryGet()) coins->Clicked.Add(this, &ReviveStage::OnReviveCoinsBtnClicked);
    counter->OnCountFinished.Add(this, &ReviveStage::OnCountFinished);
    noThanksBtn->Owner().SetActive(false);
}

void ReviveStage::OnDestroy() {
    ScreenStage::OnDestroy();
    Hub::ToggleShop.RemoveAll(this);
}

void ReviveStage::Init() {
    if (auto* text = reviveCoinsTxt.TryGet()) text->SetContent(foundation::StringCache::CachedString(reviveCoinsPrice));
}

void ReviveStage::Toggle(bool state) {
    // A repeated Toggle(true) changes nothing, so reopening the fail screen after a shop visit
    // cannot restart the countdown of a stage that is still active.
    if (state == isActive) return;
    Owner().SetActive(state);
    isActive = state;
    if (state) {
        if (auto* backdrop = background.TryGet(); backdrop && !backdrop->ActiveSelf()) backdrop->SetActive(true);
        _isCompleted = false;
        delayPassed = 0;
        countShopHideDelay = false;
        counter->Show();
        foundation::StartUpdate(*this);
        if (auto* pulse = pulseContinueBtn.TryGet()) pulse->Play();
        if (!_hearingShop) Hub::ToggleShop.Add(this, &ReviveStage::OnShopToggled);
        _hearingShop = true;
    } else {
        counter->Hide();
        if (auto* pulse = pulseContinueBtn.TryGet()) {
            pulse->Pause();
            pulse->Rewind();
        }
        noThanksBtn->Owner().SetActive(false);
        foundation::StopUpdate(*this);
        Hub::ToggleShop.RemoveAll(this);
        _hearingShop = false;
    }
}

// With nothanksDelay 3 and delayAfterShopHide 1, a shop closed when delayPassed is 2.5 lets the
// counter go on at about 3.5. The no-thanks button appears at 3, but the updates run on until the
// pause has ended too.
void ReviveStage::OnSystemUpdate(float deltaTime) {
    if (countShopHideDelay) {
        shopHideDelayPassed += deltaTime;
        if (delayAfterShopHide <= shopHideDelayPassed) {
            countShopHideDelay = false;
            if (delayPassed >= nothanksDelay) foundation::StopUpdate(*this);
            counter->ContinueCounter();
        }
    }
    delayPassed += deltaTime;
    if (nothanksDelay <= delayPassed) {
        noThanksBtn->Owner().SetActive(true);
        if (!countShopHideDelay) foundation::StopUpdate(*this);
    }
}

void ReviveStage::OnReviveClicked() {
    if (data::DebugOptions::Current().NoAds) {
        Revive();
        return;
    }
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void ReviveStage::OnReviveCoinsBtnClicked() {
    // The exact price is enough: 100 coins at a price of 100 revive and leave 0.
    if (PlayerProfile::SoftCurrency() >= reviveCoinsPrice) {
        PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() - reviveCoinsPrice);
        Revive();
    } else {
        // The shop event goes first, so OnShopToggled pauses the counter before the fail screen
        // hides. FailScreen::Toggle(false) does not switch its stages off, so isActive stays true
        // and the closing of the shop is still acted on.
        Hub::ToggleShop.Raise(true);
        Hub::ToggleFailScreen.Raise(false);
    }
}

void ReviveStage::Revive() {
    if (_isCompleted) return;
    // Raised before Complete, so that FailStage::OnRevive has set reviveCalled and the fail sound
    // stays silent should that stage be shown next.
    Hub::Revive.Raise();
    Complete();
}

void ReviveStage::RewardedVideoAdRewardedEvent() {
    Hub::Analytics::TrackRVRevive.Raise();
    // Each of the three video events releases the taps locked in OnReviveClicked, so the lock ends
    // whichever of them arrives.
    Hub::SwitchTapLocker.Raise(false);
    Revive();
}

void ReviveStage::RewardedVideoAdClosedEvent() {
    Hub::SwitchTapLocker.Raise(false);
}

void ReviveStage::RewardedVideoAdShowFailedEvent() {
    Hub::SwitchTapLocker.Raise(false);
}

void ReviveStage::OnShopToggled(bool shown) {
    isShopActive = shown;
    if (!isActive) return;
    if (shown) {
        // A second visit during the pause after the first must not leave that pause running behind the shop.
        countShopHideDelay = false;
        counter->PauseCounter();
    } else {
        Hub::ToggleFailScreen.Raise(true);
        shopHideDelayPassed = 0;
        countShopHideDelay = true;
        // The updates may have stopped when the no-thanks button appeared, and without them the
        // pause would never end and the counter would stay paused.
        foundation::StartUpdate(*this);
    }
}

}  // namespace ui
