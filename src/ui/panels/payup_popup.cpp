/*
 * Drives the guard scene's offer from hub events and PlayerProfile. Scene activation subscribes it
 * to the map toggle and the show request, and deactivation drops both. Show fills the texts from
 * the profile and starts following the balance, so each reported change reaches SetButtonState,
 * which decides the pulsing button and whether paying is possible. Pay writes coins, price and
 * location to the profile before it tells the hub to open the way.
 */
#include "ui/panels/payup_popup.h"

#include "data/hub.h"
#include "data/player_profile.h"

#include <fmt/format.h>

#include <string>

namespace ui {

using data::Hub;
using data::PlayerProfile;

void PayupPopup::Describe(engine::Fields& fields) {
    fields.Required("payupBtn", payupBtn);
    fields.Required("summonCoinBtn", summonCoinBtn);
    fields.Required("leaveBtn", leaveBtn);
    fields.Required("payupPriceTxt", payupPriceTxt);
    fields.Required("rewardCoinsTxt", rewardCoinsTxt);
    fields.Required("payupBtnTween", payupBtnTween);
    fields.Required("summonCoinBtnTween", summonCoinBtnTween);
    fields.Required("adRewardCoinsAmount", adRewardCoinsAmount);
}

void PayupPopup::OnCreate() {
    payupBtn->Clicked.Add(this, &PayupPopup::Pay);
    summonCoinBtn->Clicked.Add(this, &PayupPopup::SummonCoins);
    leaveBtn->Clicked.Add(this, &PayupPopup::Leave);
    Hub::SigmaGuardSceneActivated.Add(this, &PayupPopup::OnSceneActivated);
    Hub::SigmaGuardSceneDeactivated.Add(this, &PayupPopup::OnSceneDeactivated);
    // Both pulses end up stopped at their start pose, ready for SetButtonState to run one of them.
    for (engine::TweenAnimation* tween : {&*payupBtnTween, &*summonCoinBtnTween}) {
        tween->Play();
        tween->Pause();
        tween->Rewind();
    }
    Hide();
}

void PayupPopup::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
}

void PayupPopup::OnSceneActivated() {
    Hub::ToggleMap.Add(this, &PayupPopup::OnToggleMap);
    Hub::ShowPayupPopup.Add(this, &PayupPopup::Show);
    Hide();
}

void PayupPopup::OnSceneDeactivated() {
    Hub::ToggleMap.RemoveAll(this);
    Hub::ShowPayupPopup.RemoveAll(this);
    Hide();
    // Another gate chosen on the map is on its way in: its location must survive the old scene's end.
    if (!PlayerProfile::LoadSigmaGuard) PlayerProfile::CurrentSigmaLocation = -1;
}

void PayupPopup::OnToggleMap(bool open) {
    if (open)
        Hide();
    else
        Show();
}

void PayupPopup::Show() {
    // Show can run twice with no Hide between, as when the map closes over a visible popup; the
    // flag keeps the balance subscription single.
    if (!hasCoinsCallback) {
        Hub::Profile::SoftCurrencyChanged.Add(this, &PayupPopup::OnSoftCurrencyChanged);
        hasCoinsCallback = true;
    }
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
    payupPriceTxt->SetContent(std::to_string(PlayerProfile::SigmaLocationPrice));
    rewardCoinsTxt->SetContent(fmt::format("+{0}", adRewardCoinsAmount));
    // The subscription reports later changes only, so the present balance is applied by hand.
    SetButtonState(PlayerProfile::SoftCurrency());
    // When the request itself led here, this unsubscribes from inside that event's own raise.
    Hub::ShowPayupPopup.RemoveAll(this);
}

void PayupPopup::Hide() {
    if (hasCoinsCallback) {
        Hub::Profile::SoftCurrencyChanged.RemoveAll(this);
        hasCoinsCallback = false;
    }
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}

void PayupPopup::OnSoftCurrencyChanged(int64_t balance) {
    SetButtonState(balance);
}

void PayupPopup::SetButtonState(int64_t balance) {
    // A balance equal to the price is enough: at a price of 500, 500 enables paying, while 499
    // disables it and sets the coin button pulsing.
    const bool shortOfCoins = balance < PlayerProfile::SigmaLocationPrice;
    engine::TweenAnimation& pulsing = shortOfCoins ? *summonCoinBtnTween : *payupBtnTween;
    engine::TweenAnimation& still = shortOfCoins ? *payupBtnTween : *summonCoinBtnTween;
    pulsing.Play();
    still.Pause();
    // Without the rewind the paused button would stay frozen in the middle of a pulse.
    still.Rewind();
    payupBtn->SetInteractable(!shortOfCoins);
}

void PayupPopup::Pay() {
    // Nothing is on offer once the guard scene has forgotten its location.
    if (PlayerProfile::CurrentSigmaLocation < 0) return;
    // The price is spent before it is zeroed; the other way round nothing would be deducted. The
    // purchase is recorded before the raise, so listeners already find the location in the list.
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() - PlayerProfile::SigmaLocationPrice);
    PlayerProfile::SigmaLocationPrice = 0;
    PlayerProfile::PurchasedLocations().Add(PlayerProfile::CurrentSigmaLocation);
    Hub::SigmaGuardOpenLocation.Raise();
    Hide();
}

void PayupPopup::SummonCoins() {
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void PayupPopup::RewardedVideoAdRewardedEvent() {
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + adRewardCoinsAmount);
}

void PayupPopup::Leave() {
    // No Hide is needed here: the raised event comes back through OnToggleMap, which hides the
    // popup.
    Hub::ToggleMap.Raise(true);
}

}  // namespace ui
