/*
 * Runs the islands screen: spent meta currency builds the active island, its completion goes over
 * the Hub to the reward screen, and the claim event coming back moves play on to the next island.
 * Progress lives in PlayerProfile as one record per island, reused on later loops, so a claim
 * resets the next record before showing it. Toggle opens and closes the screen and holds the
 * currency subscription and the repeating income check only while it is open.
 */
#include "meta/islands/islands_meta_game.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace meta {

using data::Hub;
using data::PlayerProfile;

// ---- Panels ----

void ProgressPanelUI::OnCreate() {
    // Each segment covers an equal share: four segments give a step of 0.25. An empty list gets a
    // step of 1, which avoids dividing by zero.
    segmentStep = segments.empty() ? 1.0f : 1.0f / static_cast<float>(segments.size());
}

// Turns progress into a count of segments: with a step of 0.25, 0.6 gives q = 2.4 and n = 2, so
// segments 0 and 1 are full, segment 2 gets 0.4 and segment 3 gets 0. At 1.0, n equals the segment
// count and they are all full.
void ProgressPanelUI::SetProgress(float progress) {
    const float q = progress / segmentStep;
    const int32_t n = static_cast<int32_t>(std::floor(q));
    for (int32_t i = 0; i < static_cast<int32_t>(segments.size()); ++i)
        segments[static_cast<size_t>(i)]->SetFillValue(i < n ? 1.0f : i == n ? q - static_cast<float>(n) : 0.0f);
}

void ProgressPanelUI::SetProgress(int32_t index, float progress) {
    if (index < 0 || index >= static_cast<int32_t>(segments.size())) return;
    segments[static_cast<size_t>(index)]->SetFillValue(progress);
}

// Segments after the active one keep the fill they had.
void ProgressPanelUI::SetProgressUntilActive(int32_t activeIndex, float progress) {
    for (int32_t i = 0; i < activeIndex; ++i) SetProgress(i, 1);
    SetProgress(activeIndex, progress);
}

void IslandPanelUI::Describe(engine::Fields& fields) {
    fields.Required("islandNameTxt", islandNameTxt);
    fields.Required("progressPanel", progressPanel);
}

// ---- Islands screen ----

void IslandsMetaGame::Describe(engine::Fields& fields) {
    fields.Required("islands", islands);
    fields.Required("root", root);
    fields.Required("closeBtn", closeBtn);
    fields.Required("fillBtn", fillBtn);
    fields.Required("islandPanelUI", islandPanelUI);
    fields.Required("passiveIncomeBtn", passiveIncomeBtn);
    fields.Required("piIndicator", piIndicator);
    fields.Required("islandNamesConfig", islandNamesConfig);
    fields.Optional("buildingCompleted", buildingCompleted);
    fields.Optional("islandCompleted", islandCompleted);
}

void IslandsMetaGame::OnCreate() {
    // Every record first: a view reads the active island's record, which may be any of them.
    CheckIslandsProgression();
    for (engine::Ref<IslandController>& island : islands) {
        island->Init();
        island->OnIslandCompleted.Add(this, &IslandsMetaGame::OnIslandViewCompleted);
    }
    Hub::ToggleIslandsMeta.Add(this, &IslandsMetaGame::Toggle);
    Hub::BuildIslandInput.Add(this, &IslandsMetaGame::OnBuildIslandInput);
    Hub::BuildingCompleted.Add(this, &IslandsMetaGame::OnBuildingCompleted);
    Hub::OnIslandCompleted.Add(this, &IslandsMetaGame::OnIslandCompleted);
    Hub::RewardClaimed.Add(this, &IslandsMetaGame::OnRewardClaimed);
    Hub::RefreshActiveIsland.Add(this, &IslandsMetaGame::OnRefreshActiveIsland);
    Hub::CheckedPassiveIncome.Add(this, &IslandsMetaGame::OnCheckedPassiveIncome);
    Hub::PassiveIncomeCollected.Add(this, &IslandsMetaGame::OnPassiveIncomeCollected);
    Hub::PassiveIncomeReady.Add(this, &IslandsMetaGame::OnPassiveIncomeReady);
    // Needed only until the tutorial is passed; the handler removes this subscription the first
    // time it runs.
    if (!PlayerProfile::PassiveIncomeTutorialPassed())
        Hub::PassiveIncomeTutorialStarted.Add(this, &IslandsMetaGame::OnPassiveIncomeTutorialStarted);
    closeBtn->Clicked.Add(this, &IslandsMetaGame::OnCloseClicked);
    passiveIncomeBtn->Clicked.Add(this, &IslandsMetaGame::OnPassiveIncomeClicked);
    Toggle(false);
    for (int32_t i = 0; i < IslandCount(); ++i) HideIsland(i);
}

