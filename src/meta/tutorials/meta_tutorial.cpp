/*
 * Leads the player through a first building on an island, with currency given for it, and takes
 * the unfinished result back whenever the app leaves the foreground. MetaTutorial prepares itself
 * after a completed level or at the first opening of the islands, then shows one stage at a time
 * and advances as each reports completion. SetUp has to run before ShowStage, because it attaches
 * the completion listeners and grants the currency. A switch read once the remote configuration is
 * fetched can cancel the whole tutorial.
 */
#include "meta/tutorials/meta_tutorial.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/application.h"
#include "meta/islands/island_controller.h"
#include "ui/screens/screen_services.h"

namespace meta {

using data::Hub;
using data::PlayerProfile;

// ---- Stages ----

void MetaTutorialScreenStage::ActivateHand() {
    pulseHand->Owner().SetActive(true);
    pulseHand->Play();
}

void MetaTutorialScreenStage::DeactivateHand() {
    pulseHand->Pause();
    pulseHand->Rewind();
    pulseHand->Owner().SetActive(false);
}

void MetaBuildScreenStage::Describe(engine::Fields& fields) {
    DescribeHand(fields);
    fields.Required("proxyBtn", proxyBtn);
    fields.Required("originBtn", originBtn);
    fields.Required("bgImage", bgImage);
    fields.Optional("hideColor", hideColor);
    fields.Optional("showColor", showColor);
}

void MetaBuildScreenStage::Init() {
    Hub::BuildIslandFinished.Add(this, &MetaBuildScreenStage::OnHoldFinished);
    Hub::BuildIslandInputStarted.Add(this, &MetaBuildScreenStage::OnHoldStarted);
    Hub::BuildingCompleted.Add(this, &MetaBuildScreenStage::OnBuildingCompleted);
    proxyBtn->AddPointerDown(this, &MetaBuildScreenStage::OnProxyDown);
    proxyBtn->AddPointerUp(this, &MetaBuildScreenStage::OnProxyUp);
}

void MetaBuildScreenStage::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    ScreenStage::OnDestroy();
}

void MetaBuildScreenStage::Toggle(bool state) {
    if (!state) {
        Owner().SetActive(false);
        DeactivateHand();
        return;
    }
    _isCompleted = false;
    Owner().SetActive(true);
    const int32_t island = PlayerProfile::ActiveIslandIndex();
    // The start is reported only when Add returns true, and index 0 is sent as island 1.
    if (PlayerProfile::TrackedIslands().Add(island)) Hub::Analytics::MetaIslandStarted.Raise(island + 1);
    ActivateHand();
    Hub::Analytics::MetaIslandTutorialStep.Raise(1);
}

void MetaBuildScreenStage::OnHoldStarted() {
    DeactivateHand();
    bgImage->SetColor(hideColor);
}

// A finished hold with currency left brings the hand back to invite another; at zero the stage
// ends.
void MetaBuildScreenStage::OnHoldFinished() {
    bgImage->SetColor(showColor);
    if (PlayerProfile::MetaCurrency() != 0)
        ActivateHand();
    else
        CompleteIfSpent();
}

void MetaBuildScreenStage::OnBuildingCompleted(int32_t /*building*/) {
    CompleteIfSpent();
}

// Reached from both the end of a hold and the completion of a building, so the flag stops a second
// completion. The listeners go before the real button is released in code; otherwise a
// BuildIslandFinished caused by that release would come back into this stage.
void MetaBuildScreenStage::CompleteIfSpent() {
    if (PlayerProfile::MetaCurrency() > 0 || _isCompleted) return;
    DeactivateHand();
    Hub::BuildIslandFinished.RemoveAll(this);
    Hub::BuildIslandInputStarted.RemoveAll(this);
    Hub::BuildingCompleted.RemoveAll(this);
    originBtn->onPointerUpCallback.Raise(engine::PointerEvent{});
    Complete();
    Hub::Analytics::MetaIslandTutorialStep.Raise(2);
}

void MetaButtonScreenStage::Describe(engine::Fields& fields) {
    DescribeHand(fields);
    fields.Required("proxyBtn", proxyBtn);
    fields.Required("originBtn", originBtn);
}

void MetaButtonScreenStage::Init() {
    proxyBtn->Clicked.Add(this, &MetaButtonScreenStage::OnProxyClicked);
}

void MetaButtonScreenStage::Toggle(bool state) {
    if (state) _isCompleted = false;
    Owner().SetActive(state);
    if (state)
        ActivateHand();
    else
        DeactivateHand();
}

// The real button acts first, then the stage completes, and AfterClick lets a derived stage add
// its own ending.
void MetaButtonScreenStage::OnProxyClicked() {
    originBtn->Invoke();
    Complete();
    AfterClick();
}

void MetaCloseScreenStage::AfterClick() {
    Hub::Analytics::MetaIslandTutorialEnd.Raise();
}

// ---- Tutorial ----

void MetaTutorial::Describe(engine::Fields& fields) {
    fields.Required("showAfterLevel", showAfterLevel);
    fields.Required("tutorialStages", tutorialStages);
    fields.Required("firstIsland", firstIsland);
}

void MetaTutorial::OnCreate() {
    if (PlayerProfile::MetaTutorialPassed()) {
        Owner().SetActive(false);
        return;
    }
    Hub::ToggleIslandsMeta.Add(this, &MetaTutorial::OnToggleIslandsMeta);
    Hub::LevelComplete.Add(this, &MetaTutorial::OnLevelComplete);
    gotReward = false;
    tutorialPrepared = false;
    for (engine::Ref<ui::ScreenStage>& stage : tutorialStages) stage->Owner().SetActive(false);
    if (PlayerProfile::FetchedMeta)
        ApplyMetaSwitch();
    else
        Hub::RemoteConfig::RemoteConfigFetched.Add(this, &MetaTutorial::ApplyMetaSwitch);
}

