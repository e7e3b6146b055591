/*
 * Holds the two ends of the islands flow: the lobby button that is locked, unlocked or pulsing by
 * the player's progress, and the overlay that pays out a completed island. The overlay waits
 * inactive for Hub::OnIslandCompleted, fills its rows and fades in. A click on its button plays
 * the coins, and their end starts a short timer whose callback grants the rewards, hides the
 * overlay and raises RewardClaimed, on which the islands screen moves on.
 */
#include "meta/islands/reward_screen.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "meta/islands/stage_overlay.h"
#include "ui/screens/screen_services.h"

#include <fmt/format.h>
#include <algorithm>

namespace meta {

using data::Hub;
using data::PlayerProfile;

// ---- Lobby button ----

void IslandsMetaBtn::Describe(engine::Fields& fields) {
    fields.Required("lvlToUnlockTxt", lvlToUnlockTxt);
    fields.Required("unlockGO", unlockGO);
    fields.Required("btnImg", btnImg);
    fields.Required("btn", btn);
    fields.Required("settings", settings);
    fields.Optional("pulseAnimation", pulseAnimation);
}

void IslandsMetaBtn::OnCreate() {
    Hub::LevelGenerationCompleted.Add(this, &IslandsMetaBtn::OnLevelGenerationCompleted);
    Hub::LevelStarted.Add(this, &IslandsMetaBtn::StopPulsation);
    Hub::ToggleIslandsMeta.Add(this, &IslandsMetaBtn::OnToggleIslandsMeta);
    // The switch can be read at once only if the config has been fetched; otherwise the button
    // stays hidden until the fetch event applies it.
    if (PlayerProfile::FetchedMeta) {
        ApplyMetaSwitch();
    } else {
        Owner().SetActive(false);
        Hub::RemoteConfig::RemoteConfigFetched.Add(this, &IslandsMetaBtn::ApplyMetaSwitch);
    }
    CheckState();
}

void IslandsMetaBtn::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
}

void IslandsMetaBtn::ApplyMetaSwitch() {
    Hub::RemoteConfig::RemoteConfigFetched.RemoveAll(this);
    Owner().SetActive(ui::ScreenServices::MetaEnabled());
}

void IslandsMetaBtn::CheckState() {
    // Only location 0 counts, and a missing record means 0 levels passed. The 1 added stands for
    // the level now to be played: with unlockAtLevel 5, 4 passed levels unlock the button and 3
    // don't.
    const auto record = PlayerProfile::PassedLevels().find(0);
    const int32_t passed = record == PlayerProfile::PassedLevels().end() ? 0 : record->second;
    currentlyUnlocked = passed + 1 >= settings->unlockAtLevel;
    if (currentlyUnlocked)
        SetUnlockedState();
    else
        SetLockedState();
}

void IslandsMetaBtn::SetLockedState() {
    lvlToUnlockTxt->SetEnabled(true);
    lvlToUnlockTxt->SetContent(fmt::format("Lvl {0}", settings->unlockAtLevel));
    unlockGO->SetActive(true);
    if (auto* sprite = engine::Resources::TryLoad<engine::Sprite>(settings->lockedImg)) btnImg->SetSprite(sprite);
    btn->SetInteractable(false);
}

void IslandsMetaBtn::SetUnlockedState() {
    lvlToUnlockTxt->SetEnabled(false);
    unlockGO->SetActive(false);
    if (auto* sprite = engine::Resources::TryLoad<engine::Sprite>(settings->unlockedImg)) btnImg->SetSprite(sprite);
    btn->SetInteractable(true);
}

// The flag is read again after CheckState, so a button unlocked by this very call can start
// pulsing at once. Once unlocked, the button isn't checked here again.
void IslandsMetaBtn::OnLevelGenerationCompleted(data::LevelMetaData /*meta*/) {
    if (!currentlyUnlocked) CheckState();
    if (!PlayerProfile::OpenedMetaFirstTime() && currentlyUnlocked) PlayPulsation();
}

void IslandsMetaBtn::OnToggleIslandsMeta(bool open) {
    // Openings before the profile's first-open flag is set are ignored. After that the pulse has
    // no more use, so the handlers that start and stop it are removed along with this one.
    if (!open || !PlayerProfile::OpenedMetaFirstTime()) return;
    Hub::ToggleIslandsMeta.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
    Hub::LevelStarted.RemoveAll(this);
    StopPulsation();
}

void IslandsMetaBtn::PlayPulsation() {
    if (isPlayingPulse) return;
    // Set even when there is no animation, so the flag tells whether pulsing was asked for, not
    // whether something moves.
    isPlayingPulse = true;
    if (engine::TweenAnimation* pulse = pulseAnimation.TryGet()) pulse->Play();
}