void IslandsMetaGame::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    timerIncomeCheckDisposable.Dispose();
}

IslandController* IslandsMetaGame::Island(int32_t i) const {
    if (i < 0 || i >= IslandCount()) return nullptr;
    return islands[static_cast<size_t>(i)].TryGet();
}

// Counts islands across loops from zero: with 5 islands, loop 2 and active index 3 give 13. The
// analytics calls add 1 to count from one.
int32_t IslandsMetaGame::OverallNumber() const {
    return PlayerProfile::ActiveIslandIndex() + PlayerProfile::IslandsLoopNumber() * IslandCount();
}

// Adds at most one record, so it must run with rising indices, as CheckIslandsProgression does; a
// new record at place k then has the building count of island k. Records already there are left as
// they are.
void IslandsMetaGame::AddIsland(int32_t i) {
    std::vector<data::IslandBuilder>& records = PlayerProfile::IslandsProgression();
    if (static_cast<int32_t>(records.size()) < i + 1)
        records.emplace_back(islands[static_cast<size_t>(i)]->BuildingsCount());
}

void IslandsMetaGame::CheckIslandsProgression() {
    for (int32_t i = 0; i < IslandCount(); ++i) AddIsland(i);
}

void IslandsMetaGame::Toggle(bool state) {
    if (root->ActiveSelf() != state) root->SetActive(state);
    if (state) {
        CheckIslandsProgression();
        CheckFillButton();
        CheckPassiveIncomeButton();
        // Toggle(true) can arrive while the screen is already open; the flag keeps the handler
        // from being added twice.
        if (!hearingMetaCurrency) {
            Hub::Profile::MetaCurrencyChanged.Add(this, &IslandsMetaGame::OnMetaCurrencyChanged);
            hearingMetaCurrency = true;
        }
        Hub::CheckPassiveIncome.Raise();
        ShowIsland(PlayerProfile::ActiveIslandIndex());
        // The old timer goes first so that repeated opens don't stack timers. A new one starts
        // only if CheckPassiveIncomeButton above has left its button active.
        timerIncomeCheckDisposable.Dispose();
        if (passiveIncomeBtn->Owner().ActiveSelf())
            timerIncomeCheckDisposable = engine::Timers::Every(
                *this, 1.0, [] { Hub::CheckPassiveIncome.Raise(); }, true);
        // An island completed in an earlier run whose reward was never claimed: offer the reward again.
        const IslandController* active = Island(PlayerProfile::ActiveIslandIndex());
        if (active && IslandController::ActiveRecord().IslandCompleted())
            Hub::OnIslandCompleted.Raise(engine::Ref<data::Rewards>(active->Config().Rewards()));
        return;
    }
    if (hearingMetaCurrency) {
        Hub::Profile::MetaCurrencyChanged.RemoveAll(this);
        hearingMetaCurrency = false;
    }
    timerIncomeCheckDisposable.Dispose();
    for (int32_t i = 0; i < IslandCount(); ++i) HideIsland(i);
}

void IslandsMetaGame::ShowButtons() {
    CheckFillButton();
    CheckPassiveIncomeButton();
}

// Exactly one of the two buttons is shown: with currency to spend it is the fill button, and with
// a balance of 0, or while the tutorial flag is set, it is the close button.
void IslandsMetaGame::CheckFillButton() {
    const bool hold = PlayerProfile::MetaCurrency() == 0 || PlayerProfile::PassiveIncomeTutorialStarted;
    fillBtn->Owner().SetActive(!hold);
    closeBtn->Owner().SetActive(hold);
}

