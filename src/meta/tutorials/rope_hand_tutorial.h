#pragma once

#include "data/hands.h"
#include "data/skin_config.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "hands/hand_controller.h"

#include <cstdint>
#include <vector>

namespace meta {

/// The hand tutorial of the first two levels: the grab rope in the first (tap, pull back, throw), the aimed hand
/// in the second (tap, hit). It picks the hands, dresses the taught hand in its tutorial skin, shows one hint per
/// step and pauses the game where the player has to act.
class RopeHandTutorial final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();
    /// Exactly hint `stageIndex` shown; the global time scale set to `timeScale`.
    void ActivateStage(int32_t stageIndex, float timeScale);
    void DeactivateStage(int32_t stageIndex);
    /// The player's two hand slots, for a scene that makes them apart from this object.
    void SetHands(hands::HandController& left, hands::HandController& right) {
        leftHand = &left;
        rightHand = &right;
    }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnLevelStarted();
    void OnLevelCompleted();
    void OnForceTutorialComplete();
    void FirstLevelSetup();
    void SecondLevelSetup();
    void SelectTutorialHands();
    void OnFirstTap();
    void OnHandReachedStart();
    void OnFirstThrow();
    void OnSecondTap();
    void OnFirstAttack();
    void StopHearingSteps();
    void StopHearingLevels();
    void PassTutorial();
    void NormalSkins();
    static void SetSkin(const engine::Ref<hands::HandController>& hand, const engine::Ref<data::HandSkinConfig>& skin);

    std::vector<engine::Ref<engine::SceneObject>> stages;
    engine::Ref<hands::HandController> leftHand, rightHand;
    engine::Ref<data::HandSkinConfig> tutorialLeftHand, normalLeftHand;
    engine::Ref<data::HandSkinConfig> tutorialRightHand, normalRightHand;
    engine::Ref<data::HandConfig> lHandConfig, rHandConfig;
    bool _hearingLevels = false;
};

}  // namespace meta