void IslandsMetaBtn::StopPulsation() {
    if (!isPlayingPulse) return;
    isPlayingPulse = false;
    if (engine::TweenAnimation* pulse = pulseAnimation.TryGet()) {
        pulse->Pause();
        pulse->Rewind();
    }
}

// ---- Reward screen ----

void RewardItemUI::SetReward(data::RewardItem& reward) {
    rewardItem = &reward;
    currencyView->SetCurrencyIcon(engine::Resources::TryLoad<engine::Sprite>(reward.Icon()));
    currencyView->SetValue(reward.GetAmount(false));
}

void RewardScreenUI::Describe(engine::Fields& fields) {
    fields.Required("closeBtn", closeBtn);
    fields.Required("rewardsUI", rewardsUI);
    fields.Optional("tweenAnimations", tweenAnimations);
    fields.Optional("particlesFX", particlesFX);
    fields.Optional("coinsView", coinsView);
    fields.Optional("flyTo", flyTo);
    fields.Optional("flyTarget", flyTarget);
    fields.Required("fader", fader);
}

void RewardScreenUI::OnCreate() {
    Hub::OnIslandCompleted.Add(this, &RewardScreenUI::OnIslandCompleted);
    closeBtn->Clicked.Add(this, &RewardScreenUI::OnCloseClicked);
    fader->BReached.Add(this, &RewardScreenUI::OnFaded);
    Owner().SetActive(false);
}

void RewardScreenUI::OnDestroy() {
    Hub::OnIslandCompleted.RemoveAll(this);
    if (enemies::FlyingToTargetParticlesFX* coins = particlesFX.TryGet()) coins->fxCompleted.RemoveAll(this);
    if (foundation::ABTweener* tweener = fader.TryGet()) tweener->BReached.RemoveAll(this);
    timer.Dispose();
}

void RewardScreenUI::OnIslandCompleted(engine::Ref<data::Rewards> completed) {
    rewards = completed;
    if (data::Rewards* list = rewards.TryGet()) {
        // The shorter list sets the count: three rows and two rewards give 2, so the index stays
        // inside both.
        const size_t lines = std::min(rewardsUI.size(), list->RewardsList().size());
        for (size_t i = 0; i < lines; ++i) rewardsUI[i]->SetReward(*list->RewardsList()[i]);
    }
    // The previous claim left the button disabled, so it is enabled again for each new island.
    closeBtn->SetInteractable(true);
    Owner().SetActive(true);
    fader->ForceA();
    fader->DoB();
}

void RewardScreenUI::OnFaded() {
    for (engine::Ref<engine::TweenAnimation>& tween : tweenAnimations) tween->Play();
}

void RewardScreenUI::OnCloseClicked() {
    // Blocks a second click, which would add the completion handler again and restart the coins.
    closeBtn->SetInteractable(false);
    enemies::FlyingToTargetParticlesFX* coins = particlesFX.TryGet();
    if (coins) {
        if (engine::SceneObject* goal = flyTarget.TryGet()) {
            if (coinsView && flyTo) PlaceOver(*goal, *coinsView, *flyTo);
            coins->SetTarget(goal);
        }
        coins->fxCompleted.Add(this, &RewardScreenUI::OnParticlesDone);
        coins->Play();
    }
    Hub::ToggleSoftCurrencyPanel.Raise(true);
    // Without coins no completion event will come, so the claim goes on directly.
    if (!coins) OnParticlesDone();
}

void RewardScreenUI::OnParticlesDone() {
    // The handler is added anew on each claim, so it is removed here to keep one call per claim.
    if (enemies::FlyingToTargetParticlesFX* coins = particlesFX.TryGet()) coins->fxCompleted.RemoveAll(this);
    for (engine::Ref<engine::TweenAnimation>& tween : tweenAnimations) {
        tween->Pause();
        tween->Rewind();
    }
    timer = engine::Timers::After(
        *this, 0.5, [this] { Hide(); }, true);
}

void RewardScreenUI::Hide() {
    // The grant and the move to the next island come in one step, so that no save can fall between them: a game
    // stopped at any moment before pays the island once at its next claim, and one stopped after never again.
    GrantReward();
    Owner().SetActive(false);
    Hub::ToggleSoftCurrencyPanel.Raise(false);
    Hub::RewardClaimed.Raise();
}

// With no rewards set nothing is granted, yet Hide still raises RewardClaimed and play moves on.
void RewardScreenUI::GrantReward() {
    if (data::Rewards* list = rewards.TryGet()) list->GrantRewards();
}

}  // namespace meta
