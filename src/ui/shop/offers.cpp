/*
 * Sells hands and heroes for coins or a watched video and keeps the shop lists down to what can
 * still be bought. An enabled offer reads its price, then picks its look from the balance and
 * follows every balance change. Both ways of paying end in GiveReward, which writes the unlock to
 * the profile and raises the offer's own event. The list controllers listen to that event between
 * Show and Hide and filter their offers again, so the profile must be written before the event is
 * raised.
 */
#include "ui/shop/offers.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "engine/ui/sprite.h"
#include "foundation/extensions.h"
#include "services/remote_config_controller.h"

#include <fmt/format.h>
#include <cmath>

namespace ui {

using data::Hub;
using data::PlayerProfile;
using foundation::Extensions;

namespace {

// The remote value is read anew on each state update; without a controller the limit is 40
// percent.
int64_t PercentForAd() {
    services::RemoteConfigController* remote = services::RemoteConfigController::Instance();
    return remote ? remote->percentValueToShowAdButton : 40;
}

}  // namespace

UIHandOfferState OfferStateFor(int64_t coins, int64_t price, int64_t percentForAd) {
    if (coins >= price) return UIHandOfferState::SoftCurrency;
    // With a price of 1000 and a limit of 40, a balance of 650 is 35 percent short and gives Ad,
    // while 500 is 50 percent short and gives Locked. A covered price has returned above, so a
    // price of zero with a balance of zero never reaches the division.
    float shortfall =
        std::fabs(static_cast<float>(coins) - static_cast<float>(price)) / static_cast<float>(price) * 100.0f;
    return shortfall <= static_cast<float>(percentForAd) ? UIHandOfferState::Ad : UIHandOfferState::Locked;
}

void Offer::Describe(engine::Fields& fields) {
    fields.Required("softCurrencyStateObject", softCurrencyStateObject);
    fields.Required("adStateObject", adStateObject);
    fields.Required("lockedStateObject", lockedStateObject);
    fields.Required("softCurrencyButton", softCurrencyButton);
    fields.Required("adButton", adButton);
    fields.Optional("softCurrencyPriceText", softCurrencyPriceText);
    fields.Optional("lockedSoftCurrencyPriceText", lockedSoftCurrencyPriceText);
    fields.Required("icon", icon);
    fields.Optional("lockedIconAlpha", lockedIconAlpha);
    fields.Optional("iconAlpha", iconAlpha);
}

void Offer::OnEnable() {
    softCurrencyButton->Clicked.Add(this, &Offer::OnSoftCurrencyButtonClicked);
    adButton->Clicked.Add(this, &Offer::OnAdButtonClicked);
    Hub::Profile::SoftCurrencyChanged.Add(this, &Offer::OnSoftCurrencyChanged);
    // The price has to be read before the state, which compares the balance with it. Doing both on
    // enabling also picks up a balance that changed while the offer was disabled and not
    // listening.
    SetPrice();
    UpdateState();
}

void Offer::OnDisable() {
    softCurrencyButton->Clicked.Remove(this, &Offer::OnSoftCurrencyButtonClicked);
    adButton->Clicked.Remove(this, &Offer::OnAdButtonClicked);
    Hub::Profile::SoftCurrencyChanged.Remove(this, &Offer::OnSoftCurrencyChanged);
}

void Offer::Setup() {
    auto* sprite = engine::Resources::TryLoad<engine::Sprite>(IconPath());
    // A sprite that cannot be loaded leaves the present icon and its size as they are.
    if (!sprite) return;
    icon->SetSprite(sprite);
    if (auto* rect = icon->Rectangle()) rect->SetSizeDelta(sprite->Size());
}

void Offer::SetPrice() {
    _softCurrencyPrice = ConfiguredPrice();
    std::string price = fmt::format("{0}", _softCurrencyPrice);
    if (auto* text = softCurrencyPriceText.TryGet()) text->SetContent(price);
    if (auto* text = lockedSoftCurrencyPriceText.TryGet()) text->SetContent(price);
}

void Offer::UpdateState() {
    SetState(OfferStateFor(PlayerProfile::SoftCurrency(), _softCurrencyPrice, PercentForAd()));
}

void Offer::SetState(UIHandOfferState state) {
    // The state starts as Undefined, so the first computed state always gets through and sets all
    // three objects. Later balance changes that keep the state touch nothing.
    if (state == _state) return;
    _state = state;
    switch (state) {
        case UIHandOfferState::SoftCurrency:
        case UIHandOfferState::Ad:
        case UIHandOfferState::Locked:
            // Each object is compared with the same state, so exactly one of the three looks is
            // switched on.
            Extensions::SwitchGO(*softCurrencyStateObject, state == UIHandOfferState::SoftCurrency);
            Extensions::SwitchGO(*adStateObject, state == UIHandOfferState::Ad);
            Extensions::SwitchGO(*lockedStateObject, state == UIHandOfferState::Locked);
            SetIconAlpha(state == UIHandOfferState::Locked ? lockedIconAlpha : iconAlpha);
            break;
        default: break;
    }
}

void Offer::SetIconAlpha(float alpha) {
    engine::Color color = icon->Color();
    color.a = alpha;
    icon->SetColor(color);
}

void Offer::OnSoftCurrencyButtonClicked() {
    // Only the coins state sells for coins, and an item is sold once, however fast the taps come.
    if (IsOwned() || PlayerProfile::SoftCurrency() < _softCurrencyPrice) return;
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() - _softCurrencyPrice);
    GiveReward();
}

