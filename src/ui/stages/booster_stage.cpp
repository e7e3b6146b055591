/*
 * Offers the hand pair of a picked-up booster in return for a rewarded video. Init() subscribes to
 * Hub::BoosterPickup, a pick of a locked feature sets gotFeature, and the next Toggle(true) shows
 * the offer or, with no pick, completes at once. The unlock button leads through the video
 * callbacks to Grant(); the no-thanks button, revealed by the update loop after a delay, completes
 * without granting.
 */
#include "ui/stages/booster_stage.h"

#include "data/debug_options.h"
#include "data/features_manager.h"
#include "data/hands.h"
#include "data/hub.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "ui/stages/hand_icon.h"

namespace ui {

using data::Hub;

void BoosterStage::Describe(engine::Fields& fields) {
    fields.Optional("nothanksDelay", nothanksDelay);
    fields.Required("unlockNowBtn", unlockNowBtn);
    fields.Required("noThanksBtn", noThanksBtn);
    fields.Optional("firstIcon", firstIcon);
    fields.Optional("secondIcon", secondIcon);
    fields.Optional("pulseUnlockBtn", pulseUnlockBtn);
    fields.Optional("_firstUnlockAnimation", _firstUnlockAnimation);
    fields.Optional("_secondUnlockAnimation", _secondUnlockAnimation);
}

void BoosterStage::OnCreate() {
    unlockNowBtn->Clicked.Add(this, &BoosterStage::OnUnlcokNowBtnClicked);
    noThanksBtn->Clicked.Add(this, &BoosterStage::CompleteStage);
    noThanksBtn->Owner().SetActive(false);
}

void BoosterStage::OnDestroy() {
    ScreenStage::OnDestroy();
    Hub::BoosterPickup.Remove(this, &BoosterStage::OnBoosterPickup);
    foundation::UpdateSystem::StopUpdate(*this);
}

void BoosterStage::Init() {
    Hub::BoosterPickup.Add(this, &BoosterStage::OnBoosterPickup);
    gotFeature = false;
}

// The latest pick decides: picking up an already unlocked feature also disarms an earlier locked
// one.
void BoosterStage::OnBoosterPickup(data::Feature feature) {
    if (data::FeaturesManager::IsUnlocked(feature)) {
        gotFeature = false;
        return;
    }
    pickedFeature = feature;
    gotFeature = true;
    for (auto [image, hand] : {std::pair{firstIcon.TryGet(), feature.FirstHand.TryGet()},
                               std::pair{secondIcon.TryGet(), feature.SecondHand.TryGet()}})
        if (hand) ShowHandIcon(image, hand->Icon());
}

void BoosterStage::Toggle(bool state) {
    if (state == isEnabled) return;
    _isCompleted = !state;
    // isEnabled stays false on this path, so a Toggle(false) sent by Advance() from inside
    // Complete() returns at the first check.
    if (state && !gotFeature) {
        _isCompleted = false;
        Complete();
        return;
    }
    Owner().SetActive(state);
    isEnabled = state;
    if (state) {
        delayPassed = 0;
        foundation::UpdateSystem::StartUpdate(*this);
        if (auto* pulse = pulseUnlockBtn.TryGet()) pulse->Play();
        return;
    }
    if (auto* pulse = pulseUnlockBtn.TryGet()) {
        pulse->Pause();
        pulse->Rewind();
    }
    noThanksBtn->Owner().SetActive(false);
    foundation::UpdateSystem::StopUpdate(*this);
    gotFeature = false;
}

void BoosterStage::OnSystemUpdate(float deltaTime) {
    delayPassed += deltaTime;
    // With the default 2 seconds and updates of 0.5, the fourth brings delayPassed to 2.0; 2.0 >
    // 2.0 is false, so the button appears then.
    if (nothanksDelay > delayPassed) return;
    noThanksBtn->Owner().SetActive(true);
    foundation::UpdateSystem::StopUpdate(*this);
}

void BoosterStage::OnUnlcokNowBtnClicked() {
    if (data::DebugOptions::Current().NoAds) {
        Grant();
        return;
    }
    // Raised before the video is requested; the rewarded, closed and failed callbacks each raise
    // it again with false.
    Hub::SwitchTapLocker.Raise(true);
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void BoosterStage::RewardedVideoAdRewardedEvent() {
    Hub::Analytics::TrackRVBoosterHands.Raise();
    Hub::SwitchTapLocker.Raise(false);
    Grant();
}

// Closing grants nothing, so without a reward the offer stays on screen.
void BoosterStage::RewardedVideoAdClosedEvent() {
    Hub::SwitchTapLocker.Raise(false);
}

void BoosterStage::RewardedVideoAdShowFailedEvent() {
    Hub::SwitchTapLocker.Raise(false);
}

void BoosterStage::Grant() {
    if (data::FeaturesManager* features = data::FeaturesManager::Instance()) features->UnlockFeature(pickedFeature);
    Hub::BoosterOwned.Raise(pickedFeature);
    Complete();
    // Needed when this is the last stage: Advance() then sends no Toggle(false), which would
    // otherwise clear the pick.
    gotFeature = false;
}

}  // namespace ui
