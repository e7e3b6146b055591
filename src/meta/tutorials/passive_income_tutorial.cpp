/*
 * Runs the passive-income tutorial: it waits on Hub events until the player qualifies, then walks
 * through a list of stages. The toggle handlers keep stageIncrement matched to the open screen,
 * and SetUp reads it once to choose the first stage. From there a proxy click presses the real
 * button and completes the stage, which leads to OnStageCompleted to show the next one or record
 * the tutorial as passed. The static flag PlayerProfile::PassiveIncomeTutorialStarted keeps SetUp
 * from running twice, so one run rewinds the income's start time once.
 */
#include "meta/tutorials/passive_income_tutorial.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "meta/passive_income/passive_income.h"

namespace meta {

using data::Hub;
using data::PlayerProfile;

// ---- Stage ----

void PassiveIncomeTutorialScreenStage::Describe(engine::Fields& fields) {
    DescribeHand(fields);
    fields.Required("proxyBtn", proxyBtn);
    fields.Required("originBtn", originBtn);
    fields.Optional("tutorialStep", tutorialStep);
    fields.Optional("sendShowEvent", sendShowEvent);
}

void PassiveIncomeTutorialScreenStage::Init() {
    proxyBtn->Clicked.Add(this, &PassiveIncomeTutorialScreenStage::OnProxyClicked);
}

void PassiveIncomeTutorialScreenStage::Toggle(bool state) {
    Owner().SetActive(state);
    if (!state) {
        DeactivateHand();
        return;
    }
    _isCompleted = false;
    ActivateHand();
    // The show event reports a fixed step 1; a click reports the stage's own tutorialStep.
    if (sendShowEvent) Hub::Analytics::PassiveIncomeTutorialStep.Raise(1);
}

// The real button acts first, so its effect is under way before Complete lets the next stage
// appear. A tutorialStep of 0, the default, sends no click event.
void PassiveIncomeTutorialScreenStage::OnProxyClicked() {
    originBtn->Invoke();
    Complete();
    if (tutorialStep > 0) Hub::Analytics::PassiveIncomeTutorialStep.Raise(tutorialStep);
}

// ---- Tutorial ----

void PassiveIncomeTutorial::Describe(engine::Fields& fields) {
    fields.Required("tutorialStages", tutorialStages);
    fields.Required("islandsToComplete", islandsToComplete);
    fields.Required("rewindBackHours", rewindBackHours);
    fields.Required("canvas", canvas);
    fields.Optional("sortOrder", sortOrder);
}

// With islandsToComplete at 1, index 0 on loop 0 is refused and index 1 is accepted. Index 0 on
// loop 1 is accepted as well: the index is back at 0 although the islands were already played
// through.
bool PassiveIncomeTutorial::ShouldShowTutorial() const {
    if (!PlayerProfile::HasInternet || PlayerProfile::PassiveIncomeTutorialPassed()) return false;
    const int32_t active = PlayerProfile::ActiveIslandIndex();
    return active >= islandsToComplete || (active == 0 && PlayerProfile::IslandsLoopNumber() > 0);
}

void PassiveIncomeTutorial::OnCreate() {
    // The flag is static and OnDestroy does not clear it, so a run cut short would otherwise make
    // SetUp return at once the next time.
    PlayerProfile::PassiveIncomeTutorialStarted = false;
    for (engine::Ref<ui::ScreenStage>& stage : tutorialStages) stage->Owner().SetActive(false);
    if (PlayerProfile::PassiveIncomeTutorialPassed()) {
        Owner().SetActive(false);
        return;
    }
    Hub::LevelGenerationCompleted.Add(this, &PassiveIncomeTutorial::OnLevelGenerationCompleted);
    Hub::NewIslandPrepared.Add(this, &PassiveIncomeTutorial::OnNewIslandPrepared);
    Hub::ToggleIslandsMeta.Add(this, &PassiveIncomeTutorial::OnToggleIslandsMeta);
    Hub::InternetConnectionChecked.Add(this, &PassiveIncomeTutorial::OnInternetConnectionChecked);
    Hub::LevelStarted.Add(this, &PassiveIncomeTutorial::OnLevelStarted);
    Hub::ToggleLab.Add(this, &PassiveIncomeTutorial::OnOtherScreen);
    Hub::ToggleCraftLab.Add(this, &PassiveIncomeTutorial::OnOtherScreen);
    Hub::ToggleMap.Add(this, &PassiveIncomeTutorial::OnOtherScreen);
    Hub::ToggleShop.Add(this, &PassiveIncomeTutorial::OnOtherScreen);
    Hub::TogglePassiveIncome.Add(this, &PassiveIncomeTutorial::OnTogglePassiveIncome);
    Hub::LoadingScreenBetweenLevelsDisappeared.Add(this, &PassiveIncomeTutorial::OnLoadingBetweenLevelsGone);
    Hub::LoadingScreenDisappeared.Add(this, &PassiveIncomeTutorial::OnStartLoadingGone);
}

void PassiveIncomeTutorial::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
}

