#pragma once

#include "data/level_meta_data.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "meta/tutorials/meta_tutorial.h"

#include <cstdint>
#include <vector>

namespace meta {

/// One step of the passive-income tutorial: press the real button through a proxy over it.
class PassiveIncomeTutorialScreenStage final : public MetaTutorialScreenStage {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Toggle(bool state) override;

private:
    void OnProxyClicked();

    engine::Ref<engine::Button> proxyBtn;
    engine::Ref<engine::Button> originBtn;
    int32_t tutorialStep = 0;
    bool sendShowEvent = false;
};

/// Introduces passive income once enough islands are completed, with a connection and outside a level: moves the
/// income's start back so that coins are waiting, then points at the islands button, the passive-income button and
/// the collect button in turn, starting at the step of the screen that is open.
class PassiveIncomeTutorial final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool ShouldShowTutorial() const;
    int32_t CurrentStage() const { return currentStage; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetUp();
    void OnStageCompleted();
    void OnLevelGenerationCompleted(data::LevelMetaData meta);
    void OnNewIslandPrepared();
    void OnToggleIslandsMeta(bool open);
    void OnInternetConnectionChecked(bool connected);
    void OnLevelStarted() { gameStarted = true; }
    void OnOtherScreen(bool open) { otherScreenOpened = open; }
    void OnTogglePassiveIncome(bool open);
    void OnLoadingBetweenLevelsGone();
    void OnStartLoadingGone();
    void ApplySortOrder();
    void StopWaiting();

    std::vector<engine::Ref<ui::ScreenStage>> tutorialStages;
    int32_t islandsToComplete = 1;
    int32_t rewindBackHours = 0;
    engine::Ref<engine::Canvas> canvas;
    int32_t sortOrder = 0;
    int32_t currentStage = 0;
    bool islandMetaScreenState = false;
    bool gameStarted = false;
    bool otherScreenOpened = false;
    bool loadingBetweenLevelsReady = false;
    bool startLoadingReady = false;
    int32_t stageIncrement = 0;
};

}  // namespace meta
