/*
 * Opens and closes the shop, pays the coin boost for a watched video and scrolls the offer rows.
 * Opening and closing go through the ToggleShop event, which reaches Toggle; that starts or stops
 * the offer lists and switches the root. The boost holds the tap locker from the request until the
 * video's first answer. The scroller runs on its own, moving its list each update while an arrow
 * is held.
 */
#include "ui/shop/shop_controller.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/ui/ui_system.h"
#include "foundation/extensions.h"
#include "publisher_sdk/sdk_clock.h"
#include "ui/shop/offers.h"

#include <fmt/format.h>

namespace ui {

using data::Hub;
using data::PlayerProfile;

void RewardedBoost::Describe(engine::Fields& fields) {
    fields.Required("button", button);
    fields.Required("valueText", valueText);
    fields.Required("rewardedBoostData", rewardedBoostData);
}

void RewardedBoost::OnCreate() {
    button->Clicked.Add(this, &RewardedBoost::OnButtonClicked);
}

void RewardedBoost::OnDestroy() {
    if (auto* pressed = button.TryGet()) pressed->Clicked.RemoveAll(this);
}

void RewardedBoost::Show() {
    UpdateValue();
    Owner().SetActive(true);
}

void RewardedBoost::UpdateValue() {
    // The value is kept, so the video pays the amount last written on the button.
    _value = rewardedBoostData->Value();
    valueText->SetContent(fmt::format("+{0}", _value));
}

void RewardedBoost::OnButtonClicked() {
    if (_waitingForVideo) return;
    // Set before the raise, so that an immediate answer counts and further taps are ignored until
    // the video ends.
    _waitingForVideo = true;
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void RewardedBoost::RewardedVideoAdRewardedEvent() {
    if (!_waitingForVideo) return;
    // The first answer clears the flag; a close event after the reward then neither pays nor
    // unlocks again.
    _waitingForVideo = false;
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + _value);
    Hub::SwitchTapLocker.Raise(false);
}

// Reached when the video closes or fails. Without a prior reward the balance stays as it is and
// only the taps are released.
void RewardedBoost::VideoEnded() {
    if (!_waitingForVideo) return;
    _waitingForVideo = false;
    Hub::SwitchTapLocker.Raise(false);
}

void ShopController::Describe(engine::Fields& fields) {
    fields.Required("root", root);
    fields.Optional("layoutRoot", layoutRoot);
    fields.Required("backBtn", backBtn);
    fields.Required("termsOfUseBtn", termsOfUseBtn);
    fields.Required("privacyPolicyBtn", privacyPolicyBtn);
    fields.Required("rewardedBoost", rewardedBoost);
    fields.Required("heroesOfferController", heroesOfferController);
    fields.Required("handsOfferController", handsOfferController);
    fields.Required("privacyPolicyHost", privacyPolicyHost);
    fields.Required("termsOfUseHost", termsOfUseHost);
}

void ShopController::OnCreate() {
    Hub::ToggleShop.Add(this, &ShopController::Toggle);
    Hub::PrivacyPolicyClick.Add(this, &ShopController::OnPrivacyPolicyBtnClicked);
    Hub::TermsOfUseClick.Add(this, &ShopController::OnTermsOfUseBtnClicked);
    backBtn->Clicked.Add(this, &ShopController::OnBackBtnClicked);
    privacyPolicyBtn->Clicked.Add(this, &ShopController::OnPrivacyPolicyBtnClicked);
    termsOfUseBtn->Clicked.Add(this, &ShopController::OnTermsOfUseBtnClicked);
    Hub::RequestLobbyTransition.Add(this, &ShopController::OnLobbyTransition);
}

void ShopController::OnDestroy() {
    Hub::ToggleShop.RemoveAll(this);
    Hub::PrivacyPolicyClick.RemoveAll(this);
    Hub::TermsOfUseClick.RemoveAll(this);
    Hub::RequestLobbyTransition.RemoveAll(this);
    if (auto* back = backBtn.TryGet()) back->Clicked.RemoveAll(this);
}

void ShopController::Toggle(bool state) {
    _isShowing = state;
    if (PlayerProfile::ShopBeOpenedFirstTime()) PlayerProfile::SetShopBeOpenedFirstTime(false);
    if (state)
        Show();
    else
        Hide();
    root->SetActive(state);
}

void ShopController::Show() {
    rewardedBoost->Show();
    heroesOfferController->Show();
    handsOfferController->Show();
    // Showing the lists switches offers on and off, so the layout is computed again at once when a
    // layout root is set.
    if (layoutRoot) engine::Ui::Layout();
}

void ShopController::Hide() {
    heroesOfferController->Hide();
    handsOfferController->Hide();
}

void ShopController::OnBackBtnClicked() {
    // Raised as an event instead of calling Toggle, so other listeners of ToggleShop learn of the
    // closing too; the subscription from OnCreate brings it back here.
    Hub::ToggleShop.Raise(false);
}

void ShopController::OnTermsOfUseBtnClicked() {
    publisher_sdk::LinkOpener::Open(termsOfUseHost + "/about/play-terms/");
}

void ShopController::OnPrivacyPolicyBtnClicked() {
    publisher_sdk::LinkOpener::Open(privacyPolicyHost + "/privacy-policy");
}

bool Scroller::CanScroll() const {
    const engine::RectTransform* content = scrollRect->Content();
    const engine::RectTransform* view = scrollRect->ViewRect();
    // Without both rectangles there is nothing to measure, and the arrows stay hidden.
    if (!content || !view) return false;
    // Half a canvas unit of slack: a row that just fits has nothing to scroll to.
    return content->Size().x > view->Size().x + 0.5f;
}

void Scroller::AddArrow(ScrollerArrow& arrow) {
    arrows.emplace_back(&arrow);
}

void Scroller::OnSystemUpdate(float deltaTime) {
    // The list's width follows the layout, which runs after the list is shown and whenever an offer is taken.
    const bool canScroll = CanScroll();
    // Arrows are held by reference and may be gone by now, so each is looked up before its object
    // is switched.
    for (const engine::Ref<ScrollerArrow>& arrow : arrows)
        if (ScrollerArrow* shown = arrow.TryGet()) foundation::Extensions::SwitchGO(shown->Owner(), canScroll);
    engine::Vec2 position = scrollRect->NormalizedPosition();
    // The position runs from 0 to 1, so a held arrow crosses the whole list in about one second
    // whatever its width: 0.5 becomes 0.52 after a 0.02 second frame. At an end the value is
    // pinned to 0 or 1. Holding both arrows mid-list cancels out.
    if (_isLeftArrowPointerDown) position.x = position.x <= 0 ? 0 : position.x - deltaTime;
    if (_isRightArrowPointerDown) position.x = position.x >= 1 ? 1 : position.x + deltaTime;
    if (_isLeftArrowPointerDown || _isRightArrowPointerDown) scrollRect->SetNormalizedPosition(position);
}

void ScrollerArrow::OnCreate() {
    // Each arrow registers itself with its list, which from then on decides whether it is visible.
    if (Scroller* list = scroller.TryGet()) list->AddArrow(*this);
}

}  // namespace ui
