#pragma once

#include "data/player_data.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "foundation/update_system.h"
#include "meta/islands/island_config.h"
#include "meta/islands/island_filler.h"
#include "ui/stages/screen_stage.h"

#include <cstdint>
#include <vector>

namespace meta {

/// A tutorial step with a pulsing hand that points at what to press.
class MetaTutorialScreenStage : public ui::ScreenStage {
public:
    void ActivateHand();
    void DeactivateHand();
    void PlaceOnPosition() {}
    void PrepareStage() override {}

protected:
    void DescribeHand(engine::Fields& fields) { fields.Required("pulseHand", pulseHand); }

    engine::Ref<engine::TweenAnimation> pulseHand;
};

/// Hold the build button until the granted meta currency is spent; the hold is forwarded to the real button.
class MetaBuildScreenStage final : public MetaTutorialScreenStage {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Toggle(bool state) override;

private:
    void OnDestroy() override;
    void OnProxyDown(engine::PointerEvent event) { originBtn->onPointerDownCallback.Raise(event); }
    void OnProxyUp(engine::PointerEvent event) { originBtn->onPointerUpCallback.Raise(event); }
    void OnHoldStarted();
    void OnHoldFinished();
    void OnBuildingCompleted(int32_t building);
    void CompleteIfSpent();

    engine::Ref<PointerBtn> proxyBtn;
    engine::Ref<PointerBtn> originBtn;
    engine::Ref<engine::Image> bgImage;
    engine::Color hideColor{0, 0, 0, 0};
    engine::Color showColor{0, 0, 0, 0.6f};
};

/// Press a button (through a proxy over it): the close and lobby steps of the islands tutorial.
class MetaButtonScreenStage : public MetaTutorialScreenStage {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Toggle(bool state) override;

protected:
    virtual void AfterClick() {}

    engine::Ref<engine::Button> proxyBtn;
    engine::Ref<engine::Button> originBtn;

private:
    void OnProxyClicked();
};

class MetaCloseScreenStage final : public MetaButtonScreenStage {
protected:
    void AfterClick() override;
};

/// The lobby's step: it waits, unseen and letting touches through, while the lobby is not up (a guard scene, a
/// level being loaded), and shows over the lobby's button once it is.
class MetaLobbyScreenStage final : public MetaButtonScreenStage, public foundation::IUpdatable {
public:
    void Toggle(bool state) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnDestroy() override;
    void Show(bool shown);

    bool lobbyUp = true;
};

/// Introduces the islands once the player has won enough levels: grants the price of the first building and walks
/// through its stages. While it runs, leaving the app takes the grant and its progress back out of the saved
/// profile, and coming back puts them back, so a player who leaves restarts it from a clean state.
class MetaTutorial final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    int32_t CurrentStage() const { return currentStage; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void ApplyMetaSwitch();
    void OnLevelComplete();
    void OnToggleIslandsMeta(bool open);
    void SetUp();
    void ShowStage(int32_t index);
    void OnStageCompleted();
    void TakeBack();
    void PutBack();
    void OnFocusChanged(bool focus);
    void OnPauseChanged(bool paused);
    void Cancel();

    int32_t showAfterLevel = 0;
    std::vector<engine::Ref<ui::ScreenStage>> tutorialStages;
    engine::Ref<IslandConfig> firstIsland;
    bool hearingApp = false;
    int32_t currentStage = 0;
    bool gotReward = false;
    data::IslandBuilder currentProgress;
    data::IslandBuilder newProgress;
    int64_t metacurrencyLeft = 0;
    bool tutorialPrepared = false;
};

}  // namespace meta