void IslandsMetaGame::CheckPassiveIncomeButton() {
    const bool idle = PlayerProfile::MetaCurrency() == 0 || PlayerProfile::PassiveIncomeTutorialStarted;
    // Index 0 in loop 0 is the very first island, so nothing has been completed yet. After a full
    // loop the index is 0 again, and the loop number keeps this true.
    const bool anyCompleted = PlayerProfile::ActiveIslandIndex() != 0 || PlayerProfile::IslandsLoopNumber() != 0;
    passiveIncomeBtn->Owner().SetActive(idle && anyCompleted);
}

void IslandsMetaGame::ShowIsland(int32_t i) {
    IslandController* island = Island(i);
    if (!island) return;
    island->Owner().SetActive(true);
    // The price moves to where the current building is: lay the freshly shown island out first.
    engine::Ui::Layout();
    island->Refresh();
    islandPanelUI->SetName(GetIslandName(i));
    const std::vector<data::IslandBuilder>& records = PlayerProfile::IslandsProgression();
    if (i < static_cast<int32_t>(records.size()))
        islandPanelUI->UpdateProgress(records[static_cast<size_t>(i)].TotalProgress());
    // Removing before adding keeps one handler when an island is shown twice in a row, so each
    // progress report updates the panel once.
    island->OnIslandBuilding.RemoveAll(this);
    island->OnIslandBuilding.Add(this, &IslandsMetaGame::OnIslandBuilding);
}

void IslandsMetaGame::HideIsland(int32_t i) {
    IslandController* island = Island(i);
    if (!island) return;
    island->Owner().SetActive(false);
    island->OnIslandBuilding.RemoveAll(this);
}

// Names are stored in order of play across all loops, so a random name, once drawn, stays with its
// place. In the first loop the place is `i`; later it is computed from the profile and `i` is not
// used.
std::string IslandsMetaGame::GetIslandName(int32_t i) {
    std::vector<std::string>& names = PlayerProfile::CompletedIslands();
    const int32_t count = IslandCount();
    if (PlayerProfile::IslandsLoopNumber() == 0) {
        // A save that skipped names gets the configured names of the islands before.
        while (static_cast<int32_t>(names.size()) < i) names.push_back(islands[names.size()]->IslandName());
        const std::string& name = Island(i) ? Island(i)->IslandName() : names.back();
        if (i == static_cast<int32_t>(names.size())) names.push_back(name);
        return name;
    }
    // With 5 islands, loop 1 and active index 2, k is 7: a list of 5 first gets names for places 5
    // and 6, then one for 7, which is returned.
    const int32_t k = PlayerProfile::ActiveIslandIndex() + PlayerProfile::IslandsLoopNumber() * count;
    while (static_cast<int32_t>(names.size()) < k) names.push_back(islandNamesConfig->GetRandomName());
    if (k == static_cast<int32_t>(names.size())) names.push_back(islandNamesConfig->GetRandomName());
    return names[static_cast<size_t>(k)];
}

// ---- Building ----

void IslandsMetaGame::OnBuildIslandInput(int32_t deltaPrice) {
    if (PlayerProfile::MetaCurrency() == 0) return;
    PlayerProfile::SetMetaCurrency(PlayerProfile::MetaCurrency() - deltaPrice);
    if (IslandController* island = Island(PlayerProfile::ActiveIslandIndex())) island->Build(deltaPrice);
}

void IslandsMetaGame::OnBuildingCompleted(int32_t /*building*/) {
    if (hands::ParticleFX* effect = buildingCompleted.TryGet()) effect->PlayInstance();
}

// Passes an island's own event on to the Hub, where both this class and the reward screen react to
// it.
void IslandsMetaGame::OnIslandViewCompleted(engine::Ref<IslandConfig> island) {
    Hub::OnIslandCompleted.Raise(engine::Ref<data::Rewards>(island->Rewards()));
}