void Offer::OnAdButtonClicked() {
    if (IsOwned() || _waitingForVideo) return;
    // The flag marks this offer as the one waiting and blocks a second request. It is set before
    // the raise, so an answer that arrives during the raise is still accepted.
    _waitingForVideo = true;
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void Offer::RewardedVideoAdRewardedEvent() {
    if (!_waitingForVideo) return;
    // Clearing the flag here turns a close event that follows the reward into a no-op, so the tap
    // locker is released once per video.
    _waitingForVideo = false;
    // Ownership is checked again because the item may have been unlocked while the video was
    // pending.
    if (!IsOwned()) GiveReward();
    Hub::SwitchTapLocker.Raise(false);
}

// Shared end for a video that closed or failed without a reward: nothing is granted, the taps are
// released and the offer can be tried again.
void Offer::VideoEnded() {
    if (!_waitingForVideo) return;
    _waitingForVideo = false;
    Hub::SwitchTapLocker.Raise(false);
}

void HandOffer::Describe(engine::Fields& fields) {
    fields.Required("handConfig", handConfig);
    Offer::Describe(fields);
}

bool HandOffer::IsOwned() const {
    return PlayerProfile::UnlockedHandIds().Contains(Id());
}

void HandOffer::GiveReward() {
    // A copy of the id serves both profile lists and the hub event. UnlockHand comes last, because
    // its listener reads the unlocked ids again to decide which offers stay.
    const std::string id = Id();
    PlayerProfile::UnlockedHandIds().Add(id);
    PlayerProfile::NewHandsIds().Add(id);
    Hub::Profile::HandUnlocked.Raise(id);
    UnlockHand.Raise();
}

void HeroOffer::Describe(engine::Fields& fields) {
    fields.Required("characterConfig", characterConfig);
    Offer::Describe(fields);
}

std::string HeroOffer::HandId() const {
    const data::HandConfig* hand = characterConfig->HandConfig().TryGet();
    // A character without a hand yields an empty id; callers ask HasHandConfig first.
    return hand ? hand->Id() : std::string();
}

bool HeroOffer::IsOwned() const {
    return PlayerProfile::UnlockedCharacterIds().Contains(Id());
}

// Same order as for hands: the profile is written first, so the list refreshed by UnlockHero
// already finds the hero owned.
void HeroOffer::GiveReward() {
    const std::string id = Id();
    PlayerProfile::UnlockedCharacterIds().Add(id);
    PlayerProfile::NewCharactersIds().Add(id);
    Hub::Profile::CharacterUnlocked.Raise(id);
    UnlockHero.Raise();
}

void HandsOfferController::Describe(engine::Fields& fields) {
    fields.Optional("handOffers", handOffers);
    fields.Required("craftHandsConfig", craftHandsConfig);
    fields.Required("noUnlockedItemsPanel", noUnlockedItemsPanel);
}

void HandsOfferController::Show() {
    for (auto& held : handOffers)
        if (HandOffer* offer = held.TryGet()) offer->UnlockHand.Add(this, &HandsOfferController::OnUnlockHand);
    // The lists may have changed while the controller was not listening, so they are filtered on
    // every showing.
    CheckAvailableHands();
}

void HandsOfferController::Hide() {
    for (auto& held : handOffers)
        if (HandOffer* offer = held.TryGet()) offer->UnlockHand.Remove(this, &HandsOfferController::OnUnlockHand);
}

void HandsOfferController::CheckAvailableHands() {
    int shown = 0;
    for (auto& held : handOffers) {
        HandOffer* offer = held.TryGet();
        if (!offer) continue;
        // A hand stays only if it is neither unlocked nor a crafted one. With four offers, three
        // unlocked and one crafted, shown stays 0 and the empty panel appears.
        bool forSale =
            !PlayerProfile::UnlockedHandIds().Contains(offer->Id()) && !craftHandsConfig->HasCraftedHand(offer->Id());
        Extensions::SwitchGO(*offer, forSale);
        shown += forSale ? 1 : 0;
    }
    ToggleNoUnlockedItems(shown == 0);
}

void HandsOfferController::ToggleNoUnlockedItems(bool state) {
    Extensions::SwitchGO(*noUnlockedItemsPanel, state);
}

void HeroesOfferController::Describe(engine::Fields& fields) {
    fields.Optional("heroOffers", heroOffers);
    fields.Required("craftHandsConfig", craftHandsConfig);
    fields.Required("noUnlockedItemsPanel", noUnlockedItemsPanel);
}

void HeroesOfferController::Show() {
    for (auto& held : heroOffers)
        if (HeroOffer* offer = held.TryGet()) offer->UnlockHero.Add(this, &HeroesOfferController::OnUnlockHero);
    CheckAvailableHeroes();
}

// Undoes the subscriptions of Show, so a hidden list no longer reacts to unlocks.
void HeroesOfferController::Hide() {
    for (auto& held : heroOffers)
        if (HeroOffer* offer = held.TryGet()) offer->UnlockHero.Remove(this, &HeroesOfferController::OnUnlockHero);
}

void HeroesOfferController::CheckAvailableHeroes() {
    int shown = 0;
    for (auto& held : heroOffers) {
        HeroOffer* offer = held.TryGet();
        if (!offer) continue;
        bool hidden = PlayerProfile::UnlockedCharacterIds().Contains(offer->Id());
        if (offer->HasHandConfig()) {
            std::string hand = offer->HandId();
            // For a crafted hand both conditions must hold before the hero appears: a hand that is
            // unlocked but not yet applied still hides its hero. A hero without a hand, or with
            // one that is not crafted, depends only on its own unlock.
            hidden = hidden ||
                     (craftHandsConfig->HasCraftedHand(hand) && (!PlayerProfile::UnlockedHandIds().Contains(hand) ||
                                                                 !PlayerProfile::AppliedMergedHands().Contains(hand)));
        }
        Extensions::SwitchGO(*offer, !hidden);
        shown += hidden ? 0 : 1;
    }
    ToggleNoUnlockedItems(shown == 0);
}

void HeroesOfferController::ToggleNoUnlockedItems(bool state) {
    Extensions::SwitchGO(*noUnlockedItemsPanel, state);
}

}  // namespace ui
