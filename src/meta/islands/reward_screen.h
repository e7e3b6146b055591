#pragma once

#include "data/elements.h"
#include "data/level_meta_data.h"
#include "data/rewards.h"
#include "enemies/objects/scene_effects.h"
#include "engine/content/fields.h"
#include "engine/core/timers.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/tweening/ab_tweener.h"
#include "ui/widgets/currency_view_ui.h"

#include <vector>

namespace meta {

/// The lobby's islands button: there only while the meta switch is on, locked until enough levels of the first
/// location are passed, pulsing until the player first opens the islands from the lobby.
class IslandsMetaBtn final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void CheckState();
    void SetLockedState();
    void SetUnlockedState();
    void PlayPulsation();
    void StopPulsation();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ApplyMetaSwitch();
    void OnLevelGenerationCompleted(data::LevelMetaData meta);
    void OnToggleIslandsMeta(bool open);

    engine::Ref<engine::Text> lvlToUnlockTxt;
    engine::Ref<engine::SceneObject> unlockGO;
    engine::Ref<engine::Image> btnImg;
    engine::Ref<engine::Button> btn;
    engine::Ref<data::LockableButtonSettings> settings;
    engine::Ref<engine::TweenAnimation> pulseAnimation;
    bool isPlayingPulse = false;
    bool currentlyUnlocked = false;
};

/// One reward line of the reward screen.
class RewardItemUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Required("currencyView", currencyView); }
    void SetReward(data::RewardItem& reward);

private:
    engine::Ref<ui::CurrencyViewUI> currencyView;
    engine::Ref<data::RewardItem> rewardItem;
};

/// The overlay of a completed island: its rewards, claimed with coins flying to the coin panel. The coins live in a
/// small world that `coinsView` draws over the overlay; `flyTarget` there is moved to where `flyTo` appears.
class RewardScreenUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void GrantReward();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnIslandCompleted(engine::Ref<data::Rewards> rewards);
    void OnFaded();
    void OnCloseClicked();
    void OnParticlesDone();
    void Hide();

    engine::Ref<engine::Button> closeBtn;
    std::vector<engine::Ref<RewardItemUI>> rewardsUI;
    std::vector<engine::Ref<engine::TweenAnimation>> tweenAnimations;
    engine::Ref<enemies::FlyingToTargetParticlesFX>
        particlesFX;  ///< Limited to a duration: its end claims; at once without it.
    engine::Ref<engine::SceneView> coinsView;
    engine::Ref<engine::RectTransform> flyTo;    ///< The coin panel's icon.
    engine::Ref<engine::SceneObject> flyTarget;  ///< The point of the coins' world placed over `flyTo`.
    engine::Ref<foundation::ABTweener> fader;
    engine::Ref<data::Rewards> rewards;
    engine::TimerHandle timer;
};

}  // namespace meta