void MetaTutorial::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    engine::Application::FocusChanged.RemoveAll(this);
    engine::Application::PauseChanged.RemoveAll(this);
}

void MetaTutorial::ApplyMetaSwitch() {
    Hub::RemoteConfig::RemoteConfigFetched.RemoveAll(this);
    if (!ui::ScreenServices::MetaEnabled()) Cancel();
}

void MetaTutorial::OnLevelComplete() {
    // With showAfterLevel 3, level indexes 0 to 2 of location 0 are passed over and index 3 sets
    // the tutorial up; in later locations any completed level does.
    if (PlayerProfile::ActualLocationIndex() == 0 && PlayerProfile::LocationLevelIndex() < showAfterLevel) return;
    SetUp();
}

void MetaTutorial::SetUp() {
    // Both OnLevelComplete and OnToggleIslandsMeta lead here, and a second run would attach the
    // listeners twice.
    if (tutorialPrepared) return;
    PlayerProfile::SetCanShowMeta(true);
    currentProgress = IslandController::ActiveRecord();
    newProgress = data::IslandBuilder(static_cast<int32_t>(firstIsland->IslandBuildings().size()));
    engine::Application::FocusChanged.Add(this, &MetaTutorial::OnFocusChanged);
    engine::Application::PauseChanged.Add(this, &MetaTutorial::OnPauseChanged);
    hearingApp = true;
    Hub::LevelComplete.RemoveAll(this);
    for (engine::Ref<ui::ScreenStage>& stage : tutorialStages) {
        stage->AddCompleted(this, &MetaTutorial::OnStageCompleted);
        stage->Init();
    }
    // Gives exactly the first building's price, so the building list must not be empty. gotReward
    // also tells TakeBack and PutBack which of their two states is in force.
    if (!gotReward) {
        gotReward = true;
        PlayerProfile::SetMetaCurrency(PlayerProfile::MetaCurrency() + firstIsland->IslandBuildings().front().Price);
    }
    tutorialPrepared = true;
    Hub::Analytics::MetaIslandTutorialStart.Raise();
}

void MetaTutorial::OnToggleIslandsMeta(bool open) {
    if (!open || PlayerProfile::MetaTutorialPassed()) return;
    SetUp();
    ShowStage(0);
    Hub::ToggleIslandsMeta.RemoveAll(this);
}

void MetaTutorial::ShowStage(int32_t index) {
    currentStage = index;
    for (int32_t i = 0; i < static_cast<int32_t>(tutorialStages.size()); ++i)
        tutorialStages[static_cast<size_t>(i)]->Toggle(i == currentStage);
}

void MetaTutorial::OnStageCompleted() {
    ui::ScreenStage& stage = *tutorialStages[static_cast<size_t>(currentStage)];
    stage.Toggle(false);
    stage.RemoveCompleted(this, &MetaTutorial::OnStageCompleted);
    if (currentStage < static_cast<int32_t>(tutorialStages.size()) - 1) {
        currentStage += 1;
        tutorialStages[static_cast<size_t>(currentStage)]->Toggle(true);
        return;
    }
    // From here on the progress is kept: without these removals, leaving the app would still take
    // it back.
    engine::Application::FocusChanged.RemoveAll(this);
    engine::Application::PauseChanged.RemoveAll(this);
    hearingApp = false;
    PlayerProfile::SetMetaTutorialPassed(true);
}

// With 30 currency left, it remembers 30, sets 0, swaps the fresh record in and saves. If the app
// is then closed for good, the next launch starts from the fresh record and can grant the price
// anew without adding to earlier progress. Focus loss and pause can both arrive, and without the
// guard a second pass would remember 0 and the fresh record as the player's progress.
void MetaTutorial::TakeBack() {
    if (!gotReward) return;
    gotReward = false;
    metacurrencyLeft = PlayerProfile::MetaCurrency();
    PlayerProfile::SetMetaCurrency(0);
    currentProgress = IslandController::ActiveRecord();
    IslandController::ActiveRecord() = newProgress;
    PlayerProfile::SaveData(true);
}

// Undoes TakeBack in memory without saving, then raises a refresh because the active island's
// record has been replaced.
void MetaTutorial::PutBack() {
    if (gotReward) return;
    gotReward = true;
    PlayerProfile::SetMetaCurrency(metacurrencyLeft);
    IslandController::ActiveRecord() = currentProgress;
    Hub::RefreshActiveIsland.Raise();
}

void MetaTutorial::OnFocusChanged(bool focus) {
    if (focus)
        PutBack();
    else
        TakeBack();
}

void MetaTutorial::OnPauseChanged(bool paused) {
    if (paused)
        TakeBack();
    else
        PutBack();
}

// Before SetUp has run there are only listeners to drop. Otherwise the app listeners go first, so
// a return to the app cannot trigger PutBack after TakeBack has removed the currency and progress.
void MetaTutorial::Cancel() {
    Hub::ToggleIslandsMeta.RemoveAll(this);
    Hub::LevelComplete.RemoveAll(this);
    if (!tutorialPrepared) return;
    engine::Application::FocusChanged.RemoveAll(this);
    engine::Application::PauseChanged.RemoveAll(this);
    for (engine::Ref<ui::ScreenStage>& stage : tutorialStages)
        stage->RemoveCompleted(this, &MetaTutorial::OnStageCompleted);
    TakeBack();
    for (engine::Ref<ui::ScreenStage>& stage : tutorialStages) stage->Toggle(false);
    PlayerProfile::SetCanShowMeta(false);
}

}  // namespace meta