// Called once the tutorial begins. ToggleIslandsMeta stays subscribed, where the started and
// passed flags keep it from calling SetUp again. The two loading-screen events stay too, because
// the canvas order may still have to be applied.
void PassiveIncomeTutorial::StopWaiting() {
    for (auto* event :
         {&Hub::ToggleLab, &Hub::ToggleCraftLab, &Hub::ToggleMap, &Hub::ToggleShop, &Hub::TogglePassiveIncome})
        event->RemoveAll(this);
    Hub::NewIslandPrepared.RemoveAll(this);
    Hub::InternetConnectionChecked.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
    Hub::LevelStarted.RemoveAll(this);
}

void PassiveIncomeTutorial::OnLevelGenerationCompleted(data::LevelMetaData /*meta*/) {
    // A level counts as running only from LevelStarted, so the time between generation and start
    // is open to the tutorial.
    gameStarted = false;
    if (ShouldShowTutorial()) SetUp();
}

void PassiveIncomeTutorial::OnNewIslandPrepared() {
    if (ShouldShowTutorial()) SetUp();
}

void PassiveIncomeTutorial::OnToggleIslandsMeta(bool open) {
    islandMetaScreenState = open;
    stageIncrement = open ? 1 : 0;
    otherScreenOpened = false;
    if (!PlayerProfile::PassiveIncomeTutorialStarted && !gameStarted && ShouldShowTutorial()) SetUp();
}

void PassiveIncomeTutorial::OnInternetConnectionChecked(bool connected) {
    if (connected && !gameStarted && !otherScreenOpened && !PlayerProfile::PassiveIncomeTutorialStarted &&
        ShouldShowTutorial())
        SetUp();
}

void PassiveIncomeTutorial::OnTogglePassiveIncome(bool open) {
    // 2 stands for the passive-income screen, 1 for the islands screen, 0 for neither. Closing
    // passive income falls back to 1 if the islands screen is still open beneath it.
    stageIncrement = open ? 2 : islandMetaScreenState ? 1 : 0;
}

void PassiveIncomeTutorial::SetUp() {
    if (PlayerProfile::PassiveIncomeTutorialStarted) return;
    // Set before any stage is touched, so an event that leads back here during the setup stops at
    // the check above.
    PlayerProfile::PassiveIncomeTutorialStarted = true;
    StopWaiting();
    for (engine::Ref<ui::ScreenStage>& stage : tutorialStages) {
        stage->AddCompleted(this, &PassiveIncomeTutorial::OnStageCompleted);
        stage->Init();
    }
    // An unset start time first becomes the corrected current time, so the rewind counts from now
    // and not from the default date. With rewindBackHours at 2 the start then moves 7200 seconds
    // back.
    if (PlayerProfile::PassiveIncomeStartTime() == engine::Date{})
        PlayerProfile::SetPassiveIncomeStartTime(PassiveIncomeProcessor::CorrectedNow());
    PlayerProfile::SetPassiveIncomeStartTime(
        PlayerProfile::PassiveIncomeStartTime().AddSeconds(-3600.0 * rewindBackHours));
    // Clamped to the last stage: an increment of 2 picks stage 2 out of three, but stage 1 out of
    // two.
    currentStage = std::min(stageIncrement, static_cast<int32_t>(tutorialStages.size()) - 1);
    for (int32_t i = 0; i < static_cast<int32_t>(tutorialStages.size()); ++i)
        tutorialStages[static_cast<size_t>(i)]->Toggle(i == currentStage);
    Hub::PassiveIncomeTutorialStarted.Raise();
}

void PassiveIncomeTutorial::OnStageCompleted() {
    ui::ScreenStage& stage = *tutorialStages[static_cast<size_t>(currentStage)];
    stage.Toggle(false);
    stage.RemoveCompleted(this, &PassiveIncomeTutorial::OnStageCompleted);
    if (currentStage < static_cast<int32_t>(tutorialStages.size()) - 1) {
        currentStage += 1;
        tutorialStages[static_cast<size_t>(currentStage)]->Toggle(true);
        return;
    }
    PlayerProfile::SetPassiveIncomeTutorialPassed(true);
    PlayerProfile::PassiveIncomeTutorialStarted = false;
    Hub::LoadingScreenBetweenLevelsDisappeared.RemoveAll(this);
    Hub::LoadingScreenDisappeared.RemoveAll(this);
    Hub::PassiveIncomeTutorialCompleted.Raise();
}

void PassiveIncomeTutorial::OnLoadingBetweenLevelsGone() {
    loadingBetweenLevelsReady = true;
    ApplySortOrder();
}

void PassiveIncomeTutorial::OnStartLoadingGone() {
    startLoadingReady = true;
    ApplySortOrder();
}

// The two loading screens may disappear in either order; the first leaves one flag false and
// changes nothing, the second raises the canvas order. The flags are not cleared again.
void PassiveIncomeTutorial::ApplySortOrder() {
    if (loadingBetweenLevelsReady && startLoadingReady && canvas->SortOrder() != sortOrder)
        canvas->SetSortOrder(sortOrder);
}

}  // namespace meta
