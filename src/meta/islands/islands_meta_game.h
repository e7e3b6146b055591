#pragma once

#include "data/hub.h"
#include "data/rewards.h"
#include "engine/content/fields.h"
#include "engine/core/timers.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hands/fx/particle_fx.h"
#include "meta/islands/island_controller.h"
#include "meta/islands/island_filler.h"
#include "ui/widgets/indication.h"
#include "ui/widgets/small_widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace meta {

/// Fills its segments in order to show a progress of 0 to 1.
class ProgressPanelUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Required("segments", segments); }

    void SetProgress(float progress);
    /// One segment's fill; nothing for an index outside the list.
    void SetProgress(int32_t index, float progress);
    void SetProgressUntilActive(int32_t activeIndex, float progress);

private:
    void OnCreate() override;

    std::vector<engine::Ref<ui::ProgressSegmentUI>> segments;
    float segmentStep = 1;
};

/// The island's name and its progress.
class IslandPanelUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetName(const std::string& name) { islandNameTxt->SetContent(name); }
    void UpdateProgress(float progress) { progressPanel->SetProgress(progress); }
    void Setup(const std::string& name, float progress) {
        SetName(name);
        UpdateProgress(progress);
    }

private:
    engine::Ref<engine::Text> islandNameTxt;
    engine::Ref<ProgressPanelUI> progressPanel;
};

/// The islands screen: meta currency held on the build button builds the active island, a completed island pays
/// out through the reward screen, and claiming moves on to the next island, round and round. Lives in the game
/// scene for the whole run and opens only through Hub::ToggleIslandsMeta.
class IslandsMetaGame final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    void ShowButtons();
    /// The name shown for island `i` (the active one), drawn once for a repeated island of a later loop.
    std::string GetIslandName(int32_t i);
    bool IsOpen() const { return root->ActiveSelf(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void AddIsland(int32_t i);
    void CheckIslandsProgression();
    void CheckFillButton();
    void CheckPassiveIncomeButton();
    void ShowIsland(int32_t i);
    void HideIsland(int32_t i);
    void AnimateNewIsland(int32_t i);
    int32_t IslandCount() const { return static_cast<int32_t>(islands.size()); }
    int32_t OverallNumber() const;
    IslandController* Island(int32_t i) const;

    void OnBuildIslandInput(int32_t deltaPrice);
    void OnBuildingCompleted(int32_t building);
    void OnIslandViewCompleted(engine::Ref<IslandConfig> island);
    void OnIslandCompleted(engine::Ref<data::Rewards> rewards);
    void OnRewardClaimed();
    void OnRefreshActiveIsland();
    void OnCheckedPassiveIncome(int64_t income);
    void OnPassiveIncomeCollected() { piIndicator->ToggleIndication(false); }
    void OnPassiveIncomeReady() { data::Hub::CheckPassiveIncome.Raise(); }
    void OnPassiveIncomeTutorialStarted();
    void OnMetaCurrencyChanged(int64_t balance);
    void OnIslandBuilding(float progress) { islandPanelUI->UpdateProgress(progress); }
    void OnCloseClicked() { data::Hub::ToggleIslandsMeta.Raise(false); }
    void OnPassiveIncomeClicked() { data::Hub::TogglePassiveIncome.Raise(true); }
    void OnScaleStarted();
    void OnScaleCompleted();

    std::vector<engine::Ref<IslandController>> islands;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<PointerBtn> fillBtn;
    engine::Ref<IslandPanelUI> islandPanelUI;
    engine::Ref<engine::Button> passiveIncomeBtn;
    engine::Ref<ui::Indication> piIndicator;
    engine::Ref<IslandNamesConfig> islandNamesConfig;
    engine::Ref<hands::ParticleFX> buildingCompleted;
    engine::Ref<hands::ParticleFX> islandCompleted;
    engine::TimerHandle timerIncomeCheckDisposable;
    int32_t animatingIslandIndex = -1;
    bool hearingMetaCurrency = false;
};

}  // namespace meta