void IslandsMetaGame::OnIslandCompleted(engine::Ref<data::Rewards> /*rewards*/) {
    if (hands::ParticleFX* effect = buildingCompleted.TryGet()) effect->PlayInstance();
    if (hands::ParticleFX* effect = islandCompleted.TryGet()) effect->PlayInstance();
    // The index moves on only when the reward is claimed, so this still reports the island just
    // completed.
    Hub::Analytics::MetaIslandPassed.Raise(OverallNumber() + 1);
}

// The old island is hidden first, while the index still points to it, and the new record is reset
// before ShowIsland reads its progress.
void IslandsMetaGame::OnRewardClaimed() {
    HideIsland(PlayerProfile::ActiveIslandIndex());
    // On the last island the index goes to -1 so that the shared step below lands on 0: of 5
    // islands, index 4 in loop 0 becomes index 0 in loop 1.
    if (PlayerProfile::ActiveIslandIndex() >= IslandCount() - 1) {
        PlayerProfile::SetIslandsLoopNumber(PlayerProfile::IslandsLoopNumber() + 1);
        PlayerProfile::SetActiveIslandIndex(-1);
    }
    PlayerProfile::SetActiveIslandIndex(PlayerProfile::ActiveIslandIndex() + 1);
    IslandController::ActiveRecord().ResetProgress();
    ShowIsland(PlayerProfile::ActiveIslandIndex());
    if (PlayerProfile::PassiveIncomeTutorialPassed()) AnimateNewIsland(PlayerProfile::ActiveIslandIndex());
    Hub::NewIslandPrepared.Raise();
    Hub::Analytics::MetaIslandStarted.Raise(OverallNumber() + 1);
}

// Plays the island's tween from A to B, with the buttons hidden from its start to its end. For an
// island without a tweener nothing happens and the buttons stay as they were.
void IslandsMetaGame::AnimateNewIsland(int32_t i) {
    IslandController* island = Island(i);
    foundation::ABTweener* tweener = island ? island->ScaleTweener() : nullptr;
    if (!tweener) return;
    // The tweener's handlers take no argument, so they find their island through this index. They
    // are connected before DoB so that a start raised inside that call is heard.
    animatingIslandIndex = i;
    tweener->OnStarted.Add(this, &IslandsMetaGame::OnScaleStarted);
    tweener->Complete.Add(this, &IslandsMetaGame::OnScaleCompleted);
    tweener->ForceA();
    tweener->DoB();
}

void IslandsMetaGame::OnScaleStarted() {
    if (IslandController* island = Island(animatingIslandIndex))
        if (foundation::ABTweener* tweener = island->ScaleTweener()) tweener->OnStarted.RemoveAll(this);
    fillBtn->Owner().SetActive(false);
    closeBtn->Owner().SetActive(false);
    passiveIncomeBtn->Owner().SetActive(false);
}

// Works out the buttons afresh instead of restoring them, so a balance that changed during the
// tween is taken into account.
void IslandsMetaGame::OnScaleCompleted() {
    if (IslandController* island = Island(animatingIslandIndex))
        if (foundation::ABTweener* tweener = island->ScaleTweener()) tweener->Complete.RemoveAll(this);
    CheckFillButton();
    CheckPassiveIncomeButton();
}

void IslandsMetaGame::OnRefreshActiveIsland() {
    if (IslandController* island = Island(PlayerProfile::ActiveIslandIndex())) island->Refresh();
}

void IslandsMetaGame::OnCheckedPassiveIncome(int64_t income) {
    piIndicator->ToggleIndication(income > 0 && PlayerProfile::HasInternet && !PlayerProfile::CollectedPassiveIncome());
}

void IslandsMetaGame::OnPassiveIncomeTutorialStarted() {
    CheckFillButton();
    CheckPassiveIncomeButton();
    Hub::PassiveIncomeTutorialStarted.RemoveAll(this);
}

// Toggle connects this only while the screen is open; on opening it runs the same check directly.
void IslandsMetaGame::OnMetaCurrencyChanged(int64_t /*balance*/) {
    CheckFillButton();
}

}  // namespace meta
