/*
 * Adds a won level's progress towards the next hand pair, animates it and then lets the player
 * continue or finish the pair with a video. UnlockFeatureStage::Toggle(true) has the widget show
 * the saved progress and add the level's share; the widget counts up through system updates and
 * raises AnimationComplete. The stage answers that event by choosing a button layout from
 * NewFeatureUnlocked(). A rewarded video sends the widget through a second animation, up to full
 * progress, which ends in the same event.
 */
#include "ui/stages/unlock_feature_stage.h"

#include "data/debug_options.h"
#include "data/features_manager.h"
#include "data/hands.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui/stages/hand_icon.h"

#include <fmt/format.h>

#include <algorithm>

namespace ui {

using data::Hub;

namespace {

void SetIcon(engine::Image* image, const std::string& path) {
    ShowHandIcon(image, path);
}

void SetFill(engine::Image* image, float amount) {
    if (image) image->SetFillAmount(amount);
}

/// Paused, at its start, at full size.
void ReadyAnimation(engine::TweenAnimation* animation) {
    if (!animation) return;
    animation->Pause();
    animation->Owner().Transform().SetLocalScale(engine::Vec3(1.0f));
}

}  // namespace

// Progress widget ----------------------------------------------------------------------------------------------------

void UnlockFeatureUI::Describe(engine::Fields& fields) {
    fields.Optional("_firstIcon", _firstIcon);
    fields.Required("_firstProgressImage", _firstProgressImage);
    fields.Optional("firstIconEmpty", firstIconEmpty);
    fields.Optional("_firstUnlockAnimation", _firstUnlockAnimation);
    fields.Optional("_secondIcon", _secondIcon);
    fields.Required("_secondProgressImage", _secondProgressImage);
    fields.Optional("secondIconEmpty", secondIconEmpty);
    fields.Optional("_secondUnlockAnimation", _secondUnlockAnimation);
    fields.Required("_progressText", _progressText);
    fields.Optional("_evaluationSpeed", _evaluationSpeed);
    fields.Optional("_maxEvaluationTime", _maxEvaluationTime);
}

void UnlockFeatureUI::OnDestroy() {
    AnimationComplete.Clear();
    foundation::UpdateSystem::StopUpdate(*this);
}

void UnlockFeatureUI::Setup() {
    const int32_t progress = data::PlayerProfile::UnlockingFeatureData().Progress;
    data::Feature feature;
    // Without a manager the feature stays default-constructed.
    if (data::FeaturesManager* features = data::FeaturesManager::Instance()) feature = features->GetUnlockingFeature();
    isFirstUnlocked = feature.FirstHand && data::FeaturesManager::IsFirstHandUnlocked(feature);
    isSecondUnlocked = feature.SecondHand && data::FeaturesManager::IsSecondHandUnlocked(feature);
    if (const data::HandConfig* first = feature.FirstHand.TryGet()) {
        SetIcon(_firstIcon.TryGet(), first->Icon());
        SetIcon(_firstProgressImage.TryGet(), first->Icon());
        SetIcon(firstIconEmpty.TryGet(), first->EmptyIcon());
    }
    if (const data::HandConfig* second = feature.SecondHand.TryGet()) {
        SetIcon(_secondIcon.TryGet(), second->Icon());
        SetIcon(_secondProgressImage.TryGet(), second->Icon());
        SetIcon(secondIconEmpty.TryGet(), second->EmptyIcon());
    }
    // A hand that is already unlocked is drawn full, whatever the pair's progress; for a locked
    // one, progress 40 gives a fill of 0.4.
    SetFill(_firstProgressImage.TryGet(), isFirstUnlocked ? 1.0f : static_cast<float>(progress) / 100.0f);
    SetFill(_secondProgressImage.TryGet(), isSecondUnlocked ? 1.0f : static_cast<float>(progress) / 100.0f);
    _progressText->SetContent(fmt::format("{0}%", progress));
    _progress = static_cast<float>(progress);
    // Cleared for each showing, because the stage reads this flag to choose its layout and to
    // judge a closed video.
    _newFeatureUnlocked = false;
    ReadyAnimation(_firstUnlockAnimation.TryGet());
    ReadyAnimation(_secondUnlockAnimation.TryGet());
}

void UnlockFeatureUI::AddProgessForLevel() {
    // Read before the manager adds the share, so that before + added is the new total. With 80 and
    // 20 the sum is 100 and the pair counts as unlocked; with 60 and 20 it is 80 and the video
    // offer follows.
    const int32_t before = data::PlayerProfile::UnlockingFeatureData().Progress;
    data::FeaturesManager* features = data::FeaturesManager::Instance();
    const int32_t added = features ? features->AddProgressForLevel() : 0;
    _newFeatureUnlocked = before + added == 100;
    StartAnimation(static_cast<float>(before), static_cast<float>(added));
}

void UnlockFeatureUI::AddFullProgress() {
    const int32_t before = data::PlayerProfile::UnlockingFeatureData().Progress;
    data::FeaturesManager* features = data::FeaturesManager::Instance();
    const int32_t added = features ? features->CompleteProgress() : 0;
    // Set without checking the sum, so the end of this animation plays the unlock animations and
    // leads to the continue layout.
    _newFeatureUnlocked = true;
    StartAnimation(static_cast<float>(before), static_cast<float>(added));
}

void UnlockFeatureUI::StartAnimation(float before, float added) {
    _animationIsPlaying = true;
    _progress = before;
    _progressDest = before + added;
    _progressSpeed = _evaluationSpeed;
    // Raises the speed when the authored one would take too long. With the defaults of 0.1 percent
    // a second and 1 second, adding 20 would take 200 seconds, so the speed becomes 20 / 1 = 20
    // percent a second. A limit of zero or less keeps the authored speed.
    if (_maxEvaluationTime > 0 && added / _evaluationSpeed > _maxEvaluationTime)
        _progressSpeed = added / _maxEvaluationTime;
    foundation::UpdateSystem::StartUpdate(*this);
}

void UnlockFeatureUI::ShowProgress(float progress) {
    // Unlocked hands keep the full fill that Setup() gave them; only locked ones follow the count.
    if (!isFirstUnlocked) SetFill(_firstProgressImage.TryGet(), progress / 100.0f);
    if (!isSecondUnlocked) SetFill(_secondProgressImage.TryGet(), progress / 100.0f);
    _progressText->SetContent(fmt::format("{0}%", engine::RoundToInt32(progress)));
}

void UnlockFeatureUI::OnSystemUpdate(float deltaTime) {
    // The clamp lands exactly on _progressDest, which makes the exact float comparison below
    // reliable. An addition of 0 finishes on the first update.
    _progress = std::clamp(_progress + _progressSpeed * deltaTime, 0.0f, _progressDest);
    ShowProgress(_progress);
    if (_progress != _progressDest) return;
    _animationIsPlaying = false;
    if (_newFeatureUnlocked) {
        if (auto* first = _firstUnlockAnimation.TryGet()) first->Restart();
        if (auto* second = _secondUnlockAnimation.TryGet()) second->Restart();
    }
    // Stopped before the event is raised: a handler that starts another animation would otherwise
    // have its updates cancelled here.
    foundation::UpdateSystem::StopUpdate(*this);
    AnimationComplete.Raise();
}

// Stage --------------------------------------------------------------------------------------------------------------

void UnlockFeatureStage::Describe(engine::Fields& fields) {
    fields.Optional("_noThanksBtnDelay", _noThanksBtnDelay);
    fields.Required("_unlockFeatureUI", _unlockFeatureUI);
    fields.Required("_continueBtn", _continueBtn);
    fields.Required("_unlockNow", _unlockNow);
    fields.Optional("_tryHandBtn", _tryHandBtn);
    fields.Required("_noThanksBtn", _noThanksBtn);
    fields.Optional("pulseUnlockBtn", pulseUnlockBtn);
}

void UnlockFeatureStage::OnCreate() {
    _unlockFeatureUI->AnimationComplete.Add(this, &UnlockFeatureStage::OnAnimationComplete);
    // These buttons all just complete the stage; a second click in the same showing is ignored by
    // Complete().
    _continueBtn->Clicked.Add(this, &UnlockFeatureStage::CompleteStage);
    _noThanksBtn->Clicked.Add(this, &UnlockFeatureStage::CompleteStage);
    if (engine::Button* tryHand = _tryHandBtn.TryGet()) tryHand->Clicked.Add(this, &UnlockFeatureStage::CompleteStage);
    _unlockNow->Clicked.Add(this, &UnlockFeatureStage::OnUnlcokNowBtnClicked);
}

void UnlockFeatureStage::Toggle(bool state) {
    Owner().SetActive(state);
    data::FeaturesManager* features = data::FeaturesManager::Instance();
    const bool hasLocked = features && features->HasLockedFeatures();
    _isCompleted = !state;
    if (!state) {
        _noThanksWait.Stop();
        if (auto* pulse = pulseUnlockBtn.TryGet()) {
            pulse->Pause();
            pulse->Rewind();
        }
        return;
    }
    // The object is already active here; if the list has a next stage, Advance() hides this one
    // again through Toggle(false).
    if (!hasLocked) {
        _isCompleted = false;
        Complete();
        return;
    }
    // No button is offered while the progress counts up; OnAnimationComplete() picks the next
    // layout.
    ShowLayout(Layout::Hidden);
    // Setup() must come first: it reads the progress and the pair before the level's share is
    // added, and it resets the flag that the addition sets.
    _unlockFeatureUI->Setup();
    _unlockFeatureUI->AddProgessForLevel();
    if (auto* pulse = pulseUnlockBtn.TryGet()) pulse->Play();
}

void UnlockFeatureStage::ShowLayout(Layout layout) {
    // Ends a wait left from an earlier layout, which could otherwise reveal the no-thanks button
    // in the wrong one.
    _noThanksWait.Stop();
    _unlockNow->Owner().SetActive(layout == Layout::Unlock);
    if (engine::Button* tryHand = _tryHandBtn.TryGet()) tryHand->Owner().SetActive(false);
    _noThanksBtn->Owner().SetActive(false);
    _continueBtn->Owner().SetActive(layout == Layout::Continue);
    // The no-thanks button starts hidden in each layout and returns only through this routine,
    // started for Unlock while the object is active in the hierarchy.
    if (layout == Layout::Unlock && Owner().ActiveInHierarchy()) _noThanksWait = Start(ShowNoThanksLater());
}

engine::Routine UnlockFeatureStage::ShowNoThanksLater() {
    co_await engine::Seconds(_noThanksBtnDelay);
    _noThanksBtn->Owner().SetActive(true);
}

void UnlockFeatureStage::OnAnimationComplete() {
    ShowLayout(_unlockFeatureUI->NewFeatureUnlocked() ? Layout::Continue : Layout::Unlock);
}

void UnlockFeatureStage::OnUnlcokNowBtnClicked() {
    if (data::DebugOptions::Current().NoAds) {
        _unlockFeatureUI->AddFullProgress();
        return;
    }
    Hub::Ads::ShowRewardedVideo.Raise(engine::Ref<data::IRewardedVideoListener>(this));
}

void UnlockFeatureStage::RewardedVideoAdRewardedEvent() {
    Hub::Analytics::TrackFastHandUnlock.Raise();
    // Removes the offer and stops the no-thanks wait while the bar fills; the continue button
    // comes with AnimationComplete.
    ShowLayout(Layout::Hidden);
    _unlockFeatureUI->AddFullProgress();
}

void UnlockFeatureStage::RewardedVideoAdClosedEvent() {
    // After a reward the fill is still running or has unlocked the pair, so its own completion
    // decides the layout. If the video closes with no reward, both are false and the player gets
    // the continue button instead of the offer again.
    if (!_unlockFeatureUI->AnimationIsPlaying() && !_unlockFeatureUI->NewFeatureUnlocked())
        ShowLayout(Layout::Continue);
}

}  // namespace ui
